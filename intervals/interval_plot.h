// The plot of the interval window: the 95% intervals of the last MAXCNF
// samples, one row each, newest at the bottom, with the population line.
#pragma once

#include <QString>

#include "simulation/chart_state.h"
#include "widgets/canvas.h"

class QLabel;

// Pixel column of an interval end: XM + LEN x ((value - MI) / RA), clamped to
// the axis and then rounded (halves to even).
int32_t IntervalColumn(const TChartState& chart, double value);

// Pushes the interval EST +- 1.96 DEV onto the rows (the oldest row leaves)
// and counts it in CORRECT when it strictly contains MEAN.
void AddInterval(TChartState& chart, double EST, double DEV);

// Fixed text (1, 1) of CORRECT x 100 / NUM formed in single precision.
QString CoverageText(int32_t CORRECT, int32_t NUM);

// Draws the present rows, the population line over them, and, once a sample
// has been drawn, puts the coverage percentage in Label4 (if given).
void RedrawPlot(TCanvas& CV, const TChartState& chart, QLabel* Label4);
