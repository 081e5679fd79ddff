// SPDX-FileCopyrightText: 2026 Kavrund developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "chart/chart_frame.h"

#include <algorithm>
#include <cmath>

#include "chart/colours.h"
#include "core/number_text.h"
#include "core/target_text.h"

std::string AxisValueText(double value) {
  return TargetIsPercentage() ? AxisNumberText(100 * value, 1) : AxisNumberText(value, 3);
}

namespace {

// The filled bar lies one pixel within the black progress area: columns
// kBarLeft..kBarRight - 1, rows up from kBarBottom - 1, at most kBarHeight.
constexpr int32_t kBarLeft = kProgressLeft + 1;
constexpr int32_t kBarRight = kProgressLeft + kProgressWidth - 1;
constexpr int32_t kBarBottom = kProgressTop + kProgressHeight - 1;
constexpr int32_t kBarHeight = kProgressHeight - 2;

// (MI + MA) x 100 x 0.5 in that order; from the halves where it overflows.
double PercentageMidpoint(double MI, double MA) {
  const double middle = (MI + MA) * 100 * 0.5;
  return std::isfinite(middle) ? middle : Midpoint(MI, MA) * 100;
}

}  // namespace

void InitGraph(TChartCanvas& CV, TChartState& chart) {
  const bool percentage = TargetIsPercentage();
  CV.SetPenWidth(1);
  CV.SetBrushColour(kPanelColour);
  CV.SetPenColour(kPanelColour);
  CV.Rectangle(kChartLeft, kChartTop, kChartLeft + kChartWidth, kChartTop + kChartHeight);

  // The midpoint of a percentage axis is scaled before it is halved, so its
  // rounding matches the other two labels.
  const std::string middle = percentage ? AxisNumberText(PercentageMidpoint(chart.MI, chart.MA), 1)
                                        : AxisNumberText(Midpoint(chart.MI, chart.MA), 3);
  DrawAxis(CV, chart.XM, chart.YM, chart.LEN, chart.DY, AxisValueText(chart.MI), middle,
           AxisValueText(chart.MA));
  chart.ZM = chart.XM + chart.LEN;

  DrawPopulationLine(CV, chart);
}

void InitProgress(TChartCanvas& CV) {
  CV.SetPenWidth(1);
  CV.SetBrushColour(kBlack);
  CV.SetPenColour(kBlack);
  CV.Rectangle(kProgressLeft, kProgressTop, kProgressLeft + kProgressWidth,
               kProgressTop + kProgressHeight);
}

void UpdateProgress(TChartCanvas& CV, double P) {
  CV.SetPenWidth(1);
  CV.SetBrushColour(kProgressColour);
  CV.SetPenColour(kProgressColour);
  CV.Rectangle(kBarLeft, ProgressTop(P), kBarRight, kBarBottom);
}

int32_t ProgressTop(double P) { return kBarBottom - RoundHalfEven(P * kBarHeight); }

void GrowProgress(TChartCanvas& CV, double from, double to) {
  CV.SetPenWidth(1);
  CV.SetBrushColour(kProgressColour);
  CV.SetPenColour(kProgressColour);
  // The outline has the fill's colour: the new rows look as the whole bar
  // drawn anew.
  CV.Rectangle(kBarLeft, ProgressTop(to), kBarRight, std::max(ProgressTop(to), ProgressTop(from)));
}

void DrawPopulationLine(TChartCanvas& CV, const TChartState& chart) {
  CV.SetPenColour(kBlack);
  CV.SetPenWidth(1);
  CV.Line(chart.XMEAN, chart.YM - 30 * chart.DY, chart.XMEAN, chart.YM + chart.DY);
}
