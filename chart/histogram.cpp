// SPDX-FileCopyrightText: 2026 Kavrund developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "chart/histogram.h"

#include <algorithm>

#include "chart/chart_frame.h"
#include "chart/colours.h"
#include "core/number_text.h"

int32_t HistogramBin(const TChartState& chart, double EST) {
  // Limited as a real first: an estimate far off the axis must not overflow
  // the bin number.
  const double scaled = std::clamp((EST - chart.MI) * 50 / chart.RA, -1000.0, 1000.0);
  const int32_t X = RoundHalfEven(scaled) + 1;
  return std::clamp(X, 1, 50);
}

// (X - 1) x LEN / 50 is formed in single precision (exact for LEN = 450).
int32_t BinLeft(const TChartState& chart, int32_t X) {
  return RoundHalfEven(chart.XM + static_cast<float>((X - 1) * chart.LEN) / 50.0f);
}

int32_t BinRight(const TChartState& chart, int32_t X) {
  return RoundHalfEven(chart.XM + static_cast<float>(X * chart.LEN) / 50.0f);
}

void AddToHistogram(TChartCanvas& CV, const TChartState& chart, int32_t X) {
  int32_t* FRQ = CoreState.FRQ;
  if ((FRQ[X] + 1) * chart.DY2 > 30 * chart.DY) return;
  FRQ[X] = FRQ[X] + 1;
  const int32_t Z1 = BinLeft(chart, X);
  const int32_t Z2 = BinRight(chart, X);
  CV.SetPenWidth(1);
  CV.SetPenColour(kMaroon);
  CV.SetBrushColour(kMaroon);
  CV.Rectangle(Z1, chart.YM, Z2, chart.YM - FRQ[X] * chart.DY2);
  // The new bar may have covered the line; a bar elsewhere leaves it alone
  // (the next column too, which the line's band may reach at some ratios).
  if (Z1 <= chart.XMEAN + 1 && chart.XMEAN < Z2) DrawPopulationLine(CV, chart);
}

void RedrawHistogram(TChartCanvas& CV, const TChartState& chart) {
  CV.SetPenWidth(1);
  for (int32_t I = 1; I <= 50; ++I) {
    const int32_t F = CoreState.FRQ[I];
    const int32_t Z1 = BinLeft(chart, I);
    const int32_t Z2 = BinRight(chart, I);
    CV.SetPenColour(kPanelColour);
    CV.SetBrushColour(kPanelColour);
    CV.Rectangle(Z1, chart.YM - F * chart.DY2, Z2, chart.YM - 30 * chart.DY);
    CV.SetPenColour(kMaroon);
    CV.SetBrushColour(kMaroon);
    CV.Rectangle(Z1, chart.YM, Z2, chart.YM - F * chart.DY2);
  }
  DrawPopulationLine(CV, chart);
}
