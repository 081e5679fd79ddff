// SPDX-FileCopyrightText: 2026 Kavrund developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Settings that push a run to its edges, each set through the main window and
// run in both simulation windows: the run is refused at the start with a
// message, or it completes (or stops with its reason shown) without hanging
// and without any figure on screen that is not a number.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <functional>
#include <sstream>
#include <string>

#include "core/core_state.h"
#include "main_window/main_form.h"
#include "simulation/chart_window.h"
#include "tests/reliability/reliability_support.h"

namespace {

// 40 persons. Variable 1 is 1..40 (mean 20.5); the others are made to be
// awkward as a target, a weighting or a non-response variable.
std::string AwkwardPopulation() {
  std::ostringstream text;
  text << "Ontaarde instellingen\n40 9\nDoel\nConstant\nCode nul\nCode elf\nHalven\nGaten\nRespons\nJa|D\nZeldzaam\n";
  const char* halves[] = {"1", "2.5", "3"};
  const char* gaps[] = {"1", "3", "5"};
  for (int i = 1; i <= 40; ++i) {
    text << i << ' ' << 7 << ' ' << i % 3 << ' ' << 1 + (i - 1) % 11 << ' ' << halves[i % 3] << ' '
         << gaps[i % 3] << ' ' << i << ' ' << i % 2 << ' ' << (i <= 2 ? 0 : 1000) << '\n';
  }
  return text.str();
}

// Variable numbers in that file, as list items (item = variable - 1).
enum { kDoel = 0, kConstant, kCodeNul, kCodeElf, kHalven, kGaten, kRespons, kJa, kZeldzaam };

// The generator is seeded, so each case has one outcome in each window.
enum class TOutcome { kRefused, kCompletes, kStops, kStopsInTheIntervalWindow };

const char kNobodyResponds[] =
    "Met deze responspercentages kunnen minder dan 2 personen van de populatie ooit reageren, zodat geen "
    "steekproef een schatting oplevert. Kies een hoger responspercentage.";
const char kNoRespondents[] = "Gestopt: geen steekproef met minstens 2 respondenten gevonden.";

struct TRunSeen {
  int num = 0;
  int sim = 0;
  bool stopped = false;
  QString stopText;
  int numAfterMoreSteps = 0;
  QStringList windowTexts;
  QStringList statisticsTexts;
};

struct TCase {
  const char* name;
  std::function<void()> settings;  // through the main window, after loading
  TOutcome outcome;
  const char* message = nullptr;  // the refusal, or the reason shown for a stop
  std::function<void(const TRunSeen&)> check = {};
};

void NonResponse(const char* low, const char* upp, int item = kRespons) {
  QTest::mouseClick(MainForm->YesButton, Qt::LeftButton);
  PickFromList(MainForm->NrpList, item);
  TypeIntoField(MainForm->EditNrpLow, low);
  TypeIntoField(MainForm->EditNrpUpp, upp);
}

void Weighting(int item) {
  QTest::mouseClick(MainForm->YesButton2, Qt::LeftButton);
  PickFromList(MainForm->AuxList, item);
}

void Bounds(const char* low, const char* upp) {
  TypeIntoField(MainForm->EditLowBound, low);
  TypeIntoField(MainForm->EditUppBound, upp);
}

const TCase kCases[] = {
    {"SampleSizeEqualToN", [] { TypeIntoField(MainForm->EditSampleSize, "40"); }, TOutcome::kCompletes, nullptr,
     [](const TRunSeen& seen) {
       // Every sample is the whole population: every estimate is its mean.
       for (int k = 1; k <= seen.sim; ++k) EXPECT_EQ(CoreState.RES[k], 20.5) << k;
     }},
    {"ResponseZeroAtBothEnds", [] { NonResponse("0", "0"); }, TOutcome::kRefused, kNobodyResponds},
    {"ResponseOnePercentAtOneEnd",
     [] {
       TypeIntoField(MainForm->EditSampleSize, "2");
       NonResponse("1", "0");
     },
     TOutcome::kCompletes},
    {"ResponseOnePercentAtOneEndLargeSample",
     [] {
       TypeIntoField(MainForm->EditSampleSize, "40");
       NonResponse("0", "1");
     },
     TOutcome::kCompletes},
    // Only persons 1 and 2 can respond, each with 1%: possible, so the run
    // starts, but a sample of 2 that both answer takes millions of draws.
    {"ResponsePossibleButHopeless",
     [] {
       TypeIntoField(MainForm->EditSampleSize, "2");
       NonResponse("1", "0", kZeldzaam);
     },
     TOutcome::kStops, kNoRespondents},
    {"WeightingCodeZero", [] { Weighting(kCodeNul); }, TOutcome::kRefused,
     "Weging met de variabele \"Code nul\" is niet mogelijk: persoon 3 heeft een waarde die geen stratum vormt "
     "(alleen de codes 1 tot en met 10 zijn toegestaan)."},
    {"WeightingCodeEleven", [] { Weighting(kCodeElf); }, TOutcome::kRefused,
     "Weging met de variabele \"Code elf\" is niet mogelijk: persoon 11 heeft een waarde die geen stratum vormt "
     "(alleen de codes 1 tot en met 10 zijn toegestaan)."},
    {"WeightingCodeTwoAndAHalf", [] { Weighting(kHalven); }, TOutcome::kCompletes},
    {"WeightingCodesWithGaps", [] { Weighting(kGaten); }, TOutcome::kCompletes},
    {"WeightingPercentageVariable", [] { Weighting(kJa); }, TOutcome::kCompletes},
    {"ConstantTarget", [] { PickFromList(MainForm->VarList, kConstant); }, TOutcome::kCompletes, nullptr,
     [](const TRunSeen&) {
       EXPECT_EQ(CoreState.LBOUND, 7);
       EXPECT_EQ(CoreState.UBOUND, 7);
     }},
    {"ConstantTargetWithWeighting",
     [] {
       PickFromList(MainForm->VarList, kConstant);
       Weighting(kGaten);
     },
     TOutcome::kCompletes},
    {"BoundsEqual", [] { Bounds("10", "10"); }, TOutcome::kCompletes},
    {"BoundsReversed", [] { Bounds("40", "1"); }, TOutcome::kCompletes},
    {"BoundsFarApart", [] { Bounds("-1e300", "1e300"); }, TOutcome::kCompletes},
    {"BoundsFarApartOneSided", [] { Bounds("0", "1e300"); }, TOutcome::kCompletes},
    // The population value lies 2e301 axis lengths away: no pixel holds it.
    {"BoundsTinyRangeFarFromTheMean", [] { Bounds("0", "1e-300"); }, TOutcome::kCompletes},
    {"OneSimulation", [] { TypeIntoField(MainForm->EditSim, "1"); }, TOutcome::kCompletes, nullptr,
     [](const TRunSeen& seen) { EXPECT_EQ(seen.num, 1); }},
    {"OneSimulationEverythingOn",
     [] {
       TypeIntoField(MainForm->EditSim, "1");
       TypeIntoField(MainForm->EditSampleSize, "2");
       NonResponse("50", "50");
       Weighting(kGaten);
     },
     // Two respondents cannot answer for three strata: no estimate (its
     // weights would not add up to 1) and no interval.
     TOutcome::kStops, "Gestopt: geen steekproef gevonden met respondenten in elk stratum."},
};

// Test names and failure messages name the case, not its bytes.
void PrintTo(const TCase& testCase, std::ostream* out) { *out << testCase.name; }

class DegenerateRunTest : public testing::TestWithParam<std::tuple<TCase, bool>> {
 protected:
  TProgramWindows windows_;
  TFakePlatform platform_;
  TTempDir dir_;
};

TEST_P(DegenerateRunTest, RefusedAtStartOrRunsWithoutHangingOrNaN) {
  // Plain names rather than a structured binding: clang 14 cannot capture one.
  const TCase& testCase = std::get<0>(GetParam());
  const bool intervals = std::get<1>(GetParam());
  LoadThroughMainWindow(platform_, dir_.Write("ontaard.pop", AwkwardPopulation()));
  ASSERT_TRUE(CoreState.DATAAVAILABLE) << platform_.errors.join('\n').toStdString();
  // 40 samples of 10 unless the case says otherwise (the load's own sample
  // size would be the whole population).
  TypeIntoField(MainForm->EditSim, "40");
  TypeIntoField(MainForm->EditSampleSize, "10");
  QTest::mouseClick(intervals ? MainForm->IntButton : MainForm->EstButton, Qt::LeftButton);
  ASSERT_EQ(CoreState.INTERVAL, intervals);
  testCase.settings();
  ASSERT_TRUE(platform_.errors.isEmpty()) << platform_.errors.join('\n').toStdString();

  TRunSeen seen;
  const bool opened = StartRun([&](TChartWindow& window) {
    QTest::mouseClick(ButtonOf(&window, intervals ? "Auto" : "Snel"), Qt::LeftButton);
    seen.num = window.chart.NUM;
    seen.sim = CoreState.SIM;
    seen.stopped = window.RunStopped();
    if (window.StopLabel() && window.StopLabel()->isVisible()) seen.stopText = window.StopLabel()->text();
    // Stepping on after the end, or after a stop, changes nothing.
    QTest::mouseClick(ButtonOf(&window, "Volgende"), Qt::LeftButton);
    QTest::mouseClick(ButtonOf(&window, intervals ? "Auto" : "Snel"), Qt::LeftButton);
    seen.numAfterMoreSteps = window.chart.NUM;
    seen.windowTexts = ShownTexts(&window);
    seen.statisticsTexts = StatisticsTexts(window);
  });

  if (testCase.outcome == TOutcome::kRefused) {
    EXPECT_FALSE(opened);
    ASSERT_EQ(platform_.errors.size(), 1);
    EXPECT_EQ(platform_.errors.front().toStdString(), testCase.message ? testCase.message : "");
    return;
  }
  ASSERT_TRUE(opened) << platform_.errors.join('\n').toStdString();
  EXPECT_TRUE(platform_.errors.isEmpty()) << platform_.errors.join('\n').toStdString();
  const bool stops = testCase.outcome == TOutcome::kStops ||
                     (testCase.outcome == TOutcome::kStopsInTheIntervalWindow && intervals);
  EXPECT_EQ(seen.stopped, stops) << seen.stopText.toStdString();
  if (!stops) {
    EXPECT_EQ(seen.num, seen.sim);
  } else {
    EXPECT_LT(seen.num, seen.sim);
    EXPECT_EQ(seen.stopText.toStdString(), testCase.message ? testCase.message : "");
  }
  EXPECT_EQ(seen.numAfterMoreSteps, seen.num);
  EXPECT_FALSE(seen.statisticsTexts.isEmpty());
  EXPECT_EQ(NotANumber(seen.windowTexts), QStringList());
  EXPECT_EQ(NotANumber(seen.statisticsTexts), QStringList());
  EXPECT_EQ(NotANumber(ShownTexts(MainForm)), QStringList());
  if (testCase.check) testCase.check(seen);
}

INSTANTIATE_TEST_SUITE_P(Settings, DegenerateRunTest, testing::Combine(testing::ValuesIn(kCases), testing::Bool()),
                         [](const testing::TestParamInfo<std::tuple<TCase, bool>>& info) {
                           return std::string(std::get<0>(info.param).name) +
                                  (std::get<1>(info.param) ? "_Intervallen" : "_Schattingen");
                         });

}  // namespace
