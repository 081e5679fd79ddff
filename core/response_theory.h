// SPDX-FileCopyrightText: 2026 Kavrund developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What the estimator of a run is expected to give under the response model,
// computed from the population and the settings, without simulation.
//
// The model is the program's own: a simple random sample of MM of N records,
// then each drawn record responds independently with its probability
// rho_k = P(v >= r_k) for the real draw v and r_k = x_k NRB + NRA (so rho_k is
// a multiple of 2^-32, as the sampler makes it). A sample counts only when the
// step accepts it (DrawAcceptableSample): at least 2 respondents, and with
// weighting every stratum of the population with a respondent (2 of them in
// interval mode); other samples are drawn again. Every figure below is taken
// over the accepted samples, as the run's estimates are.
//
// How it is computed (exactly, not by a Taylor series). Give every record a
// response indicator R_k ~ Bernoulli(rho_k) before the sample is drawn (the
// "random response model"); drawing the sample first and deciding the response
// afterwards gives the same joint distribution. Given R and the sample counts
// n_h of the strata, the respondents of stratum h are a simple random sample
// of m_h of the K_h responders of h, so the respondent mean of h has
// conditional mean Ybar_{R,h} and variance (1/m_h - 1/K_h) S^2_{R,h}; and given
// the n_h the strata are independent. The distribution of K_h with the first
// two moments of the responders' total follows from a recursion over the
// records (a Poisson-binomial table), m_h given K_h and n_h is hypergeometric,
// and the n_h are multivariate hypergeometric, which the product of binomial
// tables of the strata gives at its coefficient MM. The direct estimator is the
// case of a single stratum. Tail terms below 1e-16 of the largest are dropped.
#pragma once

#include <cstdint>

struct TResponseTheory {
  // False when the design or the estimator in force is not one computed here
  // (only simple random sampling with the direct or the post-stratification
  // estimator is), or the settings cannot start a run; every figure below is
  // then 0 and unknown.
  bool applies = false;
  // False when no sample can be accepted under these settings (or the
  // settings cannot start a run); every figure below is then 0.
  bool defined = false;
  double populationValue = 0;  // the population mean of TRGVAR
  // Response of a drawn sample: (MM / N) sum rho_k, before any redraw.
  double expectedSampleRespondents = 0;
  // E[M] over the accepted samples, what the run's response percentage
  // estimates (as 100 E[M] / MM).
  double expectedRespondents = 0;
  // Chance that a drawn sample is set aside and drawn again: 1 - P(accepted).
  double redrawChance = 0;
  // The first-order value of the estimator: sum rho y / sum rho, or after
  // post-stratification sum_h W_h sum_{k in h} rho y / sum_{k in h} rho.
  double ratioApproximation = 0;
  // E[EST | accepted] and its distance to the population value.
  double expectedValue = 0;
  double bias = 0;
  // sqrt(Var(EST | accepted)): the standard error under non-response.
  double standardError = 0;
  // sqrt(bias^2 + standardError^2).
  double rootMeanSquaredError = 0;
  // The textbook first-order standard error with the expected respondents
  // m = expectedSampleRespondents: sqrt((1/m - 1/N) S^2_rho), after weighting
  // times Kish's 1 + CV^2 of the weights, with S^2_rho the pooled
  // within-stratum variance of the responding population.
  double firstOrderError = 0;
  // Kish's design effect of the weights, 1 + CV^2 = sum_h W_h^2 / q_h with
  // q_h = sum_{k in h} rho / sum rho the expected respondent share of
  // stratum h; 1 without weighting.
  double weightDesignEffect = 1;
};

// Reads N, DATA, TRGVAR, MM, NONRESP, NRPVAR, NR1, NR2 (through the response
// model, as a run prepares it), WEIGHTING, AUXVAR and INTERVAL; writes nothing.
// Not defined beside simple random sampling with the direct or the
// post-stratification estimator (FirstOrderUnderResponse in designs.h).
// The strata are formed as ComputeAuxPop forms them. The last result is kept
// and given again while none of those inputs changes.
TResponseTheory ComputeResponseTheory();

// Each record's response probability under the current settings (1 without
// NONRESP), as the sampler decides: P(v >= NRA + NRB x), v = u / 2^32.
double ResponseProbabilityOf(int32_t record, double NRA, double NRB);
