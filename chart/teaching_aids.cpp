// SPDX-FileCopyrightText: 2026 Kavrund developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "chart/teaching_aids.h"

#include <algorithm>

#include "chart/chart_frame.h"
#include "chart/colours.h"
#include "chart/histogram.h"
#include "core/number_text.h"
#include "core/teaching_figures.h"

TAidChoices& AidChoices() {
  static TAidChoices choices;
  return choices;
}

TGeneratorStart& GeneratorStart() {
  static TGeneratorStart start;
  return start;
}

namespace {
uint32_t runsComparableSince = 0;
}  // namespace

void PreviousRunNoLongerComparable() { ++runsComparableSince; }

uint32_t ComparableRunsEpoch() { return runsComparableSince; }

int32_t PlotColumn(const TChartState& chart, double value) {
  double x = chart.XM + (value - chart.MI) * chart.LEN / chart.RA;
  if (!(x >= chart.XM)) x = chart.XM;
  if (x > chart.XM + chart.LEN - 1) x = chart.XM + chart.LEN - 1;
  return RoundHalfEven(x);
}

std::array<int32_t, 51> HistogramCounts(const TChartState& chart,
                                        const std::vector<double>& estimates) {
  std::array<int32_t, 51> counts{};
  for (const double EST : estimates) {
    const int32_t X = HistogramBin(chart, EST);
    if ((counts[X] + 1) * chart.DY2 <= 30 * chart.DY) counts[X] = counts[X] + 1;
  }
  return counts;
}

std::vector<int32_t> NormalCurveRows(const TChartState& chart, double TMEAN, double TERROR,
                                     int32_t samples) {
  std::vector<int32_t> rows;
  const double binWidth = chart.RA / 50;
  const int32_t top = chart.YM - 30 * chart.DY;
  for (int32_t x = chart.XM; x < chart.XM + chart.LEN; ++x) {
    const double value = chart.MI + (x - chart.XM) * chart.RA / chart.LEN;
    const double count = NormalCurveCount(value, TMEAN, TERROR, samples, binWidth);
    const double height = std::min(count * chart.DY2, static_cast<double>(chart.YM - top));
    rows.push_back(chart.YM - RoundHalfEven(height));
  }
  return rows;
}

namespace {

void DrawNormalCurve(TChartCanvas& CV, const TChartState& chart, const TEstimatesAids& aids) {
  const std::vector<int32_t> rows = NormalCurveRows(chart, aids.TMEAN, aids.TERROR, aids.samples);
  CV.SetPenColour(kCurveBlue);
  CV.SetPenWidth(1);
  const int32_t count = static_cast<int32_t>(rows.size());
  for (int32_t i = 0; i < count; ++i) {
    const int32_t y = rows[i];
    if (y >= chart.YM) continue;
    // Each column reaches down to just above the point two columns away on
    // either side, and is at least two pixels high: every column's top pixel
    // is its own point, and the curve is two pixels thick where it is flat
    // and where it is steep, so that it stays visible on a projector.
    int32_t bottom = y + 1;
    for (const int32_t j : {i - 2, i - 1, i + 1, i + 2})
      if (j >= 0 && j < count) bottom = std::max(bottom, std::min(rows[j], chart.YM) - 1);
    bottom = std::min(bottom, chart.YM - 1);
    const int32_t x = chart.XM + i;
    CV.Line(x, y, x, bottom + 1);
  }
}

}  // namespace

void RedrawHistogramWithAids(TChartCanvas& CV, const TChartState& chart, const TEstimatesAids& aids) {
  const int32_t top = chart.YM - 30 * chart.DY;
  CV.SetPenWidth(1);
  CV.SetPenColour(kPanelColour);
  CV.SetBrushColour(kPanelColour);
  // The bars stand centred on their values: the outer ones reach half a bin
  // beyond the axis's left end.
  CV.Rectangle(std::min(chart.XM, BarLeft(chart, 1)), top, chart.XM + chart.LEN, chart.YM);

  if (aids.previousRun) {
    CV.SetPenColour(kOutlineGrey);
    CV.SetBrushColour(kPanelColour);
    for (int32_t I = 1; I <= 50; ++I) {
      const int32_t F = aids.previousCounts[I];
      if (F > 0) CV.Rectangle(BarLeft(chart, I), chart.YM, BarRight(chart, I), chart.YM - F * chart.DY2);
    }
  }

  CV.SetPenColour(kMaroon);
  CV.SetBrushColour(kMaroon);
  for (int32_t I = 1; I <= 50; ++I) {
    const int32_t F = CoreState.FRQ[I];
    CV.Rectangle(BarLeft(chart, I), chart.YM, BarRight(chart, I), chart.YM - F * chart.DY2);
  }

  DrawOverflowMarks(CV, chart, HistogramOverflow(chart));

  if (aids.compare) {
    // The second estimator's bars as green outlines over the bars: the top of
    // each bin and its sides down to the axis.
    CV.SetPenColour(kCompareGreen);
    for (int32_t I = 1; I <= 50; ++I) {
      const int32_t F = aids.compareCounts[I];
      if (F <= 0) continue;
      const int32_t left = BarLeft(chart, I), right = BarRight(chart, I) - 1, y = chart.YM - F * chart.DY2;
      CV.Line(left, y, right + 1, y);
      CV.Line(left, y, left, chart.YM);
      CV.Line(right, y, right, chart.YM);
    }
  }

  if (aids.meanLine && aids.samples > 0) {
    // Two pixels wide: its column and the one left of it, inside the plot
    // area at its left end too, where the next redraw wipes it.
    const int32_t x = std::max(PlotColumn(chart, aids.meanOfEstimates), chart.XM + 1);
    CV.SetPenColour(kBlack);
    CV.SetPenWidth(2);
    CV.DashedLine(x, top, x, chart.YM, 4, 3);
    CV.SetPenWidth(1);
  }

  if (aids.expectedLine) {
    // Two pixels wide as the mean line, in orange and with longer dashes, so
    // that the two stay apart where they meet.
    const int32_t x = std::max(PlotColumn(chart, aids.expectedValue), chart.XM + 1);
    CV.SetPenColour(kExpectedOrange);
    CV.SetPenWidth(2);
    CV.DashedLine(x, top, x, chart.YM, 7, 3);
    CV.SetPenWidth(1);
  }

  DrawPopulationLine(CV, chart);
  // Over the population line: the curve's peak lies on it.
  if (aids.normalCurve) DrawNormalCurve(CV, chart, aids);
}
