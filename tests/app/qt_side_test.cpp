// SPDX-FileCopyrightText: 2026 Kavrund developers
// SPDX-License-Identifier: GPL-3.0-or-later
// What the program takes from Qt itself: its texts for the standard dialogs
// and buttons in the chosen language (and a start without them), and none of
// its command-line options.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLibraryInfo>
#include <QPushButton>
#include <QProcess>
#include <QTimer>
#include <filesystem>
#include <functional>

#include "app/startup.h"
#include "main_window/main_form.h"
#include "tests/support/core_support.h"
#include "tests/support/gui_support.h"
#include "widgets/language.h"

namespace {

namespace fs = std::filesystem;

// The translators of a language as the program installs them, with Qt's
// texts read from `folder`; at the end of the test none is left installed,
// as the test process started (Dutch without Qt's file installs none).
class TTranslated {
 public:
  TTranslated(TLanguage language, const QString& folder) : loaded_(InstallTranslators(language, folder)) {}
  ~TTranslated() { InstallTranslators(TLanguage::Dutch, QString::fromStdString((none_.Path() / "geen").string())); }
  bool Loaded() const { return loaded_; }

 private:
  TTempDir none_;
  bool loaded_;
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

TEST(QtTranslationTest, AnOpenDialogSpeaksTheLanguageOfTheTranslators) {
  const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
  const struct {
    TLanguage language;
    std::vector<const char*> texts;  // "Look in:", "File name:", "Open", "Cancel"
    const char* notShown;
  } cases[] = {
      {TLanguage::Dutch, {"Zoeken in:", "Bestands&naam:", "&Openen", "Annuleren"}, "Cancel"},
      {TLanguage::English, {"Look in:", "File &name:", "&Open", "Cancel"}, "Annuleren"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.notShown);
    TTranslated translated(c.language, folder);
    ASSERT_TRUE(translated.Loaded()) << "Qt's Dutch texts are missing (qt6-translations-l10n, scripts/setup.sh)";
    const TDialogTexts seen = OpenDialogTexts();
    for (const char* text : c.texts)
      EXPECT_TRUE(seen.texts.contains(QString::fromUtf8(text))) << text << " in " << seen.texts.join('|').toStdString();
    EXPECT_FALSE(seen.texts.contains(QString::fromUtf8(c.notShown)));
    // The program's own title and filter are what it passes (here English).
    EXPECT_EQ(seen.title, QStringLiteral("Read population file"));
    EXPECT_EQ(seen.filters, QStringList{QStringLiteral("Population file (*.pop)")});
    // The program's catalogue comes with English only.
    EXPECT_EQ(Texts::tr("Lees populatie"),
              c.language == TLanguage::English ? QStringLiteral("Load population") : QStringLiteral("Lees populatie"));
  }
}

TEST(QtTranslationTest, WithoutTheTranslationTheProgramStartsInQtsEnglish) {
  TTempDir folder;
  // An empty folder, and one whose file is damaged.
  fs::create_directory(folder.Path() / "leeg");
  fs::create_directory(folder.Path() / "kapot");
  folder.Write("kapot/qtbase_nl.qm", "geen vertaling");
  for (const char* where : {"leeg", "kapot"}) {
    SCOPED_TRACE(where);
    // Qt's Dutch installed first: the translators of before go.
    ASSERT_TRUE(InstallTranslators(TLanguage::Dutch, QLibraryInfo::path(QLibraryInfo::TranslationsPath)));
    TTranslated translated(TLanguage::Dutch, QString::fromStdString((folder.Path() / where).string()));
    EXPECT_FALSE(translated.Loaded());
    FreshProcess();
    CreateForms();
    ShowActive(MainForm);
    EXPECT_TRUE(MainForm->isVisible());
    EXPECT_EQ(MainForm->PopulationButton->text(), QStringLiteral("Lees populatie"));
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
