// SPDX-FileCopyrightText: 2026 Kavrund developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The chart frame and the progress bar both simulation windows draw: the
// light-blue chart area with its X axis, three labels and the population-value
// line, and the vertical progress bar beside it.
#pragma once

#include <string>

#include "chart/canvas.h"
#include "chart/chart_area.h"
#include "chart/chart_state.h"

// The text of an axis value: three decimals, or for a percentage target the
// value times 100 with one decimal.
std::string AxisValueText(double value);

// The empty chart frame; overwrites chart.ZM.
void InitGraph(TChartCanvas& CV, TChartState& chart);
// The empty (black) progress bar.
void InitProgress(TChartCanvas& CV);
// The filled part of the progress bar for the fraction P (0..1).
void UpdateProgress(TChartCanvas& CV, double P);
// The top row of that filled part.
int32_t ProgressTop(double P);
// From a bar filled for `from` to the bar for `to` (to >= from): only the
// rows that change are drawn, so a step repaints no more of the bar.
void GrowProgress(TChartCanvas& CV, double from, double to);
// The black line at the population value, from the top row to below the axis.
void DrawPopulationLine(TChartCanvas& CV, const TChartState& chart);
