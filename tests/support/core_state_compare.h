// SPDX-FileCopyrightText: 2026 Kavrund developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Field-by-field comparison of two copies of the shared record, so that a
// failed load can be checked to have left every field exactly as it was.
// Reals are compared by their bits: a NaN or a -0 that appears is a change.
#pragma once

#include <cstring>
#include <string>

#include "core/core_state.h"

namespace kavrund_check {

template <typename T>
bool SameBits(const T& a, const T& b) {
  return std::memcmp(&a, &b, sizeof(T)) == 0;
}

// The names of the fields in which `a` and `b` differ, separated by spaces;
// empty when the two are identical. The per-record arrays DATA and SAM are
// compared in their slots 0..rows only (all of them by default).
inline std::string DifferentFields(const TCoreState& a, const TCoreState& b, int rows = MAXREC) {
  std::string out;
  auto note = [&](bool same, const char* name) {
    if (!same) {
      out += name;
      out += ' ';
    }
  };
#define KAVRUND_SAME(field) note(SameBits(a.field, b.field), #field)
  note(a.POPNAME == b.POPNAME, "POPNAME");
  KAVRUND_SAME(N);
  KAVRUND_SAME(P);
  bool names = true;
  for (int j = 0; j <= MAXVAR; ++j) names = names && a.VARNAME[j] == b.VARNAME[j];
  note(names, "VARNAME");
  KAVRUND_SAME(PERCENTAGE);
  note(std::memcmp(a.DATA, b.DATA, sizeof a.DATA[0] * (rows + 1)) == 0, "DATA");
  KAVRUND_SAME(VMIN);
  KAVRUND_SAME(VMAX);
  KAVRUND_SAME(YLOW);
  KAVRUND_SAME(YUP);
  KAVRUND_SAME(TRGVAR);
  KAVRUND_SAME(MM);
  KAVRUND_SAME(SIM);
  KAVRUND_SAME(NONRESP);
  KAVRUND_SAME(NRPVAR);
  KAVRUND_SAME(NR1);
  KAVRUND_SAME(NR2);
  KAVRUND_SAME(WEIGHTING);
  KAVRUND_SAME(AUXVAR);
  KAVRUND_SAME(INTERVAL);
  KAVRUND_SAME(LBOUND);
  KAVRUND_SAME(UBOUND);
  KAVRUND_SAME(COMPRESSION);
  KAVRUND_SAME(POPVAR);
  KAVRUND_SAME(DATAAVAILABLE);
  KAVRUND_SAME(ESTIMATOR);
  KAVRUND_SAME(DESIGN);
  KAVRUND_SAME(SIZEVAR);
  KAVRUND_SAME(HLPVAR);
  KAVRUND_SAME(HLPMEAN);
  KAVRUND_SAME(NRA);
  KAVRUND_SAME(NRB);
  KAVRUND_SAME(NSTR);
  KAVRUND_SAME(W);
  KAVRUND_SAME(FIRSTTIME);
  note(std::memcmp(a.SAM, b.SAM, sizeof a.SAM[0] * (rows + 1)) == 0, "SAM");
  KAVRUND_SAME(M);
  KAVRUND_SAME(EST);
  KAVRUND_SAME(DEV);
  KAVRUND_SAME(ESTIMATOROK);
  KAVRUND_SAME(RES);
  KAVRUND_SAME(NRP);
  KAVRUND_SAME(FRQ);
  KAVRUND_SAME(TMEAN);
  KAVRUND_SAME(TERROR);
  KAVRUND_SAME(SMEAN);
  KAVRUND_SAME(SERROR);
  KAVRUND_SAME(RESM);
  KAVRUND_SAME(REDRAWN);
  KAVRUND_SAME(REDRAWFEW);
  KAVRUND_SAME(REDRAWEMPTY);
  KAVRUND_SAME(REDRAWSINGLE);
  KAVRUND_SAME(REDRAWAUX);
  KAVRUND_SAME(RUNSEED);
  KAVRUND_SAME(RUNOUTPUTS);
#undef KAVRUND_SAME
  return out;
}

}  // namespace kavrund_check
