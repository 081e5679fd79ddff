// SPDX-FileCopyrightText: 2026 Kavrund developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The plot of the interval window: the 95% intervals of the last MAXCNF
// samples, one row each, newest at the bottom, with the population line.
#pragma once

#include <string>

#include "chart/canvas.h"
#include "chart/chart_state.h"
#include "core/teaching_figures.h"

// Pixel column of an interval end: XM + LEN x ((value - MI) / RA), clamped to
// the axis and then rounded (halves to even).
int32_t IntervalColumn(const TChartState& chart, double value);

// Pushes the interval EST +- Z95 DEV (core_state.h) onto the rows (the oldest row leaves)
// and counts it in CORRECT when it strictly contains MEAN.
void AddInterval(TChartState& chart, double EST, double DEV);

// Draws the present rows and the population line over them.
void RedrawPlot(TChartCanvas& CV, const TChartState& chart);

// "Gemiste intervallen markeren": for each row, on which side of the
// population value its interval lies and the column of its estimate. Shifted
// with the rows, so the marks can be switched on in the middle of a run.
struct TIntervalMarks {
  TIntervalSide SIDE[MAXCNF + 1] = {};
  int32_t ESTCOL[MAXCNF + 1] = {};
};
// Shifts the marks up one row, as AddInterval shifts the rows, and fills
// row MAXCNF for the interval EST +- Z95 DEV (core_state.h).
void AddIntervalMark(TIntervalMarks& marks, const TChartState& chart, double EST, double DEV);

// "Gemist: a te hoog, b te laag".
std::string MissesCountText(const TIntervalTally& tally);

// The plot with the misses marked: every present row's band (8 pixels) is
// wiped; a covering interval is drawn maroon as always, a missed one red with
// an end tick at both ends; every interval gets a black tick at its estimate;
// the misses are counted above the top row; the population line lies on top.
void RedrawPlotMarked(TChartCanvas& CV, const TChartState& chart, const TIntervalMarks& marks,
                      const TIntervalTally& tally);
