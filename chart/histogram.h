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
// The axis positions k - 1 and k of bin X = k, in pixels: BinLeft is the
// pixel of the value the bin counts (its estimates lie within half a bin of it).
int32_t BinLeft(const TChartState& chart, int32_t X);
int32_t BinRight(const TChartState& chart, int32_t X);
// Left and right pixel of the bar of bin X (the right one excluded): as wide
// as the bin and centred on BinLeft, the pixel of its value, so that the bar
// stands over the values it counts (26 to 34 for bin 1 at LEN = 450).
int32_t BarLeft(const TChartState& chart, int32_t X);
int32_t BarRight(const TChartState& chart, int32_t X);
// Which side of the bars an estimate lies beyond: -1 left of bar 1 (its
// scaled position rounds below 0), 1 right of bar 50 (it rounds above 49),
// 0 within the bars. Such an estimate is counted in the outer bin.
int32_t BeyondBars(const TChartState& chart, double EST);

// What the bars of a run do not show: the estimates a full bar could not
// take (per bin and in all), and the estimates counted in an outer bin
// although they lie beyond it.
struct THistogramOverflow {
  int32_t notShown[51] = {};  // per bin 1..50
  int32_t notShownTotal = 0;
  int32_t beyondLeft = 0;
  int32_t beyondRight = 0;
  bool Any() const { return notShownTotal > 0 || beyondLeft > 0 || beyondRight > 0; }
};
// From RES[1..NUM] (NUM of the chart) and FRQ.
THistogramOverflow HistogramOverflow(const TChartState& chart);

// Counts an estimate in bin X and draws the bar at its new height with the
// population line over it; a bin already at the top of the plot area is
// neither counted nor drawn. False when it was not counted.
bool AddToHistogram(TChartCanvas& CV, const TChartState& chart, int32_t X);
// All 50 bins from FRQ, the marks of what they do not show, then the
// population line.
void RedrawHistogram(TChartCanvas& CV, const TChartState& chart);

// The marks: the top rows of a full bar that could not take an estimate, in
// yellow, and a yellow arrow beside an outer bar pointing away from the
// chart when that bar holds estimates beyond it. Nothing when nothing is
// hidden.
void DrawFullBarMark(TChartCanvas& CV, const TChartState& chart, int32_t X);
void DrawBeyondArrow(TChartCanvas& CV, const TChartState& chart, int32_t side);
void DrawOverflowMarks(TChartCanvas& CV, const TChartState& chart, const THistogramOverflow& overflow);
