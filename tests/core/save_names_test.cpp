// SPDX-FileCopyrightText: 2026 Kavrund developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What a saved file is called and what the saved estimates hold, in both
// languages: the name from the population and the run, safe on any file
// system; the English table read by any CSV reader's defaults, the Dutch one
// as before; a setting that is off written as "-".
#include "core/save_names.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/core_state.h"
#include "core/estimates_table.h"
#include "core/population_file.h"
#include "core/texts.h"
#include "tests/core/population_test_support.h"

namespace {

// The cases fix how a part is built: letters go to lower case, accented ones lose the accent, Æ
// and ß each become one plain letter, and a run of other characters becomes one hyphen, with none
// left at the ends. Characters without a Latin counterpart are dropped, so the last case keeps
// just its digits. A text such as ".." leaves nothing, so a caller must be ready for an empty
// part.
TEST(SaveNamesTest, NamePartsAreSafeOnEveryFileSystem) {
  struct {
    const char* text;
    const char* part;
  } const cases[] = {
      {"Leeftijdsklasse", "leeftijdsklasse"},
      {"Stemt Zeelicht", "stemt-zeelicht"},
      {"Tv-uren per week", "tv-uren-per-week"},
      {"  Café: \"één\"/twee\\drie?*<>|  ", "cafe-een-twee-drie"},
      {"Ærø ßtraße", "aro-strase"},
      {"CON", "con"},
      {"..", ""},
      {"温度 2026", "2026"},
  };
  for (const auto& c : cases) EXPECT_EQ(SafeNamePart(c.text), c.part) << c.text;
}

class SaveFileStemTest : public ::testing::Test {
 protected:
  // The expected names contain translated words, so the language is fixed before the population is
  // loaded. The tests then refer to its variables by number: 2 is Leeftijd and 3 is
  // Leeftijdsklasse.
  void SetUp() override {
    SetLanguage(TLanguage::Dutch);
    LoadPopulation(SourcePath("examples/stad.pop"));
  }
  void TearDown() override { SetLanguage(TLanguage::Dutch); }
};

TEST_F(SaveFileStemTest, SaysThePopulationAndTheRun) {
  TCoreState& s = CoreState;
  EXPECT_EQ(PopulationFileStem(), "stad");
  s.MM = 100;
  EXPECT_EQ(SaveFileStem(0, 1), "stad_n100_start0_run1");
  s.WEIGHTING = true;
  s.AUXVAR = 3;
  EXPECT_EQ(SaveFileStem(0, 2), "stad_n100_weging-leeftijdsklasse_start0_run2");
  s.NONRESP = true;
  s.NRPVAR = 2;
  // These are 0.05 and 0.95 as a float holds them. Times 100 the second is 94.9999988, so the 95
  // in the name needs rounding; cutting off the decimals would give 94.
  s.NR1 = 0.050000011920928955;
  s.NR2 = 0.949999988079071;
  s.INTERVAL = true;
  EXPECT_EQ(SaveFileStem(17, 3), "stad_n100_intervallen_nonrespons-leeftijd-95-5_weging-leeftijdsklasse_start17_run3");
  // The state is unchanged here: the fixed words and the variable names follow the language, while
  // the population's own name stays "stad".
  SetLanguage(TLanguage::English);
  EXPECT_EQ(SaveFileStem(17, 3), "stad_n100_intervals_nonresponse-age-95-5_weighting-age-class_start17_run3");
}

// The design and the estimator appear only when they are not today's
// defaults; post-stratification is the weighting's part.
TEST_F(SaveFileStemTest, SaysTheDesignAndTheEstimatorWhenNotTheDefaults) {
  TCoreState& s = CoreState;
  s.MM = 100;
  s.SIZEVAR = 2;
  s.HLPVAR = 2;
  // Both variables stay chosen under the default design and estimator, and must not show up in the
  // name by themselves.
  s.DESIGN = EQUAL;
  s.ESTIMATOR = DIRECT;
  EXPECT_EQ(SaveFileStem(0, 1), "stad_n100_start0_run1");
  s.DESIGN = UNEQUAL;
  EXPECT_EQ(SaveFileStem(0, 1), "stad_n100_ongelijk-leeftijd_start0_run1");
  s.ESTIMATOR = RATIO;
  EXPECT_EQ(SaveFileStem(0, 1), "stad_n100_ongelijk-leeftijd_ratio-leeftijd_start0_run1");
  s.DESIGN = EQUAL;
  s.ESTIMATOR = REGRES;
  s.INTERVAL = true;
  EXPECT_EQ(SaveFileStem(4, 2), "stad_n100_intervallen_regressie-leeftijd_start4_run2");
  SetLanguage(TLanguage::English);
  EXPECT_EQ(SaveFileStem(4, 2), "stad_n100_intervals_regression-age_start4_run2");
  s.DESIGN = UNEQUAL;
  s.ESTIMATOR = RATIO;
  // This name has all three optional parts and so fixes their order: design, intervals, estimator.
  EXPECT_EQ(SaveFileStem(4, 2), "stad_n100_unequal-age_intervals_ratio-age_start4_run2");
  // Weighting on is post-stratification, whatever ESTIMATOR held.
  s.WEIGHTING = true;
  s.AUXVAR = 3;
  EXPECT_EQ(SaveFileStem(4, 2), "stad_n100_unequal-age_intervals_weighting-age-class_start4_run2");
  // CoreState outlives the test, so the settings that would add parts to another test's name are
  // put back.
  s.DESIGN = EQUAL;
  s.ESTIMATOR = DIRECT;
  s.WEIGHTING = false;
  s.INTERVAL = false;
}

TEST_F(SaveFileStemTest, LongAndOddFileNamesAreCutAndCleaned) {
  // The folder and the last extension go, but ".v2" is part of the name: "Enquête 2026 (def.).v2"
  // becomes "enquete-2026-def-v2".
  KeepPopulationFileName("/home/ann/Mijn lessen/Enquête 2026 (def.).v2.pop");
  CoreState.MM = 25;
  EXPECT_EQ(SaveFileStem(0, 1), "enquete-2026-def-v2_n25_start0_run1");
  KeepPopulationFileName("C:\\data\\" + std::string(300, 'x') + ".csv");
  const std::string stem = SaveFileStem(2147483647, 1000);
  EXPECT_LE(stem.size(), 120u);
  // The 300 letters must be cut to fit 120 characters, and the cut may not touch the end: start
  // and run tell two saved runs apart. That tail is 24 characters long here.
  EXPECT_EQ(stem.substr(stem.size() - 24), "_start2147483647_run1000");
  KeepPopulationFileName("");
  EXPECT_EQ(SaveFileStem(0, 1), "populatie_n25_start0_run1");
}

// Splits at line feeds, without keeping them. A line feed at the end adds no empty line, so a
// heading with two samples counts as 3. Without one, end is npos and substr stops at the end of
// the text.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  size_t at = 0;
  while (at < text.size()) {
    const size_t end = text.find('\n', at);
    lines.push_back(text.substr(at, end - at));
    at = end == std::string::npos ? text.size() : end + 1;
  }
  return lines;
}

TEST_F(SaveFileStemTest, TheEstimatesTableInEachLanguage) {
  TCoreState& s = CoreState;
  s.TRGVAR = 2;  // Leeftijd: not a percentage
  s.MM = 100;
  s.SIM = 2;
  s.NONRESP = false;
  s.WEIGHTING = false;
  s.RES[1] = 45.25;
  // A third has no finite decimal form, so it shows how many digits are written: the sixteen
  // expected below read back as the same double.
  s.RES[2] = 1.0 / 3;
  s.RESM[1] = s.RESM[2] = 100;
  const std::vector<std::string> dutch = Lines(EstimatesTableText(2, nullptr, 45));
  ASSERT_EQ(dutch.size(), 3u);
  EXPECT_EQ(dutch[0].substr(0, 22), "steekproef;schatting;r");
  // Off is "-": the response percentages the main window still shows are
  // not the run's.
  EXPECT_EQ(dutch[1].substr(0, 8), "1;45,25;");
  // The Dutch table separates with semicolons because its numbers have a decimal comma. The
  // closing zeros are the seed and the outputs before the run.
  EXPECT_NE(dutch[1].find(";schattingen;nee;-;-;-;nee;-;gelijk;-;direct;-;0;0"), std::string::npos) << dutch[1];
  SetLanguage(TLanguage::English);
  const std::vector<std::string> english = Lines(EstimatesTableText(2, nullptr, 45));
  ASSERT_EQ(english.size(), 3u);
  EXPECT_EQ(english[0],
            "sample,estimate,respondents,redrawn,population,target_variable,sample_size,simulations,mode,"
            "nonresponse,nonresponse_variable,response_low_percent,response_high_percent,weighting,"
            "weighting_variable,design,size_variable,estimator,auxiliary_variable,seed,outputs_before_run");
  EXPECT_EQ(english[1].substr(0, 9), "1,45.25,1");
  EXPECT_EQ(english[2].substr(0, 21), "2,0.3333333333333333,");
  EXPECT_NE(english[1].find(",Age,100,2,estimates,no,-,-,-,no,-,equal,-,direct,-,0,0"), std::string::npos)
      << english[1];
  for (const std::string& line : english) EXPECT_EQ(line.find(';'), std::string::npos) << line;
  // The design with its size variable, the estimator with its auxiliary.
  s.DESIGN = UNEQUAL;
  s.SIZEVAR = 2;
  s.ESTIMATOR = REGRES;
  s.HLPVAR = 2;
  // Weighting is still off, so its variable is "-" while the design and the estimator now name
  // theirs.
  EXPECT_NE(Lines(EstimatesTableText(2, nullptr, 45))[1].find(",no,-,unequal,Age,regression,Age,0,0"),
            std::string::npos);
  SetLanguage(TLanguage::Dutch);
  s.ESTIMATOR = RATIO;
  EXPECT_NE(Lines(EstimatesTableText(2, nullptr, 45))[1].find(";nee;-;ongelijk;Leeftijd;ratio;Leeftijd;0;0"),
            std::string::npos);
}

}  // namespace
