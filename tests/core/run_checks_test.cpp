// SPDX-FileCopyrightText: 2026 Kavrund developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

#include "core/core_state.h"
#include "core/estimators.h"
#include "core/run_checks.h"
#include "core/sampler.h"
#include "tests/support/core_support.h"
#include "tests/support/run_settings.h"

namespace {

// 30 records: variable 1 the target, 2 the codes 1..3 (10 records each),
// 3 a value 0..9 for the response model.
void SetPopulation() {
  // Codes run 1, 2, 3, 1 and so on, so records 12 and 30 both have code 3, and each value 0..9 of
  // variable 3 occurs three times. Tests below change single records and count on this layout.
  TCoreState& s = CoreState;
  s.N = 30;
  s.P = 3;
  s.VARNAME[1] = "inkomen";
  s.VARNAME[2] = "regio";
  s.VARNAME[3] = "leeftijd";
  for (int32_t k = 1; k <= s.N; ++k) {
    s.DATA[k][1] = 100 + k * k % 17;
    s.DATA[k][2] = 1 + (k - 1) % 3;
    s.DATA[k][3] = (k - 1) % 10;
  }
  // No file is loaded here, so the extremes are set by hand. ComputeResponseModel takes its line
  // from them and not from DATA, so a test that widens the values has to change these as well.
  s.VMIN[3] = 0;
  s.VMAX[3] = 9;
  s.VMIN[2] = 1;
  s.VMAX[2] = 3;
  ApplyRunSettings({.MM = 10, .NRPVAR = 3, .AUXVAR = 2});
}

class RunChecksTest : public testing::Test {
 protected:
  void SetUp() override {
    FreshProcess();
    SetPopulation();
  }
};

// A record with value x fails to respond with probability NRA + NRB * x. The line passes through
// NR1 at VMIN and NR2 at VMAX: from 0.05 at 0 to 0.95 at 10 the slope is 0.9 / 10 = 0.09, which
// gives 0.41 at x = 4.
TEST_F(RunChecksTest, ResponseModelIsTheLineThroughBothEnds) {
  CoreState.VMIN[3] = 0;
  CoreState.VMAX[3] = 10;
  ComputeResponseModel();
  EXPECT_DOUBLE_EQ(CoreState.NRA, 0.05);
  EXPECT_DOUBLE_EQ(CoreState.NRB, 0.09);
  EXPECT_DOUBLE_EQ(4 * CoreState.NRB + CoreState.NRA, 0.41);
  EXPECT_EQ(CoreState.NRA, (10 * 0.05 - 0 * 0.95) / 10);
  EXPECT_EQ(CoreState.NRB, (0.95 - 0.05) / 10);
}

// With VMIN equal to VMAX the slope would be a division by zero. The model is then flat at NR1,
// and the 7s show that both coefficients are really written.
TEST_F(RunChecksTest, ResponseModelOfASingleValue) {
  CoreState.VMIN[3] = 4;
  CoreState.VMAX[3] = 4;
  CoreState.NRA = CoreState.NRB = 7;
  ComputeResponseModel();
  EXPECT_EQ(CoreState.NRA, 0.05);
  EXPECT_EQ(CoreState.NRB, 0.0);
}

TEST_F(RunChecksTest, UsableSettingsPass) {
  EXPECT_EQ(CheckRunSettings(), std::nullopt);
  CoreState.WEIGHTING = CoreState.NONRESP = true;
  EXPECT_EQ(CheckRunSettings(), std::nullopt);
}

TEST_F(RunChecksTest, RefusedSettings) {
  // Each case spoils a usable population or its settings, and the whole Dutch message is compared.
  // The population itself is judged first: one record with MM = 1 gets the message about persons,
  // not the one about sample size. The response and weighting variables must be valid even while
  // NONRESP and WEIGHTING are off.
  struct {
    const char* name;
    std::function<void()> change;
    std::string message;
  } const cases[] = {
      {"no variables", [] { CoreState.P = 0; },
       "Met deze populatie kan niet worden gesimuleerd: er zijn minstens 2 personen en 1 "
       "variabele nodig."},
      {"one record", [] { CoreState.N = 1; CoreState.MM = 1; },
       "Met deze populatie kan niet worden gesimuleerd: er zijn minstens 2 personen en 1 "
       "variabele nodig."},
      {"no records", [] { CoreState.N = 0; },
       "Met deze populatie kan niet worden gesimuleerd: er zijn minstens 2 personen en 1 "
       "variabele nodig."},
      {"sample size 1", [] { CoreState.MM = 1; }, "De steekproefomvang moet liggen tussen 2 en 30."},
      {"sample size above N", [] { CoreState.MM = 31; },
       "De steekproefomvang moet liggen tussen 2 en 30."},
      {"no target", [] { CoreState.TRGVAR = 0; }, "Er is geen geldige doelvariabele gekozen."},
      {"target beyond P", [] { CoreState.TRGVAR = 4; }, "Er is geen geldige doelvariabele gekozen."},
      {"response variable", [] { CoreState.NRPVAR = 11; },
       "Er is geen geldige variabele voor de non-respons gekozen."},
      {"weighting variable", [] { CoreState.AUXVAR = -1; },
       "Er is geen geldige variabele voor de weging gekozen."},
      {"code 0", [] { CoreState.WEIGHTING = true; CoreState.DATA[7][2] = 0; },
       "Weging met de variabele \"regio\" is niet mogelijk: persoon 7 heeft een waarde die geen "
       "stratum vormt (alleen de codes 1 tot en met 10 zijn toegestaan)."},
      {"code 11", [] { CoreState.WEIGHTING = true; CoreState.DATA[30][2] = 11; },
       "Weging met de variabele \"regio\" is niet mogelijk: persoon 30 heeft een waarde die geen "
       "stratum vormt (alleen de codes 1 tot en met 10 zijn toegestaan)."},
      {"code 0.4 rounds to 0", [] { CoreState.WEIGHTING = true; CoreState.DATA[2][2] = 0.4; },
       "Weging met de variabele \"regio\" is niet mogelijk: persoon 2 heeft een waarde die geen "
       "stratum vormt (alleen de codes 1 tot en met 10 zijn toegestaan)."},
      {"percentage code -1",
       [] {
         // A percentage variable has the codes 0 and 1 instead of 1 to 10. All records get one of
         // these first, so that record 5 is the only one to report.
         CoreState.WEIGHTING = true;
         CoreState.PERCENTAGE[2] = true;
         for (int k = 1; k <= 30; ++k) CoreState.DATA[k][2] = k % 2;
         CoreState.DATA[5][2] = -1;
       },
       "Weging met de variabele \"regio\" is niet mogelijk: persoon 5 heeft een waarde die geen "
       "stratum vormt (alleen de codes 0 en 1 zijn toegestaan)."},
      {"stratum of one record in interval mode",
       [] {
         // Record 12 leaves stratum 3 and is alone in stratum 6. One person gives no spread to
         // estimate a standard error from, so interval mode refuses what estimates mode accepts.
         CoreState.WEIGHTING = true;
         CoreState.INTERVAL = true;
         CoreState.DATA[12][2] = 6;
       },
       "Weging met de variabele \"regio\" is in de modus Intervallen niet mogelijk: stratum 6 bevat "
       "maar 1 persoon van de populatie, zodat de standaardfout nooit te schatten is (minstens 2 nodig)."},
      {"name in Windows-1252",
       [] {
         CoreState.WEIGHTING = true;
         CoreState.INTERVAL = true;
         // The name is stored in Windows-1252 and has to appear in the message as UTF-8: byte e9
         // becomes c3 a9, byte 80 becomes e2 82 ac.
         CoreState.VARNAME[2] = "r\xe9gio\x80";
         CoreState.DATA[12][2] = 6;
       },
       "Weging met de variabele \"r\xc3\xa9gio\xe2\x82\xac\" is in de modus Intervallen niet mogelijk: "
       "stratum 6 bevat maar 1 persoon van de populatie, zodat de standaardfout nooit te schatten is "
       "(minstens 2 nodig)."},
      {"response 0% at both ends",
       [] {
         // NR1 and NR2 are fractions of non-response, so 1 means that nobody responds.
         CoreState.NONRESP = true;
         CoreState.NR1 = CoreState.NR2 = 1;
       },
       "Met deze responspercentages kunnen minder dan 2 personen van de populatie ooit "
       "reageren, zodat geen steekproef een schatting oplevert. Kies een hoger "
       "responspercentage."},
      {"one record can respond",
       [] {
         CoreState.NONRESP = true;
         CoreState.NR1 = 0.5;
         CoreState.NR2 = 1;
         // Only record 3 sits at the lowest value, with a chance of 0.5; the others are at 9,
         // where non-response is certain. One possible respondent is too few.
         for (int k = 1; k <= 30; ++k) CoreState.DATA[k][3] = k == 3 ? 0 : 9;
       },
       "Met deze responspercentages kunnen minder dan 2 personen van de populatie ooit "
       "reageren, zodat geen steekproef een schatting oplevert. Kies een hoger "
       "responspercentage."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    FreshProcess();
    SetPopulation();
    c.change();
    const auto message = CheckRunSettings();
    ASSERT_TRUE(message.has_value());
    EXPECT_EQ(*message, c.message);
  }
}

TEST_F(RunChecksTest, AcceptedEdgeSettings) {
  struct {
    const char* name;
    std::function<void()> change;
  } const cases[] = {
      {"sample is the population", [] { CoreState.MM = 30; }},
      {"sample of 2", [] { CoreState.MM = 2; }},
      {"bad codes without weighting", [] { CoreState.DATA[7][2] = 0; }},
      {"a gap in the codes",
       [] {
         CoreState.WEIGHTING = true;
         for (int k = 1; k <= 30; ++k)
           if (CoreState.DATA[k][2] == 2) CoreState.DATA[k][2] = 10;
       }},
      {"codes 2.5 and 3.5",
       [] {
         // Codes are rounded before the check. These halves end up at 2 or 3 and at 3 or 4,
         // whichever way they round, and so stay within 1 to 10.
         CoreState.WEIGHTING = true;
         CoreState.DATA[1][2] = 2.5;
         CoreState.DATA[2][2] = 3.5;
         CoreState.DATA[3][2] = 3.5;
       }},
      {"stratum of one record in estimates mode",
       [] {
         CoreState.WEIGHTING = true;
         CoreState.DATA[12][2] = 6;
       }},
      {"percentage codes",
       [] {
         CoreState.WEIGHTING = true;
         CoreState.PERCENTAGE[2] = true;
         for (int k = 1; k <= 30; ++k) CoreState.DATA[k][2] = k % 2;
       }},
      {"response 0% without non-response", [] { CoreState.NR1 = CoreState.NR2 = 1; }},
      {"response 1% at the highest value",
       [] {
         // Non-response runs from 1 at value 0 to 0.99 at value 9. Persons with value 0 never
         // respond, but the others have a small chance, and that is enough.
         CoreState.NONRESP = true;
         CoreState.NR1 = 1;
         CoreState.NR2 = 0.99;
       }},
      {"exactly 2 records can respond",
       [] {
         CoreState.NONRESP = true;
         CoreState.NR1 = 0.5;
         CoreState.NR2 = 1;
         for (int k = 1; k <= 30; ++k) CoreState.DATA[k][3] = (k == 3 || k == 20) ? 0 : 9;
       }},
      {"a single response value",
       [] {
         CoreState.NONRESP = true;
         // The flat model uses NR1 for everybody, so the value 9 does not count as the end where
         // NR2 applies.
         CoreState.VMIN[3] = CoreState.VMAX[3] = 9;
         for (int k = 1; k <= 30; ++k) CoreState.DATA[k][3] = 9;
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    FreshProcess();
    SetPopulation();
    c.change();
    EXPECT_EQ(CheckRunSettings(), std::nullopt);
  }
}

TEST_F(RunChecksTest, AcceptableSampleHasTwoRespondents) {
  CoreState.MM = 2;
  CoreState.NONRESP = true;
  ComputeResponseModel();
  CoreState.INTERVAL = true;
  for (int step = 0; step < 200; ++step) {
    CoreState.ESTIMATOROK = false;
    ASSERT_TRUE(DrawAcceptableSample());
    // Two persons are drawn and two must respond, so a sample with a non-respondent has to be
    // drawn again inside the call.
    ASSERT_EQ(CoreState.M, 2);
    ASSERT_TRUE(CoreState.ESTIMATOROK);
  }
}

TEST_F(RunChecksTest, IntervalModeNeverReceivesTheMarker) {
  CoreState.WEIGHTING = true;
  CoreState.INTERVAL = true;
  CoreState.MM = 8;
  ComputeAuxPop();
  for (int step = 0; step < 200; ++step) {
    ASSERT_TRUE(DrawAcceptableSample());
    // DEV is -1 when no standard error can be given, as with a single respondent in a stratum.
    // Interval mode cannot use such a sample, so it is drawn again inside the call.
    ASSERT_GE(CoreState.DEV, 0.0);
    ASSERT_TRUE(CoreState.ESTIMATOROK);
  }
}

TEST_F(RunChecksTest, EstimatesModeAcceptsTheMarker) {
  CoreState.WEIGHTING = true;
  // Four respondents over three strata with none empty can only divide as 2, 1, 1, so accepted
  // samples have strata with a single respondent. Estimates mode keeps them, with DEV at -1.
  CoreState.MM = 4;
  ComputeAuxPop();
  int marked = 0;
  for (int step = 0; step < 200; ++step) {
    ASSERT_TRUE(DrawAcceptableSample());
    ASSERT_TRUE(CoreState.ESTIMATOROK);
    marked += CoreState.DEV == -1;
  }
  EXPECT_GT(marked, 0);
}

TEST_F(RunChecksTest, SamplesSetAsideAreCountedByTheirReason) {
  // Strata 1..3 of 10 persons each; samples of 4 often miss one of them,
  // samples of 8 sometimes, and often have a stratum of a single person.
  struct {
    const char* name;
    int32_t mm;
    bool interval, nonresponse;
    bool few, empty, single;  // which reasons can occur
  } const cases[] = {
      {"estimates, full response", 4, false, false, false, true, false},
      {"intervals, full response", 8, true, false, false, true, true},
      {"estimates, non-response", 4, false, true, true, true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    FreshProcess();
    SetPopulation();
    TCoreState& s = CoreState;
    s.MM = c.mm;
    s.WEIGHTING = true;
    s.INTERVAL = c.interval;
    s.NONRESP = c.nonresponse;
    // Equal ends make the model flat: every person has a non-response chance of 0.3. A sample of 4
    // then has fewer than two respondents with chance 0.3^4 + 4 * 0.7 * 0.3^3, about 0.08, so 300
    // accepted samples are practically sure to meet that reason.
    s.NR1 = 0.3;
    s.NR2 = 0.3;
    ComputeResponseModel();
    ComputeAuxPop();
    TRedraws total;
    for (int k = 1; k <= 300; ++k) {
      TRedraws redraws;
      ASSERT_TRUE(DrawAcceptableSample(&redraws));
      // The accepted sample has a respondent in every stratum.
      EXPECT_FALSE(SampleMissesAStratum());
      CountAcceptedSample(k, redraws);
      EXPECT_EQ(s.REDRAWN[k], redraws.Total());
      EXPECT_EQ(s.RESM[k], s.M);
      total.few += redraws.few;
      total.empty += redraws.empty;
      total.single += redraws.single;
    }
    EXPECT_EQ(s.REDRAWFEW, total.few);
    EXPECT_EQ(s.REDRAWEMPTY, total.empty);
    EXPECT_EQ(s.REDRAWSINGLE, total.single);
    EXPECT_EQ(total.few > 0, c.few);
    // With full response about half of the samples of 4 miss a stratum: (3 * 4845 - 3 * 210) /
    // 27405 = 0.51.
    EXPECT_EQ(total.empty > 0, c.empty);
    EXPECT_EQ(total.single > 0, c.single);
    ClearRunRedraws();
    EXPECT_EQ(s.REDRAWFEW + s.REDRAWEMPTY + s.REDRAWSINGLE, 0);
  }
}

TEST_F(RunChecksTest, ReasonOfTheLastSampleSetAside) {
  TCoreState& s = CoreState;
  s.MM = 4;
  s.WEIGHTING = true;
  ComputeAuxPop();
  // The reasons have an order: too few respondents, then an empty stratum, then a single
  // respondent. One respondent also leaves two strata empty but counts as few. Records 1, 2 and 4
  // have codes 1, 2, 1, so stratum 2 has a single respondent, yet the empty stratum 3 is what
  // counts.
  struct {
    std::vector<int32_t> slots;  // records; 0 for a non-respondent
    TRedrawReason reason;
  } const cases[] = {
      {{1, 0, 0, 0}, TRedrawReason::kFewRespondents},
      {{1, 4, 7, 10}, TRedrawReason::kEmptyStratum},   // regions 1 only
      {{1, 2, 4, 0}, TRedrawReason::kEmptyStratum},    // no region 3
      {{1, 2, 3, 4}, TRedrawReason::kSingleRespondent},  // regions 1, 2, 3, 1
  };
  for (const auto& c : cases) {
    s.M = 0;
    for (int i = 0; i < 4; ++i) {
      s.SAM[i + 1] = c.slots[i];
      s.M += c.slots[i] > 0;
    }
    EXPECT_EQ(RedrawReasonOfSample(), c.reason) << c.slots[0] << c.slots[1] << c.slots[2] << c.slots[3];
  }
  // The slots were filled by hand and no longer hold what the sampler left there, so it is told
  // not to build on them at its next draw.
  InvalidateSampleSlots();
}

TEST_F(RunChecksTest, ResponseOfOnePercentAtOneEndStillGivesSamples) {
  CoreState.NONRESP = true;
  CoreState.NR1 = 1;
  CoreState.NR2 = 0.99;
  ASSERT_EQ(CheckRunSettings(), std::nullopt);
  ComputeResponseModel();
  // Some ten thousand draws per sample of 2, some hundred per sample of 30.
  for (int32_t mm : {30, 2}) {
    CoreState.MM = mm;
    // For MM = 2 the mean chance to respond is 0.005, so two out of two takes about 1 / 0.005^2 =
    // 40000 draws. The limit on redraws has to leave room for that, and few steps keep the test
    // quick.
    for (int step = 0; step < 5; ++step) {
      ASSERT_TRUE(DrawAcceptableSample()) << "MM " << mm;
      EXPECT_GE(CoreState.M, 2);
      for (int32_t i = 1; i <= mm; ++i) {
        if (CoreState.SAM[i] != 0) {
          EXPECT_GT(CoreState.DATA[CoreState.SAM[i]][3], 0) << "x = 0 responded";
        }
      }
    }
  }
}

TEST_F(RunChecksTest, HopelessStepGivesUpAndKeepsTheRunsResults) {
  struct {
    const char* name;
    std::function<void()> change;
  } const cases[] = {
      {"nobody responds",
       [] {
         CoreState.NONRESP = true;
         CoreState.NR1 = CoreState.NR2 = 1;
         ComputeResponseModel();
       }},
      {"a stratum that never responds, estimates mode",
       [] {
         // Records 29 and 30 form stratum 4 and never respond.
         CoreState.DATA[29][2] = CoreState.DATA[30][2] = 4;
         // Non-response is 0 at value 0 and 1 at value 9, so records 1 to 28 respond whenever
         // drawn and stratum 4 stays empty in every sample.
         for (int k = 1; k <= 30; ++k) CoreState.DATA[k][3] = k >= 29 ? 9 : 0;
         CoreState.NONRESP = CoreState.WEIGHTING = true;
         CoreState.NR1 = 0;
         CoreState.NR2 = 1;
         ComputeResponseModel();
         ComputeAuxPop();
       }},
      {"a stratum that can never have 2 respondents",
       [] {
         // Records 29 and 30 form stratum 4; record 30 never responds.
         CoreState.DATA[29][2] = CoreState.DATA[30][2] = 4;
         // Record 29 does respond, so stratum 4 reaches one respondent at best, while interval
         // mode needs two.
         for (int k = 1; k <= 30; ++k) CoreState.DATA[k][3] = k == 30 ? 9 : 0;
         CoreState.NONRESP = CoreState.WEIGHTING = CoreState.INTERVAL = true;
         CoreState.NR1 = 0;
         CoreState.NR2 = 1;
         ComputeResponseModel();
         ComputeAuxPop();
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    FreshProcess();
    SetPopulation();
    c.change();
    // Marks in the results and counts: giving up must not wipe what earlier steps of the run
    // stored.
    CoreState.RES[1] = 4.5;
    CoreState.RES[1000] = 2.5;
    CoreState.NRP = 123;
    CoreState.FRQ[7] = 3;
    EXPECT_FALSE(DrawAcceptableSample());
    EXPECT_FALSE(CoreState.ESTIMATOROK);
    EXPECT_EQ(CoreState.RES[1], 4.5);
    EXPECT_EQ(CoreState.RES[1000], 2.5);
    EXPECT_EQ(CoreState.NRP, 123);
    EXPECT_EQ(CoreState.FRQ[7], 3);
  }
}

TEST_F(RunChecksTest, GivingUpIsReproducible) {
  CoreState.NONRESP = true;
  CoreState.NR1 = CoreState.NR2 = 1;
  ComputeResponseModel();
  EXPECT_FALSE(DrawAcceptableSample());
  // The next output shows how far the generator has moved. It can only match the second time if
  // the draw gives up after the same number of outputs, and not, say, after some elapsed time.
  const uint32_t after = NextRandomOutput();
  FreshProcess();
  SetPopulation();
  CoreState.NONRESP = true;
  CoreState.NR1 = CoreState.NR2 = 1;
  ComputeResponseModel();
  EXPECT_FALSE(DrawAcceptableSample());
  EXPECT_EQ(NextRandomOutput(), after);
}

}  // namespace
