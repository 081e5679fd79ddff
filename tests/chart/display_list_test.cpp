// SPDX-FileCopyrightText: 2026 Kavrund developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A drawing kept in a display list and replayed gives what drawing directly
// gives: the same pixels and the same dirty area, step after step of a run
// with the aids on, also after the list has been written as text and read
// back.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "chart/chart_frame.h"
#include "chart/display_list.h"
#include "chart/histogram.h"
#include "chart/interval_plot.h"
#include "chart/teaching_aids.h"
#include "core/estimators.h"
#include "core/run_checks.h"
#include "core/teaching_figures.h"
#include "tests/simulation/run_fixture.h"
#include "tests/support/gui_support.h"
#include "widgets/canvas.h"
#include "widgets/look.h"

namespace {

// One drawing of a step on the given canvas; it may change the run's counts
// (FRQ), which the test puts back between the two drawings of a step.
using TDrawing = std::function<void(TChartCanvas&)>;

class DisplayListTest : public testing::TestWithParam<double> {
 protected:
  DisplayListTest()
      : direct_(CanvasImage(550, 393, GetParam())),
        replayed_(CanvasImage(550, 393, GetParam())),
        canvas_(&direct_),
        target_(&replayed_),
        list_(direct_.width(), direct_.height(), GetParam(), measure_),
        listCanvas_(&list_) {
    FreshProcess();
    direct_.fill(BgrColour(kWindowColour));
    replayed_.fill(BgrColour(kWindowColour));
  }

  // Draws `drawing` directly and through the list (written out and read
  // back, then replayed); the pictures and dirty areas must be alike.
  void Compare(const std::string& what, const TDrawing& drawing) {
    SCOPED_TRACE(what);
    const std::array<int32_t, 51> counts = Counts();
    drawing(canvas_);
    const std::array<int32_t, 51> after = Counts();
    std::copy(counts.begin(), counts.begin() + 51, CoreState.FRQ);
    list_.Clear();
    drawing(listCanvas_);
    ASSERT_TRUE(Counts() == after);

    const std::string text = list_.Serialise();
    const std::optional<TDisplayList> read = TDisplayList::Parse(text, GetParam(), measure_);
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->Serialise(), text);
    EXPECT_TRUE(read->Commands() == list_.Commands());
    read->Replay(target_);

    const QRect dirty = canvas_.TakeDirty();
    EXPECT_EQ(ToQRect(listCanvas_.TakeChartDirty()), dirty);
    EXPECT_EQ(ToQRect(LogicalRect(read->DeviceDirty(), GetParam())), dirty);
    EXPECT_EQ(DifferentPixels(direct_, replayed_), 0);
  }

  static std::array<int32_t, 51> Counts() {
    std::array<int32_t, 51> counts{};
    std::copy(CoreState.FRQ, CoreState.FRQ + 51, counts.begin());
    return counts;
  }

  QImage direct_, replayed_;
  TCanvas canvas_;
  TQtImageBackEnd target_;
  TQtTextMeasure measure_;
  TDisplayList list_;
  TChartCanvas listCanvas_;
  TChartState chart_;
};

TEST_P(DisplayListTest, EstimatesRunWithItsAidsReplaysAsDrawn) {
  MakePopulation(Spread(), 10, 40, 20, 80);
  PrepareChartState(chart_);
  ComputeAuxPop();
  Compare("frame", [&](TChartCanvas& CV) {
    InitGraph(CV, chart_);
    InitProgress(CV);
  });
  ComputeParameters();
  TEstimatesAids aids;
  aids.meanLine = aids.previousRun = aids.normalCurve = true;
  aids.TMEAN = CoreState.TMEAN;
  aids.TERROR = CoreState.TERROR;
  aids.previousCounts = HistogramCounts(chart_, {30, 45, 45, 50, 51, 52, 70, 95});
  for (int NUM = 1; NUM <= 12; ++NUM) {
    ASSERT_TRUE(DrawAcceptableSample());
    CoreState.RES[NUM] = CoreState.EST;
    aids.samples = NUM;
    aids.meanOfEstimates = MeanOfEstimates(NUM);
    Compare("step " + std::to_string(NUM), [&](TChartCanvas& CV) {
      GrowProgress(CV, ProgressFraction(NUM - 1, CoreState.SIM), ProgressFraction(NUM, CoreState.SIM));
      AddToHistogram(CV, chart_, HistogramBin(chart_, CoreState.EST));
      RedrawHistogramWithAids(CV, chart_, aids);
    });
  }
}

TEST_P(DisplayListTest, IntervalRunWithMissesMarkedReplaysAsDrawn) {
  MakePopulation(Spread(), 10, 40, 35, 65);
  PrepareChartState(chart_);
  Compare("frame", [&](TChartCanvas& CV) {
    InitGraph(CV, chart_);
    InitProgress(CV);
  });
  TIntervalMarks marks;
  TIntervalTally tally;
  for (int NUM = 1; NUM <= 34; ++NUM) {
    ASSERT_TRUE(DrawAcceptableSample());
    const double EST = CoreState.EST, DEV = CoreState.DEV;
    AddInterval(chart_, EST, DEV);
    AddIntervalMark(marks, chart_, EST, DEV);
    TallyInterval(tally, EST, DEV, chart_.MEAN);
    chart_.NUM = NUM;
    // Every other step as the plot without the marks: switching them off
    // and on again wipes what the other drew.
    Compare("step " + std::to_string(NUM), [&](TChartCanvas& CV) {
      GrowProgress(CV, ProgressFraction(NUM - 1, CoreState.SIM), ProgressFraction(NUM, CoreState.SIM));
      if (NUM % 2)
        RedrawPlotMarked(CV, chart_, marks, tally);
      else
        RedrawPlot(CV, chart_);
    });
  }
}

INSTANTIATE_TEST_SUITE_P(Ratios, DisplayListTest, testing::Values(1.0, 2.0),
                         [](const testing::TestParamInfo<double>& info) {
                           return "r" + std::to_string(static_cast<int>(info.param));
                         });

// The text form of a list: one command a line, a font line before the first
// text and wherever the font changes, texts escaped so that any text fits
// on its line.
TEST(DisplayListText, WritesEveryCommandOnItsLineAndReadsItBack) {
  TQtTextMeasure measure;
  TDisplayList list(20, 10, 1, measure);
  list.Fill(0, 1, 19, 9, 0x00EAD2BA);
  const TChartFont bold{"Liberation Sans", 13, true};
  list.Text(2, 9, "0,5 % \xE2\x82\xAC", ChartFont(), 0x000000);
  list.Text(3, 8, "a\\b\nc", ChartFont(), 0x0000FF);
  list.Text(4, 7, "", bold, 0x00FF00);
  const std::string text = list.Serialise();
  EXPECT_EQ(text,
            "surface 20 10\n"
            "fill 0 1 19 9 ead2ba\n"
            "font 11 0 Arial\n"
            "text 2 9 000000 0,5 % \xE2\x82\xAC\n"
            "text 3 8 0000ff a\\\\b\\nc\n"
            "font 13 1 Liberation Sans\n"
            "text 4 7 00ff00 \n");
  const std::optional<TDisplayList> read = TDisplayList::Parse(text, 1, measure);
  ASSERT_TRUE(read.has_value());
  EXPECT_TRUE(read->Commands() == list.Commands());
  EXPECT_EQ(read->DeviceDirty(), (TChartRect{0, 1, 20, 9}));

  for (const char* bad : {"", "fill 0 0 1 1 000000\n", "surface 1 1\ntext 0 0 000000 a\n",
                          "surface 1 1\nfill 0 0 1\n", "surface 1 1\nline 0 0 1 1 000000\n",
                          "surface 1 1\nfill 0 0 1 1 red\n"})
    EXPECT_FALSE(TDisplayList::Parse(bad, 1, measure).has_value()) << bad;
}

}  // namespace
