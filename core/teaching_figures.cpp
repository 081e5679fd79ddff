// SPDX-FileCopyrightText: 2026 Kavrund developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/teaching_figures.h"

#include <algorithm>
#include <cmath>

#include "core/core_state.h"
#include "core/estimators.h"
#include "core/number_text.h"
#include "core/sampler.h"
#include "core/target_text.h"
#include "core/texts.h"

// Turns the estimates and response of a simulation run into figures and texts, and breaks its last
// sample down by record and by stratum. The results are read mostly from arrays in CoreState that
// are counted from 1, so k samples sit in RES[1] to RES[k]. Both run summaries build on the same
// mean and error helpers, and call ComputeAuxPop before ComputeParameters when weighting is on.
// That call order matters, because the weighted parameters are formed from the strata.
TIntervalSide SideOfInterval(double XL, double XU, double MEAN) {
  if (IntervalCovers(XL, XU, MEAN)) return TIntervalSide::Covers;
  // An interval with a NaN end covers nothing; it counts as too low.
  if (XL > MEAN) return TIntervalSide::TooHigh;
  return TIntervalSide::TooLow;
}

// Each call raises count and exactly one of the three outcomes, so covers + tooHigh + tooLow stays
// equal to count.
void TallyInterval(TIntervalTally& tally, double EST, double DEV, double MEAN) {
  const double XL = EST - Z95 * DEV;
  const double XU = EST + Z95 * DEV;
  tally.count = tally.count + 1;
  switch (SideOfInterval(XL, XU, MEAN)) {
    case TIntervalSide::Covers: tally.covers = tally.covers + 1; break;
    case TIntervalSide::TooHigh: tally.tooHigh = tally.tooHigh + 1; break;
    case TIntervalSide::TooLow: tally.tooLow = tally.tooLow + 1; break;
  }
  tally.sumDEV = tally.sumDEV + DEV;
}

namespace {

// Keeps loops over RES inside 1..MAXSIM; a negative k becomes 0, so they do not run at all.
int32_t Limited(int32_t k) { return std::clamp(k, 0, MAXSIM); }

}  // namespace

double MeanOfEstimates(int32_t k) {
  k = Limited(k);
  double sum = 0;
  for (int32_t i = 1; i <= k; ++i) sum += CoreState.RES[i];
  return k > 0 ? sum / k : 0.0;
}

double ErrorOfEstimates(int32_t k, double mean) {
  k = Limited(k);
  if (k < 2) return 0;
  double ss = 0;
  for (int32_t i = 1; i <= k; ++i) ss += (CoreState.RES[i] - mean) * (CoreState.RES[i] - mean);
  return std::sqrt(ss / (k - 1));
}

// Two passes, since the squares need the finished mean. Estimates 1 and 3 give mean 2 and error
// sqrt(2 / 1) = 1.41; an empty list leaves all fields 0.
TEstimatesSpread SpreadOfEstimates(const std::vector<double>& estimates) {
  TEstimatesSpread spread;
  spread.count = estimates.size();
  for (const double e : estimates) spread.mean += e;
  if (spread.count > 0) spread.mean = spread.mean / static_cast<double>(spread.count);
  double squares = 0;
  for (const double e : estimates) squares += (e - spread.mean) * (e - spread.mean);
  if (spread.count > 1) spread.error = std::sqrt(squares / static_cast<double>(spread.count - 1));
  return spread;
}

double MeanResponse(int32_t k) {
  k = Limited(k);
  return k > 0 ? CoreState.NRP / k : 0.0;
}

// A tie goes to the even number: 0.375 gives 62.5 and so 62, while 0.125 gives 87.5 and so 88.
int32_t ResponsePercentOf(double nonResponse) { return RoundHalfEven(100 * (1 - nonResponse)); }

// Needs a sample size MM of at least 1, as it is the divisor.
float ResponsePercentage() {
  return static_cast<float>(CoreState.M * 100) / static_cast<float>(CoreState.MM);
}

TRunDetails ComputeRunDetails(int32_t k, double populationValue) {
  TCoreState& s = CoreState;
  TRunDetails d;
  d.k = Limited(k);
  d.populationValue = populationValue;
  d.meanOfEstimates = MeanOfEstimates(d.k);
  d.bias = d.meanOfEstimates - populationValue;
  if (d.k > 1) {
    d.simulatedError = ErrorOfEstimates(d.k, d.meanOfEstimates);
    d.biasError = d.simulatedError / std::sqrt(static_cast<double>(d.k));
  }
  if (d.k > 0) {
    double squares = 0;
    for (int32_t i = 1; i <= d.k; ++i)
      squares += (s.RES[i] - populationValue) * (s.RES[i] - populationValue);
    // Divides by k, not k - 1, because the deviations are from a given value and not from the
    // run's own mean. RES 1 and 3 against 1 give sqrt(4 / 2) = 1.41.
    d.rootMeanSquaredError = std::sqrt(squares / d.k);
    d.responsePercentage = MeanResponse(d.k);
  }
  // The theoretical values need a population and a usable sample size.
  if (s.N >= 2 && s.MM >= 1 && s.MM <= s.N && s.TRGVAR >= 1 && s.TRGVAR <= s.P) {
    if (s.WEIGHTING) ComputeAuxPop();
    ComputeParameters();
    d.theoreticalError = s.TERROR;
  }
  return d;
}

double NormalCurveCount(double value, double TMEAN, double TERROR, int32_t samples,
                        double binWidth) {
  // Written as a negation so that a NaN TERROR also returns 0.
  if (!(TERROR > 0)) return 0;
  constexpr double kRootTwoPi = 2.5066282746310002;
  const double z = (value - TMEAN) / TERROR;
  // At the mean the exponential is 1: 1000 samples, width 0.5 and TERROR 2 give 500 / 5.013, about
  // 99.7.
  return samples * std::fabs(binWidth) * std::exp(-0.5 * z * z) / (TERROR * kRootTwoPi);
}

std::vector<TSampleRow> LastSampleRows() {
  const TCoreState& s = CoreState;
  const std::vector<int32_t> records = LastSampleRecords();
  std::vector<TSampleRow> rows;
  rows.reserve(records.size());
  const int32_t count = static_cast<int32_t>(records.size());
  for (int32_t i = 1; i <= count; ++i) {
    TSampleRow row;
    row.record = records[i - 1];
    row.value = s.DATA[row.record][s.TRGVAR];
    // The index i counts from 1 as SAM does, while records counts from 0; the bound is tested
    // before SAM is read.
    row.responded = i <= s.MM && s.SAM[i] != 0;
    rows.push_back(row);
  }
  return rows;
}

std::vector<TStratumRow> LastSampleStrata() {
  const TCoreState& s = CoreState;
  const int32_t t = s.TRGVAR;
  int32_t f[MAXSTRATA + 1] = {};
  double s1[MAXSTRATA + 1] = {};
  // The respondents in sample order, as the estimator adds them up.
  for (int32_t i = 1; i <= s.MM; ++i) {
    const int32_t k = s.SAM[i];
    if (k <= 0) continue;
    const int32_t h = StratumOfRecord(k);
    // Guards the two local arrays, whose slot 0 stays unused.
    if (h < 1 || h > MAXSTRATA) continue;
    f[h] = f[h] + 1;
    s1[h] = s1[h] + s.DATA[k][t];
  }
  std::vector<TStratumRow> rows;
  const int32_t nstr = std::min(s.NSTR, MAXSTRATA);
  for (int32_t h = 1; h <= nstr; ++h) {
    // A stratum with weight but no respondents still gets a row, with its mean, weight and
    // contribution left at 0.
    if (s.W[h] == 0 && f[h] == 0) continue;
    TStratumRow row;
    row.stratum = h;
    row.W = s.W[h];
    row.respondents = f[h];
    if (s.M > 0) row.respondentShare = static_cast<double>(f[h]) / static_cast<double>(s.M);
    if (f[h] > 0) {
      const double fh = static_cast<double>(f[h]);
      // With W 0.4 and 2 of 10 respondents, the share is 0.2 and the weight 2; a sum of 6 gives
      // mean 3 and contribution 1.2.
      row.weight = s.W[h] / row.respondentShare;
      row.mean = s1[h] / fh;
      row.contribution = s.W[h] * s1[h] / fh;
    }
    rows.push_back(row);
  }
  return rows;
}

TStatisticsTexts StatisticsTexts(int32_t samplesDrawn) {
  TCoreState& s = CoreState;
  // Only the samples of this run count: the slots beyond them still hold the
  // estimates of an earlier run, and NRP holds the response of these k only.
  const int32_t k = std::clamp(samplesDrawn, 0, std::max(0, std::min(s.SIM, MAXSIM)));

  TStatisticsTexts texts;
  texts.response = s.NONRESP ? TxArgs("Ja (%1)", {FixedText(MeanResponse(k), 5, 1)}) : std::string(Tx("Nee"));

  s.SMEAN = MeanOfEstimates(k);
  s.SERROR = ErrorOfEstimates(k, s.SMEAN);

  // The weighted parameters need the strata of the current settings.
  if (s.WEIGHTING) ComputeAuxPop();
  ComputeParameters();

  const std::string dash = "-";
  texts.theoreticalMean = TargetValueText(s.TMEAN);
  texts.simulatedMean = k > 0 ? TargetValueText(s.SMEAN) : dash;
  texts.theoreticalError = TargetValueText(s.TERROR);
  texts.simulatedError = k > 1 ? TargetValueText(s.SERROR) : dash;
  return texts;
}

std::string CoveragePercentageText(int32_t CORRECT, int32_t NUM) {
  // The float factor comes first, so the division is not done in integers: 19 of 20 gives 95.0
  // rather than 0.
  return FixedTextSingle(CORRECT * 100.0f / NUM, 1, 1);
}

std::string CoverageStartText() { return std::string(Tx("0,0")); }
