// SPDX-FileCopyrightText: 2026 Kavrund developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "widgets/chart_texts.h"
#include "core/population_file.h"
#include "intervals/intervals_form.h"
#include "widgets/chart_texts.h"
#include "tests/simulation/run_fixture.h"
#include "tests/support/gui_support.h"
#include "widgets/language.h"
#include "widgets/look.h"

namespace {

// Drives the confidence interval window through whole runs and single steps, and compares its
// counts, bars, texts and pictures with values worked out beside it. Settings gives a new process
// state, a population with mean 49.5, 60 samples and an axis from 20 to 80; StartRun then prepares
// a run, and Volgende or Auto draws the samples. The form and the core alone share CoreState and
// its generator, so a test that first computes expected estimates has to call Settings again
// before the form's run, and set its own options once more.
class IntervalWindowTest : public testing::Test {
 protected:
  // The member form_ is already constructed when this body runs, so the settings made here reach
  // it with the first paint of a run.
  IntervalWindowTest() { Settings(); }
  static void Settings() {
    FreshProcess();
    MakePopulation(Spread(), 10, 60, 20, 80);
    CoreState.INTERVAL = true;
  }
  // FIRSTTIME makes the next paint prepare a new run; with it false, FormPaint draws the current
  // run again.
  void StartRun() {
    CoreState.FIRSTTIME = true;
    form_.FormPaint();
  }
  // Gives null when the window has no button with this caption, which the layout test uses to show
  // that one is absent.
  QPushButton* Button(const char* caption) { return FindButton(&form_, caption); }
  TIntervalsForm form_;
};

TEST_F(IntervalWindowTest, WholeRunReproducesTheCoreEstimatesAndCoverage) {
  CoreState.NONRESP = true;
  const TCoreRun expected = CoreAloneRun(60);
  ASSERT_EQ(expected.est.size(), 60u);
  int covering = 0;
  for (size_t k = 0; k < expected.est.size(); ++k) {
    // The 95% interval, estimate plus and minus 1.96 standard errors. Both ends count as covering
    // the mean of 49.5.
    const double low = expected.est[k] - 1.96 * expected.dev[k];
    const double high = expected.est[k] + 1.96 * expected.dev[k];
    if (low <= 49.5 && 49.5 <= high) ++covering;
  }

  // The core's own run has moved the generator on and filled the shared state. Only from the same
  // start can the form draw the same samples.
  Settings();
  CoreState.NONRESP = true;
  StartRun();
  QTest::mouseClick(Button("Auto"), Qt::LeftButton);
  ASSERT_EQ(form_.chart.NUM, 60);
  // Compared exactly, not within a tolerance: the same draws must give the same doubles. RES
  // counts from 1, est from 0.
  for (int k = 1; k <= 60; ++k) EXPECT_EQ(CoreState.RES[k], expected.est[k - 1]) << k;
  EXPECT_EQ(CoreState.NRP, expected.nrp);
  EXPECT_EQ(form_.chart.CORRECT, covering);
  // Keeps the comparison above from passing on two zeros.
  EXPECT_GT(covering, 0);
  EXPECT_EQ(form_.Label4->text(), CoverageText(covering, 60));
  // After 60 samples slot 30 holds the newest interval, that of est[59].
  EXPECT_EQ(form_.chart.UPP[30],
            IntervalColumn(form_.chart, expected.est[59] + 1.96 * expected.dev[59]));
}

TEST_F(IntervalWindowTest, WholeClassGivesIntervalsOfNoWidthThatCoverTheValue) {
  // klas.pop at n = N: every sample is the class, every interval runs from
  // 70.0 to 70.0, the population value itself.
  FreshProcess();
  LoadPopulationFile(SourcePath("examples/klas.pop"), TAfterLoad::kLoadAction);
  ASSERT_EQ(CoreState.N, 40);
  // Taking all 40 records leaves nothing to chance, so the standard error is 0 and both ends fall
  // on the mean. Coverage therefore depends on the ends being included: 10 of 10, or 100.0.
  CoreState.MM = CoreState.N;
  CoreState.SIM = 10;
  CoreState.INTERVAL = true;
  StartRun();
  QTest::mouseClick(Button("Auto"), Qt::LeftButton);
  ASSERT_EQ(form_.chart.NUM, 10);
  EXPECT_EQ(CoreState.DEV, 0);
  EXPECT_EQ(form_.chart.CORRECT, 10);
  EXPECT_EQ(form_.Label4->text(), "100.0");
  EXPECT_NE(form_.ChartArea()->accessibleDescription().indexOf("van 70.0 tot 70.0, bevat de populatiewaarde 70.0."), -1)
      << form_.ChartArea()->accessibleDescription().toStdString();
}

TEST_F(IntervalWindowTest, RunOnValuesNearTheLargestDoubleKeepsItsBarsOnTheAxis) {
  // Squares of these values go past the largest double (a standard error
  // that is no number): the run still ends, every bar within the axis.
  for (const bool nonresponse : {false, true}) {
    SCOPED_TRACE(nonresponse ? "non-response" : "full response");
    FreshProcess();
    MakePopulation({0, 5e306, 1e307, 0, 5e306, 1e307}, 3, 40, 0, 1e307);
    CoreState.INTERVAL = true;
    CoreState.NONRESP = nonresponse;
    CoreState.NR1 = 0.1;
    CoreState.NR2 = 0.5;
    StartRun();
    QTest::mouseClick(Button("Auto"), Qt::LeftButton);
    ASSERT_EQ(form_.chart.NUM, 40);
    // Goes through all the slots, and takes the smaller and larger end of each so that the check
    // does not depend on which of LOW and UPP lies further left.
    for (int i = 1; i <= MAXCNF; ++i) {
      EXPECT_GE(std::min(form_.chart.LOW[i], form_.chart.UPP[i]), form_.chart.XM) << i;
      EXPECT_LE(std::max(form_.chart.LOW[i], form_.chart.UPP[i]), form_.chart.XM + form_.chart.LEN) << i;
    }
    // The longest proper percentage, 100.0, has five characters; a text for a value that is no
    // number, or a huge one, would not pass unnoticed.
    EXPECT_LE(form_.Label4->text().size(), 5) << form_.Label4->text().toStdString();
    // Written out in full, a value of 1e307 alone takes 308 digits, so this limit requires the
    // short notation.
    EXPECT_LT(form_.ChartArea()->accessibleDescription().size(), 300)
        << form_.ChartArea()->accessibleDescription().toStdString();
  }
}

TEST_F(IntervalWindowTest, RejectedSamplesAreNotCounted) {
  // Samples of 2 with 70% non-response: most draws have fewer than 2
  // respondents and are drawn again.
  CoreState.MM = 2;
  CoreState.NONRESP = true;
  CoreState.NR1 = 0.7;
  CoreState.NR2 = 0.7;
  const TCoreRun expected = CoreAloneRun(20);
  ASSERT_EQ(expected.est.size(), 20u);

  Settings();
  CoreState.MM = 2;
  CoreState.NONRESP = true;
  CoreState.NR1 = 0.7;
  CoreState.NR2 = 0.7;
  // Settings asks for 60 samples; Auto has to stop at the 20 that the core's run supplied.
  CoreState.SIM = 20;
  StartRun();
  form_.AutoButtonClick();
  EXPECT_EQ(form_.chart.NUM, 20);
  for (int k = 1; k <= 20; ++k) EXPECT_EQ(CoreState.RES[k], expected.est[k - 1]) << k;
  // NRP adds up the response percentage of each accepted sample. Two respondents out of 2 is 100,
  // so 20 samples give 2000; a rejected draw that was counted would change the sum.
  EXPECT_EQ(CoreState.NRP, 20 * 100.0);  // only samples in which both responded
}

TEST_F(IntervalWindowTest, InEnglishTheLabelReadsZeroWithADecimalPoint) {
  StartLanguage(TLanguage::English);
  CoreState.FIRSTTIME = true;
  ShowActive(&form_);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form_));
  EXPECT_EQ(form_.Label4->text(), "0.0");
  // Back in Dutch before the first interval: the window's own "0,0".
  StartLanguage(TLanguage::Dutch);
  // Delivers the events the language switch has posted, since no event loop runs here to do it.
  QCoreApplication::sendPostedEvents();
  EXPECT_EQ(form_.Label4->text(), "0,0");
  form_.hide();
}

TEST_F(IntervalWindowTest, LabelReadsZeroWhenShownForANewRun) {
  // Before a run the label holds this text from its construction, so the zero below must come from
  // showing the window for a new run.
  EXPECT_EQ(form_.Label4->text(), "100.0");
  CoreState.FIRSTTIME = true;
  ShowActive(&form_);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form_));
  EXPECT_EQ(form_.Label4->text(), "0,0");
  EXPECT_FALSE(CoreState.FIRSTTIME);
  QTest::mouseClick(Button("Volgende"), Qt::LeftButton);
  // The first interval of the seeded generator's first sample covers the
  // population value.
  const QString shown = form_.Label4->text();
  // One interval out of one. The result rests on the generator's seed and the order of its draws,
  // so a change in either can alter it.
  EXPECT_EQ(shown.toStdString(), "100.0");

  // Coming back to the window in the middle of the run keeps the percentage.
  QWidget other;
  ShowActive(&other);
  other.hide();
  ShowActive(&form_);
  EXPECT_EQ(form_.Label4->text(), shown);
  form_.hide();
}

TEST_F(IntervalWindowTest, RepaintGivesTheSameBarsLineAndPercentage) {
  StartRun();
  for (int k = 0; k < 35; ++k) form_.NextButtonClick();
  // A separate copy, because the form paints the next picture into the same image.
  const QImage stepped = form_.Image().copy();
  const QString label = form_.Label4->text();
  // A text the form would never write, so the check below proves that the repaint sets the label
  // again.
  form_.Label4->setText("x");
  // A repaint draws the chart and the progress bar again from the run's state.
  Scribble(form_.Image());
  form_.FormPaint();
  EXPECT_EQ(DifferentPixels(form_.Image(), stepped), 0);
  EXPECT_EQ(form_.Label4->text(), label);
  // A repaint must not draw a new sample.
  EXPECT_EQ(form_.chart.NUM, 35);
}

TEST_F(IntervalWindowTest, LayoutCaptionsAndTabOrder) {
  EXPECT_EQ(form_.windowTitle(), "Betrouwbaarheidsintervallen");
  EXPECT_TRUE(form_.windowFlags() & Qt::WindowCloseButtonHint);
  EXPECT_EQ(Button("Langzaam"), nullptr);
  const char* order[] = {"OK", "Auto", "Volgende", "Statistics", "Bewaar"};
  QWidget* widget = Button("OK");
  for (const char* caption : order) {
    ASSERT_EQ(widget, Button(caption)) << caption;
    // Steps on to the next push button and passes over other widgets in the focus chain. The chain
    // is a ring holding at least these buttons, so the search ends.
    widget = widget->nextInFocusChain();
    while (!qobject_cast<QPushButton*>(widget)) widget = widget->nextInFocusChain();
  }
  EXPECT_EQ(Button("Bewaar")->geometry(), QRect(72, 354, 75, 25));
  EXPECT_EQ(form_.Label3->text(), "Percentage correcte intervallen:");
  EXPECT_EQ(form_.Label3->pos(), QPoint(272, 323));
  EXPECT_EQ(form_.Label4->pos(), QPoint(462, 324));
}

TEST_F(IntervalWindowTest, CloseBoxActsAsOk) {
  StartRun();
  ShowActive(&form_);
  form_.close();
  EXPECT_FALSE(form_.isVisible());
}

TEST_F(IntervalWindowTest, ChartDescriptionFollowsTheRun) {
  StartRun();
  // Asked through the accessibility interface and not the widget, so the test sees what a screen
  // reader is given.
  QAccessibleInterface* chart = QAccessible::queryAccessibleInterface(form_.ChartArea());
  ASSERT_TRUE(chart);
  for (int k = 0; k < 4; ++k) form_.NextButtonClick();
  // After a step EST and DEV still hold the last sample, the one the description speaks of.
  const double low = CoreState.EST - 1.96 * CoreState.DEV;
  const double high = CoreState.EST + 1.96 * CoreState.DEV;
  const bool covers = low <= 49.5 && 49.5 <= high;
  EXPECT_EQ(chart->text(QAccessible::Description),
            QString("4 van 60 steekproeven. Laatste interval van %1 tot %2, bevat de "
                    "populatiewaarde 49.500%3. Percentage correcte intervallen: %4.")
                .arg(AxisText(low), AxisText(high), covers ? "" : " niet", form_.Label4->text()));
}

TEST_F(IntervalWindowTest, SavedBitmapHoldsTheIntervalsWithoutTheLabel) {
  TFakePlatform platform;
  TTempDir folder;
  StartRun();
  for (int k = 0; k < 10; ++k) form_.NextButtonClick();
  // The answer to the save dialog has to be ready before the button is pressed.
  const QString path = platform.AnswerSave(folder.Path() / "intervallen.bmp");
  form_.SaveButtonClick();
  QImage saved;
  ASSERT_TRUE(saved.load(path, "BMP"));
  EXPECT_EQ(saved.size(), QSize(480, 295));
  EXPECT_EQ(DifferentPixels(saved, form_.ChartAreaImage()), 0);
  // The saved picture starts at the chart area's corner, 15,15 in the window, so window
  // coordinates lose 15 each way. The black pixel belongs to the population line.
  EXPECT_EQ(PixelBgr(saved, form_.chart.XMEAN - 15, 272 - 15), kBlack);
}

}  // namespace
