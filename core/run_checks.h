// SPDX-FileCopyrightText: 2026 Kavrund developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What a run needs before it starts, and the bounded drawing of a usable sample.
#pragma once

#include <optional>
#include <string>

// NRA and NRB from NR1, NR2 and the range VMIN..VMAX of NRPVAR: the line that
// is NR1 at the lowest and NR2 at the highest value. A variable with a single
// value gives NRA = NR1 and NRB = 0.
void ComputeResponseModel();
// The same line for the current settings, without storing it.
void ResponseModelCoefficients(double& NRA, double& NRB);

// Why a run cannot start with the current settings (a Dutch message in UTF-8),
// or nothing when it can. Refused: fewer than 2 records or no variables; MM
// outside 2..N; TRGVAR, NRPVAR or AUXVAR outside 1..P; with WEIGHTING, a record
// whose stratum number falls outside 1..10, or in interval mode a stratum of a
// single record;
// with NONRESP, fewer than 2 records that can ever respond; the design and the
// estimator as CheckDesign and CheckEstimator (designs.h) refuse them. With NONRESP on it
// computes NRA and NRB (ComputeResponseModel) for that last check.
std::optional<std::string> CheckRunSettings();

// Why a drawn sample is set aside and drawn again: fewer than 2 respondents;
// with weighting, a stratum of the population without respondents; in
// interval mode, a stratum with a single respondent (no standard error).
// With the ratio or the regression estimator: respondents without spread in
// the auxiliary variable, or (regression, interval mode) fewer than 3.
enum class TRedrawReason { kFewRespondents, kEmptyStratum, kSingleRespondent, kAuxiliary };
// The reason for the current sample (SAM, M), which the steps did not accept.
TRedrawReason RedrawReasonOfSample();

// The samples one search for an acceptable sample set aside, by reason.
struct TRedraws {
  int32_t few = 0;
  int32_t empty = 0;
  int32_t single = 0;
  int32_t auxiliary = 0;
  int32_t Total() const { return few + empty + single + auxiliary; }
};

// Draws samples until one has M >= 2 and an estimate the estimator accepts,
// then leaves that sample's EST/DEV in CoreState and returns true. Gives up
// after a bounded number of draws (about a second of work) and returns false;
// the run's results are then untouched. Only SAM, M, EST, DEV and ESTIMATOROK
// change. The samples set aside on the way are counted in `redraws` when
// given (also when it gives up).
bool DrawAcceptableSample(TRedraws* redraws = nullptr);

// Notes that sample NUM of the run rests on the current sample (M
// respondents) after `redraws`: RESM, REDRAWN and the run's totals
// REDRAWFEW, REDRAWEMPTY, REDRAWSINGLE and REDRAWAUX.
void CountAcceptedSample(int32_t NUM, const TRedraws& redraws);
// Clears those totals for a new run.
void ClearRunRedraws();
