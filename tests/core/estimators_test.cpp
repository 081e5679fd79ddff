// SPDX-FileCopyrightText: 2026 Kavrund developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "core/core_state.h"
#include "core/estimators.h"
#include "tests/support/core_support.h"

namespace {

// Variable 1 is the target, variable 2 the auxiliary codes.
void SetPopulation(const std::vector<double>& target, const std::vector<double>& aux = {}) {
  TCoreState& s = CoreState;
  s.N = static_cast<int32_t>(target.size());
  s.P = 2;
  // DATA counts records from 1 and the vectors from 0, hence k - 1. A non-empty aux must be at
  // least as long as target, since it is read once per record.
  for (int32_t k = 1; k <= s.N; ++k) {
    s.DATA[k][1] = target[k - 1];
    // Without aux each record gets code 1. PERCENTAGE, NSTR and W are not touched here, so a
    // weighted test calls ComputeAuxPop after this.
    s.DATA[k][2] = aux.empty() ? 1 : aux[k - 1];
  }
  s.TRGVAR = 1;
  s.AUXVAR = 2;
}

// Slots 1..MM as given (0 for a non-respondent); M counts the others.
void SetSample(const std::vector<int32_t>& slots) {
  TCoreState& s = CoreState;
  s.MM = static_cast<int32_t>(slots.size());
  s.M = 0;
  for (int32_t i = 1; i <= s.MM; ++i) {
    s.SAM[i] = slots[i - 1];
    // Slots {1, 0, 3} give MM 3 and M 2: a zero slot is kept in SAM but not counted. Slots beyond
    // MM keep what an earlier sample put there.
    if (slots[i - 1] > 0) ++s.M;
  }
}

class EstimatorsTest : public testing::Test {
 protected:
  // CoreState is one global shared by the tests, so each begins from a fresh one. Tests that set
  // neither INTERVAL nor WEIGHTING rely on the values this gives them.
  void SetUp() override { FreshProcess(); }
};

// Values 2 and 4 have mean 3 and variance 2. With M = 2 and N = 4 the squared error is (1/2 - 1/4)
// x 2 = 0.5, whose root is the expected DEV.
TEST_F(EstimatorsTest, DirectEstimateAndStandardError) {
  SetPopulation({1, 2, 3, 4});
  SetSample({2, 4});
  CoreState.INTERVAL = true;
  ComputeEstimator();
  EXPECT_EQ(CoreState.EST, 3.0);
  EXPECT_EQ(CoreState.DEV, 0.7071067811865476);
  EXPECT_TRUE(CoreState.ESTIMATOROK);
}

// TERROR uses the variance of the whole population, here 5/3, and the planned size MM, so no
// sample has to be set. For MM 2 it is the root of (1/2 - 1/4) x 5/3; for MM 4 the first factor is
// zero.
TEST_F(EstimatorsTest, DirectParameters) {
  SetPopulation({1, 2, 3, 4});
  struct {
    int32_t mm;
    double terror;
  } const cases[] = {{2, 0.6454972243679028}, {3, 0.3726779962499649}, {4, 0.0}};
  for (const auto& c : cases) {
    CoreState.MM = c.mm;
    ComputeParameters();
    EXPECT_EQ(CoreState.TMEAN, 2.5) << "MM " << c.mm;
    EXPECT_EQ(CoreState.TERROR, c.terror) << "MM " << c.mm;
  }
}

// With M = MM = N the factor 1/5 - 1/5 is exactly zero, so both errors can be compared exactly.
// The means get a tolerance because summing the same values in another order can change the last
// bits.
TEST_F(EstimatorsTest, WholePopulationAsSampleHasNoError) {
  SetPopulation({1.5, 2, 7, 4, 11});
  SetSample({3, 5, 1, 4, 2});
  CoreState.INTERVAL = true;
  ComputeEstimator();
  ComputeParameters();
  EXPECT_EQ(CoreState.TERROR, 0.0);
  EXPECT_EQ(CoreState.DEV, 0.0);
  EXPECT_DOUBLE_EQ(CoreState.EST, CoreState.TMEAN);
}

// A 0/1 variable gives a mean of 0.4, not 40: scaling to percent is not done here. The variance is
// 10 x 0.4 x 0.6 / 9, and TERROR the root of (1/5 - 1/10) times that.
TEST_F(EstimatorsTest, PercentageVariableKeepsFractions) {
  SetPopulation({1, 0, 0, 1, 0, 1, 0, 0, 1, 0});
  CoreState.PERCENTAGE[1] = true;
  CoreState.MM = 5;
  ComputeParameters();
  EXPECT_EQ(CoreState.TMEAN, 0.4);
  EXPECT_EQ(CoreState.TERROR, 0.16329931618554522);
}

// INTERVAL is left unset, and 123.5 is a value the estimator could not arrive at by itself, so
// finding it again shows that DEV was not written.
TEST_F(EstimatorsTest, EstimatesModeLeavesDevAlone) {
  SetPopulation({1, 2, 3, 4});
  SetSample({2, 4});
  CoreState.DEV = 123.5;
  ComputeEstimator();
  EXPECT_EQ(CoreState.EST, 3.0);
  EXPECT_EQ(CoreState.DEV, 123.5);
  EXPECT_TRUE(CoreState.ESTIMATOROK);
}

TEST_F(EstimatorsTest, NonRespondentsAreLeftOut) {
  std::vector<double> values;
  for (int k = 1; k <= 20; ++k) values.push_back(k);
  SetPopulation(values);
  // 7 respondents out of 10: records 1, 3, 5, 6, 8, 9, 10 with mean 6 and
  // squared deviations summing to 64.
  SetSample({1, 0, 3, 0, 5, 6, 0, 8, 9, 10});
  CoreState.INTERVAL = true;
  ComputeEstimator();
  EXPECT_EQ(CoreState.M, 7);
  EXPECT_EQ(CoreState.EST, 6.0);
  // The error counts the 7 respondents (M), not the 10 slots (MM), both in 1/7 and in the divisor
  // 7 - 1.
  EXPECT_EQ(CoreState.DEV, std::sqrt((1.0 / 7 - 1.0 / 20) * 64.0 / 6));
}

class WeightingTest : public EstimatorsTest {
 protected:
  // The order matters: the base class resets CoreState, so it goes first, and ComputeAuxPop needs
  // both the population and WEIGHTING = true to fill NSTR and W.
  void SetUp() override {
    EstimatorsTest::SetUp();
    SetPopulation({1, 2, 3, 10, 20, 30}, {1, 1, 1, 2, 2, 2});
    CoreState.WEIGHTING = true;
    ComputeAuxPop();
  }
};

TEST_F(WeightingTest, StrataAndWeights) {
  EXPECT_EQ(CoreState.NSTR, 2);
  EXPECT_EQ(CoreState.W[1], 0.5);
  EXPECT_EQ(CoreState.W[2], 0.5);
  // Entries above NSTR must be zero too, so that no weight from elsewhere can enter a sum over the
  // strata.
  for (int h = 3; h <= MAXSTRATA; ++h) EXPECT_EQ(CoreState.W[h], 0.0);
}

// The stratum variances are 1 and 100, each of weight 0.5. For MM 4 the squared error is (1/4 -
// 1/6) x 50.5 plus (1 - 0.5) x 101 / 16, together about 7.3646.
TEST_F(WeightingTest, Parameters) {
  CoreState.MM = 4;
  ComputeParameters();
  EXPECT_EQ(CoreState.TMEAN, 11.0);
  EXPECT_EQ(CoreState.TERROR, 2.713776581322297);
  CoreState.MM = 2;
  ComputeParameters();
  EXPECT_EQ(CoreState.TERROR, 5.427553162644594);
}

// EST is the sum of weight times stratum mean: records 1, 2, 4 and 5 give 0.5 x 1.5 + 0.5 x 15 =
// 8.25. DEV is -1 as a marker when a stratum has too few respondents for a variance, in either
// mode. ESTIMATOROK tells whether the sample can be used in the current mode.
TEST_F(WeightingTest, EstimatesOfTheExampleSamples) {
  struct {
    const char* name;
    std::vector<int32_t> slots;
    bool interval;
    double est;
    double dev;
    bool ok;
  } const cases[] = {
      {"records 1 2 4 5", {1, 2, 4, 5}, true, 8.25, 1.9189298232782426, true},
      {"records 1 2 3 4 5", {1, 2, 3, 4, 5}, true, 8.5, 1.3674794331177345, true},
      {"with non-respondents", {0, 1, 2, 0, 4, 5}, true, 8.25, 1.9189298232782426, true},
      {"one respondent in stratum 2, estimates", {1, 2, 3, 4}, false, 6.0, -1.0, true},
      // Interval mode draws again rather than build an interval on the marker.
      {"one respondent in stratum 2, intervals", {1, 2, 3, 4}, true, 6.0, -1.0, false},
      // Its weight would be left out (EST 1 against a population mean of
      // 11): both modes draw such a sample again.
      {"stratum 2 without respondents, estimates", {1, 2, 3}, false, 1.0, -1.0, false},
      {"stratum 2 without respondents, intervals", {0, 1, 2, 3}, true, 1.0, -1.0, false},
      {"estimates mode leaves DEV 0", {1, 2, 4, 5}, false, 8.25, 0.0, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SetSample(c.slots);
    CoreState.INTERVAL = c.interval;
    // DEV starts at a value no case expects and ESTIMATOROK at the opposite of the expected one,
    // so a case passes only if the estimator writes both. Unlike the direct estimator, the
    // weighted one sets DEV to 0 in estimates mode.
    CoreState.DEV = 99;
    CoreState.ESTIMATOROK = !c.ok;
    ComputeEstimator();
    EXPECT_EQ(CoreState.EST, c.est);
    EXPECT_EQ(CoreState.DEV, c.dev);
    EXPECT_EQ(CoreState.ESTIMATOROK, c.ok);
  }
}

TEST_F(WeightingTest, DispatchersFollowWeighting) {
  SetSample({1, 2, 3, 4});
  CoreState.WEIGHTING = false;
  ComputeEstimator();
  // The plain mean of 1, 2, 3 and 10. Weighting the same sample would give 6, so this value tells
  // the two estimators apart.
  EXPECT_EQ(CoreState.EST, 4.0);
  CoreState.MM = 4;
  ComputeParameters();
  // Squared deviations from 11 sum to 688.
  EXPECT_EQ(CoreState.TERROR, std::sqrt((1.0 / 4 - 1.0 / 6) * 688.0 / 5));
  // NSTR and W still hold what SetUp computed, so switching the flag back is enough to get the
  // weighted error again.
  CoreState.WEIGHTING = true;
  ComputeParameters();
  EXPECT_EQ(CoreState.TERROR, 2.713776581322297);
}

// The new population has three strata, yet NSTR and W keep the values from SetUp: with WEIGHTING
// off the call neither recomputes nor clears them.
TEST_F(WeightingTest, AuxPopDoesNothingWithoutWeighting) {
  CoreState.WEIGHTING = false;
  SetPopulation({1, 2, 3}, {1, 2, 3});
  ComputeAuxPop();
  EXPECT_EQ(CoreState.NSTR, 2);
  EXPECT_EQ(CoreState.W[1], 0.5);
  EXPECT_EQ(CoreState.W[3], 0.0);
}

// Codes round half to even, so 2.5 gives 2 and 3.5 gives 4, and a percentage variable is shifted
// by one so that code 0 becomes stratum 1. The result is not limited to usable strata: 11 and -1
// come back as they are, and NaN or a huge value gives 0. It needs a range check before it serves
// as an index.
TEST_F(EstimatorsTest, StratumNumbers) {
  struct {
    double value;
    bool percentage;
    int32_t stratum;
  } const cases[] = {{1, false, 1},   {2.5, false, 2},  {3.5, false, 4},  {1.5, false, 2},
                     {0.5, false, 0}, {-0.5, false, 0}, {10, false, 10},  {10.5, false, 10},
                     {11, false, 11}, {0, true, 1},     {1, true, 2},     {-1, false, -1},
                     {1e300, false, 0}, {NAN, false, 0}, {-0.6, true, 0}};
  CoreState.N = 1;
  CoreState.AUXVAR = 3;
  for (const auto& c : cases) {
    CoreState.DATA[1][3] = c.value;
    CoreState.PERCENTAGE[3] = c.percentage;
    EXPECT_EQ(StratumOfRecord(1), c.stratum) << c.value << (c.percentage ? " percentage" : "");
  }
}

TEST_F(EstimatorsTest, PercentageAuxiliaryVariable) {
  SetPopulation({5, 6, 7, 8}, {0, 1, 0, 0});
  CoreState.PERCENTAGE[2] = true;
  CoreState.WEIGHTING = true;
  ComputeAuxPop();
  EXPECT_EQ(CoreState.NSTR, 2);
  EXPECT_EQ(CoreState.W[1], 0.75);
  EXPECT_EQ(CoreState.W[2], 0.25);
  // With no code 1 left, the second call must lower NSTR to 1 and clear the 0.25 that the first
  // one stored in W[2].
  SetPopulation({5, 6, 7, 8}, {0, 0, 0, 0});
  ComputeAuxPop();
  EXPECT_EQ(CoreState.NSTR, 1);
  EXPECT_EQ(CoreState.W[1], 1.0);
  EXPECT_EQ(CoreState.W[2], 0.0);
}

// NSTR is the highest stratum in use, not the number of occupied ones. Stratum 2 holds no records,
// so its lack of respondents must not set the -1 marker or reject the sample.
TEST_F(EstimatorsTest, StratumGapHasWeightZeroAndNoMarker) {
  SetPopulation({1, 3, 10, 30}, {1, 1, 3, 3});
  CoreState.WEIGHTING = true;
  ComputeAuxPop();
  EXPECT_EQ(CoreState.NSTR, 3);
  EXPECT_EQ(CoreState.W[1], 0.5);
  EXPECT_EQ(CoreState.W[2], 0.0);
  EXPECT_EQ(CoreState.W[3], 0.5);

  SetSample({4, 1, 3, 2});
  CoreState.INTERVAL = true;
  ComputeEstimator();
  EXPECT_EQ(CoreState.EST, 11.0);
  // Stratum variances 2 and 200; with M = N only the (1 - W) / M^2 terms remain.
  EXPECT_EQ(CoreState.DEV, std::sqrt(6.3125));
  EXPECT_TRUE(CoreState.ESTIMATOROK);

  CoreState.MM = 2;
  ComputeParameters();
  EXPECT_EQ(CoreState.TMEAN, 11.0);
  // (1/2 - 1/4) x 0.5 x 202 and (1 - 0.5) x 202 / 4 are 25.25 each.
  EXPECT_EQ(CoreState.TERROR, std::sqrt(50.5));
}

TEST_F(EstimatorsTest, ExistingStratumStillNeedsTwoRespondents) {
  SetPopulation({1, 3, 10, 30}, {1, 1, 3, 3});
  CoreState.WEIGHTING = true;
  ComputeAuxPop();
  SetSample({1, 3, 4});
  CoreState.INTERVAL = true;
  ComputeEstimator();
  // Stratum 1 has one respondent, value 1, and stratum 3 has mean 20. The estimate is still
  // formed, but one value has no variance, so DEV gets the marker.
  EXPECT_EQ(CoreState.EST, 0.5 + 10.0);
  EXPECT_EQ(CoreState.DEV, -1.0);
  EXPECT_FALSE(CoreState.ESTIMATOROK);
}

TEST_F(EstimatorsTest, SingleRecordStratumAddsNothingToTerror) {
  // The run check refuses this variable; the statistics must still not fail.
  SetPopulation({1, 3, 10, 30, 7}, {1, 1, 2, 2, 3});
  CoreState.WEIGHTING = true;
  ComputeAuxPop();
  CoreState.MM = 2;
  ComputeParameters();
  // Strata 1 ({1, 3}, variance 2) and 2 ({10, 30}, variance 200), each of
  // weight 0.4, with MM = 2 and N = 5; stratum 3's single record adds nothing.
  double ss = 0;
  for (const double var : {2.0, 200.0}) {
    ss = (1.0 / 2 - 1.0 / 5) * var * 0.4 + ss;
    ss = (1.0 - 0.4) * var / 4 + ss;
  }
  EXPECT_DOUBLE_EQ(ss, 54.54);
  EXPECT_DOUBLE_EQ(CoreState.TERROR, std::sqrt(ss));
  // The single record does count in the mean: 1 + 3 + 10 + 30 + 7 = 51.
  EXPECT_EQ(CoreState.TMEAN, 51.0 / 5);
}

// The unusable records still count in N, so the weight of stratum 1 is 2/4 and the weights do not
// add up to 1.
TEST_F(EstimatorsTest, UnusableCodesNeverLeaveTheTables) {
  SetPopulation({1, 2, 3, 4}, {0, 1, 12, 1});
  CoreState.WEIGHTING = true;
  ComputeAuxPop();
  EXPECT_EQ(CoreState.NSTR, 1);
  SetSample({1, 2, 3, 4});
  ComputeEstimator();
  ComputeParameters();
  // Only stratum 1 counts (records 2 and 4, values 2 and 4, weight 2/4): the
  // records coded 0 and 12 add no term to the estimate or the error.
  EXPECT_EQ(CoreState.W[1], 0.5);
  EXPECT_EQ(CoreState.EST, 0.5 * (2 + 4) / 2);
  // (1/4 - 1/4) x 2 x 0.5 + (1 - 0.5) x 2 / 16
  EXPECT_EQ(CoreState.TERROR, 0.25);
}

}  // namespace
