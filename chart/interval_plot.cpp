// SPDX-FileCopyrightText: 2026 Kavrund developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "chart/interval_plot.h"

#include <algorithm>

#include "chart/chart_frame.h"
#include "chart/colours.h"
#include "core/number_text.h"
#include "core/teaching_figures.h"
#include "core/texts.h"

int32_t IntervalColumn(const TChartState& chart, double value) {
  const double offset = ScaledOffset(chart.LEN * ((value - chart.MI) / chart.RA), value, chart.MI, chart.MA,
                                     chart.LEN);
  double x = chart.XM + offset;
  // Clamping before rounding keeps far-off ends from overflowing the integer;
  // written so that a NaN lands on the left end.
  if (!(x >= chart.XM)) x = chart.XM;
  if (x > chart.XM + chart.LEN) x = chart.XM + chart.LEN;
  return RoundHalfEven(x);
}

void AddInterval(TChartState& chart, double EST, double DEV) {
  for (int i = 1; i < MAXCNF; ++i) {
    chart.LOW[i] = chart.LOW[i + 1];
    chart.UPP[i] = chart.UPP[i + 1];
    chart.PRESENT[i] = chart.PRESENT[i + 1];
  }
  const double XL = EST - Z95 * DEV;
  const double XU = EST + Z95 * DEV;
  // A closed interval: an end on the population value covers it (so does an
  // interval of no width at the value itself, as with n = N).
  if (IntervalCovers(XL, XU, chart.MEAN)) chart.CORRECT = chart.CORRECT + 1;
  chart.LOW[MAXCNF] = IntervalColumn(chart, XL);
  chart.UPP[MAXCNF] = IntervalColumn(chart, XU);
  chart.PRESENT[MAXCNF] = true;
}

void RedrawPlot(TChartCanvas& CV, const TChartState& chart) {
  CV.SetPenColour(kPanelColour);
  CV.SetBrushColour(kPanelColour);
  CV.SetPenWidth(2);
  int32_t Y = chart.YM - 30 * chart.DY;
  for (int i = 1; i <= MAXCNF; ++i) {
    if (chart.PRESENT[i]) {
      // The wipe reaches one pixel past the axis: on a reversed axis a bar is
      // drawn from its right-hand end, which may be column XM + LEN itself,
      // and would otherwise stay behind there when the rows move up.
      CV.SetPenColour(kPanelColour);
      CV.MoveTo(chart.XM, Y);
      CV.LineTo(chart.XM + chart.LEN + 1, Y);
      CV.SetPenColour(kMaroon);
      CV.MoveTo(chart.LOW[i], Y);
      CV.LineTo(chart.UPP[i], Y);
    }
    Y = Y + chart.DY;
  }
  // The wiped rows took the line's pixels with them.
  DrawPopulationLine(CV, chart);
}

void AddIntervalMark(TIntervalMarks& marks, const TChartState& chart, double EST, double DEV) {
  for (int i = 1; i < MAXCNF; ++i) {
    marks.SIDE[i] = marks.SIDE[i + 1];
    marks.ESTCOL[i] = marks.ESTCOL[i + 1];
  }
  marks.SIDE[MAXCNF] = SideOfInterval(EST - Z95 * DEV, EST + Z95 * DEV, chart.MEAN);
  marks.ESTCOL[MAXCNF] = IntervalColumn(chart, EST);
}

std::string MissesCountText(const TIntervalTally& tally) {
  return TxArgs("Gemist: %1 te hoog, %2 te laag", {std::to_string(tally.tooHigh), std::to_string(tally.tooLow)});
}

void RedrawPlotMarked(TChartCanvas& CV, const TChartState& chart, const TIntervalMarks& marks,
                      const TIntervalTally& tally) {
  const int32_t top = chart.YM - 30 * chart.DY;
  // The count above the plot: wiped first, as it grows wider.
  CV.SetPenWidth(1);
  CV.SetPenColour(kPanelColour);
  CV.SetBrushColour(kPanelColour);
  CV.Rectangle(chart.XM, 17, chart.XM + chart.LEN, top - 3);
  CV.SetFont(ChartFont());
  CV.SetFontColour(kBlack);
  CV.TextOut(chart.XM, 18, MissesCountText(tally));

  int32_t Y = top;
  for (int i = 1; i <= MAXCNF; ++i, Y += chart.DY) {
    if (!chart.PRESENT[i]) continue;
    CV.SetPenWidth(1);
    CV.SetPenColour(kPanelColour);
    CV.SetBrushColour(kPanelColour);
    CV.Rectangle(chart.XM, Y - 3, chart.XM + chart.LEN + 1, Y + 5);
    const bool missed = marks.SIDE[i] != TIntervalSide::Covers;
    const uint32_t colour = missed ? kMissRed : kMaroon;
    CV.SetPenWidth(2);
    CV.SetPenColour(colour);
    CV.MoveTo(chart.LOW[i], Y);
    CV.LineTo(chart.UPP[i], Y);
    CV.SetPenWidth(1);
    if (missed) {
      // End ticks tell a miss apart without its colour.
      const int32_t left = std::min(chart.LOW[i], chart.UPP[i]);
      const int32_t right = std::max(left, std::max(chart.LOW[i], chart.UPP[i]) - 1);
      CV.Line(left, Y - 3, left, Y + 3);
      CV.Line(right, Y - 3, right, Y + 3);
    }
    CV.SetPenColour(kBlack);
    CV.Line(marks.ESTCOL[i], Y - 2, marks.ESTCOL[i], Y + 2);
  }
  DrawPopulationLine(CV, chart);
}
