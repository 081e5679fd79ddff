// SPDX-FileCopyrightText: 2026 Kavrund developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <QRegularExpression>

#include <QAccessible>
#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QDeadlineTimer>
#include <functional>

#include "core/sampler.h"
#include "widgets/chart_texts.h"
#include "chart/histogram.h"
#include "simulation/simulation_form.h"
#include "simulation/statistics_form.h"
#include "tests/simulation/run_fixture.h"
#include "tests/support/gui_support.h"
#include "widgets/look.h"

namespace {

// Drives the real simulation window over a population of 200 records and compares its chart,
// counters and estimates with figures known beforehand or drawn by the core alone. The settings
// and the run's results live in the global CoreState, while the form holds the chart state and the
// image, so a test changes CoreState first and then calls StartRun, whose first paint prepares the
// run. After that it presses buttons or calls their handlers and reads both sides. Handlers that
// block, such as the slow run and the modal windows, are answered by timers queued before the
// call.
class SimulationWindowTest : public testing::Test {
 protected:
  SimulationWindowTest() {
    FreshProcess();
    MakePopulation(Spread(), 10, 50, 0, 100);
  }
  // The main window's part: a new run, then the window's first paint.
  void StartRun() {
    // FormPaint prepares a run only while FIRSTTIME is set and clears it again; without this line
    // the call would merely repaint the run already there. Settings must therefore be in CoreState
    // before StartRun.
    CoreState.FIRSTTIME = true;
    form_.FormPaint();
  }
  QPushButton* Button(const char* caption) { return FindButton(&form_, caption); }
  TSimulationForm form_;
};

// Leftovers of an earlier run are planted in the response total, a frequency counter and the
// sample count, so the zeros afterwards can only come from the first paint. FRQ[75] lies beyond
// the 50 bins other tests add up, which shows that the clearing reaches further than those.
TEST_F(SimulationWindowTest, FirstPaintPreparesAnEmptyRun) {
  CoreState.NRP = 77;
  CoreState.FRQ[75] = 3;
  form_.chart.NUM = 9;
  StartRun();
  EXPECT_FALSE(CoreState.FIRSTTIME);
  EXPECT_EQ(form_.chart.NUM, 0);
  EXPECT_EQ(CoreState.NRP, 0);
  EXPECT_EQ(CoreState.FRQ[75], 0);
  EXPECT_DOUBLE_EQ(form_.chart.MEAN, 49.5);
  EXPECT_EQ(form_.chart.XMEAN, 253);  // 30 + 222.75
  // The progress bar is 15 pixels wide from x = 510 and runs from y = 15 to 309. Column 517 is its
  // middle and row 308 lies just inside the bottom, where filling starts, so black there means
  // nothing is filled.
  EXPECT_EQ(PixelBgr(form_.Image(), 517, 308), kBlack);
}

// The expected estimates are drawn first, without the window. Both runs must start from the same
// state to give the same samples, hence the second FreshProcess and the same population and
// settings. A draw too many or too few in the window would shift the later estimates.
TEST_F(SimulationWindowTest, WholeRunReproducesTheCoreAlone) {
  CoreState.NONRESP = true;
  const TCoreRun expected = CoreAloneRun(50);
  ASSERT_EQ(expected.est.size(), 50u);

  FreshProcess();
  MakePopulation(Spread(), 10, 50, 0, 100);
  // Set again because the state was rebuilt in between; without it the window would run at full
  // response and differ from the expected run.
  CoreState.NONRESP = true;
  StartRun();
  form_.AutoButtonClick();
  ASSERT_EQ(form_.chart.NUM, 50);
  for (int k = 1; k <= 50; ++k) EXPECT_EQ(CoreState.RES[k], expected.est[k - 1]) << k;
  // Compared exactly, not within a tolerance: the window has to add up the same response
  // percentages in the same order as CoreAloneRun, since rounding depends on both.
  EXPECT_EQ(CoreState.NRP, expected.nrp);
  int counted = 0;
  // The estimates are means of values 0..99 and the chart spans 0..100, so none may fall outside
  // the bins: 50 samples must give a total of 50.
  for (int bin = 1; bin <= 50; ++bin) counted += CoreState.FRQ[bin];
  EXPECT_EQ(counted, 50);
  EXPECT_EQ(PixelBgr(form_.Image(), 517, 16), kProgressColour);
}

// "Snel" draws what is left, not a whole new run: after 3 steps it adds 47 samples to reach 50.
// Once complete, the run must ignore all three ways of going on, in estimates, response total and
// picture alike.
TEST_F(SimulationWindowTest, FastRunCompletesAfterSingleStepsAndOnlyOnce) {
  StartRun();
  for (int k = 0; k < 3; ++k) form_.NextButtonClick();
  EXPECT_EQ(form_.chart.NUM, 3);
  form_.AutoButtonClick();
  EXPECT_EQ(form_.chart.NUM, 50);
  const double last = CoreState.RES[50];
  const double nrp = CoreState.NRP;
  // A deep copy, so that later painting on the form's own image cannot change the picture compared
  // against.
  const QImage done = form_.Image().copy();
  form_.AutoButtonClick();
  form_.NextButtonClick();
  form_.SlowAutoButtonClick();
  EXPECT_EQ(form_.chart.NUM, 50);
  EXPECT_EQ(CoreState.RES[50], last);
  EXPECT_EQ(CoreState.NRP, nrp);
  EXPECT_EQ(DifferentPixels(form_.Image(), done), 0);
}

// Stopping at 37 of 50 leaves both the histogram and the progress bar half done, so a repaint that
// assumed an empty or a finished run would show up as different pixels.
TEST_F(SimulationWindowTest, RepaintGivesTheImageOfTheSteps) {
  CoreState.COMPRESSION = 2;
  StartRun();
  for (int k = 0; k < 37; ++k) form_.NextButtonClick();
  const QImage stepped = form_.Image().copy();
  // A repaint draws the chart and the progress bar again from the run's state.
  Scribble(form_.Image());
  // FIRSTTIME is false here, so this call redraws and does not start a new run; the count of 37
  // below confirms it.
  form_.FormPaint();
  EXPECT_EQ(DifferentPixels(form_.Image(), stepped), 0);
  EXPECT_EQ(form_.chart.NUM, 37);
}

// Hiding the window keeps its old chart, so reopening relies on FIRSTTIME being set again before
// the window is shown. The paint event then prepares the new run; this test does not call
// FormPaint for it.
TEST_F(SimulationWindowTest, ReopeningStartsAnEmptyRun) {
  StartRun();
  ShowActive(&form_);
  for (int k = 0; k < 5; ++k) QTest::mouseClick(Button("Volgende"), Qt::LeftButton);
  EXPECT_EQ(form_.chart.NUM, 5);
  QTest::mouseClick(Button("OK"), Qt::LeftButton);
  EXPECT_FALSE(form_.isVisible());

  // An empty chart drawn apart from the form, on an image of the window's size so that the
  // coordinates agree. The chart state is prepared before InitGraph draws from it.
  QImage empty(550, 393, QImage::Format_RGB32);
  TCanvas canvas(&empty);
  TChartState chart;
  PrepareChartState(chart);
  InitGraph(canvas, chart);

  CoreState.FIRSTTIME = true;
  ShowActive(&form_);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form_));
  QApplication::processEvents();
  EXPECT_FALSE(CoreState.FIRSTTIME);
  EXPECT_EQ(form_.chart.NUM, 0);
  EXPECT_EQ(CoreState.NRP, 0);
  // Only the 480 by 295 chart area at (15, 15) is compared, because the separate image has no
  // progress bar or labels.
  EXPECT_EQ(DifferentPixels(form_.Image().copy(15, 15, 480, 295), empty.copy(15, 15, 480, 295)),
            0);
  form_.hide();
}

// Closing by "OK" and by Escape must leave the same result: the two samples drawn stay counted,
// and the rest of the 50 are not drawn. The second round also starts from the first round's two
// samples, so its empty start is a real reset.
TEST_F(SimulationWindowTest, EachModalShowingIsANewRun) {
  for (const bool escape : {false, true}) {
    SCOPED_TRACE(escape);
    CoreState.FIRSTTIME = true;
    bool prepared = false;
    // Queued before exec, which does not return until the window closes; the timer fires inside
    // the modal loop. The state is read after exposure but before the first click, as a click
    // would already change the count.
    QTimer::singleShot(0, &form_, [&] {
      EXPECT_TRUE(QTest::qWaitForWindowExposed(&form_, kWaitBoundMs));
      prepared = !CoreState.FIRSTTIME && form_.chart.NUM == 0 && CoreState.NRP == 0;
      QTest::mouseClick(Button("Volgende"), Qt::LeftButton);
      QTest::mouseClick(Button("Volgende"), Qt::LeftButton);
      if (escape)
        QTest::keyClick(&form_, Qt::Key_Escape);
      else
        QTest::mouseClick(Button("OK"), Qt::LeftButton);
    });
    form_.exec();
    EXPECT_TRUE(prepared);
    EXPECT_EQ(form_.chart.NUM, 2);
    EXPECT_FALSE(form_.isVisible());
  }
}

TEST_F(SimulationWindowTest, LayoutCaptionsAndTabOrder) {
  EXPECT_EQ(form_.windowTitle(), "Simulatie");
  EXPECT_EQ(form_.size(), QSize(550, 393));
  // The expected order of the buttons in the focus chain, starting at "OK", which also has the
  // focus when the window opens.
  const char* order[] = {"OK", "Snel", "Volgende", "Statistics", "Bewaar", "Langzaam"};
  QWidget* widget = Button("OK");
  for (const char* caption : order) {
    ASSERT_EQ(widget, Button(caption)) << caption;
    // The chain is circular and holds widgets other than buttons, so the walk skips on to the next
    // button.
    widget = widget->nextInFocusChain();
    while (!qobject_cast<QPushButton*>(widget)) widget = widget->nextInFocusChain();
  }
  EXPECT_EQ(Button("Bewaar")->geometry(), QRect(15, 354, 75, 25));
  EXPECT_EQ(Button("OK")->geometry(), QRect(456, 354, 75, 25));
  for (QPushButton* button : form_.findChildren<QPushButton*>())
    EXPECT_FALSE(button->accessibleName().isEmpty()) << button->text().toStdString();

  StartRun();
  ShowActive(&form_);
  EXPECT_EQ(QApplication::focusWidget(), Button("OK"));
  const QList<QLabel*> labels = form_.findChildren<QLabel*>();
  // The checks on the label sit inside the loop and would pass silently if no label carried the
  // variable's name; this flag turns that case into a failure.
  bool found = false;
  for (QLabel* label : labels)
    if (label->text() == "Inkomen") {
      found = true;
      EXPECT_EQ(label->pos(), QPoint(84, 322));
      EXPECT_EQ(label->palette().color(QPalette::WindowText), QColor(255, 255, 255));
    }
  EXPECT_TRUE(found);
  form_.hide();
}

// SlowAutoButtonClick handles events between its steps, so a click can arrive while it is still
// running. First "OK" is clicked during a run of 8: the window may close only with all 8 drawn.
// Then the fast run is started from within a run of 40: it completes the run, and the slow loop
// must add nothing and leave the window open.
TEST_F(SimulationWindowTest, SlowRunKeepsButtonsLiveAndClosesOnlyWhenComplete) {
  CoreState.SIM = 8;
  StartRun();
  ShowActive(&form_);
  QTimer::singleShot(0, &form_, [this] { QTest::mouseClick(Button("OK"), Qt::LeftButton); });
  form_.SlowAutoButtonClick();
  EXPECT_EQ(form_.chart.NUM, 8);
  EXPECT_FALSE(form_.isVisible());

  CoreState.SIM = 40;
  StartRun();
  ShowActive(&form_);
  // Stays -1 if the timer never fires, which the check for more than 0 then catches.
  int numWhenFastClicked = -1;
  // At about 20 ms a step, 40 samples take some 800 ms, so after 30 ms the run has begun but is
  // far from complete.
  QTimer::singleShot(30, &form_, [&] {
    numWhenFastClicked = form_.chart.NUM;
    form_.AutoButtonClick();
  });
  form_.SlowAutoButtonClick();
  EXPECT_EQ(form_.chart.NUM, 40);
  EXPECT_GT(numWhenFastClicked, 0);
  EXPECT_LT(numWhenFastClicked, 40);
  EXPECT_TRUE(form_.isVisible());
  form_.hide();
}

// "OK", Escape and the close box during "Langzaam": the rest of the run is
// drawn at once and the window closes, on the end state of a run left alone.
struct TCloseDuringSlowCase {
  // Becomes part of the test's name, where googletest accepts letters, digits and underscores but
  // no spaces.
  const char* name;
  // Performs one way of asking the window to close; called from a timer while the slow run is on
  // the stack.
  std::function<void(TSimulationForm&)> ask;
};

class CloseDuringSlowRunTest : public SimulationWindowTest,
                               public testing::WithParamInterface<TCloseDuringSlowCase> {};

// Checks speed and outcome together: the window must close well before the run's own pace would
// allow, yet hold the same 200 estimates and response total as the core's uninterrupted run.
TEST_P(CloseDuringSlowRunTest, FinishesTheRunAtOnceThenCloses) {
  constexpr int kSim = 200;  // left to its pace, four seconds of steps
  CoreState.NONRESP = true;
  CoreState.SIM = kSim;
  const TCoreRun expected = CoreAloneRun(kSim);
  ASSERT_EQ(expected.est.size(), static_cast<size_t>(kSim));

  FreshProcess();
  MakePopulation(Spread(), 10, kSim, 0, 100);
  CoreState.NONRESP = true;
  StartRun();
  ShowActive(&form_);
  bool asked = false;
  int turnsAfterAsking = 0;  // the slow run's event handling once the user asked
  QDeadlineTimer bound;
  QTimer user;
  // A zero interval fires on each turn of the event loop, so the handler can count turns as well
  // as choose the moment to ask.
  user.setInterval(0);
  // Waits for three samples so that the request lands in the middle of the run, asks once, and
  // from then on counts the turns in which the window is still visible. The flag is set before
  // asking, so a timeout nested inside the request would count and not ask again.
  QObject::connect(&user, &QTimer::timeout, &form_, [&] {
    if (asked) {
      if (form_.isVisible()) ++turnsAfterAsking;
      return;
    }
    if (form_.chart.NUM < 3) return;
    asked = true;
    bound = QDeadlineTimer(1000);
    GetParam().ask(form_);
  });
  user.start();
  form_.SlowAutoButtonClick();
  // Read directly after the slow run returns, before other work uses up the time. With 3 of 200
  // samples drawn, the remaining 197 would take almost four seconds at the normal pace, against a
  // bound of one second.
  const bool closedWithinBound = !bound.hasExpired();
  user.stop();

  ASSERT_TRUE(asked);
  EXPECT_FALSE(form_.isVisible());
  EXPECT_TRUE(closedWithinBound);
  // One turn is allowed for the event handling already under way; more would mean that the run
  // kept pausing between samples after the request.
  EXPECT_LE(turnsAfterAsking, 1);
  ASSERT_EQ(form_.chart.NUM, kSim);
  for (int k = 1; k <= kSim; ++k) ASSERT_EQ(CoreState.RES[k], expected.est[k - 1]) << k;
  EXPECT_EQ(CoreState.NRP, expected.nrp);
}

const TCloseDuringSlowCase kCloseDuringSlow[] = {
    {"OkButton", [](TSimulationForm& form) { QTest::mouseClick(FindButton(&form, "OK"), Qt::LeftButton); }},
    {"Escape", [](TSimulationForm& form) { QTest::keyClick(&form, Qt::Key_Escape); }},
    {"CloseBox", [](TSimulationForm& form) { form.close(); }},
};

INSTANTIATE_TEST_SUITE_P(SimulationWindowTest, CloseDuringSlowRunTest, testing::ValuesIn(kCloseDuringSlow),
                         [](const testing::TestParamInfo<TCloseDuringSlowCase>& info) {
                           return std::string(info.param.name);
                         });

// A sample that cannot be completed must leave no trace: no count, no response, no estimate and no
// bin. The reason for stopping appears in the label and at the start of the chart's accessible
// description.
TEST_F(SimulationWindowTest, RunThatFindsNoRespondentsStopsConsistently) {
  CoreState.NONRESP = true;
  CoreState.NR1 = 1;  // nobody responds
  CoreState.NR2 = 1;
  StartRun();
  form_.NextButtonClick();
  EXPECT_TRUE(form_.RunStopped());
  EXPECT_EQ(form_.chart.NUM, 0);
  EXPECT_EQ(CoreState.NRP, 0);
  EXPECT_EQ(CoreState.RES[1], 0);
  for (int bin = 1; bin <= 50; ++bin) EXPECT_EQ(CoreState.FRQ[bin], 0);
  EXPECT_TRUE(form_.StopLabel()->text().contains("2 respondenten"));
  // isHidden is used because the form is not shown in this test, and a child of an unshown window
  // is never visible.
  EXPECT_FALSE(form_.StopLabel()->isHidden());
  // The progress bar is back where the run is.
  EXPECT_EQ(PixelBgr(form_.Image(), 517, 308), kBlack);
  QAccessibleInterface* chart = QAccessible::queryAccessibleInterface(form_.ChartArea());
  ASSERT_TRUE(chart);
  EXPECT_TRUE(chart->text(QAccessible::Description).startsWith(form_.StopLabel()->text()));

  // Further stepping does nothing; a new run starts normally.
  form_.AutoButtonClick();
  EXPECT_EQ(form_.chart.NUM, 0);
  // Full response makes samples possible again although NR1 and NR2 are still 1; the new run must
  // also clear the stopped state and hide its message.
  CoreState.NONRESP = false;
  StartRun();
  EXPECT_FALSE(form_.RunStopped());
  EXPECT_TRUE(form_.StopLabel()->isHidden());
  form_.NextButtonClick();
  EXPECT_EQ(form_.chart.NUM, 1);
}

// The description has two forms: before the first sample it gives only the count and the
// population value, afterwards also the latest estimate and its side of that value.
TEST_F(SimulationWindowTest, ChartDescriptionFollowsTheRun) {
  StartRun();
  QAccessibleInterface* chart = QAccessible::queryAccessibleInterface(form_.ChartArea());
  ASSERT_TRUE(chart);
  EXPECT_EQ(chart->text(QAccessible::Description),
            "0 van 50 steekproeven. Populatiewaarde 49.500.");
  for (int k = 0; k < 3; ++k) form_.NextButtonClick();
  const double last = CoreState.RES[3];
  // The middle case can really occur: ten values that add up to 495 have a mean of exactly 49.5.
  const QString where = last < 49.5 ? "onder" : last > 49.5 ? "boven" : "gelijk aan";
  EXPECT_EQ(chart->text(QAccessible::Description),
            QString("3 van 50 steekproeven. Laatste schatting %1, %2 de populatiewaarde 49.500.")
                .arg(AxisText(last), where));
}

// Globals because the timer's function captures nothing. The starting values differ from what the
// test expects, so a window that never opened is noticed.
int hookCalls = 0;
int hookSamples = -1;
QWidget* hookOpener = nullptr;

TEST_F(SimulationWindowTest, StatisticsOpenForTheSamplesDrawnSoFar) {
  // No statistics window yet: "Statistics" makes one and shows it.
  ASSERT_EQ(StatisticsForm, nullptr);
  StartRun();
  for (int k = 0; k < 4; ++k) form_.NextButtonClick();
  // Reads the window from inside its modal loop and then rejects it, which lets the click on
  // "Statistics" return. If another window or none is active it leaves everything untouched, and
  // the count of calls fails the test.
  QTimer::singleShot(0, [] {
    if (StatisticsForm == nullptr || QApplication::activeModalWidget() != StatisticsForm) return;
    ++hookCalls;
    hookOpener = StatisticsForm->Opener();
    hookSamples = StatisticsForm->SamplesDrawn();
    StatisticsForm->reject();
  });
  QTest::mouseClick(Button("Statistics"), Qt::LeftButton);
  // The window was made on demand by the button, so the test removes it and later tests do not
  // find it.
  delete StatisticsForm;
  EXPECT_EQ(hookCalls, 1);
  EXPECT_EQ(hookOpener, &form_);
  EXPECT_EQ(hookSamples, 4);
}

// ----- Saving -----

TEST_F(SimulationWindowTest, SavedBitmapIsTheChartAreaAsShown) {
  // Takes the place of the real dialogs: it answers the save request with the path set below and
  // records requests and error messages.
  TFakePlatform platform;
  TTempDir folder;
  StartRun();
  ShowActive(&form_);
  for (int k = 0; k < 20; ++k) form_.NextButtonClick();
  const QString path = platform.AnswerSave(folder.Path() / "run.bmp");
  QTest::mouseClick(Button("Bewaar"), Qt::LeftButton);

  ASSERT_EQ(platform.saveRequests.size(), 1u);
  EXPECT_EQ(platform.saveRequests[0].defaultSuffix, "bmp");
  // The bitmap stays the first and default type; PNG and CSV follow.
  EXPECT_TRUE(platform.saveRequests[0].filter.startsWith("Bitmap file (*.bmp);;"));
  // The first save offers a name that says what the run is.
  EXPECT_TRUE(QRegularExpression(QStringLiteral("^populatie_n\\d+_start\\d+_run\\d+\\.bmp$"))
                  .match(platform.saveRequests[0].lastName)
                  .hasMatch())
      << platform.saveRequests[0].lastName.toStdString();
  QImage saved;
  ASSERT_TRUE(saved.load(path, "BMP"));
  EXPECT_EQ(saved.size(), QSize(480, 295));
  // The file is held against two sources: what the widgets show on screen, frame included, and the
  // image the form itself supplies for saving.
  const QImage onScreen = form_.grab(QRect(15, 15, 480, 295)).toImage();
  EXPECT_EQ(DifferentPixels(saved, onScreen), 0);
  EXPECT_EQ(DifferentPixels(saved, form_.ChartAreaImage()), 0);
  EXPECT_EQ(PixelBgr(saved, 0, 0), 0x00808080u);  // the sunken frame
  EXPECT_EQ(PixelBgr(saved, 479, 294), 0x00FFFFFFu);

  // The dialog offers the last name again; a cancel writes nothing.
  QTest::mouseClick(Button("Bewaar"), Qt::LeftButton);
  ASSERT_EQ(platform.saveRequests.size(), 2u);
  EXPECT_EQ(platform.saveRequests[1].lastName, path);
  EXPECT_TRUE(platform.errors.isEmpty());
  form_.hide();
}

// The folder "missing" is never made, so the write has to fail. The message must name the path, no
// file may appear, and the run must still accept a next step.
TEST_F(SimulationWindowTest, FailedWriteIsReportedAndTheWindowStaysUsable) {
  TFakePlatform platform;
  TTempDir folder;
  StartRun();
  const QString path = platform.AnswerSave(folder.Path() / "missing" / "run.bmp");
  form_.SaveButtonClick();
  ASSERT_EQ(platform.errors.size(), 1);
  EXPECT_TRUE(platform.errors[0].contains(path)) << platform.errors[0].toStdString();
  EXPECT_TRUE(platform.errors[0].startsWith("De grafiek kon niet worden bewaard"));
  EXPECT_FALSE(QFile::exists(path));
  form_.NextButtonClick();
  EXPECT_EQ(form_.chart.NUM, 1);
}

TEST_F(SimulationWindowTest, NameTypedWithoutExtensionGetsBmp) {
  SetPlatform(nullptr);  // the real save dialog (Qt's own widget dialog offscreen)
  TTempDir folder;
  const QString dir = QString::fromStdString(folder.Path().string());
  StartRun();
  ShowActive(&form_);
  // The save call blocks in the dialog, so the second function answers it meanwhile: it picks the
  // folder and types a name without a suffix.
  const bool answered = WhileFileDialog([&] { form_.SaveButtonClick(); }, [&](QFileDialog* dialog) {
    dialog->setDirectory(dir);
    AcceptFileName(dialog, "chart");
  });
  EXPECT_TRUE(answered);
  QImage saved;
  EXPECT_TRUE(saved.load(dir + "/chart.bmp", "BMP"));
  EXPECT_EQ(saved.size(), QSize(480, 295));
  form_.hide();
}

}  // namespace
