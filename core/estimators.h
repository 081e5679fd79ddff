// The direct and the post-stratification estimator and their theoretical values.
#pragma once

// EST (and DEV in interval mode) from the current sample, by WEIGHTING.
void ComputeEstimator();
// TMEAN and TERROR for the current settings, by WEIGHTING.
void ComputeParameters();

void ComputeDirectEstimator();
void ComputeDirectParameters();

// NSTR and W from the population's AUXVAR codes; nothing when WEIGHTING is off.
void ComputeAuxPop();
void ComputeStratificationEstimator();
void ComputeStratificationParameters();
