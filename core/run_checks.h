// What a run needs before it starts, and the bounded drawing of a usable sample.
#pragma once

#include <optional>
#include <string>

// NRA and NRB from NR1, NR2 and the range of NRPVAR. A variable with a single
// value gives NRA = NR1 and NRB = 0.
void ComputeResponseModel();

// Why a run cannot start with the current settings (a Dutch message), or
// nothing when it can.
std::optional<std::string> CheckRunSettings();

// Draws samples until one has M >= 2 and an estimate the estimator accepts,
// then leaves that sample's EST/DEV in CoreState and returns true. Gives up
// after a bounded number of draws (about a second of work) and returns false;
// the run's results are then untouched.
bool DrawAcceptableSample();
