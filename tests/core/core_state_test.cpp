// SPDX-FileCopyrightText: 2026 Kavrund developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include "core/core_state.h"
#include "tests/support/core_support.h"

namespace {

// Pins down the constants and array sizes of the global CoreState and checks that ResetCoreState
// clears it; arrays have one element more than their limit, so that indices can run from 1 to the
// limit itself.
TEST(CoreStateTest, ConstantsAndOneBasedSizes) {
  EXPECT_STREQ(VERSIONNUMBER, "1.01");
  EXPECT_EQ(MAXVAR, 10);
  EXPECT_EQ(MAXREC, 30000);
  EXPECT_EQ(MAXSIM, 1000);
  EXPECT_EQ(MAXCNF, 30);
  EXPECT_EQ(EQUAL, 10);
  EXPECT_EQ(DIRECT, 20);
  EXPECT_EQ(std::size(CoreState.DATA), static_cast<size_t>(MAXREC + 1));
  EXPECT_EQ(std::size(CoreState.DATA[0]), static_cast<size_t>(MAXVAR + 1));
  EXPECT_EQ(std::size(CoreState.SAM), static_cast<size_t>(MAXREC + 1));
  EXPECT_EQ(std::size(CoreState.RES), static_cast<size_t>(MAXSIM + 1));
  EXPECT_EQ(std::size(CoreState.FRQ), 76u);
  EXPECT_EQ(std::size(CoreState.W), 11u);
  EXPECT_EQ(std::size(CoreState.VARNAME), 11u);
}

TEST(CoreStateTest, ResetGivesTheZeroedRecord) {
  CoreState.N = 5;
  CoreState.POPNAME = "x";
  CoreState.VARNAME[3] = "abc";
  // The last record and last variable, as FRQ[75] below is the last count: a reset that stopped
  // short of an array's end would leave these values standing.
  CoreState.DATA[30000][10] = 4;
  CoreState.SAM[7] = 3;
  CoreState.FRQ[75] = 2;
  CoreState.DATAAVAILABLE = true;
  ResetCoreState();
  EXPECT_EQ(CoreState.N, 0);
  EXPECT_TRUE(CoreState.POPNAME.empty());
  EXPECT_TRUE(CoreState.VARNAME[3].empty());
  EXPECT_EQ(CoreState.DATA[30000][10], 0);
  EXPECT_EQ(CoreState.SAM[7], 0);
  EXPECT_EQ(CoreState.FRQ[75], 0);
  EXPECT_FALSE(CoreState.DATAAVAILABLE);
}

}  // namespace
