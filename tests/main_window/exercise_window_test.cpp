// SPDX-FileCopyrightText: 2026 Kavrund developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A prepared exercise on the desktop: a lecturer's "Bewaar als oefening"
// from the main window's menu, the file opened again with "Lees populatie"
// (every control as saved, the same run), a refused value and an unknown key
// named in one notice with the rest applied, and the title and instruction
// shown as plain text in a panel that closes and opens again.
#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <vector>

#include "core/core_state.h"
#include "chart/teaching_aids.h"
#include "core/sampler.h"
#include "main_window/exercise_panel.h"
#include "main_window/main_form.h"
#include "tests/main_window/main_window_support.h"

namespace {

// Drives the main window through saving and reopening an exercise file, with the fixture's
// platform object answering the dialogs and recording errors and notices. The class supplies the
// shared steps: running a simulation, finding a menu action by caption and flattening the controls
// into one string. The first test makes a full round trip, and the others load hand-written files
// that are partly or wholly refused. A population has to be loaded before settings are entered or
// compared, and dialog answers have to be queued before the action that asks for them.
class ExerciseWindowTest : public testing::Test, public TMainWindowFixture {
 protected:
  // "Start simulatie", "Snel", "OK": the run's estimates.
  std::vector<double> Run() {
    WhileModal([&] { QTest::mouseClick(form->SimulationButton, Qt::LeftButton); },
               [&](QWidget* window) {
                 // The caption to look for depends on the interval setting, so the same helper
                 // serves runs before and after IntButton is clicked.
                 QPushButton* fast = FindButton(window, CoreState.INTERVAL ? "Auto" : "Snel");
                 // A failed ASSERT here leaves only this lambda, not the test that called Run.
                 ASSERT_NE(fast, nullptr);
                 QTest::mouseClick(fast, Qt::LeftButton);
               });
    ShowActive(form);
    // The estimates start at index 1: with SIM at 200 this copies RES[1] up to and including
    // RES[200]. Being a copy, the result survives a later run that fills RES again.
    return std::vector<double>(CoreState.RES + 1, CoreState.RES + 1 + CoreState.SIM);
  }

  QAction* MenuItem(const QString& caption) {
    // The match is exact, trailing dots included. A caption that is not in the menu gives null,
    // which callers assert on before triggering.
    for (QAction* action : form->WindowMenu->actions())
      if (action->text() == caption) return action;
    return nullptr;
  }

  // What the controls show, as one comparable text.
  QString Controls() {
    // The order is fixed, six edit fields, three lists and seven radio buttons, so two snapshots
    // can be compared as plain strings.
    QStringList shown;
    for (TExitEdit* edit : {form->EditSampleSize, form->EditNrpLow, form->EditNrpUpp, form->EditSim,
                            form->EditLowBound, form->EditUppBound})
      shown << edit->text();
    for (QComboBox* list : {form->VarList, form->NrpList, form->AuxList}) shown << list->currentText();
    for (QRadioButton* button : {form->YesButton, form->YesButton2, form->IntButton, form->C1Button, form->C2Button,
                                 form->C4Button, form->C8Button})
      shown << (button->isChecked() ? QStringLiteral("x") : QStringLiteral("-"));
    return shown.join(QLatin1Char('|'));
  }
};

TEST_F(ExerciseWindowTest, BewaarAlsOefeningWritesAFileThatOpensWithTheSameControlsAndTheSameRun) {
  Load(QString::fromStdString(SourcePath("examples/klas.pop")));
  ASSERT_TRUE(CoreState.DATAAVAILABLE);
  EXPECT_FALSE(Enter(form->EditSampleSize, QStringLiteral("15")));
  EXPECT_FALSE(Enter(form->EditSim, QStringLiteral("200")));
  QTest::mouseClick(form->YesButton, Qt::LeftButton);
  QTest::mouseClick(form->C2Button, Qt::LeftButton);
  EXPECT_FALSE(Enter(form->EditNrpLow, QStringLiteral("80")));
  // Both snapshots are taken before saving: one of what the widgets show, one of the settings
  // behind them. After the reload each is compared separately.
  const QString before = Controls();
  const std::string settings = Settings();

  QAction* save = MenuItem(QStringLiteral("Bewaar als oefening..."));
  ASSERT_NE(save, nullptr);
  // The title and instruction carry markup on purpose, so that the plain text checks on the panel
  // have something to catch.
  platform.exerciseAnswers.push_back(TExerciseEntry{QStringLiteral("Klas: <b>fietsen</b>"),
                                                    QStringLiteral("Zet de omvang op 15.\n<img src=x onerror=alert(1)>")});
  const QString target = platform.AnswerSave(folder.Path() / "les.kavrund");
  save->trigger();
  ASSERT_EQ(platform.saveRequests.size(), 1u);
  // The proposed name comes from the title without its colon, angle brackets and slash; the space
  // stays.
  EXPECT_EQ(platform.saveRequests[0].lastName, QStringLiteral("Klas bfietsenb.kavrund"));
  QFile written(target);
  ASSERT_TRUE(written.open(QIODevice::ReadOnly));
  const QByteArray file = written.readAll();
  EXPECT_TRUE(file.startsWith("Kavrund-oefening 1\n"));
  EXPECT_TRUE(file.contains("\npopulatie\n"));

  // The run the saved settings give from the saved start of the generator.
  RestartGenerator(0);
  // The generator is put at a known start before the reference run. Nothing resets it before the
  // final run, so the two can only agree if opening the exercise restores that start.
  GeneratorStart() = {0, 0};
  const std::vector<double> first = Run();

  // Another population, other settings; then the exercise.
  Load(QString::fromStdString(SourcePath("examples/stad.pop")));
  // Moves the window away from the saved state, so the later comparison cannot pass merely because
  // nothing had changed.
  QTest::mouseClick(form->IntButton, Qt::LeftButton);
  (void)Run();
  Load(target);
  EXPECT_TRUE(platform.errors.isEmpty()) << platform.errors.join(QStringLiteral("; ")).toStdString();
  EXPECT_TRUE(platform.notices.isEmpty()) << platform.notices.join(QStringLiteral("; ")).toStdString();
  EXPECT_EQ(Controls(), before);
  EXPECT_EQ(Settings(), settings);
  EXPECT_EQ(Run(), first);

  // The panel: plain text, closed and opened again from the menu.
  ASSERT_NE(form->ExercisePanel, nullptr);
  ASSERT_TRUE(form->ExercisePanel->isVisible());
  // text() returns the same string whether or not a label renders it as markup, so the format has
  // to be checked as well as the text.
  EXPECT_EQ(form->ExercisePanel->Title->textFormat(), Qt::PlainText);
  EXPECT_EQ(form->ExercisePanel->Text->textFormat(), Qt::PlainText);
  EXPECT_EQ(form->ExercisePanel->Title->text(), QStringLiteral("Klas: <b>fietsen</b>"));
  EXPECT_EQ(form->ExercisePanel->Text->text(), QStringLiteral("Zet de omvang op 15.\n<img src=x onerror=alert(1)>"));
  QTest::mouseClick(form->ExercisePanel->CloseButton, Qt::LeftButton);
  EXPECT_FALSE(form->ExercisePanel->isVisible());
  // Closing only hides the panel: the form still points to it, and the menu action makes it
  // visible again.
  QAction* show = MenuItem(QStringLiteral("Toon oefening"));
  ASSERT_NE(show, nullptr);
  show->trigger();
  EXPECT_TRUE(form->ExercisePanel->isVisible());
}

TEST_F(ExerciseWindowTest, ARefusedValueAndAnUnknownKeyAreNamedInOneNoticeAndTheRestIsApplied) {
  // Settings stand above the "populatie" line and the population itself below it: four records of
  // two variables. That makes n=50000 too large, while %20 in the title becomes a space.
  LoadText("stad-oefening.kavrund",
           "Kavrund-oefening 1\n"
           "titel=Oefening%202\n"
           "n=50000\n"
           "kleur=rood\n"
           "nonrespons=ja\n"
           "nrvar=Leeftijd\n"
           "xmin=10\n"
           "compressie=4\n"
           "populatie\n"
           "Stad\n4 2\nStemt|D\nLeeftijd\n1 20\n0 30\n1 40\n0 50\n");
  ASSERT_TRUE(CoreState.DATAAVAILABLE);
  ASSERT_EQ(platform.notices.size(), 1);
  // Both complaints share one notice, a line each, in the order of the file. The upper limit of 4
  // is the number of records in this population.
  EXPECT_EQ(platform.notices[0],
            QStringLiteral("De oefening zet Omvang steekproef op 50000: Ongeldige waarde: een geheel getal van 2 "
                           "tot en met 4\nDe oefening noemt een onbekende instelling: kleur"));
  EXPECT_EQ(CoreState.MM, 4);
  EXPECT_EQ(form->EditSampleSize->text(), QStringLiteral("4"));
  // The refusal is reported in the notice alone; the field itself gets no balloon.
  EXPECT_EQ(form->EditSampleSize->RefusalBalloon(), nullptr);
  EXPECT_TRUE(form->YesButton->isChecked());
  EXPECT_TRUE(CoreState.NONRESP);
  EXPECT_EQ(form->NrpList->currentText(), QStringLiteral("Leeftijd"));
  EXPECT_EQ(form->EditLowBound->text(), QStringLiteral("10"));
  // The field holds a percentage and the core a fraction: 10 becomes 0.1.
  EXPECT_DOUBLE_EQ(CoreState.LBOUND, 0.1);
  EXPECT_TRUE(form->C4Button->isChecked());
  EXPECT_EQ(CoreState.COMPRESSION, 4);
  ASSERT_NE(form->ExercisePanel, nullptr);
  EXPECT_EQ(form->ExercisePanel->Title->text(), QStringLiteral("Oefening 2"));
}

TEST_F(ExerciseWindowTest, AnExerciseNamingAnExampleFindsItBesideItAndAFaultyOneChangesNothing) {
  Load(QString::fromStdString(SourcePath("examples/klas.pop")));
  const std::string settings = Settings();
  // The second record reads "2,5", and the load ends in an error. The n=5 above it must not be
  // applied either, so the settings still equal those taken with klas.pop.
  LoadText("kapot.kavrund", "Kavrund-oefening 1\nn=5\npopulatie\nA\n2 1\nx\n1\n2,5\n");
  ASSERT_EQ(platform.errors.size(), 1);
  EXPECT_EQ(Settings(), settings);
  // No groot.pop has been put in the test folder, so the error has to name the file that could not
  // be found.
  LoadText("elders.kavrund", "Kavrund-oefening 1\nvoorbeeld=groot.pop\n");
  ASSERT_EQ(platform.errors.size(), 2);
  EXPECT_TRUE(platform.errors[1].contains(QStringLiteral("groot.pop"))) << platform.errors[1].toStdString();
  EXPECT_EQ(Settings(), settings);

  // The copy has to be in the folder before the exercise that names it is opened.
  QFile::copy(QString::fromStdString(SourcePath("examples/stad.pop")),
              QString::fromStdString((folder.Path() / "stad.pop").string()));
  LoadText("stad3.kavrund", "Kavrund-oefening 1\nvoorbeeld=stad.pop\nweging=ja\nweegvar=Wijk\n");
  // The error list accumulates over the test, so an unchanged count of two means this load added
  // none.
  EXPECT_EQ(platform.errors.size(), 2);
  EXPECT_EQ(CoreState.N, 30000);
  EXPECT_TRUE(form->YesButton2->isChecked());
  EXPECT_EQ(form->AuxList->currentText(), QStringLiteral("Wijk"));
  // No title, no instruction: no panel.
  EXPECT_EQ(form->ExercisePanel, nullptr);
}

}  // namespace
