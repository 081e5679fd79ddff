// The example populations shipped in examples/: they load, hold what their
// titles promise, and the town tells the story of non-response and weighting.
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
       {"Stemt Vooruit", "Leeftijd", "Leeftijdsklasse", "Inkomen", "Koopwoning", "Wijk", "Tv-uren per week"},
       {true, false, false, false, true, false, false}},
      {"examples/klas.pop",
       40,
       {"Fietst", "Lengte (cm)", "Reistijd (min)", "Cijfer wiskunde", "Jongen"},
       {true, false, false, false, true}},
      {"examples/groot.pop",
       30000,
       {"Stemt Vooruit", "Leeftijd", "Leeftijdsklasse", "Inkomen", "Koopwoning", "Wijk", "Tv-uren per week",
        "Lengte (cm)", "Gewicht (kg)", "Reistijd werk (min)"},
       {true, false, false, false, true, false, false, false, false, false}},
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
// "Vooruit" is far above the population's; post-stratification on the age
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

}  // namespace
