// SPDX-FileCopyrightText: 2026 Kavrund developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include "chart/interval_plot.h"
#include "tests/simulation/run_fixture.h"
#include "tests/support/gui_support.h"
#include "widgets/canvas.h"
#include "widgets/chart_texts.h"
#include "widgets/look.h"

namespace {

// Checks the interval plot at three levels: how values become columns, how intervals enter the
// chart state, and which pixels a redraw paints. The fixture first fills CoreState with a
// population on an axis from 0 to 1, and PrepareChartState then derives chart_ from it, so a test
// that changes the bounds must prepare again. AddInterval changes only chart_; RedrawPlot paints
// those rows through canvas_ into image_, where the tests read single pixels.
class IntervalPlotTest : public testing::Test {
 protected:
  IntervalPlotTest() : image_(550, 393, QImage::Format_RGB32), canvas_(&image_) {
    FreshProcess();
    image_.fill(BgrColour(kWindowColour));
    MakePopulation({0.25, 0.75}, 2, 100, 0, 1);  // mean 0.5
    PrepareChartState(chart_);
    InitGraph(canvas_, chart_);
  }
  // Stays declared before canvas_, which is constructed with its address.
  QImage image_;
  TCanvas canvas_;
  TChartState chart_;
};

TEST_F(IntervalPlotTest, EndsMapToClampedRoundedColumns) {
  struct {
    double low, high;
    int lowColumn, highColumn;
  } const cases[] = {
      {0.2, 0.3, 120, 165},
      {-0.1, 0.05, 30, 52},  // 52.5 rounds to the even 52
      {1.2, 1.4, 480, 480},
      {-1e300, 1e300, 30, 480},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(IntervalColumn(chart_, c.low), c.lowColumn) << c.low;
    EXPECT_EQ(IntervalColumn(chart_, c.high), c.highColumn) << c.high;
  }
}

TEST_F(IntervalPlotTest, ColumnsOfAnAxisNearTheLargestDouble) {
  // The axis's own range is beyond the largest double.
  CoreState.LBOUND = -1.7e308;
  CoreState.UBOUND = 1.7e308;
  PrepareChartState(chart_);
  EXPECT_EQ(IntervalColumn(chart_, 0), 255);
  EXPECT_EQ(IntervalColumn(chart_, 1.7e308), 480);
  EXPECT_EQ(IntervalColumn(chart_, -1.7e308), 30);
  EXPECT_EQ(IntervalColumn(chart_, 0.75e308), 354);  // 30 + 450 x (0.75 + 1.7) / 3.4
}

TEST_F(IntervalPlotTest, CoverageIsClosedOnTheRealValues) {
  // With the value at 0 the ends meet it without rounding error: -1.96 + 1.96 x 1 is exactly 0.
  chart_.MEAN = 0;
  struct {
    const char* name;
    double est, dev;
    bool covers;
  } const cases[] = {
      {"upper end on the value", -1.96, 1, true},
      {"lower end on the value", 1.96, 1, true},
      {"just outside", 1.97, 1, false},
      {"just inside", 1.95, 1, true},
      {"no width, on the value", 0, 0, true},
      {"no width, beside the value", 0.5, 0, false},
      {"well inside", 0.1, 1, true},
      {"not a number", NAN, 1, false},
  };
  for (const auto& c : cases) {
    // CORRECT accumulates over the cases, so each one is judged by its increase.
    const int before = chart_.CORRECT;
    AddInterval(chart_, c.est, c.dev);
    EXPECT_EQ(chart_.CORRECT - before, c.covers ? 1 : 0) << c.name;
  }
}

TEST_F(IntervalPlotTest, RowsShiftUpAndTheOldestLeaves) {
  // Sample k has the interval k/100 +- 0.001; the population value 0.5.
  AddInterval(chart_, 0.01, 0.001 / 1.96);
  for (int i = 1; i < MAXCNF; ++i) EXPECT_FALSE(chart_.PRESENT[i]) << i;
  EXPECT_TRUE(chart_.PRESENT[30]);
  EXPECT_EQ(chart_.LOW[30], IntervalColumn(chart_, 0.009));

  chart_.NUM = 1;
  RedrawPlot(canvas_, chart_);
  // The ends 0.009 and 0.011 fall at 30 + 4.05 and 30 + 4.95, columns 34 and 35. The upper column
  // is not painted, so this bar is one pixel wide.
  const int low = chart_.LOW[30], upp = chart_.UPP[30];
  for (const int y : {271, 272}) {
    EXPECT_EQ(PixelBgr(image_, low, y), kMaroon);
    EXPECT_EQ(PixelBgr(image_, upp - 1, y), kMaroon);
    EXPECT_EQ(PixelBgr(image_, upp, y), kPanelColour);
  }
  EXPECT_EQ(PixelBgr(image_, low, 270), kPanelColour);
  EXPECT_EQ(PixelBgr(image_, low, 264), kPanelColour);

  // With the first, 31 intervals for 30 rows: sample 1 drops out and row i holds sample i + 1.
  for (int k = 2; k <= 31; ++k) AddInterval(chart_, k / 100.0, 0.001 / 1.96);
  for (int i = 1; i <= MAXCNF; ++i) {
    EXPECT_TRUE(chart_.PRESENT[i]);
    EXPECT_EQ(chart_.UPP[i], IntervalColumn(chart_, (i + 1) / 100.0 + 0.001)) << i;
  }
  // The highest interval ends at 0.311, below the mean of 0.5, so none covers it.
  EXPECT_EQ(chart_.CORRECT, 0);
}

TEST_F(IntervalPlotTest, PercentageTextOfSinglePrecisionQuotient) {
  EXPECT_EQ(CoverageText(3, 7), "42.9");
  // Exactly 6.25, a tie that goes up; rounding to even, as the columns do, would give 6.2.
  EXPECT_EQ(CoverageText(1, 16), "6.3");
  EXPECT_EQ(CoverageText(1, 1), "100.0");
  EXPECT_EQ(CoverageText(0, 5), "0.0");
  EXPECT_EQ(CoverageText(2, 3), "66.7");
}

TEST_F(IntervalPlotTest, RedrawAfterTheFrameGivesTheSameImage) {
  for (const bool reversed : {false, true}) {
    SCOPED_TRACE(reversed);
    FreshProcess();
    MakePopulation({0.25, 0.75}, 2, 100, reversed ? 1.2 : -0.2, reversed ? -0.2 : 1.2);
    PrepareChartState(chart_);
    InitGraph(canvas_, chart_);
    for (int k = 1; k <= 45; ++k) {
      // The centres run from -0.075 to 1.125, and some bars must be clamped: k = 27 ends at 1.125
      // + 1.96 x 0.2 = 1.517, beyond 1.2. Every seventh interval has no width.
      AddInterval(chart_, (k * 37 % 50) / 40.0 - 0.1, (k % 7) / 30.0);
      chart_.NUM = k;
      RedrawPlot(canvas_, chart_);
    }
    const QImage stepped = image_.copy();
    // Starting from a new frame, the redraw has only the rows in chart_ to work from, so a bar
    // left behind by an earlier step would show up as a difference.
    InitGraph(canvas_, chart_);
    RedrawPlot(canvas_, chart_);
    EXPECT_EQ(DifferentPixels(image_, stepped), 0);
    // The population line lies over the bars, from the top row to below the axis.
    EXPECT_EQ(PixelBgr(image_, chart_.XMEAN, 40), kBlack);
    EXPECT_EQ(PixelBgr(image_, chart_.XMEAN, 287), kBlack);
    // Nothing beyond the axis. A reversed bar starts at its left-hand column
    // 480 and stops before its end, so it may cover 480 but never 29.
    for (int y = 39; y <= 272; ++y) {
      EXPECT_NE(PixelBgr(image_, reversed ? 481 : 480, y), kMaroon) << y;
      EXPECT_NE(PixelBgr(image_, 29, y), kMaroon) << y;
    }
  }
}

}  // namespace
