// SPDX-FileCopyrightText: 2026 Kavrund developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The settings form as every front end drives it: a field's text accepted
// into CoreState or refused with the words a student sees, Escape, the
// check before a run, and the lists and radio groups.
#include "session/settings_form.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "core/core_state.h"
#include "core/designs.h"
#include "core/run_checks.h"
#include "core/texts.h"
#include "tests/support/core_support.h"

namespace {

// A loaded population of 479 persons, its first variable a percentage
// (range 0.2 .. 0.9), its second a count (range 18 .. 80), as a load leaves
// the record.
void Loaded479() {
  FreshProcess();
  TCoreState& s = CoreState;
  s.N = 479;
  s.P = 2;
  s.PERCENTAGE[1] = true;
  s.VMIN[1] = 0.2;
  s.VMAX[1] = 0.9;
  s.VMIN[2] = 18;
  s.VMAX[2] = 80;
  s.DATAAVAILABLE = true;
  s.TRGVAR = 1;
  s.NRPVAR = 1;
  s.AUXVAR = 1;
  s.MM = 100;
  s.NR1 = 0.05;
  s.NR2 = 0.95;
  s.SIM = 1000;
  s.LBOUND = 0.2;
  s.UBOUND = 0.9;
}

// What each field setting holds, read back from CoreState.
double Setting(TSettingsField field) {
  const TCoreState& s = CoreState;
  switch (field) {
    case TSettingsField::kSampleSize: return s.MM;
    case TSettingsField::kNrpLow: return s.NR1;
    case TSettingsField::kNrpUpp: return s.NR2;
    case TSettingsField::kSim: return s.SIM;
    case TSettingsField::kLowBound: return s.LBOUND;
    case TSettingsField::kUppBound: return s.UBOUND;
  }
  return NAN;
}

constexpr const char* kWhole479 = "Ongeldige waarde: een geheel getal van 2 tot en met 479";
constexpr const char* kWholeSim = "Ongeldige waarde: een geheel getal van 1 tot en met 1000";
constexpr const char* kWholePercent = "Ongeldige waarde: een geheel getal van 0 tot en met 100";
constexpr const char* kDecimal = "Ongeldige waarde: een getal met een punt of een komma als decimaalteken";
constexpr const char* kThousands = "; gebruik geen punt voor duizendtallen";
constexpr const char* kComma = "; een geheel getal heeft geen decimalen: gebruik geen komma";
constexpr const char* kPoint = "; een geheel getal heeft geen decimalen";
constexpr const char* kSpace = "; zonder spatie achter het getal";

struct TCommitCase {
  const char* name;
  TSettingsField field;
  const char* typed;
  bool accepted;
  double stored;        // the setting afterwards (unchanged when refused)
  std::string refusal;  // empty when accepted
};

// With the population of 479 loaded and the percentage variable as target.
const TCommitCase kCommits[] = {
    {"SampleSizeLowest", TSettingsField::kSampleSize, "2", true, 2, ""},
    {"SampleSizeHighest", TSettingsField::kSampleSize, "479", true, 479, ""},
    {"SampleSizeLeadingSpacesAndSign", TSettingsField::kSampleSize, "  +25", true, 25, ""},
    {"SampleSizeHexadecimal", TSettingsField::kSampleSize, "$19", true, 25, ""},
    {"SampleSizeOne", TSettingsField::kSampleSize, "1", false, 100, kWhole479},
    {"SampleSizeAboveN", TSettingsField::kSampleSize, "480", false, 100, kWhole479},
    {"SampleSizeEmpty", TSettingsField::kSampleSize, "", false, 100, kWhole479},
    {"SampleSizeBeyond32Bits", TSettingsField::kSampleSize, "3000000000", false, 100, kWhole479},
    {"SampleSizeThousandsPoint", TSettingsField::kSampleSize, "1.000", false, 100,
     std::string(kWhole479) + kThousands},
    {"SampleSizeThousandsPointsTwice", TSettingsField::kSampleSize, "-1.000.000", false, 100,
     std::string(kWhole479) + kThousands},
    {"SampleSizeDecimalComma", TSettingsField::kSampleSize, "2,5", false, 100, std::string(kWhole479) + kComma},
    {"SampleSizeDecimalPoint", TSettingsField::kSampleSize, "2.5", false, 100, std::string(kWhole479) + kPoint},
    {"SampleSizeTrailingSpace", TSettingsField::kSampleSize, "25 ", false, 100, std::string(kWhole479) + kSpace},
    {"SampleSizeTrailingSpaceOutOfRange", TSettingsField::kSampleSize, "500 ", false, 100, kWhole479},
    {"SimulationsHighest", TSettingsField::kSim, "1000", true, 1000, ""},
    {"SimulationsLowest", TSettingsField::kSim, "1", true, 1, ""},
    {"SimulationsTwoThousand", TSettingsField::kSim, "2000", false, 1000, kWholeSim},
    {"SimulationsZero", TSettingsField::kSim, "0", false, 1000, kWholeSim},
    {"SimulationsThousandsPoint", TSettingsField::kSim, "1.000", false, 1000, std::string(kWholeSim) + kThousands},
    {"SimulationsLetters", TSettingsField::kSim, "abc", false, 1000, kWholeSim},
    // A response percentage r stores 1 - r/100 in 32-bit floating point.
    {"LowResponseNinety", TSettingsField::kNrpLow, "90", true, static_cast<double>(1.0f - 90.0f / 100.0f), ""},
    {"LowResponseAll", TSettingsField::kNrpLow, "100", true, 0, ""},
    {"LowResponseNone", TSettingsField::kNrpLow, "0", true, 1, ""},
    {"LowResponseDecimalComma", TSettingsField::kNrpLow, "90,5", false, 0.05, std::string(kWholePercent) + kComma},
    {"LowResponseOver100", TSettingsField::kNrpLow, "101", false, 0.05, kWholePercent},
    {"HighResponseNegative", TSettingsField::kNrpUpp, "-1", false, 0.95, kWholePercent},
    {"HighResponsePercentSign", TSettingsField::kNrpUpp, "50%", false, 0.95, kWholePercent},
    {"HighResponseDecimalPoint", TSettingsField::kNrpUpp, "12.5", false, 0.95, std::string(kWholePercent) + kPoint},
    {"HighResponseLeadingDecimalComma", TSettingsField::kNrpUpp, ",5", false, 0.95,
     std::string(kWholePercent) + kComma},
    // Bounds are typed in per cent for a percentage target.
    {"LowerBoundPercent", TSettingsField::kLowBound, "45", true, 0.45, ""},
    {"LowerBoundDecimalComma", TSettingsField::kLowBound, "2,5", true, 0.025, ""},
    {"LowerBoundDecimalPoint", TSettingsField::kLowBound, "2.5", true, 0.025, ""},
    {"LowerBoundExponent", TSettingsField::kLowBound, "1e2", true, 1, ""},
    {"LowerBoundDutchThousands", TSettingsField::kLowBound, "1.000,5", false, 0.2, std::string(kDecimal) + kThousands},
    {"LowerBoundEnglishThousands", TSettingsField::kLowBound, "-12,500.25", false, 0.2,
     std::string(kDecimal) + "; gebruik geen komma voor duizendtallen"},
    {"LowerBoundTwoSeparators", TSettingsField::kLowBound, "2,5.0", false, 0.2, kDecimal},
    {"UpperBoundLetters", TSettingsField::kUppBound, "abc", false, 0.9, kDecimal},
    {"UpperBoundEmpty", TSettingsField::kUppBound, "", false, 0.9, kDecimal},
};

class SettingsCommitTest : public testing::TestWithParam<TCommitCase> {};

TEST_P(SettingsCommitTest, AcceptsIntoTheRecordOrRefusesWithItsText) {
  const TCommitCase& c = GetParam();
  Loaded479();
  TSettingsForm form;
  form.ShowLoadedPopulation();
  const std::string before = form.AcceptedText(c.field);
  const TFieldCommit commit = form.Commit(c.field, c.typed);
  EXPECT_EQ(commit.accepted, c.accepted);
  EXPECT_EQ(commit.text, c.typed);
  EXPECT_EQ(commit.refusal, c.refusal);
  EXPECT_DOUBLE_EQ(Setting(c.field), c.stored);
  EXPECT_EQ(form.IsRefused(c.field), !c.accepted);
  EXPECT_EQ(form.HoldsUnacceptedText(c.field, c.typed), !c.accepted);
  EXPECT_EQ(form.AcceptedText(c.field), c.accepted ? std::string(c.typed) : before);
}

INSTANTIATE_TEST_SUITE_P(Fields, SettingsCommitTest, testing::ValuesIn(kCommits),
                         [](const testing::TestParamInfo<TCommitCase>& info) { return info.param.name; });

// In English the comma is the thousands separator: a decimal field refuses
// it with its reason, never reading "5,000" as 5; the point and the other
// rules stay. Dutch keeps its decimal comma (kCommits above).
const TCommitCase kEnglishCommits[] = {
    {"UpperBoundThousandsComma", TSettingsField::kUppBound, "5,000", false, 0.9,
     "Invalid value: a number with a point as the decimal separator; use a point for decimals; no thousands separators"},
    {"LowerBoundDecimalComma", TSettingsField::kLowBound, "2,5", false, 0.2,
     "Invalid value: a number with a point as the decimal separator; use a point for decimals; no thousands separators"},
    {"LowerBoundThousandsAndPoint", TSettingsField::kLowBound, "-12,500.25", false, 0.2,
     "Invalid value: a number with a point as the decimal separator; use a point for decimals; no thousands separators"},
    {"LowerBoundPoint", TSettingsField::kLowBound, "2.5", true, 0.025, ""},
    {"UpperBoundLetters", TSettingsField::kUppBound, "abc", false, 0.9,
     "Invalid value: a number with a point as the decimal separator"},
    {"SampleSizeThousandsComma", TSettingsField::kSampleSize, "1,000", false, 100,
     "Invalid value: a whole number from 2 to 479 inclusive; do not use a comma for thousands"},
    {"SampleSizeDecimalComma", TSettingsField::kSampleSize, "2,5", false, 100,
     "Invalid value: a whole number from 2 to 479 inclusive; a whole number has no decimals: do not use a comma"},
};

class SettingsCommitEnglishTest : public testing::TestWithParam<TCommitCase> {
 protected:
  void SetUp() override { SetLanguage(TLanguage::English); }
  void TearDown() override { SetLanguage(TLanguage::Dutch); }
};

TEST_P(SettingsCommitEnglishTest, RefusesTheCommaWithItsReason) {
  const TCommitCase& c = GetParam();
  Loaded479();
  TSettingsForm form;
  form.ShowLoadedPopulation();
  const TFieldCommit commit = form.Commit(c.field, c.typed);
  EXPECT_EQ(commit.accepted, c.accepted);
  EXPECT_EQ(commit.refusal, c.refusal);
  EXPECT_EQ(RefusalText(c.field, c.typed), c.accepted ? RefusalText(c.field, c.typed) : c.refusal);
  EXPECT_DOUBLE_EQ(Setting(c.field), c.stored);
}

INSTANTIATE_TEST_SUITE_P(Fields, SettingsCommitEnglishTest, testing::ValuesIn(kEnglishCommits),
                         [](const testing::TestParamInfo<TCommitCase>& info) { return info.param.name; });

// Before a load: the sample size field empties whatever was typed and MM
// stays; a bound is accepted but stored as 0; the other fields work as ever.
TEST(SettingsFormTest, WithoutAPopulation) {
  FreshProcess();
  TSettingsForm form;
  form.Start();
  const TFieldCommit size = form.Commit(TSettingsField::kSampleSize, "abc");
  EXPECT_TRUE(size.accepted);
  EXPECT_EQ(size.text, "");
  EXPECT_EQ(CoreState.MM, 0);
  EXPECT_FALSE(form.HoldsUnacceptedText(TSettingsField::kSampleSize, ""));
  CoreState.LBOUND = 7;
  EXPECT_TRUE(form.Commit(TSettingsField::kLowBound, "12.5").accepted);
  EXPECT_EQ(CoreState.LBOUND, 0);
  EXPECT_TRUE(form.Commit(TSettingsField::kSim, "20").accepted);
  EXPECT_EQ(CoreState.SIM, 20);
  EXPECT_FALSE(form.Commit(TSettingsField::kSim, "1001").accepted);
}

TEST(SettingsFormTest, StartAndLoadGiveTheFieldsTheirTexts) {
  FreshProcess();
  TSettingsForm form;
  CoreState.SIM = 5;
  CoreState.COMPRESSION = 4;
  form.Start();
  const TFieldTexts atStart = {"", "95", "5", "1000", "0", "0"};
  for (TSettingsField field : kSettingsFields)
    EXPECT_EQ(form.AcceptedText(field), atStart[static_cast<size_t>(field)]);
  EXPECT_EQ(CoreState.SIM, 1000);
  EXPECT_EQ(CoreState.COMPRESSION, 1);
  EXPECT_FALSE(CoreState.DATAAVAILABLE);

  Loaded479();
  CoreState.COMPRESSION = 8;
  form.ShowLoadedPopulation();
  const TFieldTexts loaded = {"100", "95", "5", "1000", "20.0", "90.0"};
  for (TSettingsField field : kSettingsFields)
    EXPECT_EQ(form.AcceptedText(field), loaded[static_cast<size_t>(field)]);
  EXPECT_EQ(CoreState.COMPRESSION, 1);
}

// Escape in a refused field gives back the text accepted last, which is the
// setting in force; in a field that is not refused it does nothing.
TEST(SettingsFormTest, RestoreGivesBackTheLastAcceptedText) {
  Loaded479();
  TSettingsForm form;
  form.ShowLoadedPopulation();
  EXPECT_FALSE(form.Restore(TSettingsField::kSim));
  ASSERT_TRUE(form.Commit(TSettingsField::kSim, "250").accepted);
  ASSERT_FALSE(form.Commit(TSettingsField::kSim, "2.000").accepted);
  ASSERT_FALSE(form.Commit(TSettingsField::kSim, "2000").accepted);
  EXPECT_TRUE(form.Restore(TSettingsField::kSim));
  EXPECT_FALSE(form.IsRefused(TSettingsField::kSim));
  EXPECT_EQ(form.AcceptedText(TSettingsField::kSim), "250");
  EXPECT_EQ(CoreState.SIM, 250);
  EXPECT_FALSE(form.HoldsUnacceptedText(TSettingsField::kSim, "250"));
  EXPECT_FALSE(form.Restore(TSettingsField::kSim));
}

struct TStartCase {
  const char* name;
  TFieldTexts shown;
  std::optional<TSettingsField> refused;
  int32_t sampleSize;  // MM afterwards
  int32_t simulations;
};

// The fields as the loaded population shows them: 100, 95, 5, 1000, 20.0, 90.0.
const TStartCase kStarts[] = {
    {"Untouched", {"100", "95", "5", "1000", "20.0", "90.0"}, std::nullopt, 100, 1000},
    {"UnreadTextsRead", {"50", "95", "5", "300", "20.0", "90.0"}, std::nullopt, 50, 300},
    {"FirstRefusalStops", {"50", "95", "5", "2.000", "abc", "90.0"}, TSettingsField::kSim, 50, 1000},
    {"RefusedBeforeUnread", {"1", "95", "5", "300", "20.0", "90.0"}, TSettingsField::kSampleSize, 100, 1000},
};

class SettingsStartTest : public testing::TestWithParam<TStartCase> {};

// Before a run every field with text it has not accepted is read in field
// order; the first refusal stops the start there, and fields after it are
// not read.
TEST_P(SettingsStartTest, ReadsUnreadFieldsInOrder) {
  const TStartCase& c = GetParam();
  Loaded479();
  TSettingsForm form;
  form.ShowLoadedPopulation();
  TFieldTexts shown = c.shown;
  EXPECT_EQ(form.CheckBeforeStart(shown), c.refused);
  EXPECT_EQ(shown, c.shown);
  EXPECT_EQ(CoreState.MM, c.sampleSize);
  EXPECT_EQ(CoreState.SIM, c.simulations);
  for (TSettingsField field : kSettingsFields)
    EXPECT_EQ(form.IsRefused(field), c.refused == field) << static_cast<int>(field);
  // A start again with the same texts gives the same answer.
  EXPECT_EQ(form.CheckBeforeStart(shown), c.refused);
}

INSTANTIATE_TEST_SUITE_P(Fields, SettingsStartTest, testing::ValuesIn(kStarts),
                         [](const testing::TestParamInfo<TStartCase>& info) { return info.param.name; });

// "Start simulatie" as both front ends ask it: nothing without a population,
// a refused field before the settings as a whole, and the settings' own
// reason (the same text the core's check gives) when they allow no run.
TEST(SettingsFormTest, StartCheckNamesWhyARunCannotStart) {
  const TFieldTexts untouched = {"100", "95", "5", "1000", "20.0", "90.0"};
  struct {
    const char* name;
    bool loaded;
    TFieldTexts shown;
    void (*settings)();
    TStartOutcome outcome;
  } const cases[] = {
      {"no population", false, untouched, [] {}, TStartOutcome::kNoPopulation},
      {"a refused field", true, {"1", "95", "5", "1000", "20.0", "90.0"}, [] {}, TStartOutcome::kFieldRefused},
      {"weighting on strata outside 1..10", true, untouched, [] {
         CoreState.WEIGHTING = true;
         for (int k = 1; k <= CoreState.N; ++k) CoreState.DATA[k][2] = 20;
         CoreState.AUXVAR = 2;
       }, TStartOutcome::kSettingsRefused},
      {"response 0 and 0", true, {"100", "0", "0", "1000", "20.0", "90.0"}, [] { CoreState.NONRESP = true; },
       TStartOutcome::kSettingsRefused},
      {"a run", true, untouched, [] {}, TStartOutcome::kStart},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Loaded479();
    TSettingsForm form;
    form.ShowLoadedPopulation();
    CoreState.DATAAVAILABLE = c.loaded;
    c.settings();
    TFieldTexts shown = c.shown;
    const TStartCheck check = form.CheckStart(shown);
    EXPECT_EQ(check.outcome, c.outcome);
    if (c.outcome == TStartOutcome::kFieldRefused) {
      EXPECT_EQ(check.field, TSettingsField::kSampleSize);
    }
    if (c.outcome == TStartOutcome::kSettingsRefused) {
      EXPECT_FALSE(check.message.empty());
      EXPECT_EQ(CheckRunSettings(), check.message);
    } else {
      EXPECT_TRUE(check.message.empty());
    }
  }
}

// Picking a target rewrites both bounds and their texts, in the unit shown,
// and drops a refusal standing in a bound field; text typed into a list
// before a load names no variable.
TEST(SettingsFormTest, ChoosingATargetResetsTheBounds) {
  Loaded479();
  TSettingsForm form;
  form.ShowLoadedPopulation();
  ASSERT_FALSE(form.Commit(TSettingsField::kLowBound, "x").accepted);
  ASSERT_TRUE(form.Commit(TSettingsField::kUppBound, "50").accepted);
  EXPECT_TRUE(form.ChooseTarget(1));
  EXPECT_EQ(CoreState.TRGVAR, 2);
  EXPECT_EQ(CoreState.LBOUND, 18);
  EXPECT_EQ(CoreState.UBOUND, 80);
  EXPECT_EQ(form.AcceptedText(TSettingsField::kLowBound), "18.0");
  EXPECT_EQ(form.AcceptedText(TSettingsField::kUppBound), "80.0");
  EXPECT_FALSE(form.IsRefused(TSettingsField::kLowBound));
  // A bound for a target that is no percentage is stored as typed.
  ASSERT_TRUE(form.Commit(TSettingsField::kLowBound, "45").accepted);
  EXPECT_EQ(CoreState.LBOUND, 45);
  for (int index : {-1, 2}) {
    EXPECT_FALSE(form.ChooseTarget(index));
    form.ChooseNonResponseVariable(index);
    form.ChooseAuxiliaryVariable(index);
  }
  EXPECT_EQ(CoreState.TRGVAR, 2);
  EXPECT_EQ(CoreState.NRPVAR, 1);
  EXPECT_EQ(CoreState.AUXVAR, 1);
  form.ChooseNonResponseVariable(1);
  form.ChooseAuxiliaryVariable(1);
  EXPECT_EQ(CoreState.NRPVAR, 2);
  EXPECT_EQ(CoreState.AUXVAR, 2);
}

TEST(SettingsFormTest, RadioGroupsWriteTheirSettings) {
  Loaded479();
  TSettingsForm form;
  for (bool on : {true, false}) {
    form.SetNonResponse(on);
    form.SetWeighting(on);
    form.SetIntervals(on);
    EXPECT_EQ(CoreState.NONRESP, on);
    EXPECT_EQ(CoreState.WEIGHTING, on);
    EXPECT_EQ(CoreState.INTERVAL, on);
  }
  for (int32_t factor : {4, 1, 8, 2}) {
    form.SetCompression(factor);
    EXPECT_EQ(CoreState.COMPRESSION, factor);
  }
  form.SetCompression(3);
  EXPECT_EQ(CoreState.COMPRESSION, 2);
}

// The panel "Ontwerp en schatter": its items, what a choice writes, each
// refusal with its reason and the setting unchanged, and post-stratification
// kept one setting with "Voer weging uit".
TEST(SettingsFormTest, DesignAndEstimatorChoices) {
  Loaded479();
  TCoreState& s = CoreState;
  s.VARNAME[1] = "stemt";
  s.VARNAME[2] = "leeftijd";
  for (int32_t k = 1; k <= s.N; ++k) {
    s.DATA[k][1] = k % 3 == 0;  // a 0/1 variable: zeros are no size
    s.DATA[k][2] = 18 + k % 63;
  }
  s.DESIGN = EQUAL;
  s.ESTIMATOR = DIRECT;
  TSettingsForm form;
  EXPECT_EQ(TSettingsForm::DesignItems(),
            (std::vector<std::string>{"Gelijke kansen", "Kansen naar stemt", "Kansen naar leeftijd"}));
  EXPECT_EQ(TSettingsForm::EstimatorItems(),
            (std::vector<std::string>{"Direct", "Poststratificatie", "Ratio: stemt", "Ratio: leeftijd",
                                      "Regressie: stemt", "Regressie: leeftijd"}));
  EXPECT_EQ(TSettingsForm::DesignIndex(), 0);
  EXPECT_EQ(TSettingsForm::EstimatorIndex(), 0);

  // A size with zeros is refused with its reason; a positive one is taken.
  TListChoice choice = form.ChooseDesign(1);
  EXPECT_FALSE(choice.accepted);
  EXPECT_NE(choice.refusal.find("persoon 1 heeft de waarde 0.000"), std::string::npos) << choice.refusal;
  EXPECT_EQ(s.DESIGN, EQUAL);
  ASSERT_TRUE(form.ChooseDesign(2).accepted);
  EXPECT_EQ(s.DESIGN, UNEQUAL);
  EXPECT_EQ(s.SIZEVAR, 2);
  EXPECT_EQ(TSettingsForm::DesignIndex(), 2);
  // Under it the sample size field takes no size that gives a probability above 1.
  const int32_t largest = LargestUnequalSampleSize(2);
  ASSERT_LT(largest, 479);
  EXPECT_TRUE(form.Commit(TSettingsField::kSampleSize, std::to_string(largest)).accepted);
  const TFieldCommit tooLarge = form.Commit(TSettingsField::kSampleSize, std::to_string(largest + 1));
  EXPECT_FALSE(tooLarge.accepted);
  EXPECT_EQ(tooLarge.refusal, "Ongeldige waarde: een geheel getal van 2 tot en met " + std::to_string(largest));
  ASSERT_TRUE(form.ChooseDesign(0).accepted);
  EXPECT_EQ(s.DESIGN, EQUAL);
  EXPECT_EQ(s.SIZEVAR, 2);  // kept for the next time

  // The ratio estimator refuses an auxiliary with zeros; the regression takes it.
  choice = form.ChooseEstimator(2);
  EXPECT_FALSE(choice.accepted);
  EXPECT_NE(choice.refusal.find("De ratioschatter met de hulpvariabele \"stemt\""), std::string::npos);
  EXPECT_EQ(s.ESTIMATOR, DIRECT);
  ASSERT_TRUE(form.ChooseEstimator(4).accepted);
  EXPECT_EQ(s.ESTIMATOR, REGRES);
  EXPECT_EQ(s.HLPVAR, 1);
  EXPECT_EQ(TSettingsForm::EstimatorIndex(), 4);
  ASSERT_TRUE(form.ChooseEstimator(3).accepted);
  EXPECT_EQ(s.ESTIMATOR, RATIO);
  EXPECT_EQ(s.HLPVAR, 2);

  // Post-stratification in the list is "Voer weging uit: Ja", and back.
  choice = form.ChooseEstimator(1);
  EXPECT_TRUE(choice.accepted && choice.weightingChanged);
  EXPECT_TRUE(s.WEIGHTING);
  EXPECT_EQ(s.ESTIMATOR, STRAT);
  EXPECT_FALSE(form.SetWeighting(true));  // the list already shows it
  EXPECT_TRUE(form.SetWeighting(false));
  EXPECT_EQ(s.ESTIMATOR, DIRECT);
  EXPECT_EQ(TSettingsForm::EstimatorIndex(), 0);
  EXPECT_TRUE(form.SetWeighting(true));
  EXPECT_EQ(TSettingsForm::EstimatorIndex(), 1);
  choice = form.ChooseEstimator(3);
  EXPECT_TRUE(choice.accepted && choice.weightingChanged);
  EXPECT_FALSE(s.WEIGHTING);
  // "Nee" for weighting leaves a ratio estimator alone.
  EXPECT_FALSE(form.SetWeighting(false));
  EXPECT_EQ(s.ESTIMATOR, RATIO);

  // An auxiliary without spread is refused for both.
  for (int32_t k = 1; k <= s.N; ++k) s.DATA[k][2] = 5;
  s.VMIN[2] = s.VMAX[2] = 5;
  for (const int index : {3, 5}) {
    choice = form.ChooseEstimator(index);
    EXPECT_FALSE(choice.accepted);
    EXPECT_NE(choice.refusal.find("geen spreiding"), std::string::npos);
  }
  EXPECT_EQ(s.ESTIMATOR, RATIO);
  // Before a load only the items without a variable.
  s.DATAAVAILABLE = false;
  EXPECT_EQ(TSettingsForm::DesignItems().size(), 1u);
  EXPECT_EQ(TSettingsForm::EstimatorItems().size(), 2u);
}

}  // namespace
