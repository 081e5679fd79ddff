// SPDX-FileCopyrightText: 2026 Kavrund developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include "chart/histogram.h"
#include "chart/teaching_aids.h"
#include "tests/simulation/run_fixture.h"
#include "tests/support/gui_support.h"
#include "widgets/canvas.h"
#include "widgets/chart_texts.h"
#include "widgets/look.h"

namespace {

// Each test prepares an axis over a population with mean 25, puts estimates through HistogramBin
// and AddToHistogram, then compares pixels, bin counts in CoreState.FRQ or the canvas's dirty area
// with hand-worked positions. The canvas draws into the fixture's own image, and the bin counts
// live in the global CoreState, so FreshProcess runs before counting starts again. The positions
// rest on one layout: 50 bins of 9 pixels from column 30, with bars standing on row 279, just
// above the axis.
class HistogramTest : public testing::Test {
 protected:
  HistogramTest() : image_(550, 393, QImage::Format_RGB32), canvas_(&image_) {
    FreshProcess();
    image_.fill(BgrColour(kWindowColour));
  }
  // The order matters: PrepareChartState works out chart_ from the population and bounds set
  // before it, and InitGraph then draws the frame from chart_. A lbound above ubound is allowed
  // and gives a reversed axis.
  void Prepare(double lbound, double ubound, int compression) {
    MakePopulation({10, 20, 30, 40}, 2, 1000, lbound, ubound);  // mean 25
    CoreState.COMPRESSION = compression;
    PrepareChartState(chart_);
    InitGraph(canvas_, chart_);
  }
  QImage image_;
  TCanvas canvas_;
  TChartState chart_;
};

// On 0..50 the bin is the rounded estimate plus one, with halves going to the even number: 1.5 and
// 2.5 both round to 2 and land in bin 3. 49.6 would give 51 and is held at 50; -7 is held at 1.
TEST_F(HistogramTest, EstimatesFallInRoundedBinsLimitedToTheAxis) {
  struct {
    double lbound, ubound, est;
    int bin;
  } const cases[] = {
      {0, 50, 0, 1},       {0, 50, 0.5, 1},      {0, 50, 1.5, 3},     {0, 50, 2.5, 3},
      {0, 50, 49.6, 50},   {0, 50, -7, 1},       {0, 50, 50, 50},     {0, 50, 1e300, 50},
      {0, 50, -1e300, 1},  {10, 0, 10, 1},       {10, 0, 0, 50},      {0, 1e-300, 1e300, 50},
      // Near the largest double (x 50 overflows; so does the axis's range).
      {0, 1e307, 5e306, 26}, {0, 1e307, 1e307, 50}, {-1.7e308, 1.7e308, 0, 26}, {-1.7e308, 1.7e308, 1.7e308, 50},
  };
  for (const auto& c : cases) {
    Prepare(c.lbound, c.ubound, 1);
    EXPECT_EQ(HistogramBin(chart_, c.est), c.bin)
        << c.est << " on " << c.lbound << ".." << c.ubound;
  }
}

TEST_F(HistogramTest, OuterBinsCoverTheEndsOfTheAxis) {
  Prepare(0, 50, 1);
  AddToHistogram(canvas_, chart_, 1);
  AddToHistogram(canvas_, chart_, 50);
  // Centred on the axis's ends at 30 and 471 (the value of bin 50).
  for (const int x : {26, 34, 467, 475}) EXPECT_EQ(PixelBgr(image_, x, 279), kMaroon) << x;
  // One pixel outside either bar, so a bar that is too wide or shifted by one fails here.
  for (const int x : {25, 35, 466, 476}) EXPECT_NE(PixelBgr(image_, x, 279), kMaroon) << x;
  EXPECT_EQ(PixelBgr(image_, 30, 272), kMaroon);
  EXPECT_EQ(PixelBgr(image_, 30, 271), kPanelColour);
  EXPECT_EQ(PixelBgr(image_, 30, 280), kBlack);  // the axis stays visible
  // The bin's own cell starts at its value's column, 30 + 9 * 49 = 471, and ends at 480. Its bar
  // is moved four pixels left to centre on that column, hence 467..475 above.
  EXPECT_EQ(BinLeft(chart_, 50), 471);
  EXPECT_EQ(BinRight(chart_, 50), 480);
}

TEST_F(HistogramTest, FullBinStopsGrowing) {
  struct {
    // Capacity times step is 240 rows in each case, the height from row 279 up to row 40.
    int compression, capacity, step;
  } const cases[] = {{1, 30, 8}, {2, 60, 4}, {8, 240, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.compression);
    FreshProcess();
    Prepare(0, 50, c.compression);
    const int x = 30 + 9 * 20;  // bin 21
    for (int k = 1; k <= c.capacity; ++k) {
      AddToHistogram(canvas_, chart_, 21);
      // After k additions the bar's top row is 280 - k * step: with step 8 the first reaches row
      // 272 and the thirtieth row 40. The row above must still be background.
      ASSERT_EQ(PixelBgr(image_, x + 1, 280 - k * c.step), kMaroon) << k;
      ASSERT_EQ(PixelBgr(image_, x + 1, 279 - k * c.step), kPanelColour) << k;
    }
    EXPECT_EQ(CoreState.FRQ[21], c.capacity);
    const QImage full = image_.copy();
    // Empties the dirty area, so that the check below sees just what the addition to the full bin
    // draws.
    canvas_.TakeDirty();
    AddToHistogram(canvas_, chart_, 21);
    EXPECT_EQ(CoreState.FRQ[21], c.capacity);
    EXPECT_TRUE(canvas_.TakeDirty().isEmpty());
    EXPECT_EQ(DifferentPixels(image_, full), 0);
    EXPECT_EQ(PixelBgr(image_, x + 1, 40), kMaroon);  // level with the top of the line
  }
}

TEST_F(HistogramTest, BarsStandCentredOnTheValuesTheyCount) {
  // Bar k covers 26 + 9 (k - 1) to 34 + 9 (k - 1): nine pixels, the middle
  // one on the pixel of its value, 30 + 9 (k - 1).
  for (const int bin : {1, 2, 25, 26, 27, 49, 50}) {
    SCOPED_TRACE(bin);
    FreshProcess();
    image_.fill(BgrColour(kWindowColour));
    Prepare(0, 50, 1);
    const int left = 26 + 9 * (bin - 1), right = 34 + 9 * (bin - 1);
    EXPECT_EQ(BarLeft(chart_, bin), left);
    // BarRight is exclusive, one past the last painted column, while BarLeft is the first painted
    // one.
    EXPECT_EQ(BarRight(chart_, bin), right + 1);
    // An estimate exactly at the bin's value: the bar's middle is its pixel.
    const double value = bin - 1.0;
    ASSERT_EQ(HistogramBin(chart_, value), bin);
    AddToHistogram(canvas_, chart_, bin);
    for (int x = left; x <= right; ++x)
      if (x != chart_.XMEAN) EXPECT_EQ(PixelBgr(image_, x, 275), kMaroon) << x;
    EXPECT_NE(PixelBgr(image_, left - 1, 275), kMaroon);
    EXPECT_NE(PixelBgr(image_, right + 1, 275), kMaroon);
    // PlotColumn must agree with the bars: for bin 1, (26 + 34) / 2 = 30, the column of value 0.
    EXPECT_EQ((left + right) / 2, PlotColumn(chart_, value));
  }
}

TEST_F(HistogramTest, PopulationLineStaysOnTopOfABar) {
  Prepare(0, 50, 1);  // mean 25: XMEAN 30 + 225 = 255, the middle of bar 26 (251..259)
  ASSERT_EQ(chart_.XMEAN, 255);
  AddToHistogram(canvas_, chart_, HistogramBin(chart_, 25));
  EXPECT_EQ(CoreState.FRQ[26], 1);
  EXPECT_EQ(PixelBgr(image_, 255, 275), kBlack);
  EXPECT_EQ(PixelBgr(image_, 256, 275), kMaroon);
}

TEST_F(HistogramTest, StepDrawsOnlyItsBarAndTheLineWhereTheBarMeetsIt) {
  // Bin 10 is far off the line at 255, bar 25 (242..250) ends left of it,
  // bar 26 (251..259) covers it: only then is the line drawn again.
  for (const double ratio : {1.0, 1.5, 2.0}) {
    SCOPED_TRACE(ratio);
    FreshProcess();
    image_ = CanvasImage(550, 393, ratio);
    image_.fill(BgrColour(kWindowColour));
    // The image has a new size and density, so the canvas is made anew on it before Prepare draws.
    canvas_ = TCanvas(&image_);
    Prepare(0, 50, 1);
    // Dirty areas are logical but cover whole device pixels. At ratio 1.5 an edge can share a
    // device pixel with its neighbour, so the expected rectangle takes the same trip to device
    // pixels and back.
    const auto Covering = [ratio](const QRect& r) { return LogicalRect(DeviceRect(r, ratio), ratio); };
    canvas_.TakeDirty();
    AddToHistogram(canvas_, chart_, 10);
    EXPECT_EQ(canvas_.TakeDirty(), Covering(QRect(107, 272, 9, 8)));
    AddToHistogram(canvas_, chart_, 25);
    EXPECT_EQ(canvas_.TakeDirty(), Covering(QRect(242, 272, 9, 8)));
    AddToHistogram(canvas_, chart_, 26);
    // The area joins the bar's columns 251..259 with the line's rows 40..287, well beyond the
    // bar's own 272..279.
    EXPECT_EQ(canvas_.TakeDirty(), Covering(QRect(QPoint(251, 40), QPoint(259, 287))));
    // The line stays whole whichever bars were drawn.
    const QImage stepped = image_.copy();
    RedrawHistogram(canvas_, chart_);
    EXPECT_EQ(DifferentPixels(image_, stepped), 0);
  }
}

TEST_F(HistogramTest, RedrawGivesTheSameImageAsTheSteps) {
  for (const bool reversed : {false, true}) {
    SCOPED_TRACE(reversed);
    FreshProcess();
    image_.fill(BgrColour(kWindowColour));
    if (reversed)
      Prepare(60, -10, 2);
    else
      Prepare(-10, 60, 2);
    // A fixed scatter of values from -5 to 55.2, inside the bounds in both directions and spread
    // too thinly to fill a bin.
    for (int k = 0; k < 300; ++k)
      AddToHistogram(canvas_, chart_, HistogramBin(chart_, (k * 7919 % 61) - 5.0 + k % 3 * 0.1));
    const QImage stepped = image_.copy();
    // The frame is drawn again first, so the bars must come back from the kept counts.
    InitGraph(canvas_, chart_);
    RedrawHistogram(canvas_, chart_);
    EXPECT_EQ(DifferentPixels(image_, stepped), 0);
  }
}

TEST_F(HistogramTest, ReversedAxisPutsTheLowerBoundLeft) {
  Prepare(60, 10, 1);
  AddToHistogram(canvas_, chart_, HistogramBin(chart_, 60));
  AddToHistogram(canvas_, chart_, HistogramBin(chart_, 10));
  EXPECT_EQ(CoreState.FRQ[1], 1);
  EXPECT_EQ(CoreState.FRQ[50], 1);
  // The axis is 450 pixels long, and 35 / 50 of that is 315.
  EXPECT_EQ(chart_.XMEAN, 30 + 315);  // 25 lies 35 of 50 from 60
}

}  // namespace
