// SPDX-FileCopyrightText: 2026 Kavrund developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "widgets/platform.h"

#include <QDesktopServices>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QUrl>

#include "core/number_parse.h"
#include "forms/form_layout.h"
#include "session/exercise.h"
#include "widgets/form_builder.h"
#include "widgets/seed_dialog.h"
#include "widgets/variable_choice_dialog.h"
#include "widgets/language.h"

namespace {
TPlatform* installed = nullptr;

// The extensions a filter such as "PNG-afbeelding (*.png)" lists, without dots.
QStringList FilterSuffixes(const QString& filter) {
  QStringList suffixes;
  static const QRegularExpression pattern(QStringLiteral("\\*\\.([A-Za-z0-9]+)"));
  for (auto match = pattern.globalMatch(filter); match.hasNext();) suffixes << match.next().captured(1);
  return suffixes;
}
// The proposed name selected, so that typing replaces it. Qt selects it only
// when the field gets the focus by Tab, as on a bare display; under a window
// manager the focus comes with the window's activation and the cursor would
// stand after the name. The dialog also writes the name again once it has
// read the folder: until the user edits it, each such text is selected too.
// (A desktop's own dialog has no such field and selects its name itself.)
void SelectProposedName(QFileDialog& dialog) {
  auto* name = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
  if (name == nullptr) return;
  name->selectAll();
  QObject::connect(name, &QLineEdit::textChanged, name, [name] {
    if (!name->isModified()) name->selectAll();
  });
}
}  // namespace

QString WithFilterSuffix(const QString& path, const QString& filters, const QString& selectedFilter) {
  const QString suffix = QFileInfo(path).suffix();
  if (!suffix.isEmpty() && FilterSuffixes(filters).contains(suffix, Qt::CaseInsensitive)) return path;
  const QStringList selected = FilterSuffixes(selectedFilter);
  if (selected.isEmpty()) return path;
  return path + QLatin1Char('.') + selected.first();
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
  // A name typed without extension gets the selected type's.
  QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, [&dialog](const QString& filter) {
    const QStringList suffixes = FilterSuffixes(filter);
    if (!suffixes.isEmpty()) dialog.setDefaultSuffix(suffixes.first());
  });
  dialog.setViewMode(QFileDialog::Detail);
  dialog.setSizeGripEnabled(true);
  if (!request.lastName.isEmpty()) {
    dialog.selectFile(request.lastName);
    SelectProposedName(dialog);
  }
  for (;;) {
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    const QString chosen = dialog.selectedFiles().first();
    const QString path = WithFilterSuffix(chosen, request.filter, dialog.selectedNameFilter());
    // The dialog asked about the name it saw; a name that got an extension
    // here is asked about once more.
    if (path == chosen || !QFileInfo::exists(path)) return path;
    const auto answer = QMessageBox::question(
        parent, QStringLiteral("Kavrund"),
        Texts::tr("\"%1\" bestaat al. Wilt u het vervangen?").arg(QFileInfo(path).fileName()));
    if (answer == QMessageBox::Yes) return path;
  }
}

void TPlatform::ShowError(QWidget* parent, const QString& message) {
  // Messages quote titles, names, paths and values from files: plain text,
  // never markup.
  QMessageBox box(QMessageBox::Critical, QStringLiteral("Kavrund"), message, QMessageBox::Ok, parent);
  box.setTextFormat(Qt::PlainText);
  box.exec();
}

void TPlatform::ShowNotice(QWidget* parent, const QString& message) {
  // The notice quotes column names from the file: plain text, never markup.
  QMessageBox box(QMessageBox::Information, QStringLiteral("Kavrund"), message, QMessageBox::Ok, parent);
  box.setTextFormat(Qt::PlainText);
  box.exec();
}

std::optional<std::vector<int>> TPlatform::ChooseVariables(QWidget* parent, const QStringList& names, int most) {
  TVariableChoiceDialog dialog(parent, names, most);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return dialog.Chosen();
}

bool TPlatform::OpenDocument(const QString& path) {
  const QFileInfo info(path);
  if (!info.exists()) return false;
  return QDesktopServices::openUrl(QUrl::fromLocalFile(info.absoluteFilePath()));
}

std::optional<uint32_t> TPlatform::AskRestartSeed(QWidget* parent) {
  while (const std::optional<QString> typed = AskSeedText(parent)) {
    int32_t seed = 0;
    if (IsInteger(typed->toUtf8().toStdString(), 0, 2147483647, seed)) return static_cast<uint32_t>(seed);
    ShowError(parent, Texts::tr("\"%1\" is geen startgetal: typ een geheel getal van 0 tot en "
                                "met 2147483647.")
                          .arg(*typed));
  }
  return std::nullopt;
}

std::optional<QString> TPlatform::AskSeedText(QWidget* parent) {
  TSeedDialog dialog(parent);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return dialog.Typed();
}

std::optional<TExerciseEntry> TPlatform::AskExercise(QWidget* parent, const TExerciseEntry& start) {
  QDialog dialog(parent);
  const TBuiltForm form(&dialog, ExerciseSaveDialogLayout());
  auto* title = form.Get<QLineEdit>("TitleField");
  title->setMaxLength(static_cast<int>(kExerciseTitleBytes));
  title->setText(start.title);
  auto* text = form.Get<QPlainTextEdit>("TextField");
  text->setPlainText(start.text);
  text->setMinimumSize(360, 140);
  auto* layout = new QFormLayout(&dialog);
  layout->addRow(form.Get<QLabel>("TitleCaption"), title);
  layout->addRow(form.Get<QLabel>("TextCaption"), text);
  auto* buttons = new QDialogButtonBox(&dialog);
  buttons->addButton(form.Get<QPushButton>("SaveButton"), QDialogButtonBox::AcceptRole);
  buttons->addButton(form.Get<QPushButton>("CancelButton"), QDialogButtonBox::RejectRole);
  layout->addRow(buttons);
  form.Connect({{"SaveClick", [&dialog] { dialog.accept(); }}, {"CancelClick", [&dialog] { dialog.reject(); }}});
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return TExerciseEntry{title->text(), text->toPlainText()};
}
