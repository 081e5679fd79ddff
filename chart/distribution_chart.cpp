// SPDX-FileCopyrightText: 2026 Kavrund developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "chart/distribution_chart.h"

#include "chart/chart_area.h"
#include "chart/colours.h"
#include "core/number_text.h"

void DrawDistributionChart(TChartCanvas& CV, const TChartRect& chart, const TChartRect& figures,
                           int tick, const TVariableDistribution* distribution) {
  const int XM = kAxisLeft;
  const int YM = kAxisRow;
  const int LEN = kAxisLength;

  CV.SetBrushColour(kPanelColour);
  CV.SetPenColour(kPanelColour);
  CV.Rectangle(chart.x, chart.y, chart.x + chart.w, chart.y + chart.h);
  CV.Rectangle(figures.x, figures.y, figures.x + figures.w, figures.y + figures.h);
  if (!distribution) return;

  const double X1 = distribution->minimum;
  const double X2 = distribution->maximum;
  DrawAxis(CV, XM, YM, LEN, tick, AxisNumberText(X1, 3), AxisNumberText(Midpoint(X1, X2), 3),
           AxisNumberText(X2, 3));

  const int32_t* FRQ = distribution->FRQ;
  const int FM = distribution->fullest;

  CV.SetPenColour(kMaroon);
  CV.SetBrushColour(kMaroon);
  for (int I = 1; I <= kDistributionBins; ++I) {
    // Bar edges and heights are formed in single precision, as the estimates
    // window forms its bars: a bin's edge falls on the same pixel in both.
    // Bin I counts the values within half a bin of X1 + (I - 1) bin widths:
    // its bar is centred on that value's pixel, as in the estimates window.
    const int left = XM + RoundHalfEven(static_cast<float>(LEN) * static_cast<float>(I - 1) / 50.0f);
    const int right = XM + RoundHalfEven(static_cast<float>(LEN) * static_cast<float>(I) / 50.0f);
    const int shift = (right - left) / 2;
    const int Z1 = left - shift;
    const int Z2 = right - shift;
    const int H = RoundHalfEven(250.0f * static_cast<float>(FRQ[I]) / static_cast<float>(FM));
    CV.Rectangle(Z1, YM, Z2, YM - H);
  }
}
