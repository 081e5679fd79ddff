// SPDX-FileCopyrightText: 2026 Kavrund developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The chart of a simulation window: its geometry, the mapping of values to
// pixels, the population value and the counters of the run under way. Each
// run session (one per simulation window) owns one.
#pragma once

#include <cstdint>

#include "chart/chart_area.h"
#include "core/core_state.h"

struct TChartState {
  int32_t XM = kAxisLeft;     // x of the left end of the X axis
  int32_t YM = kAxisRow;      // y of the X axis
  int32_t LEN = kAxisLength;  // length of the X axis in pixels
  int32_t DY = 8;     // vertical unit; the plot area is 30 x DY high
  int32_t DY2 = 8;    // height of one count in a histogram bar
  int32_t ZM = 0;     // x of the tick being drawn (working value of InitGraph)
  double MI = 0;      // value at the left end of the axis
  double MA = 0;      // value at the right end of the axis
  double RA = 1;      // MA - MI, 1 when that is 0
  double MEAN = 0;    // the population value
  int32_t XMEAN = 0;  // its pixel column
  int32_t NUM = 0;    // samples drawn so far in this run

  // Interval window only; rows 1..MAXCNF, row MAXCNF the newest.
  int32_t LOW[MAXCNF + 1] = {};
  int32_t UPP[MAXCNF + 1] = {};
  bool PRESENT[MAXCNF + 1] = {};
  int32_t CORRECT = 0;
  // Interval window only: DEV of each sample of the run, 1..NUM, so that the
  // estimates can be saved with their intervals.
  double SE[MAXSIM + 1] = {};
};

// Fills `chart` from the settings in CoreState for a new run and computes the
// response-model coefficients NRA and NRB. Leaves NUM, the rows, CORRECT and
// the run's results alone.
void PrepareChartState(TChartState& chart);

// NUM / SIM as the progress bar is given it: formed in single precision.
float ProgressFraction(int32_t NUM, int32_t SIM);
