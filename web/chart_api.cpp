// SPDX-FileCopyrightText: 2026 Kavrund developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "web/chart_api.h"

#include <memory>
#include <string>
#include <vector>

#include "chart/canvas.h"
#include "chart/chart_font.h"
#include "chart/chart_frame.h"
#include "chart/chart_state.h"
#include "chart/display_list.h"
#include "chart/histogram.h"
#include "chart/interval_plot.h"
#include "chart/teaching_aids.h"
#include "core/core_state.h"
#include "core/estimators.h"
#include "core/run_checks.h"
#include "core/sampler.h"
#include "core/teaching_figures.h"

namespace {

// The chart image of a simulation window, in logical pixels.
constexpr int kImageWidth = 550, kImageHeight = 393;

// A run in a chart, in the simulation windows' order of drawing.
struct TChartRun {
  TChartFontTable measure;
  std::unique_ptr<TDisplayList> list;
  std::unique_ptr<TChartCanvas> canvas;
  TChartState chart;
  int32_t aids = 0;
  bool stopped = false;
  // The estimates window: this run's estimates and the previous run's, and
  // the normal curve's figures once known.
  std::vector<double> estimates;
  std::vector<double> previous;
  bool curveKnown = false;
  double curveMean = 0, curveError = 0;
  // The interval window.
  TIntervalMarks marks;
  TIntervalTally tally;
  std::string text;
};
TChartRun gChart;

bool EstimatesAids() {
  return (gChart.aids & (KV_AID_MEAN_LINE | KV_AID_PREVIOUS_RUN | KV_AID_NORMAL_CURVE)) != 0;
}

TEstimatesAids AidsToDraw() {
  TChartRun& r = gChart;
  const TCoreState& s = CoreState;
  TEstimatesAids aids;
  aids.samples = r.chart.NUM;
  aids.meanLine = (r.aids & KV_AID_MEAN_LINE) != 0;
  if (aids.meanLine) aids.meanOfEstimates = MeanOfEstimates(r.chart.NUM);
  aids.previousRun = (r.aids & KV_AID_PREVIOUS_RUN) != 0;
  if (aids.previousRun) aids.previousCounts = HistogramCounts(r.chart, r.previous);
  aids.normalCurve = (r.aids & KV_AID_NORMAL_CURVE) != 0;
  if (aids.normalCurve && !r.curveKnown) {
    r.curveKnown = true;
    if (s.N >= 2 && s.MM >= 1 && s.MM <= s.N && s.TRGVAR >= 1 && s.TRGVAR <= s.P) {
      ComputeParameters();
      r.curveMean = s.TMEAN;
      r.curveError = s.TERROR;
    }
  }
  aids.TMEAN = r.curveMean;
  aids.TERROR = r.curveError;
  return aids;
}

void RedrawChart() {
  TChartRun& r = gChart;
  if (CoreState.INTERVAL) {
    if (r.aids & KV_AID_MARK_MISSED)
      RedrawPlotMarked(*r.canvas, r.chart, r.marks, r.tally);
    else
      RedrawPlot(*r.canvas, r.chart);
  } else if (EstimatesAids()) {
    RedrawHistogramWithAids(*r.canvas, r.chart, AidsToDraw());
  } else {
    RedrawHistogram(*r.canvas, r.chart);
  }
}

}  // namespace

void kv_chart_prepare(double ratio, int32_t aids) {
  TChartRun& r = gChart;
  TCoreState& s = CoreState;
  // A run that drew nothing leaves the one before it as the previous run.
  if (!r.estimates.empty()) r.previous = std::move(r.estimates);
  r.estimates.clear();
  r.list = std::make_unique<TDisplayList>(DevicePixel(kImageWidth, ratio), DevicePixel(kImageHeight, ratio),
                                          ratio, r.measure);
  r.canvas = std::make_unique<TChartCanvas>(r.list.get());
  r.aids = aids;
  r.stopped = false;
  r.curveKnown = false;
  r.chart = TChartState();
  PrepareChartState(r.chart);
  r.marks = TIntervalMarks();
  r.tally = TIntervalTally();
  InitGraph(*r.canvas, r.chart);
  InitProgress(*r.canvas);
  if (s.WEIGHTING) ComputeAuxPop();
  for (int32_t& count : s.FRQ) count = 0;
  s.NRP = 0;
  s.FIRSTTIME = false;
  if (!s.INTERVAL && (aids & KV_AID_PREVIOUS_RUN))
    RedrawHistogramWithAids(*r.canvas, r.chart, AidsToDraw());
}

int32_t kv_chart_step(void) {
  TChartRun& r = gChart;
  TCoreState& s = CoreState;
  r.list->Clear();
  int32_t& NUM = r.chart.NUM;
  if (r.stopped || NUM >= s.SIM) return 0;
  s.ESTIMATOROK = false;
  const int32_t next = NUM + 1;
  // The bar already shows the sample about to be drawn.
  GrowProgress(*r.canvas, ProgressFraction(NUM, s.SIM), ProgressFraction(next, s.SIM));
  if (!DrawAcceptableSample()) {
    r.stopped = true;
    // The bar was advanced for a sample that never came.
    InitProgress(*r.canvas);
    UpdateProgress(*r.canvas, ProgressFraction(NUM, s.SIM));
    return 0;
  }
  NUM = next;
  s.RES[NUM] = s.EST;
  s.NRP = s.NRP + ResponsePercentage();
  if (s.INTERVAL) {
    const double EST = s.EST, DEV = s.DEV;
    r.chart.SE[NUM] = DEV;
    AddInterval(r.chart, EST, DEV);
    AddIntervalMark(r.marks, r.chart, EST, DEV);
    TallyInterval(r.tally, EST, DEV, r.chart.MEAN);
    RedrawChart();
  } else {
    r.estimates.push_back(s.EST);
    AddToHistogram(*r.canvas, r.chart, HistogramBin(r.chart, s.EST));
    // The aids move with every estimate: the whole histogram is drawn again.
    if (EstimatesAids()) RedrawChart();
  }
  return 1;
}

void kv_chart_repaint(void) {
  TChartRun& r = gChart;
  r.list->Clear();
  InitGraph(*r.canvas, r.chart);
  RedrawChart();
  InitProgress(*r.canvas);
  UpdateProgress(*r.canvas, ProgressFraction(r.chart.NUM, CoreState.SIM));
}

const char* kv_chart_list(void) {
  gChart.text = gChart.list ? gChart.list->Serialise() : std::string();
  return gChart.text.c_str();
}
