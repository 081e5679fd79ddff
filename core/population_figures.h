// SPDX-FileCopyrightText: 2026 Kavrund developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Figures of the loaded population that the windows and the manual show: the
// mean of a variable, its distribution in 50 bins with minimum, maximum, mean
// and standard deviation, shares within a group, and the response a linear
// response model gives. Plain functions over CoreState; none of them changes it.
#pragma once

#include <cstdint>
#include <string>

// The number of bins of a variable's distribution.
inline constexpr int kDistributionBins = 50;

// Reads DATA[1..N][v]; needs N >= 1. The values summed in record order from 0,
// then divided by N: the population value of a target variable.
double PopulationMean(int32_t v);

// A variable's distribution as the distribution window shows it.
struct TVariableDistribution {
  double minimum = 0;    // the smallest value (from record 1 on)
  double maximum = 0;    // the largest value
  double mean = 0;       // sum in record order / N
  double deviation = 0;  // sqrt(sum of (x - mean)^2 / (N - 1)); valid when hasDeviation
  bool hasDeviation = false;  // N >= 2: a single record has no deviation
  // FRQ[k], k = 1..50: the records whose value lies nearest to minimum +
  // (k - 1) widths of (maximum - minimum) / 50, rounded half to even; the
  // last bin also holds what rounds beyond it. With every value equal, all
  // records lie in bin 1.
  int32_t FRQ[kDistributionBins + 1] = {};
  int32_t fullest = 0;  // the largest FRQ
};
// Reads DATA[1..N][v]; needs N >= 1 and 1 <= v <= P. Two passes for the
// figures (minimum, maximum and sum in one), one for the bins.
TVariableDistribution VariableDistribution(int32_t v);

// The figures of a distribution as the distribution window and the manual
// show them: each FixedText(value, 12, 3), so padded on the left to 12
// characters; a distribution without deviation (a single record) shows "-".
// A figure whose fixed form is longer than its box holds (minimum and
// maximum: 80 pixels, 11 characters of Arial 13; mean and deviation: 75
// pixels, 10) is shown in the shorter scientific form (FittedFixedText).
inline constexpr int kWideFigureChars = 11;
inline constexpr int kNarrowFigureChars = 10;
struct TDistributionTexts {
  std::string minimum, maximum, mean, deviation;
};
TDistributionTexts DistributionTexts(const TVariableDistribution& d);

// 100 x the sum of variable v over the records whose variable groupVar equals
// groupValue, divided by their number, formed in that order (every record
// when groupVar is 0): for a 0/1 variable, the percentage of ones. Reads
// DATA[1..N]; 0/0 gives NaN, so the group must not be empty.
double PercentageInGroup(int32_t v, int32_t groupVar, double groupValue);

// The response under a model whose response chance falls (or rises) linearly
// over variable v from atMinimum at VMIN[v] to atMaximum at VMAX[v], formed per
// record as atMinimum + (atMaximum - atMinimum) x (x - VMIN) / (VMAX - VMIN).
// Reads DATA[1..N], VMIN and VMAX; needs VMIN[v] < VMAX[v] and N >= 1.
struct TExpectedResponse {
  double percentage = 0;  // 100 x sum of the chances / N: the mean response in per cent
  // The sum of the chances over the records whose variable groupVar equals
  // groupValue, divided by N: the chance that one record drawn at random is
  // a respondent of that group.
  double groupShare = 0;
};
TExpectedResponse ExpectedResponse(int32_t v, double atMinimum, double atMaximum,
                                   int32_t groupVar, double groupValue);

// What post-stratification on the codes 1..10 of groupVar does with target
// variable t under the response model of ExpectedResponse (chance r_i per
// record), worked out from the population alone.
struct TWeightingFigures {
  // 100 x sum over strata h of W_h x (sum of r_i y_i / sum of r_i within h):
  // the value the weighted estimate tends to in large samples. It equals the
  // population value when, within each stratum, the response chance is
  // unrelated to y (missing at random given the weighting variable).
  double expectedPercentage = 0;
  // 1 + CV^2 of the weights W_h / (share of h among the respondents), taken
  // over the respondents: R x sum over h of W_h / r_h, with r_h the mean
  // chance in h and R the mean chance overall. The factor by which the
  // unequal weights alone raise the variance.
  double weightEffect = 0;
};
// Reads DATA[1..N], VMIN and VMAX; needs VMIN[v] < VMAX[v] and every stratum
// with a positive mean chance. Records whose groupVar value is not a code
// 1..10 are left out.
TWeightingFigures WeightingUnderResponse(int32_t t, int32_t v, double atMinimum, double atMaximum,
                                         int32_t groupVar);
