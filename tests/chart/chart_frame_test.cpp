// SPDX-FileCopyrightText: 2026 Kavrund developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include "chart/chart_state.h"
#include "core/core_state.h"
#include "core/number_text.h"
#include "tests/simulation/run_fixture.h"
#include "tests/support/gui_support.h"
#include "widgets/canvas.h"
#include "widgets/chart_texts.h"
#include "widgets/look.h"

namespace {

// Checks the chart's frame, axis labels, population line and progress bar pixel by pixel on a 550
// by 393 image. The fixture calls FreshProcess because the tests work through the global
// CoreState, and paints the window colour so that pixels outside the panel can be told apart. A
// chart test fills CoreState with MakePopulation, derives chart_ with PrepareChartState and draws
// with InitGraph, in that order. The progress tests need no population and begin with
// InitProgress. image_ must stay declared before canvas_, which is constructed on it.
class ChartFrameTest : public testing::Test {
 protected:
  ChartFrameTest() : image_(550, 393, QImage::Format_RGB32), canvas_(&image_) {
    FreshProcess();
    image_.fill(BgrColour(kWindowColour));
  }
  // Draws `text` alone at (0, 0) the way InitGraph draws its labels.
  QImage LabelAlone(const QString& text) {
    // The size is measured with canvas_, so that canvas must already have ChartFont() set, or the
    // image would not fit the text drawn below.
    QImage label(canvas_.TextWidth(text), canvas_.TextHeight(), QImage::Format_RGB32);
    TCanvas canvas(&label);
    canvas.SetFont(ChartFont());
    canvas.SetFontColour(kBlack);
    canvas.SetBrushColour(kPanelColour);
    canvas.TextOut(0, 0, text);
    return label;
  }
  QImage image_;
  TCanvas canvas_;
  TChartState chart_;
};

struct TLabelCase {
  const char* name;
  double lbound, ubound;
  bool percentage;
  const char *left, *middle, *right;
};

TEST_F(ChartFrameTest, LabelsReadTheBoundsAndMidpointAtTheirTicks) {
  const TLabelCase cases[] = {
      {"plain", 0, 10, false, "0.000", "5.000", "10.000"},
      {"percentage", 0.2, 0.6, true, "20.0", "40.0", "60.0"},
      {"negative", -1.5, 1.5, false, "-1.500", "0.000", "1.500"},
  };
  for (const TLabelCase& c : cases) {
    SCOPED_TRACE(c.name);
    MakePopulation({1, 2, 3, 4}, 2, 10, c.lbound, c.ubound, c.percentage);
    image_.fill(BgrColour(kWindowColour));
    PrepareChartState(chart_);
    canvas_.SetFont(ChartFont());
    InitGraph(canvas_, chart_);

    EXPECT_EQ(AxisText(c.lbound), c.left);
    EXPECT_EQ(AxisText(c.ubound), c.right);
    const QString middle = c.middle;
    // The middle label is centred on the tick at 255: a width of 25 gives 12.5, rounded to the
    // even 12, so the text starts at 243.
    const int middleLeft = 255 - RoundHalfEven(canvas_.TextWidth(middle) * 0.5);
    // The right label ends at column 479, so its start depends on its width, while the left one
    // always starts at 30.
    const int rightLeft = 480 - canvas_.TextWidth(c.right);
    const struct {
      QString text;
      int left;
    } labels[] = {{c.left, 30}, {middle, middleLeft}, {c.right, rightLeft}};
    for (const auto& label : labels) {
      const QImage alone = LabelAlone(label.text);
      // Cuts the label's rectangle out of the chart and compares it with the same text drawn
      // alone; a shift of one pixel or a wrong colour already gives a difference.
      EXPECT_EQ(DifferentPixels(image_.copy(label.left, 288, alone.width(), alone.height()), alone),
                0)
          << label.text.toStdString();
    }
    // Axis 30..479 on y 280, ticks down to 287 at 30, 255 and 480.
    EXPECT_EQ(PixelBgr(image_, 30, 280), kBlack);
    EXPECT_EQ(PixelBgr(image_, 479, 280), kBlack);
    for (const int x : {30, 255, 480}) {
      EXPECT_EQ(PixelBgr(image_, x, 287), kBlack) << x;
      // The pixel right of a tick, one row under the axis, is still panel: ticks are one pixel
      // wide and the axis one pixel high.
      EXPECT_EQ(PixelBgr(image_, x + 1, 281), kPanelColour) << x;
    }
    // The panel covers 15..494 by 15..309, ends included; the pixels just outside keep the colour
    // the test filled in.
    EXPECT_EQ(PixelBgr(image_, 15, 15), kPanelColour);
    EXPECT_EQ(PixelBgr(image_, 494, 309), kPanelColour);
    EXPECT_EQ(PixelBgr(image_, 495, 309), kWindowColour);
    EXPECT_EQ(PixelBgr(image_, 14, 14), kWindowColour);
  }
}

TEST_F(ChartFrameTest, PopulationLineRunsFromTheTopRowToBelowTheAxis) {
  MakePopulation({1, 2, 3, 4}, 2, 10, 0, 5);  // mean 2.5: 30 + 225 = 255
  PrepareChartState(chart_);
  InitGraph(canvas_, chart_);
  EXPECT_EQ(chart_.XMEAN, 255);
  EXPECT_EQ(PixelBgr(image_, 255, 39), kPanelColour);
  EXPECT_EQ(PixelBgr(image_, 255, 40), kBlack);
  EXPECT_EQ(PixelBgr(image_, 255, 200), kBlack);
  EXPECT_EQ(PixelBgr(image_, 256, 200), kPanelColour);
}

// XMEAN is 30 + 450 * (mean - lbound) / (ubound - lbound), rounded half to even: 3.5 on 2..6 gives
// 198.75, so 199, and 1 on 0..4 gives 142.5, so 142. An empty range counts as 1 (30 + 450 * 2 =
// 930), and results far off the axis are limited to 1000000 either way, which also covers a
// quotient that overflows. DY2, the pixels per estimate, is 8 divided by the compression.
TEST_F(ChartFrameTest, PopulationPixelAndBarHeight) {
  struct {
    const char* name;
    std::vector<double> values;
    double lbound, ubound;
    int compression;
    int xmean, dy2;
  } const cases[] = {
      {"3.5 on 2..6", {3, 4}, 2, 6, 1, 199, 8},
      {"1 on 0..4, half to even", {0, 2}, 0, 4, 2, 142, 4},
      {"reversed axis", {2, 3}, 10, 0, 4, 368, 2},  // 30 + 337.5
      {"below the axis", {-5, -3}, 0, 4, 8, -420, 1},
      {"empty range takes 1", {3, 5}, 2, 2, 1, 930, 8},
      {"far outside a narrow axis", {1e300, 1e300}, 0, 1e-300, 1, 1000000, 8},
      {"far below", {-1e300, -1e300}, 0, 1e-300, 1, -1000000, 8},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    MakePopulation(c.values, 2, 10, c.lbound, c.ubound);
    // Must be set before PrepareChartState, which derives DY2 from it.
    CoreState.COMPRESSION = c.compression;
    PrepareChartState(chart_);
    EXPECT_EQ(chart_.XMEAN, c.xmean);
    EXPECT_EQ(chart_.DY2, c.dy2);
    InitGraph(canvas_, chart_);  // must not fail wherever the line is
  }
}

TEST_F(ChartFrameTest, ResponseModelIsPreparedWithTheChart) {
  MakePopulation({1, 2, 3, 4}, 2, 10, 0, 5);
  // Variable 2 gets the values 0, 3.33, 6.67 and 10; its minimum and maximum are set by hand below
  // to match.
  for (int i = 1; i <= 4; ++i) CoreState.DATA[i][2] = (i - 1) * 10.0 / 3;
  CoreState.VMIN[2] = 0;
  CoreState.VMAX[2] = 10;
  PrepareChartState(chart_);
  EXPECT_DOUBLE_EQ(CoreState.NRA, 0.05);
  EXPECT_DOUBLE_EQ(CoreState.NRB, 0.09);
}

TEST_F(ChartFrameTest, ProgressBarGrowsFromTheBottom) {
  InitProgress(canvas_);
  EXPECT_EQ(PixelBgr(image_, 510, 15), kBlack);
  EXPECT_EQ(PixelBgr(image_, 524, 309), kBlack);
  EXPECT_EQ(PixelBgr(image_, 525, 309), kWindowColour);

  // The bar can fill rows 16..308, 293 in all. One third is 97.67, drawn as 98 rows from 211 down;
  // two thirds is 195.33, drawn as 195 rows from 114; the whole reaches 16.
  const int tops[] = {211, 114, 16};
  for (int k = 1; k <= 3; ++k) {
    SCOPED_TRACE(k);
    UpdateProgress(canvas_, ProgressFraction(k, 3));
    const int top = tops[k - 1];
    EXPECT_EQ(PixelBgr(image_, 511, top), kProgressColour);
    EXPECT_EQ(PixelBgr(image_, 523, 308), kProgressColour);
    EXPECT_EQ(PixelBgr(image_, 517, top - 1), kBlack);
    EXPECT_EQ(PixelBgr(image_, 510, top), kBlack);
    EXPECT_EQ(PixelBgr(image_, 524, top), kBlack);
    EXPECT_EQ(PixelBgr(image_, 517, 309), kBlack);
  }
}

TEST_F(ChartFrameTest, FirstStepOfAThousandCoversNoPixel) {
  InitProgress(canvas_);
  // Drops the area InitProgress has marked, so that the next TakeDirty reports the update alone.
  canvas_.TakeDirty();
  UpdateProgress(canvas_, ProgressFraction(1, 1000));
  EXPECT_TRUE(canvas_.TakeDirty().isEmpty());
  EXPECT_EQ(PixelBgr(image_, 517, 308), kBlack);
  // 293 * 0.002 is 0.586, which rounds to one row, whereas 0.293 for the first step rounded to
  // none.
  UpdateProgress(canvas_, ProgressFraction(2, 1000));
  EXPECT_EQ(PixelBgr(image_, 517, 308), kProgressColour);
  EXPECT_EQ(PixelBgr(image_, 517, 307), kBlack);
}

TEST_F(ChartFrameTest, GrowingTheBarEqualsDrawingItWholeAndTouchesOnlyNewRows) {
  for (const int32_t SIM : {3, 7, 1000}) {
    SCOPED_TRACE(SIM);
    InitProgress(canvas_);
    // Copied after InitProgress, so both pictures start from the same empty bar; this one is then
    // drawn whole at each step.
    QImage whole = image_.copy();
    TCanvas wholeCanvas(&whole);
    for (int32_t k = 1; k <= SIM; ++k) {
      canvas_.TakeDirty();
      GrowProgress(canvas_, ProgressFraction(k - 1, SIM), ProgressFraction(k, SIM));
      const QRect dirty = canvas_.TakeDirty();
      const int32_t top = ProgressTop(ProgressFraction(k, SIM));
      const int32_t before = ProgressTop(ProgressFraction(k - 1, SIM));
      // The dirty area must be exactly the rows gained, both corners included. With 1000 steps on
      // 293 rows many steps gain none, and then it must be the null rectangle.
      EXPECT_EQ(dirty, top < before ? QRect(QPoint(511, top), QPoint(523, before - 1)) : QRect()) << k;
      UpdateProgress(wholeCanvas, ProgressFraction(k, SIM));
      // Comparing whole images is limited to every 97th step and the last, so runs of 3 and 7 are
      // compared at their end.
      if (k % 97 == 0 || k == SIM) {
        ASSERT_EQ(DifferentPixels(image_, whole), 0) << k;
      }
    }
  }
}

}  // namespace
