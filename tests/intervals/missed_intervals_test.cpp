// SPDX-FileCopyrightText: 2026 Kavrund developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QTest>

#include "core/number_text.h"
#include "core/teaching_figures.h"
#include "widgets/chart_texts.h"
#include "intervals/intervals_form.h"
#include "widgets/chart_texts.h"
#include "simulation/simulation_form.h"
#include "chart/teaching_aids.h"
#include "tests/simulation/run_fixture.h"
#include "tests/support/gui_support.h"
#include "widgets/look.h"

namespace {

// Values that rise with the region, and non-response that rises with it
// too: the respondents are mostly from the low regions, so the intervals
// mostly miss on the low side.
void BiasedSettings() {
  FreshProcess();
  std::vector<double> values;
  // The first term cycles through 0, 20, 40, 60 and 80, the second adds a digit from 0 to 9: i = 1
  // gives 0 + 7 = 7, i = 5 gives 80 + 5 = 85. All 500 values therefore lie within the 0 to 100
  // passed below.
  for (int i = 1; i <= 500; ++i) values.push_back(20.0 * ((i - 1) % 5) + (i * 37) % 10);
  MakePopulation(values, 20, 60, 0, 100);
  CoreState.INTERVAL = true;
  CoreState.NONRESP = true;
}

// DATA counts from 1 and column 1 is the target variable. The values from BiasedSettings are whole
// numbers, so the sum is exact (22250 / 500 = 44.5) and a test may compare the result with the
// chart's MEAN without a tolerance.
double PopulationMean() {
  double sum = 0;
  for (int i = 1; i <= CoreState.N; ++i) sum += CoreState.DATA[i][1];
  return sum / CoreState.N;
}

// The aid choices are shared by the whole process, so they go back to their defaults before and
// after each test; otherwise a mark switched on here would show in later tests.
class MissedIntervalsTest : public testing::Test {
 protected:
  MissedIntervalsTest() {
    AidChoices() = TAidChoices();
    BiasedSettings();
  }
  ~MissedIntervalsTest() override { AidChoices() = TAidChoices(); }
  void StartRun() {
    // FIRSTTIME makes the next paint begin a new run with the current settings. This is needed
    // because form_ is constructed before the fixture's constructor body sets them.
    CoreState.FIRSTTIME = true;
    form_.FormPaint();
  }
  // Matches the whole visible text and gives nullptr when no entry has it. The tests trigger the
  // result directly, so the text they pass must equal the Dutch menu text.
  QAction* MenuItem(const QString& text) {
    for (QAction* action : form_.AidMenu()->actions())
      if (action->text() == text) return action;
    return nullptr;
  }
  TIntervalsForm form_;
};

// A pixel of row `row`'s bar away from the estimate's tick and the population line.
int BarPixel(const TIntervalsForm& form, int row) {
  const TChartState& chart = form.chart;
  // LOW and UPP are columns that may come in either order. Only columns strictly between left and
  // right are tried: bounds 100 and 110 give 101 to 108. A bar too narrow for that yields -1.
  const int left = std::min(chart.LOW[row], chart.UPP[row]);
  const int right = std::max(chart.LOW[row], chart.UPP[row]) - 1;
  for (int x = left + 1; x < right; ++x)
    if (std::abs(x - form.Marks().ESTCOL[row]) > 0 && x != chart.XMEAN) return x;
  return -1;
}

TEST_F(MissedIntervalsTest, MissesAreRedWithEndTicksAndCountedBySide) {
  const TCoreRun expected = CoreAloneRun(60);
  ASSERT_EQ(expected.est.size(), 60u);
  std::vector<TIntervalSide> sides;
  int high = 0, low = 0;
  for (size_t k = 0; k < 60; ++k) {
    const double XL = expected.est[k] - 1.96 * expected.dev[k];
    const double XU = expected.est[k] + 1.96 * expected.dev[k];
    sides.push_back(SideOfInterval(XL, XU, PopulationMean()));
    high += sides.back() == TIntervalSide::TooHigh;
    low += sides.back() == TIntervalSide::TooLow;
  }
  // Enough misses on the low side are required first, or the colour checks below would have little
  // to test.
  ASSERT_GT(low, 5);

  // The core's own run has used up the shared state. Setting it up again lets the window draw the
  // same 60 samples, so that its results can be compared one by one.
  BiasedSettings();
  StartRun();
  ASSERT_EQ(form_.chart.MEAN, PopulationMean());
  MenuItem("Gemiste intervallen markeren")->trigger();
  ASSERT_TRUE(AidChoices().markMissed);
  form_.AutoButtonClick();
  ASSERT_EQ(form_.chart.NUM, 60);
  EXPECT_EQ(form_.Tally().tooHigh, high);
  EXPECT_EQ(form_.Tally().tooLow, low);
  EXPECT_EQ(form_.Tally().covers, form_.chart.CORRECT);

  const QImage& image = form_.Image();
  int missedSeen = 0, coveredSeen = 0;
  for (int row = 1; row <= MAXCNF; ++row) {
    const TIntervalSide side = sides[30 + row - 1];  // rows 1..30 hold samples 31..60
    ASSERT_EQ(form_.Marks().SIDE[row], side) << row;
    // Rows are 8 pixels apart, from Y = 40 for row 1 to Y = 272 for row 30. The bar covers Y - 1
    // and Y.
    const int Y = 40 + (row - 1) * 8;
    const int x = BarPixel(form_, row);
    if (x < 0) continue;
    const int left = std::min(form_.chart.LOW[row], form_.chart.UPP[row]);
    if (side == TIntervalSide::Covers) {
      EXPECT_EQ(PixelBgr(image, x, Y), kMaroon) << row;
      EXPECT_EQ(PixelBgr(image, x, Y - 1), kMaroon) << row;
      // Where the bar's end falls on the population line, that line decides the pixel, so the
      // check is skipped.
      if (left != form_.chart.XMEAN) {
        EXPECT_EQ(PixelBgr(image, left, Y - 3), kPanelColour) << row;
      }
      ++coveredSeen;
    } else {
      EXPECT_EQ(PixelBgr(image, x, Y), kMissRed) << row;
      EXPECT_EQ(PixelBgr(image, x, Y - 1), kMissRed) << row;
      // The end ticks: a miss is told apart without its colour.
      if (left != form_.chart.XMEAN) {
        EXPECT_EQ(PixelBgr(image, left, Y - 3), kMissRed) << row;
        EXPECT_EQ(PixelBgr(image, left, Y + 2), kMissRed) << row;
      }
      ++missedSeen;
    }
    const int est = form_.Marks().ESTCOL[row];
    EXPECT_EQ(est, IntervalColumn(form_.chart, expected.est[30 + row - 1]));
    if (est != form_.chart.XMEAN) {
      // Y - 2 lies just above the bar, where only the estimate's tick is drawn.
      EXPECT_EQ(PixelBgr(image, est, Y - 2), kBlack) << row;
    }
  }
  // Narrow bars are skipped above, so both kinds must have been checked at least once.
  EXPECT_GT(missedSeen, 0);
  EXPECT_GT(coveredSeen, 0);
  // The saved bitmap shows the marks.
  const int row = 30;
  const int x = BarPixel(form_, row);
  const uint32_t colour = sides[59] == TIntervalSide::Covers ? kMaroon : kMissRed;
  // The chart area starts at (15, 15) in the window's image, hence the shift; 272 is the Y of row
  // 30, which holds sample 60.
  EXPECT_EQ(PixelBgr(form_.ChartAreaImage(), x - 15, 272 - 15), colour);
}

TEST_F(MissedIntervalsTest, SwitchedOffAgainThePlotIsAsWithout) {
  StartRun();
  for (int k = 0; k < 40; ++k) form_.NextButtonClick();
  const QImage plain = form_.ChartAreaImage();
  const QString label = form_.Label4->text();
  MenuItem("Gemiste intervallen markeren")->trigger();
  // The marks must change the picture first; otherwise the comparison after switching off would
  // also pass if the menu item did nothing.
  EXPECT_NE(DifferentPixels(form_.ChartAreaImage(), plain), 0);
  MenuItem("Gemiste intervallen markeren")->trigger();
  EXPECT_EQ(DifferentPixels(form_.ChartAreaImage(), plain), 0);
  EXPECT_EQ(form_.Label4->text(), label);
}

TEST_F(MissedIntervalsTest, DetailsCountCoverageMissesAndTheMeanStandardError) {
  const TCoreRun expected = CoreAloneRun(60);
  double sumDev = 0;
  for (const double dev : expected.dev) sumDev += dev;
  BiasedSettings();
  StartRun();
  form_.AutoButtonClick();
  const QStringList lines = form_.DetailsText().split('\n');
  EXPECT_TRUE(lines.contains(QStringLiteral("Percentage correcte intervallen: ") +
                             CoverageText(form_.chart.CORRECT, 60)));
  EXPECT_TRUE(lines.contains(
      QStringLiteral("Gemist, te laag (interval geheel onder de populatiewaarde): %1").arg(form_.Tally().tooLow)));
  EXPECT_TRUE(lines.contains(
      QStringLiteral("Gemist, te hoog (interval geheel boven de populatiewaarde): %1").arg(form_.Tally().tooHigh)));
  EXPECT_TRUE(lines.contains(QStringLiteral("Gemiddelde geschatte standaardfout: ") +
                             QString::fromStdString(FixedText(sumDev / 60, 1, 3))))
      << form_.DetailsText().toStdString();
}

TEST_F(MissedIntervalsTest, ChoicesAreSharedByBothWindows) {
  TSimulationForm estimates;
  MenuItem("Details")->trigger();
  EXPECT_TRUE(AidChoices().details);
  QMenu* other = estimates.AidMenu();
  // The menu is not really opened here, so the signal is sent by hand to let the other window
  // bring its check marks up to date.
  emit other->aboutToShow();
  for (QAction* action : other->actions())
    if (action->text() == "Details") {
      EXPECT_TRUE(action->isChecked());
    }
  QStringList texts;
  for (QAction* action : form_.AidMenu()->actions())
    if (!action->isSeparator()) texts << action->text();
  // The list is compared whole and in order, so adding, renaming or moving a menu entry means
  // changing it here too.
  EXPECT_EQ(texts, QStringList({"Gemiste intervallen markeren", "Theorie onder het responsmodel", "Details",
                                "Laatste steekproef", "Opnieuw beginnen...", "Weergave",
                                "Vergelijk met de directe schatter"}));
}

}  // namespace
