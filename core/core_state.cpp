// SPDX-FileCopyrightText: 2026 Kavrund developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/core_state.h"

#include "core/save_names.h"

// Holds the program's one shared record in static storage and puts it back to its start values in
// place. The reset works field by field on the object the core routines read and write, so a
// reference to it stays good while its contents change.
TCoreState CoreState;

void ResetCoreState() {
  CoreState.POPNAME.clear();
  for (auto& name : CoreState.VARNAME) name.clear();
  // Field by field: a whole fresh record would be a 2.6 MB temporary.
  TCoreState& s = CoreState;
  s.N = s.P = 0;
  for (bool& flag : s.PERCENTAGE) flag = false;
  // N is already 0 here, so the bounds are the array sizes: rows beyond the next population's N
  // would otherwise keep values of a larger one.
  for (int i = 0; i <= MAXREC; ++i)
    for (int j = 0; j <= MAXVAR; ++j) s.DATA[i][j] = 0;
  for (int j = 0; j <= MAXVAR; ++j) s.VMIN[j] = s.VMAX[j] = 0;
  s.YLOW = s.YUP = 0;
  s.TRGVAR = s.MM = s.SIM = 0;
  s.NONRESP = false;
  s.NRPVAR = 0;
  s.NR1 = s.NR2 = 0;
  s.WEIGHTING = false;
  s.AUXVAR = 0;
  s.INTERVAL = false;
  s.LBOUND = s.UBOUND = 0;
  s.COMPRESSION = s.POPVAR = 0;
  s.DATAAVAILABLE = false;
  s.ESTIMATOR = s.DESIGN = 0;
  s.SIZEVAR = s.HLPVAR = 0;
  for (double& pi : s.PI) pi = 0;
  s.HLPMEAN = 0;
  s.NRA = s.NRB = 0;
  s.NSTR = 0;
  for (double& w : s.W) w = 0;
  s.FIRSTTIME = false;
  for (int32_t& slot : s.SAM) slot = 0;
  s.M = 0;
  s.EST = s.DEV = 0;
  s.ESTIMATOROK = false;
  for (double& r : s.RES) r = 0;
  s.NRP = 0;
  for (int32_t& f : s.FRQ) f = 0;
  s.TMEAN = s.TERROR = s.SMEAN = s.SERROR = 0;
  for (int32_t& m : s.RESM) m = 0;
  for (int32_t& r : s.REDRAWN) r = 0;
  s.REDRAWFEW = s.REDRAWEMPTY = s.REDRAWSINGLE = s.REDRAWAUX = 0;
  s.RUNSEED = 0;
  s.RUNOUTPUTS = 0;
  KeepPopulationFileName("");
}
