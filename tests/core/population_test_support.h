// SPDX-FileCopyrightText: 2026 Kavrund developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Shared by the population reader's tests: loading a fixture by path and
// checking that a failed load left every field of CoreState as it was.
#pragma once

#include <gtest/gtest.h>

#include <string>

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
