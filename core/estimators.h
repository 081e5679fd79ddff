// SPDX-FileCopyrightText: 2026 Kavrund developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The direct and the post-stratification estimator and their theoretical values.
// The order of every sum and product is fixed: results are compared to the bit.
#pragma once

#include <cstdint>

// EST (and DEV in interval mode) from the current sample, by the estimator
// in force (WEIGHTING first, then ESTIMATOR) and DESIGN; see designs.h.
void ComputeEstimator();
// TMEAN and TERROR for the current settings, the same way.
void ComputeParameters();

// EST = mean of the respondents' TRGVAR values; in interval mode also DEV, the
// standard error with the finite population correction taken with M.
// Sets ESTIMATOROK. Needs M >= 2.
void ComputeDirectEstimator();
// TMEAN = population mean of TRGVAR (PopulationMean); TERROR = standard error of the mean of a
// simple random sample of MM records. Needs N >= 2 and 1 <= MM <= N.
void ComputeDirectParameters();

// NSTR and W from the population's AUXVAR codes; nothing when WEIGHTING is off.
void ComputeAuxPop();
// EST, DEV and ESTIMATOROK from the current sample with the strata of
// ComputeAuxPop. DEV = -1 when a stratum of the population has fewer than 2
// respondents; in interval mode such a sample is reported with ESTIMATOROK
// false, so that the step draws again. A sample in which a stratum of the
// population has no respondent at all is reported with ESTIMATOROK false in
// both modes: its EST would leave that stratum's weight out. Strata without
// population records (W = 0) are ignored.
void ComputeStratificationEstimator();
// With WEIGHTING: whether a stratum of the population (W > 0) has no
// respondent in the current sample SAM[1..MM].
bool SampleMissesAStratum();
// TMEAN and TERROR of the weighted estimator; strata with fewer than 2
// population records have no variance and add nothing to TERROR.
void ComputeStratificationParameters();

// Stratum number of a record: its AUXVAR value rounded half to even, plus 1 for
// a percentage variable. Values that cannot form a stratum number (not finite,
// or far outside 1..10) give 0. Only 1..MAXSTRATA is a usable stratum.
int32_t StratumOfRecord(int32_t record);
