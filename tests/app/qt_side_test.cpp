// SPDX-FileCopyrightText: 2026 Kavrund developers
// SPDX-License-Identifier: GPL-3.0-or-later
// What the program takes from Qt itself: its Dutch texts for the standard
// dialogs and buttons (and a start without them), and none of its
// command-line options.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLibraryInfo>
#include <QProcess>
#include <QTimer>
#include <QTranslator>
#include <filesystem>
#include <functional>

#include "app/startup.h"
#include "main_window/main_form.h"
#include "tests/support/core_support.h"
#include "tests/support/gui_support.h"

namespace {

namespace fs = std::filesystem;

// Qt's translation, taken away again at the end of the test.
class TDutchQt {
 public:
  explicit TDutchQt(const QString& folder) : translator_(LoadQtTranslation(folder)) {}
  ~TDutchQt() {
    if (translator_) {
      QCoreApplication::removeTranslator(translator_);
      delete translator_;
    }
  }
  bool Loaded() const { return translator_ != nullptr; }

 private:
  QTranslator* translator_;
};

// The texts of the open dialog's labels and buttons, its title and its
// filter, read while it is shown; the dialog is then cancelled.
struct TDialogTexts {
  QString title;
  QStringList filters;
  QStringList texts;
};

TDialogTexts OpenDialogTexts() {
  SetPlatform(nullptr);  // the real dialog (Qt's own widget dialog offscreen)
  TDialogTexts seen;
  std::optional<QString> chosen;
  const bool found = WhileFileDialog(
      [&] {
        chosen = Platform().ChooseOpenFile(
            nullptr, {QStringLiteral("Read population file"), QStringLiteral("Population file (*.pop)")});
      },
      [&](QFileDialog* dialog) {
        seen.title = dialog->windowTitle();
        seen.filters = dialog->nameFilters();
        for (QLabel* label : dialog->findChildren<QLabel*>())
          if (label->isVisible()) seen.texts << label->text();
        for (QAbstractButton* button : dialog->findChildren<QAbstractButton*>())
          if (button->isVisible() && !button->text().isEmpty()) seen.texts << button->text();
        dialog->reject();
      });
  EXPECT_TRUE(found);
  EXPECT_FALSE(chosen.has_value());
  return seen;
}

TEST(QtTranslationTest, AnOpenDialogSpeaksDutch) {
  TDutchQt dutch(QLibraryInfo::path(QLibraryInfo::TranslationsPath));
  ASSERT_TRUE(dutch.Loaded()) << "Qt's Dutch texts are missing (qt6-translations-l10n, scripts/setup.sh)";
  const TDialogTexts seen = OpenDialogTexts();
  // "Look in:", "File name:", "Open", "Cancel" in Qt's Dutch.
  for (const char* text : {"Zoeken in:", "Bestands&naam:", "&Openen", "Annuleren"})
    EXPECT_TRUE(seen.texts.contains(QString::fromUtf8(text))) << text << " in " << seen.texts.join('|').toStdString();
  EXPECT_FALSE(seen.texts.contains(QStringLiteral("Cancel")));
  // The program's own title and filter stay as they are.
  EXPECT_EQ(seen.title, QStringLiteral("Read population file"));
  EXPECT_EQ(seen.filters, QStringList{QStringLiteral("Population file (*.pop)")});
}

TEST(QtTranslationTest, WithoutTheTranslationTheProgramStartsInQtsEnglish) {
  TTempDir folder;
  // An empty folder, and one whose file is damaged.
  fs::create_directory(folder.Path() / "leeg");
  fs::create_directory(folder.Path() / "kapot");
  folder.Write("kapot/qtbase_nl.qm", "geen vertaling");
  for (const char* where : {"leeg", "kapot"}) {
    SCOPED_TRACE(where);
    TDutchQt dutch(QString::fromStdString((folder.Path() / where).string()));
    EXPECT_FALSE(dutch.Loaded());
    FreshProcess();
    CreateForms();
    ShowActive(MainForm);
    EXPECT_TRUE(MainForm->isVisible());
    const TDialogTexts seen = OpenDialogTexts();
    EXPECT_TRUE(seen.texts.contains(QStringLiteral("Cancel"))) << seen.texts.join('|').toStdString();
    DestroyForms();
  }
}

// Starts the program with `arguments`; true when it is still running after
// a few seconds (it runs until "Stop"), then ends it. Its error output goes
// to `errors`.
bool KeepsRunning(const QString& program, const QStringList& arguments, QString& errors) {
  QProcess process;
  process.start(program, arguments);
  if (!process.waitForStarted(30000)) return false;
  const bool ended = process.waitForFinished(3000);
  if (!ended) {
    process.kill();
    process.waitForFinished(10000);
  }
  errors = QString::fromLocal8Bit(process.readAllStandardError());
  return !ended;
}

TEST(QtOptionsTest, QtsOwnCommandLineOptionsDoNotAct) {
  // "-platform" naming no platform would end the program at once, "-style"
  // would be reported as unknown; the program reads no command line at all.
  QString errors;
  EXPECT_TRUE(KeepsRunning(QStringLiteral(KAVRUND_PROGRAM),
                           {QStringLiteral("-platform"), QStringLiteral("geen-platform"), QStringLiteral("-style"),
                            QStringLiteral("geen-stijl"), QStringLiteral("-reverse")},
                           errors))
      << errors.toStdString();
  EXPECT_FALSE(errors.contains(QStringLiteral("geen-"))) << errors.toStdString();
}

TEST(QtTranslationTest, TheProgramStartsWhereQtsTranslationsAreMissing) {
  // A copy of the program whose Qt finds its translations in an empty folder.
  TTempDir folder;
  fs::create_directory(folder.Path() / "vertalingen");
  const fs::path program = folder.Path() / "kavrund";
  fs::copy_file(KAVRUND_PROGRAM, program);
  folder.Write("qt.conf", "[Paths]\nPrefix=" + QLibraryInfo::path(QLibraryInfo::PrefixPath).toStdString() +
                              "\nPlugins=" + QLibraryInfo::path(QLibraryInfo::PluginsPath).toStdString() +
                              "\nTranslations=" + (folder.Path() / "vertalingen").string() + "\n");
  QString errors;
  EXPECT_TRUE(KeepsRunning(QString::fromStdString(program.string()), {}, errors)) << errors.toStdString();
}

}  // namespace
