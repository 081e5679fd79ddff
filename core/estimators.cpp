#include "core/estimators.h"

#include "core/core_state.h"

void ComputeEstimator() {}
void ComputeParameters() {}
void ComputeDirectEstimator() {}
void ComputeDirectParameters() {}
void ComputeAuxPop() {}
void ComputeStratificationEstimator() {}
void ComputeStratificationParameters() {}
