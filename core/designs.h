// SPDX-FileCopyrightText: 2026 Kavrund developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The designs and the estimators beside today's: drawing with probabilities
// proportional to a size variable (UNEQUAL) with the Horvitz-Thompson
// estimator, the ratio and the regression estimator (RATIO, REGRES) with an
// auxiliary variable whose population mean is known, and post-stratification
// under either design; each with its first-order theoretical mean and
// standard error. With the design EQUAL the direct and the post-stratification
// estimator are those of estimators.h, bit for bit.
//
// Notation: n = MM, m = M (respondents), N; y the target, x the auxiliary,
// z the size variable. Under UNEQUAL pi_k = n z_k / Z (Z the population total
// of z): the inclusion probability of the design, which draws by systematic
// selection from a random start on the cumulated pi_k of the population in a
// random order (Madow 1949; Hartley & Rao 1962), so that record k is in the
// sample with probability exactly pi_k. The respondents of a sample are
// treated as a sample of m drawn with pi'_k = pi_k m / n, the adjustment
// that makes the estimators drop non-respondents as the direct estimator
// does: under EQUAL, 1 / pi'_k is N / m.
//
// Variances under UNEQUAL follow Hartley & Rao (1962), the first-order term
// of their approximation for this design:
//   V(sum of e_k / pi_k over the sample)
//     ~ sum over U of pi_k (1 - (n - 1) / n pi_k) (e_k / pi_k - E / n)^2,
// with E the population total of e, and e the estimator's linearised
// variable (Sarndal, Swensson & Wretman 1992): y for Horvitz-Thompson,
// y - R x for the ratio, y - Ybar - B (x - Xbar) for the regression and
// y - (its stratum's mean) for post-stratification. Under EQUAL the usual
// formulas of simple random sampling (Cochran 1977): the ratio estimator's
// (1/n - 1/N) S_e^2 with e = y - R x, the regression estimator's
// (1/n - 1/N) S_y^2 (1 - rho^2). The means add the ratio estimator's bias to
// order 1/n, and under EQUAL the regression estimator's (Cochran 1977):
// (R V(X^) - C(X^, Y^)) / (N X) for the ratio, -(1/n - 1/N) mu_12 / S_x^2 with
// mu_12 = sum (x - Xbar)^2 e / (N - 1) for the regression.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The estimator the run uses: STRAT when WEIGHTING is on (the switch of the
// panel "Wegen"), RATIO or REGRES when ESTIMATOR says so, else DIRECT.
int32_t EstimatorInForce();
// DESIGN is UNEQUAL.
bool UnequalDesign();

// The population side of the design and the estimator for a run: PI[1..N]
// under UNEQUAL (MM SIZEVAR_k / total, needs every value > 0) and HLPMEAN
// with RATIO or REGRES. Changes nothing else. Called when a run is prepared,
// next to ComputeAuxPop, before any sample of the run is drawn.
void ComputeDesignPop();

// An estimate of the current sample (SAM[1..MM], M) by `estimator` under the
// design in force, without changing CoreState. `dev` is the estimated
// standard error (always formed; the estimators of estimators.h leave it to
// interval mode, and so does ComputeEstimator). `ok` false: the sample gives
// no estimate by this estimator (no spread of the auxiliary among the
// respondents, fewer than 3 respondents for the regression's standard error,
// a stratum without respondents), or, with `needDev`, no standard error.
struct TSampleEstimate {
  double est = 0;
  double dev = 0;
  bool ok = false;
};
TSampleEstimate EstimateOfSample(int32_t estimator, bool needDev);

// Why the current sample has no estimate by the estimator in force (for the
// count of samples drawn again): true when the reason is the auxiliary
// variable or the regression's need of 3 respondents.
bool SampleFailsOnAuxiliary();

// The theoretical mean and standard error of `estimator` under the design in
// force, at sample size MM under full response, from the population (forms
// the strata itself; does not need ComputeDesignPop). Needs N >= 2.
struct TEstimatorTheory {
  double mean = 0;
  double error = 0;
};
TEstimatorTheory TheoryOf(int32_t estimator);

// Why the design or the estimator cannot be used with the current settings
// (a message in the chosen language, UTF-8), or nothing. Refused: a size
// variable with a value <= 0 (or not finite), or one that gives a record an
// inclusion probability above 1 at this sample size; an auxiliary variable
// without spread, and for the ratio estimator one with a value <= 0.
std::optional<std::string> CheckDesign();
std::optional<std::string> CheckEstimator();
// The same for a choice about to be made: design `design` with size variable
// `sizeVariable`, estimator `estimator` with auxiliary `auxiliary`.
std::optional<std::string> CheckDesignChoice(int32_t design, int32_t sizeVariable);
std::optional<std::string> CheckEstimatorChoice(int32_t estimator, int32_t auxiliary);

// The largest sample size at which no inclusion probability by `sizeVariable`
// exceeds 1: floor(total / largest value). 0 for a variable with a value <= 0.
int32_t LargestUnequalSampleSize(int32_t sizeVariable);

// Inclusion probability of record k in the run's design: PI[k] under
// UNEQUAL, MM / N under EQUAL. The weight of a respondent, 1 / pi'_k with
// pi'_k = pi_k M / MM: what it counts for in the estimate of a total.
double InclusionProbabilityOf(int32_t record);
double RespondentWeightOf(int32_t record);

// What the run's design and estimator are, in the language chosen, for the
// texts of a run: "gelijke kansen" or "kansen naar <size>", and "direct",
// "Horvitz-Thompson", "ratio met <x>", "regressie op <x>" or
// "poststratificatie naar <AUXVAR>". DefaultDesignAndEstimator: today's
// drawing with the direct or the post-stratification estimator, which the
// texts of a run have always described without these.
std::string DesignDescription();
std::string EstimatorDescription();
bool DefaultDesignAndEstimator();
// The words of the estimates table's cells: "gelijk"/"ongelijk" and
// "direct"/"ratio"/"regressie"/"poststratificatie", in the language chosen.
std::string DesignWord();
std::string EstimatorWord();

// The weight of each slot 1..MM of the current sample under the estimator in
// force (index 0 unused, 0 for a non-respondent): how many persons of the
// population the respondent stands for, so that EST is the sum of weight x y
// over the respondents divided by N (to rounding). The design weight
// 1 / pi'_k, times the ratio estimator's N Xbar / X^, or the regression
// estimator's N (1 / N^ + (Xbar - x^) (x_k - x^) / sum d (x - x^)^2), or
// post-stratification's N W_h / N^_h. Empty when the sample gives no estimate.
std::vector<double> SampleWeights();

// Under the response model (each drawn record k responds with its
// probability rho_k, as the sampler decides), the value the estimator in
// force tends to, to first order, for the designs and estimators that the
// exact computation of response_theory.h does not cover (UNEQUAL, RATIO,
// REGRES): the estimator with each sample total replaced by its expectation,
// E sum_r y / pi = sum rho y and E m = sum pi rho. So Horvitz-Thompson gives
// (n / N) sum rho y / sum pi rho, the ratio estimator Xbar sum rho y /
// sum rho x, the regression estimator Ybar_rho + B_rho (Xbar - Xbar_rho)
// with the rho-weighted means and slope, post-stratification
// sum_h W_h sum_h rho y / sum_h rho. Its error is of order 1/n. Not defined
// (false) where a population total of rho it divides by is 0.
struct TFirstOrderResponse {
  bool defined = false;
  double expectedValue = 0;
};
TFirstOrderResponse FirstOrderUnderResponse();
