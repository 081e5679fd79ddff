// SPDX-FileCopyrightText: 2026 Kavrund developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The drawing of the distribution window: a histogram of one population
// variable in 50 bins over the X axis, on the light-blue chart area, beside
// the light-blue area its figures are shown on.
#pragma once

#include <string>

#include "chart/canvas.h"
#include "core/population_figures.h"

// The two areas (`chart` and `figures`, each filled with the panel colour),
// and, when `distribution` is given, the axis from its minimum to its maximum
// with ticks `tick` pixels long and the maroon bars, the fullest 250 pixels
// high.
void DrawDistributionChart(TChartCanvas& CV, const TChartRect& chart, const TChartRect& figures,
                           int tick, const TVariableDistribution* distribution);

// What a screen reader reads of the distribution chart of the variable
// named `name` (as the window shows it), in the language chosen: its range
// and bins, its mean and standard deviation, and the three fullest bins
// (the fullest first, ties in the order of the axis) with their counts.
std::string DistributionDescription(const TVariableDistribution& d, const std::string& name);
