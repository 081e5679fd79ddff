// SPDX-FileCopyrightText: 2026 Kavrund developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Shared by the population reader's tests: loading a fixture by path and
// checking that a failed load left every field of CoreState as it was.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/core_state.h"
#include "core/population_file.h"
#include "tests/support/core_state_compare.h"
#include "tests/support/core_support.h"
#include "tests/support/run_settings.h"

namespace population_test_detail {

inline TCoreState& Snapshot() {
  static TCoreState snapshot;
  return snapshot;
}

}  // namespace population_test_detail

// Loads `path` with the reader's own settings.
inline void LoadPopulation(const std::string& path) { LoadPopulationFile(path); }

// Copies the whole record aside (into static storage: it is as large as CoreState).
inline const TCoreState& SnapshotCoreState() {
  population_test_detail::Snapshot() = CoreState;
  return population_test_detail::Snapshot();
}

// Every field of CoreState equal to the snapshot, bit for bit; names the
// fields that differ.
inline void ExpectCoreStateEqualsSnapshot() {
  EXPECT_EQ(kavrund_check::DifferentFields(population_test_detail::Snapshot(), CoreState), "") << "changed";
}

// CoreState holds the table of `names` with `values` record by record, the
// variables in `percentage` marked as percentages. Call it inside
// ASSERT_NO_FATAL_FAILURE: a wrong N or P stops the test.
inline void ExpectLoadedTable(const std::vector<std::string>& names, const std::vector<bool>& percentage,
                              const std::vector<double>& values) {
  const TCoreState& s = CoreState;
  const int p = static_cast<int>(names.size());
  ASSERT_EQ(s.P, p);
  ASSERT_EQ(s.N, static_cast<int>(values.size()) / p);
  for (int j = 1; j <= p; ++j) {
    EXPECT_EQ(s.VARNAME[j], names[j - 1]) << "variable " << j;
    EXPECT_EQ(s.PERCENTAGE[j], percentage[j - 1]) << "variable " << j;
  }
  for (int i = 1; i <= s.N; ++i)
    for (int j = 1; j <= p; ++j) EXPECT_EQ(s.DATA[i][j], values[(i - 1) * p + (j - 1)]) << i << "," << j;
}

// A state that a failed load must not disturb: a population of 4 records and
// 3 variables loaded, and every setting, sample and result field given a value
// that no load would produce.
inline void MakeBusyCoreState() {
  FreshProcess();
  TTempDir dir;
  LoadPopulation(dir.Write("vorige.pop", "Vorige populatie\n4 3\nAlpha|D\nBeta\nGamma\n"
                                         "1 10 -2.5\n0 20 3\n1 30 7.25\n1 40 0\n"));
  SetUnusualSettings();
  TCoreState& s = CoreState;
  s.DATA[5][1] = 99;  // beyond N: a failed load must not clear it either
  s.DATA[1][4] = 98;  // beyond P
  s.VARNAME[4] = "Oud";
}
