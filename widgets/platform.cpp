#include "widgets/platform.h"

#include <QDesktopServices>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QMessageBox>
#include <QUrl>

#include "core/number_parse.h"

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

std::optional<uint32_t> TPlatform::AskRestartSeed(QWidget* parent) {
  QInputDialog dialog(parent);
  dialog.setWindowTitle(QStringLiteral("Opnieuw beginnen"));
  dialog.setLabelText(QStringLiteral(
      "De volgende run begint met de toevalsgenerator zoals bij de start van het programma\n"
      "(startgetal 0), of met een ander startgetal (0 tot en met 2147483647):"));
  dialog.setTextValue(QStringLiteral("0"));
  dialog.setOkButtonText(QStringLiteral("Opnieuw beginnen"));
  dialog.setCancelButtonText(QStringLiteral("Annuleren"));
  dialog.setAccessibleName(QStringLiteral("Opnieuw beginnen"));
  while (dialog.exec() == QDialog::Accepted) {
    int32_t seed = 0;
    if (IsInteger(dialog.textValue().toUtf8().toStdString(), 0, 2147483647, seed))
      return static_cast<uint32_t>(seed);
    ShowError(parent, QStringLiteral("\"%1\" is geen startgetal: typ een geheel getal van 0 tot en "
                                     "met 2147483647.")
                          .arg(dialog.textValue()));
  }
  return std::nullopt;
}
