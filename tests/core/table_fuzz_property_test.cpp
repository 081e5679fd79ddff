// SPDX-FileCopyrightText: 2026 Kavrund developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The table fuzz targets compare CoreState with a mirror only over the rows
// an input could reach: a load that writes where it should not must still be
// caught, whether it loaded or was refused.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fuzz/table_load_property.h"
#include "tests/support/core_support.h"

namespace {

const char* const kTable = "a;b\n1,5;7\n2;8\n3;9\n";
const char* const kRefused = "a;b\n1;x\n";

struct BadWrite {
  const char* name;
  const char* file;
  void (*write)();
  const char* caught;
};

TEST(TableFuzzProperty, AWriteOutsideWhatALoadOwnsIsCaught) {
  const std::vector<BadWrite> cases = {
      {"a value one record past the last", kTable, [] { CoreState.DATA[CoreState.N + 1][1] += 1; },
       "loading changed fields it does not own: DATA"},
      {"a value in a column past the last variable", kTable, [] { CoreState.DATA[1][CoreState.P + 1] += 1; },
       "loading changed fields it does not own: DATA"},
      {"a name past the last variable", kTable, [] { CoreState.VARNAME[CoreState.P + 1] = "x"; },
       "loading changed fields it does not own: VARNAME"},
      {"a run's result", kTable, [] { CoreState.RES[1] += 1; }, "loading changed fields it does not own: RES"},
      {"a refused file that changes a setting", kRefused, [] { CoreState.SIM = 5; },
       "a refused or cancelled file changed: SIM"},
      {"a refused file that changes a value", kRefused, [] { CoreState.DATA[1][1] += 1; },
       "a refused or cancelled file changed: DATA"},
  };
  for (const BadWrite& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_DEATH(
        {
          table_fuzz::Inputs = 0;
          table_fuzz::AfterLoad = c.write;
          table_fuzz::LoadBothWays("invoer.csv", c.file, false, 5);
        },
        c.caught);
  }
}

TEST(TableFuzzProperty, AWriteFarFromTheInputIsCaughtByTheWholeRecordCheck) {
  EXPECT_DEATH(
      {
        table_fuzz::AfterLoad = [] { CoreState.DATA[MAXREC - 7][2] += 1; };
        table_fuzz::Inputs = 0;
        // Only the rows the input reaches are compared until the input that
        // compares the whole record.
        for (int k = 1; k < table_fuzz::kFullCheckEvery; ++k) table_fuzz::LoadBothWays("invoer.csv", kTable, false, 5);
        std::fprintf(stderr, "%d inputs passed\n", static_cast<int>(table_fuzz::kFullCheckEvery - 1));
        table_fuzz::LoadBothWays("invoer.csv", kTable, false, 5);
        std::fprintf(stderr, "never caught\n");
        std::exit(0);
      },
      "4095 inputs passed.*loading changed fields it does not own: DATA");
}

TEST(TableFuzzProperty, AnHonestLoadPasses) {
  FreshProcess();
  table_fuzz::AfterLoad = nullptr;
  for (const char* file : {kTable, kRefused}) table_fuzz::LoadBothWays("invoer.csv", file, false, 5);
  EXPECT_EQ(CoreState.N, 3);
}

}  // namespace
