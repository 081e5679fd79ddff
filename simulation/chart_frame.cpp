// SPDX-FileCopyrightText: 2026 Kavrund developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "simulation/chart_frame.h"

#include <algorithm>

#include "core/number_text.h"
#include "widgets/look.h"

// The target variable's flag in CoreState picks the scale, so that variable must be set first:
// 0.253 reads 25.3 for a percentage and 0.253 otherwise.
QString AxisText(double value) {
  const TCoreState& s = CoreState;
  if (s.PERCENTAGE[s.TRGVAR]) return QString::fromStdString(FixedText(value * 100, 1, 1));
  return QString::fromStdString(FixedText(value, 1, 3));
}

// The panel fill wipes what was drawn in the chart area, so this comes before any samples. ZM
// serves as scratch, first for the midpoint and then for the right end, where it stays.
void InitGraph(TCanvas& CV, TChartState& chart) {
  const bool percentage = CoreState.PERCENTAGE[CoreState.TRGVAR];
  CV.SetPenWidth(1);
  CV.SetBrushColour(kPanelColour);
  CV.SetPenColour(kPanelColour);
  CV.Rectangle(kChartLeft, kChartTop, kChartLeft + kChartWidth, kChartTop + kChartHeight);
  CV.SetFontColour(kBlack);
  CV.SetFont(ChartFont());
  CV.SetPenColour(kBlack);

  const int32_t labelTop = chart.YM + chart.DY;
  CV.Line(chart.XM, chart.YM, chart.XM + chart.LEN, chart.YM);
  CV.TextOut(chart.XM, labelTop, AxisText(chart.MI));
  CV.Line(chart.XM, chart.YM, chart.XM, labelTop);

  chart.ZM = RoundHalfEven(chart.XM + chart.LEN * 0.5);
  CV.Line(chart.ZM, chart.YM, chart.ZM, labelTop);
  // The midpoint of a percentage axis is scaled before it is halved, so its
  // rounding matches the other two labels.
  const QString middle = percentage
                             ? QString::fromStdString(FixedText((chart.MI + chart.MA) * 100 * 0.5, 1, 1))
                             : QString::fromStdString(FixedText((chart.MI + chart.MA) * 0.5, 1, 3));
  // Half the text width is taken off to centre the label under its tick.
  int32_t W = RoundHalfEven(CV.TextWidth(middle) * 0.5);
  CV.TextOut(chart.ZM - W, labelTop, middle);

  chart.ZM = chart.XM + chart.LEN;
  CV.Line(chart.ZM, chart.YM, chart.ZM, labelTop);
  const QString right = AxisText(chart.MA);
  W = CV.TextWidth(right);
  CV.TextOut(chart.ZM - W, labelTop, right);

  // Drawn after the panel fill, which would otherwise cover it.
  DrawPopulationLine(CV, chart);
}

// Blackens the filled part too, so a bar can start again from empty.
void InitProgress(TCanvas& CV) {
  CV.SetPenWidth(1);
  CV.SetBrushColour(kBlack);
  CV.SetPenColour(kBlack);
  CV.Rectangle(510, 15, 525, 310);
}

void UpdateProgress(TCanvas& CV, double P) {
  CV.SetPenWidth(1);
  CV.SetBrushColour(kProgressColour);
  CV.SetPenColour(kProgressColour);
  const int32_t X1 = 511, X2 = 524, Y2 = 309;
  const int32_t Y1 = ProgressTop(P);
  CV.Rectangle(X1, Y1, X2, Y2);
}

// P = 0 gives 309, the bar's bottom; 1 gives 16; 0.5 gives 309 - 146 = 163, as 146.5 rounds to
// even. P is not clamped.
int32_t ProgressTop(double P) { return 309 - RoundHalfEven(P * 293); }

// Going from 0.5 to 1 fills rows 16 to 163. If `to` is below `from`, the max makes the height
// zero: the bar never shrinks here.
void GrowProgress(TCanvas& CV, double from, double to) {
  CV.SetPenWidth(1);
  CV.SetBrushColour(kProgressColour);
  CV.SetPenColour(kProgressColour);
  // The outline has the fill's colour: the new rows look as the whole bar
  // drawn anew.
  CV.Rectangle(511, ProgressTop(to), 524, std::max(ProgressTop(to), ProgressTop(from)));
}

// XMEAN is not checked against the axis ends, so the line can fall beside the chart.
void DrawPopulationLine(TCanvas& CV, const TChartState& chart) {
  CV.SetPenColour(kBlack);
  CV.SetPenWidth(1);
  CV.Line(chart.XMEAN, chart.YM - 30 * chart.DY, chart.XMEAN, chart.YM + chart.DY);
}
