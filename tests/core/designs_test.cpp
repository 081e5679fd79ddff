// SPDX-FileCopyrightText: 2026 Kavrund developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "core/core_state.h"
#include "core/designs.h"
#include "core/estimators.h"
#include "core/response_theory.h"
#include "core/run_checks.h"
#include "core/sampler.h"
#include "core/texts.h"
#include "tests/support/core_support.h"
#include "tests/support/run_settings.h"

namespace {

// A population of n records: 1 the target y, 2 the auxiliary x (positive,
// y = 20 + 3x + noise), 3 a size z roughly proportional to y, 4 three
// stratum codes by x, 5 a constant. Built from its own little generator, so
// that the program's stream is untouched.
void SetPopulation(int32_t n) {
  TCoreState& s = CoreState;
  s.N = n;
  s.P = 5;
  uint64_t state = 12345;
  auto uniform = [&state] {
    state = state * 6364136223846793005ull + 1442695040888963407ull;
    return static_cast<double>(state >> 11) / 9007199254740992.0;
  };
  for (int32_t k = 1; k <= n; ++k) {
    const double x = 5 + 45 * uniform();
    const double y = 20 + 3 * x + 30 * (uniform() - 0.5) + 20 * (uniform() - 0.5) * (x / 25);
    s.DATA[k][1] = y;
    s.DATA[k][2] = x;
    s.DATA[k][3] = y * (0.8 + 0.4 * uniform());
    s.DATA[k][4] = x < 20 ? 1 : x < 35 ? 2 : 3;
    s.DATA[k][5] = 7;
  }
  SetRangesAsLoaded();
  s.TRGVAR = 1;
  s.AUXVAR = 4;
  s.HLPVAR = 2;
  s.SIZEVAR = 3;
  s.NRPVAR = 2;
  s.SIM = 1000;
  s.DATAAVAILABLE = true;
}

void Choose(int32_t design, int32_t estimator) {
  TCoreState& s = CoreState;
  s.DESIGN = design;
  s.ESTIMATOR = estimator;
  s.WEIGHTING = estimator == STRAT;
  if (s.WEIGHTING) ComputeAuxPop();
  ComputeResponseModel();
  ComputeDesignPop();
}

struct TSimulated {
  double mean = 0;
  double sd = 0;
  double meanError = 0;  // simulation error of the mean
  double sdError = 0;    // simulation error of the standard deviation
  double meanDevSquared = 0;
  double coverage = 0;
};

// `runs` acceptable samples of the settings in force, as the steps draw them.
TSimulated Simulate(int32_t runs, double populationMean) {
  std::vector<double> est;
  double dev2 = 0;
  int32_t covers = 0;
  for (int32_t r = 0; r < runs; ++r) {
    EXPECT_TRUE(DrawAcceptableSample());
    est.push_back(CoreState.EST);
    if (CoreState.INTERVAL) {
      dev2 += CoreState.DEV * CoreState.DEV;
      const double low = CoreState.EST - 1.96 * CoreState.DEV, upp = CoreState.EST + 1.96 * CoreState.DEV;
      covers += low < populationMean && populationMean < upp;
    }
  }
  TSimulated t;
  for (const double e : est) t.mean += e;
  t.mean /= runs;
  double m2 = 0, m4 = 0;
  for (const double e : est) {
    const double d = (e - t.mean) * (e - t.mean);
    m2 += d;
    m4 += d * d;
  }
  const double var = m2 / (runs - 1);
  t.sd = std::sqrt(var);
  t.meanError = t.sd / std::sqrt(static_cast<double>(runs));
  // Var(s) ~ (mu4 - sigma^4) / (4 sigma^2 R).
  t.sdError = std::sqrt((m4 / runs - var * var) / (4 * var * runs));
  t.meanDevSquared = dev2 / runs;
  t.coverage = static_cast<double>(covers) / runs;
  return t;
}

double PopulationMean() {
  double mean = 0;
  for (int32_t k = 1; k <= CoreState.N; ++k) mean += CoreState.DATA[k][1];
  return mean / CoreState.N;
}

class DesignsTest : public testing::Test {
 protected:
  void SetUp() override { FreshProcess(); }
};

// Every design with every estimator: the estimates' mean and standard error
// agree with the theory within 4 simulation errors, without non-response, and
// in interval mode the estimated standard errors agree with the theory on
// average and give intervals that cover about 95% of the time.
TEST_F(DesignsTest, SimulatedMeanAndErrorAgreeWithTheory) {
  SetPopulation(1500);
  CoreState.MM = 40;
  const double Y = PopulationMean();
  struct {
    int32_t design;
    int32_t estimator;
  } const cases[] = {{EQUAL, DIRECT},   {EQUAL, RATIO},   {EQUAL, REGRES},   {EQUAL, STRAT},
                     {UNEQUAL, DIRECT}, {UNEQUAL, RATIO}, {UNEQUAL, REGRES}, {UNEQUAL, STRAT}};
  for (const auto& c : cases) {
    SCOPED_TRACE("design " + std::to_string(c.design) + ", estimator " + std::to_string(c.estimator));
    Choose(c.design, c.estimator);
    ASSERT_FALSE(CheckRunSettings());
    ComputeParameters();
    const double tmean = CoreState.TMEAN, terror = CoreState.TERROR;
    ASSERT_GT(terror, 0);
    CoreState.INTERVAL = false;
    const TSimulated t = Simulate(6000, Y);
    EXPECT_NEAR(t.mean, tmean, 4 * t.meanError);
    EXPECT_NEAR(t.sd, terror, 4 * t.sdError);
    CoreState.INTERVAL = true;
    const TSimulated i = Simulate(2000, Y);
    EXPECT_NEAR(std::sqrt(i.meanDevSquared), terror, 0.1 * terror);
    EXPECT_GT(i.coverage, 0.91);
    EXPECT_LT(i.coverage, 0.98);
  }
}

// The estimators with the auxiliary are worth it here: under EQUAL the ratio
// and (better) the regression estimator beat the direct estimator in theory.
TEST_F(DesignsTest, AuxiliaryEstimatorsHaveSmallerErrors) {
  SetPopulation(1500);
  CoreState.MM = 40;
  Choose(EQUAL, DIRECT);
  const double direct = TheoryOf(DIRECT).error;
  EXPECT_LT(TheoryOf(RATIO).error, direct);
  const double regression = TheoryOf(REGRES).error;
  EXPECT_LT(regression, TheoryOf(RATIO).error);
  // Sizes close to proportional to y help as much, without an auxiliary.
  Choose(UNEQUAL, DIRECT);
  EXPECT_LT(TheoryOf(DIRECT).error, 0.5 * direct);
}

// The Horvitz-Thompson estimator under UNEQUAL is unbiased: a long run's
// mean lies within 4 simulation errors of the population mean, on a small
// population with very unequal sizes where a plain mean would be far off.
TEST_F(DesignsTest, HorvitzThompsonIsUnbiased) {
  SetPopulation(60);
  TCoreState& s = CoreState;
  for (int32_t k = 1; k <= s.N; ++k) s.DATA[k][3] = 1 + (k % 7) * (k % 7);
  SetRangesAsLoaded();
  s.MM = 6;
  Choose(UNEQUAL, DIRECT);
  ASSERT_FALSE(CheckRunSettings());
  const double Y = PopulationMean();
  const TSimulated t = Simulate(40000, Y);
  EXPECT_NEAR(t.mean, Y, 4 * t.meanError);
  // The respondents' plain mean leans towards the large records.
  double plain = 0;
  for (int32_t r = 0; r < 4000; ++r) {
    DrawRandomSample();
    double sum = 0;
    for (int32_t i = 1; i <= s.MM; ++i) sum += s.DATA[s.SAM[i]][1];
    plain += sum / s.MM;
  }
  EXPECT_GT(std::fabs(plain / 4000 - Y), 10 * t.meanError);
}

// Systematic selection on a random order: the probabilities add up to n, no
// record is drawn twice, and each record is drawn with its probability.
TEST_F(DesignsTest, InclusionProbabilitiesSumToSampleSizeAndHold) {
  SetPopulation(30);
  TCoreState& s = CoreState;
  for (int32_t k = 1; k <= s.N; ++k) s.DATA[k][3] = k;
  SetRangesAsLoaded();
  s.MM = 7;  // the largest record gets 7 x 30 / 465 = 0.45
  Choose(UNEQUAL, DIRECT);
  double sum = 0;
  for (int32_t k = 1; k <= s.N; ++k) sum += s.PI[k];
  EXPECT_NEAR(sum, 7.0, 1e-12);
  constexpr int32_t kRuns = 30000;
  std::vector<int32_t> drawn(s.N + 1, 0);
  for (int32_t r = 0; r < kRuns; ++r) {
    const uint64_t before = GeneratorOutputs();
    DrawRandomSample();
    // N - 1 integer draws for the order, one real draw for the start.
    ASSERT_EQ(GeneratorOutputs() - before, static_cast<uint64_t>(s.N));
    std::vector<bool> seen(s.N + 1, false);
    for (int32_t i = 1; i <= s.N; ++i) {
      ASSERT_FALSE(seen[s.SAM[i]]);  // SAM stays a permutation of 1..N
      seen[s.SAM[i]] = true;
      if (i <= s.MM) ++drawn[s.SAM[i]];
    }
    ASSERT_EQ(LastSampleRecords(), std::vector<int32_t>(s.SAM + 1, s.SAM + 1 + s.MM));
  }
  for (int32_t k = 1; k <= s.N; ++k) {
    const double expected = kRuns * s.PI[k];
    EXPECT_NEAR(drawn[k], expected, 4 * std::sqrt(expected * (1 - s.PI[k]))) << "record " << k;
    EXPECT_DOUBLE_EQ(InclusionProbabilityOf(k), s.PI[k]);
  }
}

// With equal sizes the unequal design has the equal probabilities n / N, and
// each estimator gives what it gives under simple random sampling, also with
// non-response: the weights 1 / pi' are N / m.
TEST_F(DesignsTest, EqualSizesGiveTheSimpleRandomSamplingEstimates) {
  SetPopulation(200);
  TCoreState& s = CoreState;
  s.SIZEVAR = 5;
  s.MM = 20;
  s.NONRESP = true;
  s.NR1 = 0.1;
  s.NR2 = 0.6;
  for (const int32_t estimator : {DIRECT, RATIO, REGRES, STRAT}) {
    SCOPED_TRACE(estimator);
    Choose(UNEQUAL, estimator);
    for (int32_t r = 0; r < 50; ++r) {
      DrawRandomSample();
      if (s.M < 3) continue;
      const TSampleEstimate unequal = EstimateOfSample(estimator, true);
      s.DESIGN = EQUAL;
      const TSampleEstimate equal = EstimateOfSample(estimator, true);
      s.DESIGN = UNEQUAL;
      ASSERT_EQ(unequal.ok, equal.ok);
      if (!equal.ok) continue;
      EXPECT_NEAR(unequal.est, equal.est, 1e-9 * std::fabs(equal.est));
      int32_t respondent = 1;
      while (s.SAM[respondent] == 0) ++respondent;
      EXPECT_DOUBLE_EQ(RespondentWeightOf(s.SAM[respondent]), 200.0 / s.M);
    }
    // The theory under both designs at these probabilities: the same mean
    // and, Hartley and Rao's approximation being first-order, standard
    // errors within a few per cent (post-stratification's own formula adds
    // the term of order 1/n^2 of the strata's random sizes).
    const TEstimatorTheory unequal = TheoryOf(estimator);
    s.DESIGN = EQUAL;
    const TEstimatorTheory equal = TheoryOf(estimator);
    EXPECT_NEAR(unequal.error, equal.error, (estimator == STRAT ? 0.06 : 0.01) * equal.error);
    if (estimator == DIRECT || estimator == STRAT) {
      EXPECT_DOUBLE_EQ(unequal.mean, equal.mean);
    }
  }
}

// Under EQUAL the direct and the post-stratification estimator through the
// new dispatch are today's functions to the bit, whatever ESTIMATOR held
// before a load set it (0) or holds now.
TEST_F(DesignsTest, EqualDesignKeepsTodaysEstimatesBitForBit) {
  SetPopulation(300);
  TCoreState& s = CoreState;
  s.MM = 25;
  s.INTERVAL = true;
  for (const bool weighting : {false, true}) {
    for (const int32_t code : {0, DIRECT, STRAT}) {
      s.ESTIMATOR = code;
      s.DESIGN = code == 0 ? 0 : EQUAL;
      s.WEIGHTING = weighting;
      ComputeAuxPop();
      DrawRandomSample();
      ComputeEstimator();
      const double est = s.EST, dev = s.DEV;
      if (weighting)
        ComputeStratificationEstimator();
      else
        ComputeDirectEstimator();
      EXPECT_EQ(est, s.EST);
      EXPECT_EQ(dev, s.DEV);
      ComputeParameters();
      const double tmean = s.TMEAN, terror = s.TERROR;
      if (weighting)
        ComputeStratificationParameters();
      else
        ComputeDirectParameters();
      EXPECT_EQ(tmean, s.TMEAN);
      EXPECT_EQ(terror, s.TERROR);
    }
  }
}

// Non-response with every design and estimator: each run gives finite
// estimates on the respondents. The response falls with x, and y rises with
// it: under EQUAL the direct estimator is biased down, and the regression
// estimator (whose model holds) and post-stratification by x remove most of
// that; the ratio estimator, whose line through the origin misses the
// intercept, less. Under UNEQUAL with sizes proportional to y the
// Horvitz-Thompson estimator is nearly free of it, since y / z does not
// depend on x.
TEST_F(DesignsTest, NonResponseWorksWithEveryDesignAndEstimator) {
  SetPopulation(1000);
  TCoreState& s = CoreState;
  s.MM = 50;
  s.NONRESP = true;
  s.NR1 = 0.05;
  s.NR2 = 0.8;
  const double Y = PopulationMean();
  for (const int32_t design : {EQUAL, UNEQUAL}) {
    double bias[4] = {};
    int32_t i = 0;
    for (const int32_t estimator : {DIRECT, RATIO, REGRES, STRAT}) {
      Choose(design, estimator);
      s.INTERVAL = estimator == REGRES;
      const TSimulated t = Simulate(800, Y);
      EXPECT_TRUE(std::isfinite(t.mean) && std::isfinite(t.sd));
      bias[i++] = t.mean - Y;
    }
    if (design == EQUAL) {
      EXPECT_LT(bias[0], -10);
      EXPECT_LT(std::fabs(bias[1]), std::fabs(bias[0]) / 2);
      EXPECT_LT(std::fabs(bias[2]), 0.5);
      EXPECT_LT(std::fabs(bias[3]), std::fabs(bias[0]) / 4);
    } else {
      EXPECT_LT(std::fabs(bias[0]), 1);
    }
  }
}

// The weights "Laatste steekproef" shows: the estimate is the weighted sum
// of the respondents' y over N, under each design and estimator, with
// non-response; the calibrated ones add up to N.
TEST_F(DesignsTest, SampleWeightsGiveTheEstimate) {
  SetPopulation(500);
  TCoreState& s = CoreState;
  s.MM = 30;
  s.NONRESP = true;
  s.NR1 = 0.1;
  s.NR2 = 0.6;
  for (const int32_t design : {EQUAL, UNEQUAL}) {
    for (const int32_t estimator : {DIRECT, RATIO, REGRES, STRAT}) {
      SCOPED_TRACE(std::to_string(design) + " " + std::to_string(estimator));
      Choose(design, estimator);
      for (int32_t r = 0; r < 20; ++r) {
        ASSERT_TRUE(DrawAcceptableSample());
        const std::vector<double> w = SampleWeights();
        ASSERT_EQ(w.size(), static_cast<size_t>(s.MM) + 1);
        double sum = 0, total = 0;
        for (int32_t i = 1; i <= s.MM; ++i) {
          if (s.SAM[i] == 0) {
            EXPECT_EQ(w[i], 0);
          } else {
            sum += w[i] * s.DATA[s.SAM[i]][1];
          }
          total += w[i];
        }
        EXPECT_NEAR(sum / s.N, s.EST, 1e-9 * std::fabs(s.EST));
        // Horvitz-Thompson's and the ratio estimator's weights need not.
        if (estimator == REGRES || estimator == STRAT || (design == EQUAL && estimator == DIRECT)) {
          EXPECT_NEAR(total, s.N, 1e-9 * s.N);
        }
      }
    }
  }
}

// Under non-response, each design and estimator beside today's tends to its
// first-order value: long runs agree with it within 4 simulation errors and
// a margin of 2% of the standard error for the terms of order 1/n; the exact
// computation of response_theory.h leaves them undefined.
TEST_F(DesignsTest, FirstOrderValueUnderResponseAgreesWithLongRuns) {
  SetPopulation(2000);
  TCoreState& s = CoreState;
  s.MM = 150;
  s.NONRESP = true;
  s.NR1 = 0.05;
  s.NR2 = 0.7;
  const double Y = PopulationMean();
  struct {
    int32_t design, estimator;
  } const cases[] = {{EQUAL, RATIO},    {EQUAL, REGRES},   {UNEQUAL, DIRECT},
                     {UNEQUAL, RATIO},  {UNEQUAL, REGRES}, {UNEQUAL, STRAT}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.design) + " " + std::to_string(c.estimator));
    Choose(c.design, c.estimator);
    const TFirstOrderResponse first = FirstOrderUnderResponse();
    ASSERT_TRUE(first.defined);
    EXPECT_FALSE(ComputeResponseTheory().defined);
    const TSimulated t = Simulate(4000, Y);
    EXPECT_NEAR(t.mean, first.expectedValue, 4 * t.meanError + 0.02 * t.sd) << "population " << Y;
  }
  // The direct estimator under EQUAL: the exact value's first order.
  Choose(EQUAL, DIRECT);
  EXPECT_DOUBLE_EQ(FirstOrderUnderResponse().expectedValue, ComputeResponseTheory().ratioApproximation);
}

// Each refusal, with its reason, in the run check and for the choice alone.
TEST_F(DesignsTest, RefusesUnusableSizeAndAuxiliaryVariables) {
  SetPopulation(100);
  TCoreState& s = CoreState;
  s.MM = 10;
  s.DATA[17][3] = 0;  // a size of 0
  s.DATA[23][2] = -1;  // a negative auxiliary value
  SetRangesAsLoaded();
  struct {
    int32_t design, sizeVariable, estimator, auxiliary, mm;
    const char* part;  // nullptr: accepted
  } const cases[] = {
      {UNEQUAL, 3, DIRECT, 2, 10, "persoon 17 heeft de waarde 0.000"},
      {UNEQUAL, 2, DIRECT, 2, 10, "persoon 23 heeft de waarde -1.000"},
      {UNEQUAL, 1, DIRECT, 2, 10, nullptr},
      {UNEQUAL, 1, DIRECT, 2, 90, "groter dan 1. Kies een steekproef van hoogstens"},
      {EQUAL, 3, DIRECT, 2, 10, nullptr},  // the size variable only counts under UNEQUAL
      {EQUAL, 1, RATIO, 5, 10, "geen spreiding"},
      {EQUAL, 1, REGRES, 5, 10, "geen spreiding"},
      {EQUAL, 1, RATIO, 2, 10, "De ratioschatter met de hulpvariabele"},
      {EQUAL, 1, REGRES, 2, 10, nullptr},  // a regression takes any values
      {EQUAL, 1, DIRECT, 5, 10, nullptr},  // the auxiliary only counts with its estimators
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.part ? c.part : "accepted");
    s.DESIGN = c.design;
    s.SIZEVAR = c.sizeVariable;
    s.ESTIMATOR = c.estimator;
    s.HLPVAR = c.auxiliary;
    s.MM = c.mm;
    const auto refusal = CheckRunSettings();
    const auto choice = c.design == UNEQUAL && c.sizeVariable != 1 ? CheckDesignChoice(c.design, c.sizeVariable)
                                                                    : CheckEstimatorChoice(c.estimator, c.auxiliary);
    if (!c.part) {
      EXPECT_FALSE(refusal) << *refusal;
      continue;
    }
    ASSERT_TRUE(refusal);
    EXPECT_NE(refusal->find(c.part), std::string::npos) << *refusal;
    if (c.mm != 90) {
      ASSERT_TRUE(choice);
      EXPECT_EQ(*choice, *refusal);
    }
  }
  // The largest sample size the size variable allows, and its refusal just above.
  const int32_t largest = LargestUnequalSampleSize(1);
  ASSERT_GT(largest, 10);
  s.DESIGN = UNEQUAL;
  s.SIZEVAR = 1;
  s.ESTIMATOR = DIRECT;
  s.MM = largest;
  EXPECT_FALSE(CheckDesign());
  s.MM = largest + 1;
  EXPECT_TRUE(CheckDesign());
  // Every refusal speaks English too.
  SetLanguage(TLanguage::English);
  s.MM = 10;
  s.SIZEVAR = 3;
  EXPECT_NE(CheckDesign()->find("only values greater than 0"), std::string::npos);
  s.DESIGN = EQUAL;
  s.ESTIMATOR = REGRES;
  s.HLPVAR = 5;
  EXPECT_NE(CheckEstimator()->find("no spread"), std::string::npos);
  SetLanguage(TLanguage::Dutch);
}

// The regression estimator needs respondents with spread in the auxiliary:
// a sample without is drawn again and counted with its reason.
TEST_F(DesignsTest, RegressionRedrawsSamplesWithoutSpread) {
  SetPopulation(40);
  TCoreState& s = CoreState;
  for (int32_t k = 1; k <= s.N; ++k) s.DATA[k][2] = k <= 36 ? 1 : 2;
  SetRangesAsLoaded();
  s.MM = 3;
  Choose(EQUAL, REGRES);
  ASSERT_FALSE(CheckRunSettings());
  ClearRunRedraws();
  for (int32_t r = 1; r <= 50; ++r) {
    TRedraws redraws;
    ASSERT_TRUE(DrawAcceptableSample(&redraws));
    EXPECT_EQ(redraws.auxiliary, redraws.Total());
    CountAcceptedSample(r, redraws);
  }
  // About 3 samples in 4 have x = 1 only.
  EXPECT_GT(s.REDRAWAUX, 50);
}

}  // namespace
