// SPDX-FileCopyrightText: 2026 Kavrund developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "chart/chart_state.h"

#include <algorithm>

#include "core/number_text.h"
#include "core/population_figures.h"
#include "core/run_checks.h"

void PrepareChartState(TChartState& chart) {
  const TCoreState& s = CoreState;
  chart.MI = s.LBOUND;
  chart.MA = s.UBOUND;
  chart.RA = chart.MA - chart.MI;
  if (chart.RA == 0) chart.RA = 1;

  chart.MEAN = PopulationMean(s.TRGVAR);

  chart.XM = kAxisLeft;
  chart.YM = kAxisRow;
  chart.LEN = kAxisLength;
  chart.DY = 8;
  // The settings only ever hold 1, 2, 4 or 8; anything else must not divide
  // by zero or make bars of absurd height.
  const int32_t compression = std::max(1, s.COMPRESSION);
  chart.DY2 = RoundHalfEven(static_cast<double>(chart.DY) / compression);

  // A population value far outside a narrow axis would give a pixel beyond
  // 32 bits; a million pixels off the window is drawn (clipped) the same way.
  const double x = chart.XM + ScaledOffset((chart.MEAN - chart.MI) * chart.LEN / chart.RA, chart.MEAN, chart.MI,
                                           chart.MA, chart.LEN);
  chart.XMEAN = RoundHalfEven(std::clamp(x, -1e6, 1e6));

  ComputeResponseModel();
}

float ProgressFraction(int32_t NUM, int32_t SIM) {
  if (SIM <= 0) return 0.0f;
  return static_cast<float>(NUM) * 1.0f / static_cast<float>(SIM);
}
