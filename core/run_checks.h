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

// Why a run cannot start with the current settings (a Dutch message in UTF-8),
// or nothing when it can. Refused: fewer than 2 records or no variables; MM
// outside 2..N; TRGVAR, NRPVAR or AUXVAR outside 1..P; with WEIGHTING, a record
// whose stratum number falls outside 1..10, or in interval mode a stratum of a
// single record;
// with NONRESP, fewer than 2 records that can ever respond. With NONRESP on it
// computes NRA and NRB (ComputeResponseModel) for that last check.
std::optional<std::string> CheckRunSettings();

// Draws samples until one has M >= 2 and an estimate the estimator accepts,
// then leaves that sample's EST/DEV in CoreState and returns true. Gives up
// after a bounded number of draws (about a second of work) and returns false;
// the run's results are then untouched. Only SAM, M, EST, DEV and ESTIMATOROK
// change.
bool DrawAcceptableSample();
