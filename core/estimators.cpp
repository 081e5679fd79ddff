// SPDX-FileCopyrightText: 2026 Kavrund developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/estimators.h"

#include <cmath>
#include <cstdint>
#include <cstring>

#include "core/core_state.h"
#include "core/designs.h"
#include "core/population_figures.h"

namespace {

// Round half to even without a library call: adding 2^52 to a value below
// 2^31 in size leaves the nearest integer under the default rounding mode,
// and that integer is then the low word of the sum's bits (its exponent is
// 52, so one unit in the last place is 1). Read from the bits, the stratum
// needs no conversion to an integer, which WebAssembly guards with a test.
// The estimator calls this for every respondent of every sample.
inline int32_t Stratum(double x, bool percentage) {
  if (!(x > -1e9 && x < 1e9)) return 0;
  constexpr double shift = 4503599627370496.0;  // 2^52
  const bool negative = !(x >= 0);
  const double moved = negative ? x - shift : x + shift;
  uint64_t bits;
  std::memcpy(&bits, &moved, sizeof bits);
  const int32_t whole = static_cast<int32_t>(bits & 0x7FFFFFFFu);
  return (negative ? -whole : whole) + (percentage ? 1 : 0);
}

inline bool UsableStratum(int32_t h) { return h >= 1 && h <= MAXSTRATA; }

}  // namespace

bool SampleMissesAStratum() {
  const TCoreState& s = CoreState;
  if (!s.WEIGHTING) return false;
  int32_t f[MAXSTRATA + 1] = {};
  for (int32_t i = 1; i <= s.MM; ++i)
    if (s.SAM[i] > 0) {
      const int32_t h = StratumOfRecord(s.SAM[i]);
      if (UsableStratum(h)) ++f[h];
    }
  const int32_t nstr = s.NSTR < MAXSTRATA ? s.NSTR : MAXSTRATA;
  for (int32_t h = 1; h <= nstr; ++h)
    if (s.W[h] != 0 && f[h] == 0) return true;
  return false;
}

int32_t StratumOfRecord(int32_t record) {
  const TCoreState& s = CoreState;
  if (s.AUXVAR < 1 || s.AUXVAR > MAXVAR) return 0;
  return Stratum(s.DATA[record][s.AUXVAR], s.PERCENTAGE[s.AUXVAR]);
}

void ComputeEstimator() {
  TCoreState& s = CoreState;
  const int32_t estimator = EstimatorInForce();
  if (!UnequalDesign()) {
    if (estimator == STRAT) return ComputeStratificationEstimator();
    if (estimator == DIRECT) return ComputeDirectEstimator();
  }
  const TSampleEstimate estimate = EstimateOfSample(estimator, s.INTERVAL);
  s.EST = estimate.est;
  if (s.INTERVAL) s.DEV = estimate.dev;
  s.ESTIMATOROK = estimate.ok;
}

void ComputeParameters() {
  TCoreState& s = CoreState;
  const int32_t estimator = EstimatorInForce();
  if (!UnequalDesign()) {
    if (estimator == STRAT) return ComputeStratificationParameters();
    if (estimator == DIRECT) return ComputeDirectParameters();
  }
  const TEstimatorTheory theory = TheoryOf(estimator);
  s.TMEAN = theory.mean;
  s.TERROR = theory.error;
}

void ComputeDirectEstimator() {
  TCoreState& s = CoreState;
  const int32_t t = s.TRGVAR;
  // Adding 0 for a non-respondent leaves the sum as it is (it can never be
  // -0), and spares a branch that non-response makes unpredictable.
  double est = 0;
  for (int32_t i = 1; i <= s.MM; ++i) {
    const int32_t k = s.SAM[i];
    est += k > 0 ? s.DATA[k][t] : 0.0;
  }
  est = est / static_cast<double>(s.M);
  s.EST = est;
  if (s.INTERVAL) {
    double dev = 0;
    for (int32_t i = 1; i <= s.MM; ++i) {
      const int32_t k = s.SAM[i];
      const double d = k > 0 ? s.DATA[k][t] - est : 0.0;
      dev += d * d;
    }
    // The correction uses the respondents M, not the sample size MM.
    const double m = static_cast<double>(s.M);
    s.DEV = std::sqrt((1.0 / m - 1.0 / static_cast<double>(s.N)) * dev / (m - 1.0));
  }
  s.ESTIMATOROK = true;
}

void ComputeDirectParameters() {
  TCoreState& s = CoreState;
  const int32_t t = s.TRGVAR;
  const double n = static_cast<double>(s.N);
  const double mean = PopulationMean(t);
  double ss = 0;
  for (int32_t k = 1; k <= s.N; ++k) {
    const double d = s.DATA[k][t] - mean;
    ss += d * d;
  }
  s.TERROR = std::sqrt((1.0 / static_cast<double>(s.MM) - 1.0 / n) * ss / (n - 1.0));
  s.TMEAN = mean;
}

void ComputeAuxPop() {
  TCoreState& s = CoreState;
  if (!s.WEIGHTING) return;
  s.NSTR = 0;
  for (int32_t h = 1; h <= MAXSTRATA; ++h) s.W[h] = 0;
  for (int32_t k = 1; k <= s.N; ++k) {
    const int32_t h = StratumOfRecord(k);
    // The run check refuses such a variable; never index outside the table.
    if (!UsableStratum(h)) continue;
    s.W[h] = s.W[h] + 1;
    if (h > s.NSTR) s.NSTR = h;
  }
  for (int32_t h = 1; h <= s.NSTR; ++h) s.W[h] = s.W[h] / static_cast<double>(s.N);
}

void ComputeStratificationEstimator() {
  TCoreState& s = CoreState;
  const int32_t t = s.TRGVAR;
  const int32_t a = (s.AUXVAR >= 1 && s.AUXVAR <= MAXVAR) ? s.AUXVAR : 0;
  const bool percentage = s.PERCENTAGE[a];
  int32_t f[MAXSTRATA + 1] = {};
  double s1[MAXSTRATA + 1] = {};
  double s2[MAXSTRATA + 1] = {};
  // Non-respondents (and records without a usable stratum) go to the unused
  // table entry 0: half of the slots may be empty, and a branch on that
  // would be mispredicted half of the time. Adding 0 to a sum changes nothing.
  for (int32_t i = 1; i <= s.MM; ++i) {
    const int32_t k = s.SAM[i];
    const double* row = s.DATA[k > 0 ? k : 0];
    int32_t h = a ? Stratum(row[a], percentage) : 0;
    h = (k > 0 && UsableStratum(h)) ? h : 0;
    const double y = k > 0 ? row[t] : 0.0;
    f[h] = f[h] + 1;
    s1[h] = s1[h] + y;
    s2[h] = s2[h] + y * y;
  }
  const int32_t nstr = s.NSTR < MAXSTRATA ? s.NSTR : MAXSTRATA;
  double est = 0;
  double dev = 0;
  for (int32_t h = 1; h <= nstr; ++h)
    if (f[h] > 0) est = s.W[h] * s1[h] / static_cast<double>(f[h]) + est;
  // A stratum number that no record of the population carries has weight 0
  // and no variance to estimate; only the strata that exist need 2 respondents.
  bool emptyStratum = false;
  for (int32_t h = 1; h <= nstr; ++h) {
    if (s.W[h] != 0 && f[h] < 2) dev = -1;
    if (s.W[h] != 0 && f[h] == 0) emptyStratum = true;
  }
  if (s.INTERVAL && dev >= 0) {
    dev = 0;
    const double m = static_cast<double>(s.M);
    const double m2 = static_cast<double>(s.M * s.M);  // a 32-bit product
    const double n = static_cast<double>(s.N);
    for (int32_t h = 1; h <= nstr; ++h) {
      if (s.W[h] == 0) continue;
      const double fh = static_cast<double>(f[h]);
      const double var = (s2[h] - s1[h] * s1[h] / fh) / (fh - 1.0);
      double term = (1.0 / m - 1.0 / n) * var;
      term = term * s.W[h] + dev;
      dev = (1.0 - s.W[h]) * var / m2 + term;
    }
    dev = std::sqrt(dev);
  }
  s.EST = est;
  s.DEV = dev;
  // An interval cannot be built on the marker, so the interval step draws
  // again. A stratum without respondents would leave its weight out of EST
  // (the weights would add up to less than 1 and the estimate would drop by
  // that stratum's share), so both steps draw again.
  s.ESTIMATOROK = !emptyStratum && !(s.INTERVAL && dev < 0);
}

void ComputeStratificationParameters() {
  TCoreState& s = CoreState;
  const int32_t t = s.TRGVAR;
  const double n = static_cast<double>(s.N);
  const double mean = PopulationMean(t);
  int32_t f[MAXSTRATA + 1] = {};
  double s1[MAXSTRATA + 1] = {};
  double s2[MAXSTRATA + 1] = {};
  for (int32_t k = 1; k <= s.N; ++k) {
    const int32_t h = StratumOfRecord(k);
    if (!UsableStratum(h)) continue;
    const double y = s.DATA[k][t];
    f[h] = f[h] + 1;
    s1[h] = s1[h] + y;
    s2[h] = s2[h] + y * y;
  }
  const int32_t nstr = s.NSTR < MAXSTRATA ? s.NSTR : MAXSTRATA;
  const double mm = static_cast<double>(s.MM);
  const double mm2 = static_cast<double>(s.MM * s.MM);  // a 32-bit product
  double ss = 0;
  for (int32_t h = 1; h <= nstr; ++h) {
    // Without 2 records a stratum has no variance: an empty stratum number
    // (a gap in the codes) contributes nothing.
    if (f[h] < 2) continue;
    const double fh = static_cast<double>(f[h]);
    const double var = (s2[h] - s1[h] * s1[h] / fh) / (fh - 1.0);
    ss = (1.0 / mm - 1.0 / n) * var * s.W[h] + ss;
    ss = (1.0 - s.W[h]) * var / mm2 + ss;
  }
  s.TMEAN = mean;
  s.TERROR = std::sqrt(ss);
}
