// SPDX-FileCopyrightText: 2026 Kavrund developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The buttons of the main window: which window each opens, and when none.
#include <gtest/gtest.h>

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QComboBox>
#include <QTest>
#include <functional>

#include "core/core_state.h"
#include "inspection/variable_form.h"
#include "intervals/intervals_form.h"
#include "main_window/about_form.h"
#include "main_window/main_form.h"
#include "simulation/simulation_form.h"
#include "chart/teaching_aids.h"
#include "widgets/look.h"
#include "tests/main_window/main_window_support.h"

namespace {

// Presses the buttons of the main window and checks which window came up modally, or that none
// did. Click wraps the mouse press in WhileModal and hands back its result, which the tests hold
// against SimulationForm, IntervalsForm, VariableForm, AboutForm or null. CoreState and the errors
// recorded by the platform show what a press changed or refused. The second half plays two
// simulation runs with a user action in between and looks for the earlier run's outline in the
// chart.
class MainFormButtonsTest : public testing::Test, public TMainWindowFixture {
 protected:
  // `inside` gets the window while it is still open, so a test can act in it; the result is null
  // when the press opened nothing.
  QWidget* Click(QPushButton* button, const std::function<void(QWidget*)>& inside = {}) {
    return WhileModal([&] { QTest::mouseClick(button, Qt::LeftButton); }, inside);
  }
};

TEST_F(MainFormButtonsTest, StartAndShowVariableDoNothingBeforeALoad) {
  EXPECT_EQ(Click(form->SimulationButton), nullptr);
  EXPECT_EQ(Click(form->VariableButton), nullptr);
  EXPECT_FALSE(CoreState.FIRSTTIME);
  EXPECT_TRUE(platform.errors.isEmpty());
}

// What FIRSTTIME held when a window was shown, before its first paint uses it.
class TFirstTimeAtShow : public QObject {
 public:
  explicit TFirstTimeAtShow(QWidget* window) { window->installEventFilter(this); }
  bool seen = false;
  bool eventFilter(QObject*, QEvent* event) override {
    // Taken at the show because the first paint already clears the flag. Returning false below
    // lets the window handle the event as usual.
    if (event->type() == QEvent::Show) seen = CoreState.FIRSTTIME;
    return false;
  }
};

TEST_F(MainFormButtonsTest, StartOpensTheWindowOfTheChosenMode) {
  LoadText("peiling.pop", PopulationText1000());
  ASSERT_TRUE(CoreState.DATAAVAILABLE);
  TFirstTimeAtShow estimates(SimulationForm);
  TFirstTimeAtShow intervals(IntervalsForm);
  EXPECT_EQ(Click(form->SimulationButton), SimulationForm);
  EXPECT_TRUE(estimates.seen);

  QTest::mouseClick(form->IntButton, Qt::LeftButton);
  // Lowered by hand, so that a raised flag at the next show can only come from this press of the
  // start button.
  CoreState.FIRSTTIME = false;
  EXPECT_EQ(Click(form->SimulationButton), IntervalsForm);
  EXPECT_TRUE(intervals.seen);

  QTest::mouseClick(form->EstButton, Qt::LeftButton);
  CoreState.FIRSTTIME = false;
  // The first show left this true; without the reset the last check would prove nothing.
  estimates.seen = false;
  EXPECT_EQ(Click(form->SimulationButton), SimulationForm);
  EXPECT_TRUE(estimates.seen);
  EXPECT_TRUE(platform.errors.isEmpty());
}

TEST_F(MainFormButtonsTest, StartRefusedByTheRunChecksShowsWhyAndOpensNothing) {
  LoadText("peiling.pop", PopulationText1000());
  QTest::mouseClick(form->YesButton, Qt::LeftButton);
  Enter(form->EditNrpLow, QStringLiteral("0"));  // nobody ever responds
  Enter(form->EditNrpUpp, QStringLiteral("0"));
  EXPECT_EQ(Click(form->SimulationButton), nullptr);
  ASSERT_EQ(platform.errors.size(), 1);
  EXPECT_EQ(platform.errors[0].toStdString(),
            "Met deze responspercentages kunnen minder dan 2 personen van de populatie ooit reageren, zodat "
            "geen steekproef een schatting oplevert. Kies een hoger responspercentage.");
  // Start raises the flag when it opens a window, so a refusal must leave it down.
  EXPECT_FALSE(CoreState.FIRSTTIME);
  // Back to a response that can be simulated: the window opens.
  Enter(form->EditNrpUpp, QStringLiteral("50"));
  EXPECT_EQ(Click(form->SimulationButton), SimulationForm);
  EXPECT_EQ(platform.errors.size(), 1);
}

TEST_F(MainFormButtonsTest, ShowVariableOpensTheChooserAfterALoad) {
  LoadText("peiling.pop", PopulationText1000());
  EXPECT_EQ(Click(form->VariableButton), VariableForm);
}

TEST_F(MainFormButtonsTest, AboutShowsTheVersionEachTimeAndOkClosesIt) {
  const QString before = form->EditSim->text();
  // Shown twice because closing must leave AboutForm usable: both showings have to return the same
  // window.
  for (int showing = 0; showing < 2; ++showing) {
    QString versionLine;
    bool closedByOk = false;
    QWidget* opened = Click(form->AboutButton, [&](QWidget* window) {
      auto* about = static_cast<TAboutForm*>(window);
      versionLine = about->Label1->text();
      EXPECT_EQ(QApplication::focusWidget(), about->CloseButton);
      QTest::mouseClick(about->CloseButton, Qt::LeftButton);
      // Read inside the callback, right after the press, so that the closing is due to the OK
      // button and not to the end of the modal wait.
      closedByOk = !about->isVisible();
    });
    EXPECT_EQ(opened, AboutForm);
    EXPECT_EQ(versionLine, QStringLiteral("Kavrund - Versie 1.01"));
    EXPECT_TRUE(closedByOk);
  }
  EXPECT_EQ(form->EditSim->text(), before);
  EXPECT_EQ(CoreState.SIM, 1000);
  EXPECT_FALSE(CoreState.DATAAVAILABLE);
}

TEST_F(MainFormButtonsTest, ManualAsksTheDesktopForTheManualAndShowsNothing) {
  // Whether or not the desktop manages to open the manual, the window stays quiet: no modal window
  // and no error.
  for (const bool opens : {true, false}) {
    platform.documentResult = opens;
    platform.documents.clear();
    EXPECT_EQ(Click(form->ManualButton), nullptr);
    EXPECT_EQ(platform.documents, QStringList{QStringLiteral("Kavrund-Manual.pdf")});
    EXPECT_TRUE(platform.errors.isEmpty());
  }
  // The window carries on as before.
  QTest::mouseClick(form->C2Button, Qt::LeftButton);
  EXPECT_EQ(CoreState.COMPRESSION, 2);
}

TEST_F(MainFormButtonsTest, TheWindowManagerCannotCloseTheWindow) {
  EXPECT_FALSE(form->close());
  EXPECT_TRUE(form->isVisible());
}

// ----- "Vorige run tonen" outlines a run of the same population and target only -----

struct TOutlineCase {
  const char* name;
  // Takes the base class because OutlineTest is declared later; the cases cast back to it.
  std::function<void(MainFormButtonsTest&)> between;  // what the user does between the runs
  bool outlined;
};

class OutlineTest : public MainFormButtonsTest, public testing::WithParamInterface<TOutlineCase> {
 public:
  // AidChoices outlives the test, so previousRun is put back here, also when an assertion ended
  // the test early.
  ~OutlineTest() override { AidChoices() = TAidChoices(); }
  // Chooses the target variable in the list as a user does, with the keyboard.
  void ChooseTarget(int item) {
    // `item` counts from 0 and must exist in the list, as the loops end on reaching it. From item
    // 0, ChooseTarget(2) presses Down twice.
    form->VarList->setFocus();
    while (form->VarList->currentIndex() < item) QTest::keyClick(form->VarList, Qt::Key_Down);
    while (form->VarList->currentIndex() > item) QTest::keyClick(form->VarList, Qt::Key_Up);
    Settle();
  }
};

// One pixel of exactly kOutlineGrey within x 15 to 494 and y 15 to 309 is enough, and the search
// stops there.
bool ShowsOutline(const QImage& image) {
  for (int y = 15; y < 310; ++y)
    for (int x = 15; x < 495; ++x)
      if (PixelBgr(image, x, y) == kOutlineGrey) return true;
  return false;
}

TEST_P(OutlineTest, PreviousRunIsOutlinedOnlyForTheSamePopulationAndTarget) {
  LoadText("peiling.pop", PopulationText1000());
  ASSERT_FALSE(Enter(form->EditSim, QStringLiteral("30")));
  AidChoices().previousRun = true;
  auto run = [&](bool* outlined) {
    EXPECT_EQ(Click(form->SimulationButton,
                    [&](QWidget*) {
                      SimulationForm->repaint();  // the run's first paint prepares it
                      ASSERT_FALSE(CoreState.FIRSTTIME);
                      // Looked at before AutoButtonClick, so an outline found here belongs to the
                      // earlier run.
                      if (outlined) *outlined = ShowsOutline(SimulationForm->Image());
                      SimulationForm->AutoButtonClick();
                      SimulationForm->CloseButtonClick();
                    }),
              SimulationForm);
  };
  run(nullptr);
  ASSERT_EQ(SimulationForm->RunEstimates().size(), 30u);
  GetParam().between(*this);
  bool outlined = false;
  run(&outlined);
  EXPECT_EQ(outlined, GetParam().outlined);
  // The kept estimates must agree with the picture: empty exactly when no outline is expected.
  EXPECT_EQ(SimulationForm->PreviousRunEstimates().empty(), !GetParam().outlined);
}

const TOutlineCase kOutlineCases[] = {
    {"NothingChanged", [](MainFormButtonsTest&) {}, true},
    {"SamePopulationLoadedAgain",
     [](MainFormButtonsTest& t) { static_cast<OutlineTest&>(t).LoadText("peiling.pop", PopulationText1000()); },
     false},
    {"AnotherTarget", [](MainFormButtonsTest& t) { static_cast<OutlineTest&>(t).ChooseTarget(2); }, false},
    {"AnotherTargetAndBack",
     [](MainFormButtonsTest& t) {
       // Ending on the same target is not enough: the change in between already drops the earlier
       // run. Comparing the targets of the two runs alone would therefore give the wrong answer.
       auto& test = static_cast<OutlineTest&>(t);
       const int target = test.form->VarList->currentIndex();
       test.ChooseTarget(2);
       test.ChooseTarget(target);
     },
     false},
};

INSTANTIATE_TEST_SUITE_P(MainFormButtonsTest, OutlineTest, testing::ValuesIn(kOutlineCases),
                         [](const testing::TestParamInfo<TOutlineCase>& info) { return std::string(info.param.name); });

}  // namespace
