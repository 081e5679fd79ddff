// SPDX-FileCopyrightText: 2026 Kavrund developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/target_text.h"

#include <gtest/gtest.h>

#include "core/core_state.h"
#include "tests/support/core_support.h"

namespace {

// Pins down when a target value counts as a percentage and how its text is formatted. Each test
// starts from a fresh state with P = 2 and the percentage flag set for variable 2. The cases then
// switch TRGVAR, so the result depends on both the flag and the range 1..P.
class TargetTextTest : public testing::Test {
 protected:
  void SetUp() override {
    FreshProcess();
    CoreState.P = 2;
    CoreState.PERCENTAGE[2] = true;
  }
};

TEST_F(TargetTextTest, PercentageOnlyForAVariableOfThePopulation) {
  struct TCase {
    int32_t TRGVAR;
    bool percentage;
  };
  // 0: no population yet; 3: beyond P, whatever PERCENTAGE holds there.
  CoreState.PERCENTAGE[3] = true;
  for (const TCase c : {TCase{0, false}, TCase{1, false}, TCase{2, true}, TCase{3, false}}) {
    CoreState.TRGVAR = c.TRGVAR;
    EXPECT_EQ(TargetIsPercentage(), c.percentage) << c.TRGVAR;
  }
}

TEST_F(TargetTextTest, PerCentWithOneDecimalOrThreeDecimals) {
  struct TCase {
    int32_t TRGVAR;
    double value;
    const char* text;
  };
  // Variable 2 is multiplied by 100 and shown with one decimal: 0.4567 gives 45.7, and 0.00049 is
  // 0.049 per cent, so 0.0. Targets 0 and 1 keep three decimals.
  const TCase cases[] = {
      {1, 49.5, "49.500"},  {1, -2.5, "-2.500"}, {1, 1234567.8915, "1234567.892"},
      {2, 0.4567, "45.7"},  {2, 0.0, "0.0"},        {2, 1.0, "100.0"},
      {2, 0.00049, "0.0"},  {0, 0.25, "0.250"},
  };
  for (const TCase& c : cases) {
    CoreState.TRGVAR = c.TRGVAR;
    EXPECT_EQ(TargetValueText(c.value), c.text) << c.TRGVAR << " " << c.value;
  }
}

}  // namespace
