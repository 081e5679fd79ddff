#include "widgets/platform.h"

#include <QDesktopServices>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QUrl>

namespace {
TPlatform* installed = nullptr;
}

TPlatform& Platform() {
  static TPlatform desktop;
  return installed ? *installed : desktop;
}

void SetPlatform(TPlatform* platform) { installed = platform; }

std::optional<QString> TPlatform::ChooseOpenFile(QWidget* parent, const TOpenFileRequest& request) {
  QFileDialog dialog(parent, request.title);
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  dialog.setFileMode(QFileDialog::ExistingFile);
  dialog.setNameFilter(request.filter);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  return dialog.selectedFiles().first();
}

std::optional<QString> TPlatform::ChooseSaveFile(QWidget* parent, const TSaveFileRequest& request) {
  QFileDialog dialog(parent);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  dialog.setNameFilter(request.filter);
  dialog.setDefaultSuffix(request.defaultSuffix);
  dialog.setViewMode(QFileDialog::Detail);
  dialog.setSizeGripEnabled(true);
  if (!request.lastName.isEmpty()) dialog.selectFile(request.lastName);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  return dialog.selectedFiles().first();
}

void TPlatform::ShowError(QWidget* parent, const QString& message) {
  // Messages quote titles, names, paths and values from files: plain text,
  // never markup.
  QMessageBox box(QMessageBox::Critical, QStringLiteral("Kavrund"), message, QMessageBox::Ok, parent);
  box.setTextFormat(Qt::PlainText);
  box.exec();
}

bool TPlatform::OpenDocument(const QString& path) {
  const QFileInfo info(path);
  if (!info.exists()) return false;
  return QDesktopServices::openUrl(QUrl::fromLocalFile(info.absoluteFilePath()));
}
