// SPDX-FileCopyrightText: 2026 Kavrund developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The one way to load: the path in POPNAME, the reader, the title back on a
// refusal; and the one routine that sets every after-load setting.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/core_state.h"
#include "core/population_file.h"
#include "tests/core/population_test_support.h"
#include "tests/support/core_state_compare.h"
#include "tests/support/core_support.h"

namespace {

// Checks the settings a load leaves behind, first by calling ResetSettingsAfterLoad on a
// hand-filled CoreState and comparing the whole record, then through LoadPopulationFile on small
// files in a temporary directory. The tests start from MakeBusyCoreState, whose unusual values
// make a field that was wrongly changed or wrongly left alone stand out. CoreState and the
// snapshot are both shared globals, so the snapshot has to be taken after the setup and before the
// call under test.
struct TAfterLoadCase {
  const char* name;
  TAfterLoad settings;
  int32_t n, p;
  // What the routine must leave; every other field stays as it was.
  int32_t trgvar, mm, auxvar, nrpvar;
  double nr1, nr2, bound1, bound2;
  bool dataavailable;
};

TEST(ResetSettingsAfterLoadTest, SetsEveryAfterLoadSettingAndNothingElse) {
  const TAfterLoadCase cases[] = {
      {"reader, 12 records", TAfterLoad::kReader, 12, 2, 1, 10, 0, 0, 0, 0, -2.5, 7, false},
      {"reader, 3 records", TAfterLoad::kReader, 3, 2, 1, 3, 0, 0, 0, 0, -2.5, 7, false},
      {"reader, no variables", TAfterLoad::kReader, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, false},
      {"load action, 1000 records", TAfterLoad::kLoadAction, 1000, 2, 1, 100, 1, 1, 0.05, 0.95, -2.5, 7, true},
      {"load action, 40 records", TAfterLoad::kLoadAction, 40, 2, 1, 40, 1, 1, 0.05, 0.95, -2.5, 7, true},
  };
  for (const TAfterLoadCase& c : cases) {
    SCOPED_TRACE(c.name);
    MakeBusyCoreState();
    TCoreState& s = CoreState;
    s.N = c.n;
    s.P = c.p;
    // The expected bounds -2.5 and 7 come from this range. It is also set in the case without
    // variables, where the bounds must become 0 and not pick up the leftover range.
    s.VMIN[1] = -2.5;
    s.VMAX[1] = 7;
    s.DATAAVAILABLE = false;
    s.ESTIMATOR = 23;
    s.DESIGN = 11;
    // No case expects 99, so a bound the routine fails to set shows up as a difference.
    s.YLOW = s.YUP = 99;
    const TCoreState& before = SnapshotCoreState();

    ResetSettingsAfterLoad(c.settings);

    // Static because the record is as large as CoreState. It outlives each pass, so it is
    // overwritten from the snapshot before the expected changes go in.
    static TCoreState expected;
    expected = before;
    expected.ESTIMATOR = DIRECT;
    expected.DESIGN = EQUAL;
    expected.SIM = 1000;
    expected.TRGVAR = c.trgvar;
    expected.YLOW = expected.LBOUND = c.bound1;
    expected.YUP = expected.UBOUND = c.bound2;
    // The reader's cases expect 10 for 12 records but 3 for 3; the load action's expect 100 for
    // 1000 records but 40 for 40.
    expected.MM = c.mm;
    expected.INTERVAL = expected.NONRESP = expected.WEIGHTING = false;
    expected.AUXVAR = c.auxvar;
    expected.SIZEVAR = expected.HLPVAR = c.auxvar;
    expected.NR1 = c.nr1;
    expected.NR2 = c.nr2;
    expected.NRPVAR = c.nrpvar;
    expected.COMPRESSION = 1;
    expected.DATAAVAILABLE = c.dataavailable;
    EXPECT_EQ(kavrund_check::DifferentFields(expected, s), "");
  }
}

class LoadPopulationFileTest : public testing::Test {
 protected:
  void SetUp() override { MakeBusyCoreState(); }
  TTempDir dir_;
};

TEST_F(LoadPopulationFileTest, TheLoadActionPutsTheStudentsStartInForce) {
  TLoadReport report;
  // The first variable holds -1, 4 and 2.5, which gives the bounds -1 and 4 below. With only 3
  // records the sample size is 3.
  ASSERT_EQ(LoadPopulationFile(dir_.Write("a.pop", "Peiling\n3 2\nEen\nTwee|D\n-1 0\n4 1\n2.5 1\n"),
                               TAfterLoad::kLoadAction, {}, report),
            TLoadOutcome::kLoaded);
  const TCoreState& s = CoreState;
  EXPECT_EQ(s.POPNAME, "Peiling");
  EXPECT_EQ(s.MM, 3);
  EXPECT_EQ(s.TRGVAR, 1);
  EXPECT_EQ(s.NRPVAR, 1);
  EXPECT_EQ(s.AUXVAR, 1);
  EXPECT_EQ(s.NR1, 0.05);
  EXPECT_EQ(s.NR2, 0.95);
  EXPECT_EQ(s.LBOUND, -1);
  EXPECT_EQ(s.UBOUND, 4);
  EXPECT_TRUE(s.DATAAVAILABLE);
  EXPECT_EQ(LoadReportText(report), "");
}

TEST_F(LoadPopulationFileTest, ARefusalOrACancelLeavesTheTitleAndEverythingElse) {
  std::string wide = "a;b;c;d;e;f;g;h;i;j;k\n";
  for (int row = 0; row < 3; ++row) wide += "1;2;3;4;5;6;7;8;9;10;11\n";
  // A disengaged optional is the cancel; an optional holding an empty vector would be a different
  // answer.
  const TVariableChoice cancel = [](const std::vector<std::string>&) { return std::optional<std::vector<int>>(); };
  struct Case {
    const char* name;
    std::string path;
    TAfterLoad settings;
  };
  const Case cases[] = {
      {"a refused file, reader", dir_.Write("slecht.pop", "T\n2 1\nx\n1\nq\n"), TAfterLoad::kReader},
      {"a refused file, load action", dir_.Write("slecht.pop", "T\n2 1\nx\n1\nq\n"), TAfterLoad::kLoadAction},
      {"a missing file", (dir_.Path() / "weg.pop").string(), TAfterLoad::kLoadAction},
      {"a cancelled choice", dir_.Write("breed.csv", wide), TAfterLoad::kLoadAction},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SnapshotCoreState();
    // Stops the test if an earlier case already replaced the title, since the new snapshot would
    // otherwise hide that change.
    ASSERT_EQ(CoreState.POPNAME, "Vorige populatie");
    TLoadReport report;
    // A refusal arrives as an exception and a cancel as a return value. Both must pass the same
    // comparison afterwards, so the exception is swallowed here.
    try {
      EXPECT_EQ(LoadPopulationFile(c.path, c.settings, cancel, report), TLoadOutcome::kCancelled);
    } catch (const TPopulationFileError&) {
    }
    ExpectCoreStateEqualsSnapshot();
  }
}

}  // namespace
