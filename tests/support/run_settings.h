// SPDX-FileCopyrightText: 2026 Kavrund developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Setting up CoreState for a fixture, shared by the tests, the benchmarks and
// the fuzz targets: the settings of a run in one record, a small population
// to run on, and settings far from what any load leaves. Standard library
// only, so that every program can include it.
#pragma once

#include <cstdint>

#include "core/core_state.h"

// The settings of a run as the main window's controls hold them; the mode
// (INTERVAL) goes with the window the run is shown in and is set there.
// Written with designated initialisers, the rest keeps these values.
struct TRunSettings {
  int32_t TRGVAR = 1;
  int32_t MM = 100;
  int32_t SIM = 1000;
  bool NONRESP = false;
  int32_t NRPVAR = 1;
  double NR1 = 0.05;
  double NR2 = 0.95;
  bool WEIGHTING = false;
  int32_t AUXVAR = 1;
  double LBOUND = 0;
  double UBOUND = 0;
  int32_t COMPRESSION = 1;
};

// Puts `settings` into CoreState, with DATAAVAILABLE set as after a load.
inline void ApplyRunSettings(const TRunSettings& settings) {
  TCoreState& s = CoreState;
  s.TRGVAR = settings.TRGVAR;
  s.MM = settings.MM;
  s.SIM = settings.SIM;
  s.NONRESP = settings.NONRESP;
  s.NRPVAR = settings.NRPVAR;
  s.NR1 = settings.NR1;
  s.NR2 = settings.NR2;
  s.WEIGHTING = settings.WEIGHTING;
  s.AUXVAR = settings.AUXVAR;
  s.LBOUND = settings.LBOUND;
  s.UBOUND = settings.UBOUND;
  s.COMPRESSION = settings.COMPRESSION;
  s.DATAAVAILABLE = true;
}

// VMIN/VMAX of variables 1..P over records 1..N, as loading computes them
// (the true extremes; 1e10 and -1e10 without records).
inline void SetRangesAsLoaded() {
  TCoreState& s = CoreState;
  for (int32_t j = 1; j <= s.P; ++j) {
    s.VMIN[j] = s.N >= 1 ? s.DATA[1][j] : 1e10;
    s.VMAX[j] = s.N >= 1 ? s.DATA[1][j] : -1e10;
    for (int32_t i = 1; i <= s.N; ++i) {
      if (s.DATA[i][j] < s.VMIN[j]) s.VMIN[j] = s.DATA[i][j];
      if (s.DATA[i][j] > s.VMAX[j]) s.VMAX[j] = s.DATA[i][j];
    }
  }
}

// `n` persons with an income from 10 to 50 (variable 1, "Inkomen") and a
// region code 1..5 in turn (variable 2, "Regio"), VMIN/VMAX as loading
// computes them. The screen work of a run does not depend on the size.
inline void MakeIncomeAndRegion(int32_t n = 5000) {
  TCoreState& s = CoreState;
  s.N = n;
  s.P = 2;
  s.VARNAME[1] = "Inkomen";
  s.VARNAME[2] = "Regio";
  s.PERCENTAGE[1] = s.PERCENTAGE[2] = false;
  for (int32_t i = 1; i <= s.N; ++i) {
    s.DATA[i][1] = 10 + (i * 7919 % 4001) / 100.0;
    s.DATA[i][2] = 1 + i % 5;
  }
  SetRangesAsLoaded();
}

// Settings, a sample and results far from what a load produces, so that a
// reset that is skipped, or a refusal that resets anything, shows.
inline void SetUnusualSettings(TCoreState& s = CoreState) {
  s.YLOW = -7.5;
  s.YUP = 123.25;
  s.TRGVAR = 3;
  s.MM = 5;
  s.SIM = 7;
  s.NONRESP = true;
  s.NRPVAR = 2;
  s.NR1 = 0.25;
  s.NR2 = 0.75;
  s.WEIGHTING = true;
  s.AUXVAR = 2;
  s.INTERVAL = true;
  s.LBOUND = -3;
  s.UBOUND = 9;
  s.COMPRESSION = 8;
  s.POPVAR = 2;
  s.DATAAVAILABLE = true;
  s.ESTIMATOR = 23;
  s.DESIGN = 11;
  s.NRA = 1.5;
  s.NRB = -0.5;
  s.NSTR = 4;
  s.W[1] = 0.5;
  s.FIRSTTIME = true;
  s.SAM[1] = 17;
  s.M = 2;
  s.EST = 3.25;
  s.DEV = -1;
  s.ESTIMATOROK = true;
  s.RES[1] = 6.5;
  s.NRP = 12;
  s.FRQ[3] = 9;
  s.TMEAN = 1;
  s.TERROR = 2;
  s.SMEAN = 3;
  s.SERROR = 4;
}
