// SPDX-FileCopyrightText: 2026 Kavrund developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/population_figures.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <initializer_list>
#include <limits>
#include <vector>

#include "core/core_state.h"
#include "tests/support/core_support.h"
#include "tests/support/run_settings.h"

namespace {

// Columns of equal length as variables 1, 2, ...; VMIN/VMAX as loading sets them.
void SetColumns(std::initializer_list<std::vector<double>> columns) {
  TCoreState& s = CoreState;
  s.P = static_cast<int32_t>(columns.size());
  int32_t j = 0;
  for (const std::vector<double>& column : columns) {
    ++j;
    s.N = static_cast<int32_t>(column.size());
    for (int32_t i = 1; i <= s.N; ++i) s.DATA[i][j] = column[i - 1];
  }
  SetRangesAsLoaded();
}

class PopulationFiguresTest : public testing::Test {
 protected:
  void SetUp() override { FreshProcess(); }
};

TEST_F(PopulationFiguresTest, MeanSumsInRecordOrder) {
  SetColumns({{1, 2, 3, 4}});
  EXPECT_EQ(PopulationMean(1), 2.5);
  // 1e16 + 1 is 1e16 in double precision: the order of the records shows.
  SetColumns({{1e16, 1, -1e16}, {1e16, -1e16, 1}});
  EXPECT_EQ(PopulationMean(1), 0.0);
  EXPECT_EQ(PopulationMean(2), 1.0 / 3);
}

TEST_F(PopulationFiguresTest, ValuesNearTheLargestDoubleAreBinnedAndShown) {
  // 50 x (x - minimum) is beyond the largest double: each value still falls
  // into its own bin, and every figure is a number that fits its box.
  SetColumns({{0, 5e306, 1e307}});
  const TVariableDistribution d = VariableDistribution(1);
  int32_t total = 0;
  for (int k = 1; k <= kDistributionBins; ++k) total += d.FRQ[k];
  EXPECT_EQ(total, 3);
  EXPECT_EQ(d.FRQ[1], 1);
  EXPECT_EQ(d.FRQ[26], 1);
  EXPECT_EQ(d.FRQ[50], 1);
  EXPECT_EQ(d.mean, 5e306);
  EXPECT_DOUBLE_EQ(d.deviation, 5e306);
  const TDistributionTexts texts = DistributionTexts(d);
  EXPECT_EQ(texts.minimum, "       0.000");
  EXPECT_EQ(texts.maximum, "1.00000e307");
  EXPECT_EQ(texts.mean, "5.0000e306");
  EXPECT_EQ(texts.deviation, "5.0000e306");
  // The sum itself past the largest double.
  const double big = std::numeric_limits<double>::max();
  SetColumns({{big * 0.5, big * 0.5, -big * 0.5, big}});
  const TVariableDistribution far = VariableDistribution(1);
  EXPECT_DOUBLE_EQ(far.mean, big * 0.375);
  // Deviations 1/8, 1/8, -7/8 and 5/8 of big, over N - 1 = 3.
  EXPECT_DOUBLE_EQ(far.deviation, big * std::sqrt((1 + 1 + 49 + 25) / 64.0 / 3));
  EXPECT_EQ(far.FRQ[1], 1);   // -big/2
  EXPECT_EQ(far.FRQ[34], 2);  // big/2: two thirds of the range, 33.3 bins
  EXPECT_EQ(far.FRQ[50], 1);
}

TEST_F(PopulationFiguresTest, DistributionFigures) {
  SetColumns({{2, 4, 4, 4, 5, 5, 7, 9}});
  const TVariableDistribution d = VariableDistribution(1);
  EXPECT_EQ(d.minimum, 2);
  EXPECT_EQ(d.maximum, 9);
  EXPECT_EQ(d.mean, 5);
  ASSERT_TRUE(d.hasDeviation);
  EXPECT_EQ(d.deviation, std::sqrt(32.0 / 7));
  int32_t total = 0;
  for (int k = 1; k <= kDistributionBins; ++k) total += d.FRQ[k];
  EXPECT_EQ(total, 8);
  EXPECT_EQ(d.FRQ[1], 1);   // 2, the minimum
  EXPECT_EQ(d.FRQ[50], 1);  // 9, the maximum
  EXPECT_EQ(d.fullest, 3);  // the three fours
}

TEST_F(PopulationFiguresTest, BinsOfAVariableFromZeroToHundred) {
  struct TCase {
    double value;
    int bin;
  };
  // Halves round to even: 1 lies at half a bin (bin 1), 3 at one and a half (bin 3).
  const TCase cases[] = {{0, 1}, {1, 1}, {3, 3}, {5, 3}, {49, 25}, {50, 26}, {97, 49}, {99, 50}, {100, 50}};
  for (const TCase& c : cases) {
    SetColumns({{0, 100, c.value}});
    const TVariableDistribution d = VariableDistribution(1);
    std::array<int32_t, 51> bins{}, expected{};
    for (int k = 1; k <= 50; ++k) bins[k] = d.FRQ[k];
    expected[1] = 1;
    expected[50] = 1;
    ++expected[c.bin];
    EXPECT_EQ(bins, expected) << "value " << c.value;
  }
}

TEST_F(PopulationFiguresTest, SingleRecordAndEqualValues) {
  SetColumns({{2.5}});
  TVariableDistribution d = VariableDistribution(1);
  EXPECT_EQ(d.minimum, 2.5);
  EXPECT_EQ(d.maximum, 2.5);
  EXPECT_EQ(d.mean, 2.5);
  EXPECT_FALSE(d.hasDeviation);
  EXPECT_EQ(d.FRQ[1], 1);
  EXPECT_EQ(d.fullest, 1);

  SetColumns({{7, 7, 7, 7}});
  d = VariableDistribution(1);
  EXPECT_EQ(d.deviation, 0);
  EXPECT_EQ(d.FRQ[1], 4);
  EXPECT_EQ(d.fullest, 4);
}

TEST_F(PopulationFiguresTest, DistributionTextsAsTheWindowShowsThem) {
  struct TCase {
    const char* name;
    std::vector<double> column;
    const char *minimum, *maximum, *mean, *deviation;
  } cases[] = {
      {"eight values", {2, 4, 4, 4, 5, 5, 7, 9}, "       2.000", "       9.000", "       5.000", "       2.138"},
      {"negative and wide", {-1234.5678, 0.0005, 1e6}, "   -1234.568", " 1000000.000", "  332921.811",
       "  577706.988"},
      {"a single record has no deviation", {2.5}, "       2.500", "       2.500", "       2.500", "-"},
  };
  for (const TCase& c : cases) {
    SetColumns({c.column});
    const TDistributionTexts texts = DistributionTexts(VariableDistribution(1));
    EXPECT_EQ(texts.minimum, c.minimum) << c.name;
    EXPECT_EQ(texts.maximum, c.maximum) << c.name;
    EXPECT_EQ(texts.mean, c.mean) << c.name;
    EXPECT_EQ(texts.deviation, c.deviation) << c.name;
  }
}

TEST_F(PopulationFiguresTest, RangeComesFromTheRecordsBeyondTenToTheTen) {
  SetColumns({{3e10, 2e10, 5e10}});
  EXPECT_EQ(CoreState.VMIN[1], 2e10);
  const TVariableDistribution d = VariableDistribution(1);
  EXPECT_EQ(d.minimum, 2e10);
  EXPECT_EQ(d.maximum, 5e10);
}

TEST_F(PopulationFiguresTest, PercentageInGroup) {
  // Variable 1 a 0/1 vote, variable 2 a district.
  SetColumns({{1, 0, 1, 1, 0, 0, 1}, {1, 1, 1, 2, 2, 2, 3}});
  EXPECT_EQ(PercentageInGroup(1, 0, 0), 100 * 4.0 / 7);
  EXPECT_EQ(PercentageInGroup(1, 2, 1), 100 * 2.0 / 3);
  EXPECT_EQ(PercentageInGroup(1, 2, 2), 100 * 1.0 / 3);
  EXPECT_EQ(PercentageInGroup(1, 2, 3), 100);
  EXPECT_TRUE(std::isnan(PercentageInGroup(1, 2, 4)));  // nobody in the group
}

TEST_F(PopulationFiguresTest, ExpectedResponseOfALinearModel) {
  // Ages 20, 40 and 60, the last in class 3; the chance falls from 0.95 at
  // the youngest to 0.05 at the oldest: 0.95, 0.5 and 0.05.
  SetColumns({{20, 40, 60}, {1, 2, 3}});
  const TExpectedResponse r = ExpectedResponse(1, 0.95, 0.05, 2, 3);
  EXPECT_DOUBLE_EQ(r.percentage, 50);
  EXPECT_NEAR(r.groupShare, 0.05 / 3, 1e-15);
  // The chance of each record formed as the manual's text explains it.
  const double middle = 0.95 + (0.05 - 0.95) * (40.0 - 20) / (60.0 - 20);
  EXPECT_EQ(ExpectedResponse(1, 0.95, 0.05, 2, 2).groupShare, middle / 3);
}

TEST_F(PopulationFiguresTest, WeightingUnderAResponseModel) {
  // Variables: 1 the target, 2 the stratum code, 3 what the response
  // chance follows (from atMinimum at its lowest to atMaximum at its highest).
  struct {
    const char* name;
    std::vector<double> y, code, x;
    double atMinimum, atMaximum;
    double expected, effect;
  } const cases[] = {
      // The chance follows the stratum only (0.8 in stratum 1, 0.2 in
      // stratum 2): missing at random given the strata, so weighting gives the
      // population's 75%; the weights 0.625 and 2.5 over respondents 0.8 and
      // 0.2 have mean 1 and mean square 1.5625.
      {"response by stratum", {0, 1, 1, 1}, {1, 1, 2, 2}, {1, 1, 2, 2}, 0.8, 0.2, 75, 1.5625},
      // The chance follows the target within each stratum: weighting cannot
      // see it, and the weighted estimate tends to 80% for a population's
      // 50%; every stratum responds alike, so the weights are equal.
      {"response by target", {0, 1, 0, 1}, {1, 1, 2, 2}, {0, 1, 0, 1}, 0.2, 0.8, 80, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SetColumns({c.y, c.code, c.x});
    const TWeightingFigures f = WeightingUnderResponse(1, 3, c.atMinimum, c.atMaximum, 2);
    EXPECT_NEAR(f.expectedPercentage, c.expected, 1e-12);
    EXPECT_NEAR(f.weightEffect, c.effect, 1e-12);
  }
}

}  // namespace
