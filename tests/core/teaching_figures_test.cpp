// SPDX-FileCopyrightText: 2026 Kavrund developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/teaching_figures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "core/core_state.h"
#include "core/estimators.h"
#include "core/run_checks.h"
#include "core/sampler.h"
#include "core/target_text.h"
#include "tests/support/core_support.h"
#include "tests/support/run_settings.h"

namespace {

// 300 records: variable 1 a spread of incomes, variable 2 the codes 1..4
// (strata, non-response), variable 3 a 0/1 variable.
void SetPopulation() {
  // CoreState is filled by hand, with records and variables counted from 1, so index 0 of DATA,
  // VARNAME, VMIN and VMAX is left alone throughout.
  TCoreState& s = CoreState;
  s.N = 300;
  s.P = 3;
  s.VARNAME[1] = "Inkomen";
  s.VARNAME[2] = "Groep";
  s.VARNAME[3] = "Ja";
  s.PERCENTAGE[3] = true;
  for (int32_t k = 1; k <= s.N; ++k) {
    // The codes run 4, 3, 2, 1 and repeat, so each stratum holds exactly 75 of the 300 records.
    // This column is filled before column 1, which is computed from it.
    s.DATA[k][2] = 1 + (k * 7) % 4;
    // Adding 10.25 per code makes the income depend on the group: record 1 gets 37 + 10.25 * 4 =
    // 78. Non-response and weighting by variable 2 therefore have a bearing on the target.
    s.DATA[k][1] = (k * 37) % 101 + 10.25 * s.DATA[k][2];
    s.DATA[k][3] = (k % 3 == 0) ? 1 : 0;
  }
  for (int j = 1; j <= 3; ++j) {
    // The start values lie outside the data on both sides, so the first record replaces both.
    s.VMIN[j] = 1e300;
    s.VMAX[j] = -1e300;
    for (int32_t k = 1; k <= s.N; ++k) {
      s.VMIN[j] = std::min(s.VMIN[j], s.DATA[k][j]);
      s.VMAX[j] = std::max(s.VMAX[j], s.DATA[k][j]);
    }
  }
  // Later expectations lean on these settings: 40 records per sample, at most 50 samples counted,
  // and variable 2 driving both the non-response and the strata.
  ApplyRunSettings({.MM = 40, .SIM = 50, .NRPVAR = 2, .NR1 = 0.1, .NR2 = 0.7, .AUXVAR = 2});
}

// Each test starts from a fresh process state with the population above. The order in SetUp
// matters: a test that calls FreshProcess again also has to set the population and its own
// switches again.
class TeachingFiguresTest : public testing::Test {
 protected:
  void SetUp() override {
    FreshProcess();
    SetPopulation();
  }
};

// The value tested is 5.0 throughout. Both ends belong to the interval, so one that merely touches
// the value covers it, even with no width; ends that are not a number count as too low, never as
// covering.
TEST_F(TeachingFiguresTest, SidesOfAnInterval) {
  struct TCase {
    const char* name;
    double low, upp;
    TIntervalSide side;
  } cases[] = {
      {"covers", 4, 6, TIntervalSide::Covers},
      {"wholly above", 5.5, 7, TIntervalSide::TooHigh},
      {"lower end on the value", 5, 7, TIntervalSide::Covers},
      {"no width, on the value", 5, 5, TIntervalSide::Covers},
      {"wholly below", 2, 4.5, TIntervalSide::TooLow},
      {"upper end on the value", 3, 5, TIntervalSide::Covers},
      {"not a number", NAN, NAN, TIntervalSide::TooLow},
  };
  for (const TCase& c : cases) EXPECT_EQ(SideOfInterval(c.low, c.upp, 5.0), c.side) << c.name;
}

TEST_F(TeachingFiguresTest, TallyCountsSidesAndAddsStandardErrors) {
  TIntervalTally tally;
  TallyInterval(tally, 5.0, 0.5, 5.1);  // covers
  TallyInterval(tally, 7.0, 0.5, 5.1);  // above
  TallyInterval(tally, 2.0, 1.0, 5.1);  // below
  TallyInterval(tally, 9.0, 0.25, 5.1);  // above
  EXPECT_EQ(tally.count, 4);
  EXPECT_EQ(tally.covers, 1);
  EXPECT_EQ(tally.tooHigh, 2);
  EXPECT_EQ(tally.tooLow, 1);
  // 0.5 + 0.5 + 1.0 + 0.25 = 2.25. All of these are exact in binary, so the sum can be compared
  // without a tolerance.
  EXPECT_EQ(tally.sumDEV, 2.25);
}

TEST_F(TeachingFiguresTest, DetailsOfAKnownSetOfEstimates) {
  TCoreState& s = CoreState;
  const double res[] = {1.0, 3.0, 2.0, 6.0};
  for (int i = 0; i < 4; ++i) s.RES[i + 1] = res[i];
  s.RES[5] = 1000;  // an earlier run's slot: never read
  // NRP holds the sum of the response percentages over the samples, not their mean: 320 over 4
  // samples gives the 80 expected below.
  s.NRP = 4 * 80.0;
  const TRunDetails d = ComputeRunDetails(4, 2.5);
  EXPECT_EQ(d.k, 4);
  EXPECT_EQ(d.meanOfEstimates, 3.0);
  EXPECT_EQ(d.bias, 0.5);
  // The spread is taken about the mean 3.0 and divided by k - 1 = 3. The error of the bias is that
  // spread over the square root of k, here 2.
  const double sd = std::sqrt((4.0 + 0.0 + 1.0 + 9.0) / 3);
  EXPECT_EQ(d.simulatedError, sd);
  EXPECT_EQ(d.biasError, sd / 2);
  // This one is taken about the true value 2.5 instead of the mean, and divided by k: 15 / 4.
  EXPECT_EQ(d.rootMeanSquaredError, std::sqrt((2.25 + 0.25 + 0.25 + 12.25) / 4));
  EXPECT_EQ(d.responsePercentage, 80.0);
  ComputeParameters();
  EXPECT_EQ(d.theoreticalError, s.TERROR);

  // With no samples the figures are 0 instead of the outcome of a division by zero. A negative
  // count is treated as 0 and a count beyond MAXSIM is cut to MAXSIM.
  const TRunDetails none = ComputeRunDetails(0, 2.5);
  EXPECT_EQ(none.meanOfEstimates, 0);
  EXPECT_EQ(none.simulatedError, 0);
  EXPECT_EQ(none.responsePercentage, 0);
  EXPECT_EQ(ComputeRunDetails(-3, 1).k, 0);
  EXPECT_EQ(ComputeRunDetails(5000, 1).k, MAXSIM);
}

TEST_F(TeachingFiguresTest, StatisticsOfTheEstimatesAndTheResponse) {
  TCoreState& s = CoreState;
  const double res[] = {1, 2, 3, 4};
  for (int i = 0; i < 4; ++i) s.RES[i + 1] = res[i];
  s.NRP = 150;
  EXPECT_EQ(MeanOfEstimates(4), 2.5);
  EXPECT_EQ(ErrorOfEstimates(4, 2.5), std::sqrt(5.0 / 3));
  EXPECT_EQ(ErrorOfEstimates(1, 1), 0);  // one estimate has no spread
  EXPECT_EQ(MeanOfEstimates(0), 0);
  EXPECT_EQ(ErrorOfEstimates(0, 0), 0);
  EXPECT_EQ(MeanResponse(3), 50);
  EXPECT_EQ(MeanResponse(0), 0);
  EXPECT_EQ(MeanResponse(-2), 0);
  // The squares are summed about the given mean, in index order.
  s.RES[1] = 1e8 + 1;
  s.RES[2] = 1e8 - 1;
  // The deviations from the mean 1e8 are 1 and -1, giving 2 / (2 - 1). Subtracting squares of the
  // raw estimates would fail here: near 1e16 a double can no longer hold every whole number.
  EXPECT_EQ(ErrorOfEstimates(2, MeanOfEstimates(2)), std::sqrt(2.0));
}

TEST_F(TeachingFiguresTest, StatisticsTextsAsTheWindowShowsThem) {
  struct TCase {
    const char* name;
    int32_t TRGVAR;
    bool NONRESP;
    std::vector<double> res;
    // A sum over the samples drawn: 10.5 over 2 samples is 5.25, shown as 5.3.
    double NRP;
    int32_t samplesDrawn;
    // A percentage target is shown times 100 with one decimal, so a mean of 0.375 reads 37.5;
    // other targets get three decimals. A dash stands for a figure that does not exist yet: a mean
    // needs one sample, a simulated error two.
    const char *response, *simulatedMean, *simulatedError;
  } cases[] = {
      {"four estimates", 1, false, {10, 20, 30, 40}, 0, 4, "Nee", "25.000", "12.910"},
      {"a percentage target", 3, false, {0.25, 0.5}, 0, 2, "Nee", "37.5", "17.7"},
      {"one sample: no simulated error", 1, true, {12.5}, 60, 1, "Ja ( 60.0)", "12.500", "-"},
      {"no sample yet", 3, true, {}, 0, 0, "Ja (  0.0)", "-", "-"},
      {"response rounds away from zero", 1, true, {1, 2}, 10.5, 2, "Ja (  5.3)", "1.500", "0.707"},
      // More than SIM (50) drawn counts SIM: the slots beyond are an earlier run's.
      {"beyond the run", 1, false, std::vector<double>(60, 7.0), 0, 60, "Nee", "7.000", "0.000"},
  };
  for (const TCase& c : cases) {
    TCoreState& s = CoreState;
    s.TRGVAR = c.TRGVAR;
    s.NONRESP = c.NONRESP;
    for (size_t i = 0; i < c.res.size(); ++i) s.RES[i + 1] = c.res[i];
    if (c.res.size() == 60) s.RES[60] = 1000;  // never read
    s.NRP = c.NRP;
    const TStatisticsTexts texts = StatisticsTexts(c.samplesDrawn);
    EXPECT_EQ(texts.response, c.response) << c.name;
    EXPECT_EQ(texts.simulatedMean, c.simulatedMean) << c.name;
    EXPECT_EQ(texts.simulatedError, c.simulatedError) << c.name;
    // The theoretical figures of the settings, written to TMEAN and TERROR.
    EXPECT_EQ(texts.theoreticalMean, TargetValueText(s.TMEAN)) << c.name;
    EXPECT_EQ(texts.theoreticalError, TargetValueText(s.TERROR)) << c.name;
    // Copied before ComputeParameters overwrites both fields, to show that StatisticsTexts left
    // the same values there.
    const double tmean = s.TMEAN, terror = s.TERROR;
    ComputeParameters();
    EXPECT_EQ(s.TMEAN, tmean) << c.name;
    EXPECT_EQ(s.TERROR, terror) << c.name;
  }
  // The theoretical mean of a percentage target in per cent: a third are ones.
  CoreState.TRGVAR = 3;
  CoreState.NONRESP = false;
  EXPECT_EQ(StatisticsTexts(0).theoreticalMean, "33.3");
}

TEST_F(TeachingFiguresTest, StatisticsTextsWithWeightingPrepareTheStrata) {
  TCoreState& s = CoreState;
  s.NONRESP = true;
  s.WEIGHTING = true;
  const TStatisticsTexts texts = StatisticsTexts(0);
  // ComputeAuxPop has not been called by this test yet, so these values show what StatisticsTexts
  // prepared by itself. They must be copied before the explicit calls below replace them.
  const double tmean = s.TMEAN, terror = s.TERROR;
  ComputeAuxPop();
  ComputeParameters();
  EXPECT_EQ(tmean, s.TMEAN);
  EXPECT_EQ(terror, s.TERROR);
  EXPECT_EQ(texts.theoreticalError, TargetValueText(s.TERROR));
}

TEST_F(TeachingFiguresTest, CoverageTextInSinglePrecision) {
  struct TCase {
    int32_t CORRECT, NUM;
    const char* text;
  } cases[] = {{3, 7, "42.9"}, {1, 16, "6.3"}, {30, 30, "100.0"}, {0, 5, "0.0"}, {28, 30, "93.3"}};
  for (const TCase& c : cases) EXPECT_EQ(CoveragePercentageText(c.CORRECT, c.NUM), c.text) << c.CORRECT << "/" << c.NUM;
}

TEST_F(TeachingFiguresTest, ResponsePercentageInSinglePrecision) {
  CoreState.M = 1;
  CoreState.MM = 3;
  EXPECT_EQ(ResponsePercentage(), 100.0f / 3.0f);
  // The float nearest to 33.33... differs from the double nearest to it, so this fails if the
  // division is done and returned in double precision.
  EXPECT_NE(static_cast<double>(ResponsePercentage()), 100.0 / 3.0);
}

TEST_F(TeachingFiguresTest, LastSampleRowsListEveryDrawnRecord) {
  TCoreState& s = CoreState;
  s.NONRESP = true;
  ComputeResponseModel();
  // Without a draw since the fresh start there is no last sample, and the list is empty.
  EXPECT_TRUE(LastSampleRows().empty());
  DrawRandomSample();
  const std::vector<int32_t> records = LastSampleRecords();
  const std::vector<TSampleRow> rows = LastSampleRows();
  ASSERT_EQ(rows.size(), records.size());
  int32_t responded = 0;
  for (size_t i = 0; i < rows.size(); ++i) {
    EXPECT_EQ(rows[i].record, records[i]);
    EXPECT_EQ(rows[i].value, s.DATA[records[i]][s.TRGVAR]);
    // The rows count from 0 and SAM from 1; a zero in SAM marks a drawn record that did not
    // respond.
    EXPECT_EQ(rows[i].responded, s.SAM[i + 1] != 0);
    responded += rows[i].responded;
  }
  EXPECT_EQ(responded, s.M);
  EXPECT_LT(s.M, s.MM);  // the response model left some out
}

TEST_F(TeachingFiguresTest, NormalCurveScalesToSamplesAndBinWidth) {
  const double peak = NormalCurveCount(10, 10, 2, 1000, 0.5);
  // The height is samples * bin width / (sd * sqrt(2 pi)), here 500 / 5.013, or about 99.7 samples
  // in the bin at the mean.
  EXPECT_NEAR(peak, 1000 * 0.5 / (2 * std::sqrt(2 * M_PI)), 1e-12);
  EXPECT_NEAR(NormalCurveCount(12, 10, 2, 1000, 0.5), peak * std::exp(-0.5), 1e-12);
  // 8 and 12 lie equally far from the mean, and a negative bin width counts by its size. A spread
  // of zero or not a number gives no curve, hence 0.
  EXPECT_EQ(NormalCurveCount(8, 10, 2, 1000, -0.5), NormalCurveCount(12, 10, 2, 1000, 0.5));
  EXPECT_EQ(NormalCurveCount(10, 10, 0, 1000, 0.5), 0);
  EXPECT_EQ(NormalCurveCount(10, 10, NAN, 1000, 0.5), 0);
}

TEST_F(TeachingFiguresTest, LastSampleRecordsIncludeNonRespondents) {
  TCoreState& s = CoreState;
  s.NONRESP = true;
  ComputeResponseModel();
  EXPECT_TRUE(LastSampleRecords().empty());
  for (int round = 0; round < 5; ++round) {
    DrawRandomSample();
    const std::vector<int32_t> records = LastSampleRecords();
    // An ASSERT, since the loop below indexes records up to MM; the range checks on k likewise
    // guard the index into seen.
    ASSERT_EQ(records.size(), static_cast<size_t>(s.MM));
    int32_t responded = 0;
    std::vector<bool> seen(s.N + 1, false);
    for (int32_t i = 1; i <= s.MM; ++i) {
      const int32_t k = records[i - 1];
      ASSERT_GE(k, 1);
      ASSERT_LE(k, s.N);
      EXPECT_FALSE(seen[k]) << "record drawn twice";
      seen[k] = true;
      // A respondent's slot holds its record; a non-respondent's holds 0.
      if (s.SAM[i] != 0) {
        EXPECT_EQ(s.SAM[i], k);
        ++responded;
      }
    }
    EXPECT_EQ(responded, s.M);
  }
}

TEST_F(TeachingFiguresTest, StratumContributionsAddUpToTheWeightedEstimate) {
  TCoreState& s = CoreState;
  s.NONRESP = true;
  s.WEIGHTING = true;
  ComputeResponseModel();
  ComputeAuxPop();
  for (const bool interval : {false, true}) {
    s.INTERVAL = interval;
    for (int round = 0; round < 200; ++round) {
      // The draw also leaves the estimate in EST, which the strata are compared with below, so
      // both belong to the same sample.
      ASSERT_TRUE(DrawAcceptableSample());
      const std::vector<TStratumRow> rows = LastSampleStrata();
      ASSERT_EQ(rows.size(), 4u);
      double sum = 0;
      int32_t respondents = 0;
      double shares = 0;
      for (const TStratumRow& row : rows) {
        sum = row.contribution + sum;  // the estimator's order
        respondents += row.respondents;
        shares += row.W;
        // A stratum without respondents has a share of 0, by which its weight cannot be divided.
        if (row.respondents > 0) {
          EXPECT_EQ(row.weight, row.W / row.respondentShare);
          EXPECT_EQ(row.respondentShare, static_cast<double>(row.respondents) / s.M);
        }
      }
      // Compared exactly: floating-point sums depend on the order of adding, so the rows must hold
      // the estimator's own terms in its own order.
      ASSERT_EQ(sum, s.EST) << "round " << round;
      EXPECT_EQ(respondents, s.M);
      EXPECT_NEAR(shares, 1.0, 1e-12);
    }
  }
}

TEST_F(TeachingFiguresTest, RestartRepeatsTheSameSamples) {
  TCoreState& s = CoreState;
  auto run = [] {
    std::vector<double> est;
    for (int k = 0; k < 20; ++k) {
      EXPECT_TRUE(DrawAcceptableSample());
      est.push_back(CoreState.EST);
    }
    return est;
  };
  s.NONRESP = true;
  ComputeResponseModel();
  // Moves the generator away from its start, so that the restart has something to undo.
  for (int k = 0; k < 7; ++k) DrawRandomSample();  // somewhere in the sequence
  RestartGenerator(0);
  const std::vector<double> first = run();
  RestartGenerator(0);
  EXPECT_EQ(run(), first);
  // Seed 0 is the program's own start.
  FreshProcess();
  // The fresh process needs the population, the non-response switch and the response model again
  // before the same 20 estimates can come out.
  SetPopulation();
  s.NONRESP = true;
  ComputeResponseModel();
  EXPECT_EQ(run(), first);
  RestartGenerator(12345);
  const std::vector<double> other = run();
  EXPECT_NE(other, first);
  RestartGenerator(12345);
  EXPECT_EQ(run(), other);
}

TEST(ResponsePercentOfTest, WholePercentOfAProbabilityAsTheFieldsStoreIt) {
  struct {
    double nonResponse;
    int32_t percent;
  } cases[] = {{0.05, 95}, {0.95, 5}, {0, 100}, {1, 0},
               {static_cast<double>(1.0f - 95.0f / 100.0f), 95},  // a typed 95
               {static_cast<double>(1.0f - 33.0f / 100.0f), 33}};
  // The result must be rounded, not cut off: a typed 95 is stored as a float slightly above 0.05,
  // which leaves about 94.999999 per cent, and cutting that off would show 94.
  for (const auto& c : cases) EXPECT_EQ(ResponsePercentOf(c.nonResponse), c.percent) << c.nonResponse;
}

}  // namespace
