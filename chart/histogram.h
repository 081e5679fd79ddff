// SPDX-FileCopyrightText: 2026 Kavrund developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The histogram of the estimates window: 50 bins of 9 pixels over the X axis,
// counted in FRQ[1..50].
#pragma once

#include "chart/canvas.h"
#include "chart/chart_state.h"

// Bin 1..50 of an estimate: its scaled position rounded (halves to even),
// plus 1, limited to the outermost bins.
int32_t HistogramBin(const TChartState& chart, double EST);
// Left and right pixel of bin X (the right one excluded from the bar).
int32_t BinLeft(const TChartState& chart, int32_t X);
int32_t BinRight(const TChartState& chart, int32_t X);
// Counts an estimate in bin X and draws the bar at its new height with the
// population line over it; a bin already at the top of the plot area is
// neither counted nor drawn.
void AddToHistogram(TChartCanvas& CV, const TChartState& chart, int32_t X);
// All 50 bins from FRQ, then the population line.
void RedrawHistogram(TChartCanvas& CV, const TChartState& chart);
