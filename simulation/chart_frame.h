// SPDX-FileCopyrightText: 2026 Kavrund developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The chart frame and the progress bar both simulation windows draw: the
// light-blue chart area with its X axis, three labels and the population-value
// line, and the vertical progress bar beside it.
#pragma once

#include <QString>

#include "simulation/chart_state.h"
#include "widgets/canvas.h"
#include "widgets/chart_area.h"


// The text of an axis value: three decimals, or for a percentage target the
// value times 100 with one decimal.
QString AxisText(double value);

// The empty chart frame; overwrites chart.ZM.
void InitGraph(TCanvas& CV, TChartState& chart);
// The empty (black) progress bar.
void InitProgress(TCanvas& CV);
// The filled part of the progress bar for the fraction P (0..1).
void UpdateProgress(TCanvas& CV, double P);
// The top row of that filled part.
int32_t ProgressTop(double P);
// From a bar filled for `from` to the bar for `to` (to >= from): only the
// rows that change are drawn, so a step repaints no more of the bar.
void GrowProgress(TCanvas& CV, double from, double to);
// The black line at the population value, from the top row to below the axis.
void DrawPopulationLine(TCanvas& CV, const TChartState& chart);
