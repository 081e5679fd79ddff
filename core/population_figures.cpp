// SPDX-FileCopyrightText: 2026 Kavrund developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/population_figures.h"

#include <algorithm>
#include <cmath>

#include "core/core_state.h"
#include "core/number_text.h"

// Works out figures of the loaded population by looping over records 1..N of CoreState, which it
// only reads. A distribution is computed first as numbers and bins, and DistributionTexts then
// turns its figures into text. The response functions give each record a chance that is linear in
// one variable, then sum these chances over everyone, a group or strata. The functions divide by a
// count without testing it, so the population must be loaded and not empty.
double PopulationMean(int32_t v) {
  const TCoreState& s = CoreState;
  double sum = 0;
  for (int32_t i = 1; i <= s.N; ++i) sum += s.DATA[i][v];
  return sum / s.N;
}

TVariableDistribution VariableDistribution(int32_t v) {
  const TCoreState& s = CoreState;
  TVariableDistribution d;
  double X1 = s.DATA[1][v];
  double X2 = X1;
  double S = 0;
  for (int32_t i = 1; i <= s.N; ++i) {
    const double x = s.DATA[i][v];
    S += x;
    if (x < X1) X1 = x;
    if (x > X2) X2 = x;
  }
  d.minimum = X1;
  d.maximum = X2;
  d.mean = S / s.N;
  if (!std::isfinite(d.mean)) {
    // The sum went past the largest double; the mean of the values divided
    // by N first cannot.
    double mean = 0;
    for (int32_t i = 1; i <= s.N; ++i) mean += s.DATA[i][v] / s.N;
    d.mean = mean;
  }
  if (s.N >= 2) {
    double SS = 0;
    for (int32_t i = 1; i <= s.N; ++i) SS += (s.DATA[i][v] - d.mean) * (s.DATA[i][v] - d.mean);
    d.deviation = std::sqrt(SS / (s.N - 1));
    if (!std::isfinite(d.deviation)) {
      // The squares went past the largest double: the same formed on the
      // deviations scaled by the largest of them.
      double scale = 0;
      // Halving both terms keeps the difference finite, and dividing by the largest one keeps each
      // z within -1..1. For the values -1e308 and 1e308 the scale is 5e307, the squares sum to 2,
      // and the result is 2 x 5e307 x sqrt(2), about 1.41e308.
      for (int32_t i = 1; i <= s.N; ++i) scale = std::max(scale, std::fabs(s.DATA[i][v] * 0.5 - d.mean * 0.5));
      double scaled = 0;
      for (int32_t i = 1; i <= s.N; ++i) {
        const double z = (s.DATA[i][v] * 0.5 - d.mean * 0.5) / scale;
        scaled += z * z;
      }
      d.deviation = 2 * scale * std::sqrt(scaled / (s.N - 1));
    }
    d.hasDeviation = true;
  }

  const double XR = X2 - X1;
  // Equal values give a range of 0, which cannot be divided by. A range that overflowed to
  // infinity still enters this branch, where ScaledOffset forms the position again.
  if (XR > 0) {
    for (int32_t i = 1; i <= s.N; ++i) {
      const double x = s.DATA[i][v];
      // Limited as a real before it is rounded: with values near the largest
      // double the product overflows, and the bin must still be the value's.
      const double position = ScaledOffset(kDistributionBins * (x - X1) / XR, x, X1, X2, kDistributionBins);
      int32_t k = ClampedRound(position, 0, kDistributionBins) + 1;
      // On a scale from 0 to 100, the value 3 has position 1.5, which rounds to 2 and gives bin 3.
      // The value 100 has position 50 and would give bin 51, so it is put in bin 50.
      if (k > kDistributionBins) k = kDistributionBins;
      ++d.FRQ[k];
    }
  } else {
    d.FRQ[1] = s.N;
  }
  for (int32_t k = 1; k <= kDistributionBins; ++k) d.fullest = std::max(d.fullest, d.FRQ[k]);
  return d;
}

double PercentageInGroup(int32_t v, int32_t groupVar, double groupValue) {
  const TCoreState& s = CoreState;
  double people = 0, sum = 0;
  for (int32_t i = 1; i <= s.N; ++i)
    if (groupVar == 0 || s.DATA[i][groupVar] == groupValue) people += 1, sum += s.DATA[i][v];
  return 100 * sum / people;
}

TExpectedResponse ExpectedResponse(int32_t v, double atMinimum, double atMaximum,
                                   int32_t groupVar, double groupValue) {
  const TCoreState& s = CoreState;
  const double a = s.VMIN[v], b = s.VMAX[v];
  double response = 0, groupResponding = 0;
  for (int32_t i = 1; i <= s.N; ++i) {
    // With VMIN 20, VMAX 70 and chances from 0.8 down to 0.3, a record with value 45 gets 0.8 -
    // 0.5 x 25 / 50 = 0.55.
    const double r = atMinimum + (atMaximum - atMinimum) * (s.DATA[i][v] - a) / (b - a);
    response += r;
    if (s.DATA[i][groupVar] == groupValue) groupResponding += r;
  }
  TExpectedResponse e;
  e.percentage = 100 * response / s.N;
  e.groupShare = groupResponding / s.N;
  return e;
}

TWeightingFigures WeightingUnderResponse(int32_t t, int32_t v, double atMinimum, double atMaximum,
                                         int32_t groupVar) {
  const TCoreState& s = CoreState;
  const double a = s.VMIN[v], b = s.VMAX[v];
  double count[11] = {}, chance[11] = {}, chanceY[11] = {};
  double total = 0, totalChance = 0;
  for (int32_t i = 1; i <= s.N; ++i) {
    const double code = s.DATA[i][groupVar];
    // The range test comes first so that NaN and huge values never reach the cast; the second test
    // drops fractions such as 3.5. Skipped records do not count in total either, so the stratum
    // weights still add up to 1.
    if (!(code >= 1 && code <= 10) || code != static_cast<int32_t>(code)) continue;
    const int32_t h = static_cast<int32_t>(code);
    const double r = atMinimum + (atMaximum - atMinimum) * (s.DATA[i][v] - a) / (b - a);
    count[h] += 1;
    chance[h] += r;
    chanceY[h] += r * s.DATA[i][t];
    total += 1;
    totalChance += r;
  }
  TWeightingFigures f;
  double inverse = 0;
  for (int32_t h = 1; h <= 10; ++h) {
    // An empty stratum would form 0 / 0 below, and the NaN would spoil both sums.
    if (count[h] == 0) continue;
    const double W = count[h] / total;
    f.expectedPercentage += 100 * W * chanceY[h] / chance[h];
    inverse += W / (chance[h] / count[h]);
  }
  // Two strata of equal size with mean chances 0.8 and 0.2 give inverse 0.5 / 0.8 + 0.5 / 0.2 =
  // 3.125 and an overall mean chance of 0.5, so the effect is 1.5625. Equal chances give 1.
  f.weightEffect = totalChance / total * inverse;
  return f;
}

TDistributionTexts DistributionTexts(const TVariableDistribution& d) {
  TDistributionTexts texts;
  texts.minimum = FittedFixedText(d.minimum, 12, 3, kWideFigureChars);
  texts.maximum = FittedFixedText(d.maximum, 12, 3, kWideFigureChars);
  texts.mean = FittedFixedText(d.mean, 12, 3, kNarrowFigureChars);
  // Without this test a single record would show its default deviation of 0 as if it had been
  // computed.
  texts.deviation = d.hasDeviation ? FittedFixedText(d.deviation, 12, 3, kNarrowFigureChars) : std::string("-");
  return texts;
}
