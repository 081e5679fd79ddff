// SPDX-FileCopyrightText: 2026 Kavrund developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "web/chart_api.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "chart/canvas.h"
#include "chart/chart_area.h"
#include "chart/colours.h"
#include "chart/chart_font.h"
#include "chart/chart_frame.h"
#include "chart/chart_state.h"
#include "chart/display_list.h"
#include "chart/distribution_chart.h"
#include "chart/histogram.h"
#include "chart/interval_plot.h"
#include "chart/teaching_aids.h"
#include "core/core_state.h"
#include "core/estimates_table.h"
#include "core/estimators.h"
#include "core/number_text.h"
#include "core/population_figures.h"
#include "core/target_text.h"
#include "core/text_bytes.h"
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
  double lastLow = 0, lastUpp = 0;
  std::string stopText;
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
  r.stopText.clear();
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
    r.stopText = s.M < 2 ? "Gestopt: geen steekproef met minstens 2 respondenten gevonden."
                         : "Gestopt: geen steekproef gevonden waarvan de standaardfout te schatten is.";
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
    r.lastLow = EST - 1.96 * DEV;
    r.lastUpp = EST + 1.96 * DEV;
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

namespace {

std::string gExtra;

const char* KeepExtra(std::string text) {
  gExtra = std::move(text);
  return gExtra.c_str();
}

std::string EstimatesDescription() {
  const TChartRun& r = gChart;
  const std::string population = AxisValueText(r.chart.MEAN);
  std::string text = std::to_string(r.chart.NUM) + " van " + std::to_string(CoreState.SIM) + " steekproeven. ";
  if (r.chart.NUM == 0) return text + "Populatiewaarde " + population + ".";
  const double last = CoreState.RES[r.chart.NUM];
  const char* where = last < r.chart.MEAN ? "onder" : last > r.chart.MEAN ? "boven" : "gelijk aan";
  text += "Laatste schatting " + AxisValueText(last) + ", " + where + " de populatiewaarde " + population + ".";
  if (r.aids & KV_AID_MEAN_LINE)
    text += " Gemiddelde van de schattingen " + AxisValueText(MeanOfEstimates(r.chart.NUM)) + ".";
  return text;
}

std::string IntervalsDescription() {
  const TChartRun& r = gChart;
  const std::string population = AxisValueText(r.chart.MEAN);
  std::string text = std::to_string(r.chart.NUM) + " van " + std::to_string(CoreState.SIM) + " steekproeven. ";
  if (r.chart.NUM == 0) return text + "Populatiewaarde " + population + ".";
  const bool covers = r.lastLow < r.chart.MEAN && r.chart.MEAN < r.lastUpp;
  text += "Laatste interval van " + AxisValueText(r.lastLow) + " tot " + AxisValueText(r.lastUpp) + ", " +
          "bevat de populatiewaarde " + population + (covers ? "" : " niet") + ". " +
          "Percentage correcte intervallen: " + CoveragePercentageText(r.chart.CORRECT, r.chart.NUM) + ".";
  if (r.aids & KV_AID_MARK_MISSED) text += " " + MissesCountText(r.tally) + ".";
  return text;
}

}  // namespace

const char* kv_chart_description(void) {
  std::string text = CoreState.INTERVAL ? IntervalsDescription() : EstimatesDescription();
  if (gChart.stopped) text = gChart.stopText + " " + text;
  return KeepExtra(text);
}

const char* kv_chart_stop_text(void) { return KeepExtra(gChart.stopped ? gChart.stopText : std::string()); }

const char* kv_chart_coverage_text(void) {
  const TChartRun& r = gChart;
  return KeepExtra(r.chart.NUM > 0 ? CoveragePercentageText(r.chart.CORRECT, r.chart.NUM) : std::string("0,0"));
}

int32_t kv_chart_samples(void) { return gChart.chart.NUM; }

const char* kv_chart_statistics(void) {
  const TCoreState& s = CoreState;
  if (s.TRGVAR < 1 || s.TRGVAR > s.P) return KeepExtra(std::string());
  const TStatisticsTexts t = StatisticsTexts(gChart.chart.NUM);
  return KeepExtra(std::string(TargetIsPercentage() ? "1" : "0") + '\n' + NameText(s.VARNAME[s.TRGVAR]) + '\n' +
                   IntegerText(s.MM) + '\n' + t.response + '\n' + IntegerText(s.SIM) + '\n' +
                   t.theoreticalMean + '\n' + t.simulatedMean + '\n' + t.theoreticalError + '\n' +
                   t.simulatedError);
}

const char* kv_chart_estimates_csv(void) {
  const TChartRun& r = gChart;
  return KeepExtra(EstimatesTableText(r.chart.NUM, CoreState.INTERVAL ? r.chart.SE : nullptr, r.chart.MEAN));
}

const char* kv_chart_frames(double ratio) {
  TDisplayList list(DevicePixel(kImageWidth, ratio), DevicePixel(kImageHeight, ratio), ratio, gChart.measure);
  for (const TChartRect& bevel : {kChartArea, kProgressArea}) DrawSunkenFrame(list, DeviceRect(bevel, ratio), ratio);
  return KeepExtra(list.Serialise());
}

const char* kv_chart_area_lists(double ratio) {
  TChartRun& r = gChart;
  const TChartRect area = DeviceRect(kChartArea, ratio);
  TDisplayList window(DevicePixel(kImageWidth, ratio), DevicePixel(kImageHeight, ratio), ratio, r.measure);
  // The whole window drawn anew from the run's state, as the desktop's saved
  // picture is, on a canvas of its own; the run's canvas is put back after.
  std::unique_ptr<TChartCanvas> own = std::make_unique<TChartCanvas>(&window);
  std::swap(r.canvas, own);
  if (r.list) {
    InitGraph(*r.canvas, r.chart);
    RedrawChart();
  }
  std::swap(r.canvas, own);
  TDisplayList frame(area.w, area.h, ratio, r.measure);
  DrawSunkenFrame(frame, TChartRect{0, 0, area.w, area.h}, ratio);
  return KeepExtra("area " + std::to_string(area.x) + " " + std::to_string(area.y) + " " + std::to_string(area.w) +
                   " " + std::to_string(area.h) + "\n" + window.Serialise() + "frame\n" + frame.Serialise());
}

void kv_chart_redraw(double ratio, int32_t aids) {
  TChartRun& r = gChart;
  if (!r.list) return;
  r.aids = aids;
  if (ratio != r.list->Ratio()) {
    r.list = std::make_unique<TDisplayList>(DevicePixel(kImageWidth, ratio), DevicePixel(kImageHeight, ratio),
                                            ratio, r.measure);
    r.canvas = std::make_unique<TChartCanvas>(r.list.get());
  }
  kv_chart_repaint();
}

namespace {
std::string gDistributionDescription;
}  // namespace

const char* kv_distribution_list(int32_t v, double ratio) {
  TCoreState& s = CoreState;
  TChartFontTable measure;
  TDisplayList list(DevicePixel(512, ratio), DevicePixel(421, ratio), ratio, measure);
  TChartCanvas canvas(&list);
  list.Fill(0, 0, list.DeviceWidth() - 1, list.DeviceHeight() - 1, kWindowColour);
  const bool valid = v >= 1 && v <= s.P && s.N >= 1;
  TVariableDistribution d;
  if (valid) {
    s.POPVAR = v;
    d = VariableDistribution(v);
  }
  // The ticks grow with the window, as there.
  const int DY = RoundHalfEven(421 * 0.02);
  DrawDistributionChart(canvas, kChartArea, TChartRect{12, 330, 337, 73}, DY, valid ? &d : nullptr);
  gDistributionDescription.clear();
  if (valid) {
    const double X1 = d.minimum, X2 = d.maximum;
    const TDistributionTexts t = DistributionTexts(d);
    auto trimmed = [](std::string text) {
      const size_t first = text.find_first_not_of(' ');
      return first == std::string::npos ? std::string() : text.substr(first);
    };
    std::string text = "Histogram van " + NameText(s.VARNAME[v]) + " in " + std::to_string(kDistributionBins) +
                       " klassen, van " + FixedText(X1, 1, 3) + " tot " + FixedText(X2, 1, 3) + "; gemiddelde " +
                       trimmed(t.mean) + ", standaardafwijking " +
                       (t.deviation == "-" ? std::string("niet te berekenen") : trimmed(t.deviation));
    std::vector<int> order;
    for (int i = 1; i <= kDistributionBins; ++i) order.push_back(i);
    std::stable_sort(order.begin(), order.end(), [&d](int a, int b) { return d.FRQ[a] > d.FRQ[b]; });
    const double width = (X2 - X1) / kDistributionBins;
    std::string parts;
    for (int i = 0; i < 3 && d.FRQ[order[i]] > 0; ++i) {
      const int bin = order[i];
      const double low = bin == 1 ? X1 : X1 + (bin - 1.5) * width;
      const double high = bin == kDistributionBins ? X2 : X1 + (bin - 0.5) * width;
      if (!parts.empty()) parts += ", ";
      parts += "klasse " + std::to_string(bin) + " (" + FixedText(low, 1, 3) + " tot " + FixedText(high, 1, 3) +
               "): " + std::to_string(d.FRQ[bin]) + (d.FRQ[bin] == 1 ? " record" : " records");
    }
    if (!parts.empty()) text += "; meest gevuld: " + parts;
    gDistributionDescription = text + ".";
  }
  return KeepExtra(list.Serialise());
}

const char* kv_distribution_description(void) { return gDistributionDescription.c_str(); }
