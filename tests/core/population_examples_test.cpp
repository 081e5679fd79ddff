// SPDX-FileCopyrightText: 2026 Kavrund developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The example populations shipped in examples/: they load, hold what their
// titles promise, the town tells the story of non-response on age and
// weighting by age class, and the large file a second one, on income.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/core_state.h"
#include "tests/core/population_test_support.h"
#include "tests/support/core_support.h"

namespace {

struct ExampleCase {
  const char* file;
  int n;
  std::vector<std::string> names;
  std::vector<bool> percentage;
};

TEST(PopulationExamplesTest, LoadWithTheirVariables) {
  const ExampleCase cases[] = {
      {"examples/stad.pop",
       30000,
       {"Stemt Zeelicht", "Leeftijd", "Leeftijdsklasse", "Inkomen", "Koopwoning", "Wijk", "Tv-uren per week"},
       {true, false, false, false, true, false, false}},
      {"examples/klas.pop",
       40,
       {"Fietst", "Lengte (cm)", "Reistijd (min)", "Cijfer wiskunde", "Jongen"},
       {true, false, false, false, true}},
      {"examples/groot.pop",
       30000,
       {"Buitenlandreis", "Inkomen", "Inkomensklasse", "Opleiding", "Kinderen thuis", "Huishoudgrootte", "Regio",
        "Leeftijd", "Vrouw", "Tv-uren per week"},
       {true, false, false, false, true, false, false, false, true, false}},
  };
  for (const ExampleCase& c : cases) {
    SCOPED_TRACE(c.file);
    FreshProcess();
    ASSERT_NO_THROW(LoadPopulation(SourcePath(c.file)));
    const TCoreState& s = CoreState;
    EXPECT_FALSE(s.POPNAME.empty());
    EXPECT_EQ(s.N, c.n);
    ASSERT_EQ(s.P, static_cast<int>(c.names.size()));
    for (int j = 1; j <= s.P; ++j) {
      EXPECT_EQ(s.VARNAME[j], c.names[j - 1]);
      EXPECT_EQ(s.PERCENTAGE[j], c.percentage[j - 1]);
      if (s.PERCENTAGE[j]) {
        // A 0/1 variable with both codes present: usable as weighting variable.
        EXPECT_EQ(s.VMIN[j], 0) << s.VARNAME[j];
        EXPECT_EQ(s.VMAX[j], 1) << s.VARNAME[j];
      }
    }
  }
}

TEST(PopulationExamplesTest, TownCodesAreWhereWeightingNeedsThem) {
  FreshProcess();
  LoadPopulation(SourcePath("examples/stad.pop"));
  const TCoreState& s = CoreState;
  EXPECT_EQ(s.VMIN[2], 18);
  EXPECT_EQ(s.VMAX[2], 90);
  EXPECT_EQ(s.VMIN[3], 1);
  EXPECT_EQ(s.VMAX[3], 5);
  EXPECT_EQ(s.VMIN[6], 1);
  EXPECT_EQ(s.VMAX[6], 4);
  int perClass[6] = {};
  for (int i = 1; i <= s.N; ++i) {
    const double age = s.DATA[i][2];
    const int ageClass = static_cast<int>(s.DATA[i][3]);
    ++perClass[ageClass];
    EXPECT_EQ(ageClass, age < 30 ? 1 : age < 45 ? 2 : age < 60 ? 3 : age < 75 ? 4 : 5) << "record " << i;
  }
  for (int h = 1; h <= 5; ++h) EXPECT_GT(perClass[h], 1000) << "age class " << h;
}

// Under the main window's default non-response on age (response 95% at the
// youngest, 5% at the oldest), the expected share of respondents who vote
// "Zeelicht" is far above the population's; post-stratification on the age
// class brings it back close to it.
TEST(PopulationExamplesTest, TownShowsNonResponseBiasAndWeightingRemovingIt) {
  FreshProcess();
  LoadPopulation(SourcePath("examples/stad.pop"));
  const TCoreState& s = CoreState;
  double total = 0, response = 0, respondingVotes = 0;
  double count[6] = {}, classResponse[6] = {}, classVotes[6] = {};
  for (int i = 1; i <= s.N; ++i) {
    const double y = s.DATA[i][1];
    const double r = 0.95 + (0.05 - 0.95) * (s.DATA[i][2] - s.VMIN[2]) / (s.VMAX[2] - s.VMIN[2]);
    const int h = static_cast<int>(s.DATA[i][3]);
    total += y;
    response += r;
    respondingVotes += r * y;
    count[h] += 1;
    classResponse[h] += r;
    classVotes[h] += r * y;
  }
  const double truth = total / s.N;
  const double direct = respondingVotes / response;
  double weighted = 0;
  for (int h = 1; h <= 5; ++h) weighted += count[h] / s.N * classVotes[h] / classResponse[h];
  EXPECT_GT(truth, 0.25);
  EXPECT_LT(truth, 0.45);
  EXPECT_GT(direct - truth, 0.05) << "non-response bias too small to see";
  EXPECT_LT(std::abs(weighted - truth), 0.2 * (direct - truth)) << "weighting removes too little";
}

// What post-stratification on `column` comes out at on average when each
// record responds with probability `response[i]`: the expected estimate, up
// to the ratio approximation, that a long run of samples centres on.
double ExpectedWeighted(int target, int column, const std::vector<double>& response) {
  const TCoreState& s = CoreState;
  double count[12] = {}, responding[12] = {}, sum[12] = {};
  for (int i = 1; i <= s.N; ++i) {
    const int h = static_cast<int>(s.DATA[i][column]) + (s.PERCENTAGE[column] ? 1 : 0);
    count[h] += 1;
    responding[h] += response[i];
    sum[h] += response[i] * s.DATA[i][target];
  }
  double weighted = 0;
  for (int h = 1; h <= 11; ++h)
    if (count[h] > 0) weighted += count[h] / s.N * sum[h] / responding[h];
  return weighted;
}

// The large file: with response 95% at the lowest and 5% at the highest
// income (the main window's default percentages, income as non-response
// variable), the respondents travel abroad far less than the population.
// Weighting by income class removes most of that; weighting by a variable
// unrelated to income (region), or related to the trips but not to the
// response (children at home), leaves it.
TEST(PopulationExamplesTest, LargeFileShowsWeightingHelpsOnlyByAVariableTiedToResponseAndTarget) {
  FreshProcess();
  LoadPopulation(SourcePath("examples/groot.pop"));
  const TCoreState& s = CoreState;
  constexpr int kTrip = 1, kIncome = 2, kIncomeClass = 3, kChildren = 5, kRegion = 7;
  ASSERT_EQ(s.VMIN[kIncomeClass], 1);
  ASSERT_EQ(s.VMAX[kIncomeClass], 5);
  ASSERT_EQ(s.VMIN[kRegion], 1);
  ASSERT_EQ(s.VMAX[kRegion], 4);
  std::vector<double> response(s.N + 1);
  double truth = 0, responding = 0, respondingTrips = 0;
  int perClass[6] = {};
  for (int i = 1; i <= s.N; ++i) {
    response[i] = 0.95 + (0.05 - 0.95) * (s.DATA[i][kIncome] - s.VMIN[kIncome]) / (s.VMAX[kIncome] - s.VMIN[kIncome]);
    truth += s.DATA[i][kTrip];
    responding += response[i];
    respondingTrips += response[i] * s.DATA[i][kTrip];
    ++perClass[static_cast<int>(s.DATA[i][kIncomeClass])];
  }
  for (int h = 1; h <= 5; ++h) EXPECT_GT(perClass[h], 2000) << "income class " << h;
  truth /= s.N;
  const double direct = respondingTrips / responding;
  const double bias = truth - direct;
  EXPECT_GT(bias, 0.05) << "non-response bias too small to see";
  const double byIncomeClass = ExpectedWeighted(kTrip, kIncomeClass, response);
  EXPECT_LT(std::abs(byIncomeClass - truth), 0.2 * bias) << "weighting by income class removes too little";
  for (const int other : {kRegion, kChildren}) {
    SCOPED_TRACE(s.VARNAME[other]);
    EXPECT_GT(truth - ExpectedWeighted(kTrip, other, response), 0.8 * bias) << "this variable should not help";
  }
  // Children at home do relate to the trips (the target), not to the response.
  double trips[2] = {}, people[2] = {};
  for (int i = 1; i <= s.N; ++i) {
    const int c = static_cast<int>(s.DATA[i][kChildren]);
    trips[c] += s.DATA[i][kTrip];
    people[c] += 1;
  }
  EXPECT_GT(trips[0] / people[0] - trips[1] / people[1], 0.1);
}

}  // namespace
