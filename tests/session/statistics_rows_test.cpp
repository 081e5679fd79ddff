// SPDX-FileCopyrightText: 2026 Kavrund developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The statistics window's rows as both front ends lay them out: with the
// aids off the window as its description has it, and with each aid the rows
// within the grown panel, one below the other, OK below the panel.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <tuple>

#include "chart/teaching_aids.h"
#include "forms/form_layout.h"
#include "session/statistics_rows.h"
#include "tests/support/core_support.h"
#include "tests/support/run_settings.h"

namespace {

// The fixture builds one known population with run settings, and the tests compare what
// StatisticsLayout(0) computes with the rectangles in the form's own description. The layout
// follows the process-wide AidChoices(), so these are reset both before and after each test; a
// choice left on would change the row count elsewhere. One test pins the layout with the aids off,
// the other sets every combination of the two aids and checks how the parts lie relative to each
// other.
class StatisticsRowsTest : public testing::Test {
 protected:
  StatisticsRowsTest() {
    FreshProcess();
    AidChoices() = TAidChoices();
    MakeIncomeAndRegion(200);
    ApplyRunSettings({.MM = 20, .SIM = 50, .LBOUND = 20, .UBOUND = 40});
  }
  ~StatisticsRowsTest() override { AidChoices() = TAidChoices(); }
};

bool SameRect(const TControlRect& a, const TControlRect& b) {
  return a.left == b.left && a.top == b.top && a.width == b.width && a.height == b.height;
}

TEST_F(StatisticsRowsTest, WithTheAidsOffTheWindowIsAsDescribedAndAsBeforeARun) {
  const TWindowLayout& form = StatisticsFormLayout();
  const TStatisticsLayout shown = StatisticsLayout(0);
  EXPECT_EQ(shown.clientWidth, form.width);
  EXPECT_EQ(shown.clientHeight, form.height);
  EXPECT_TRUE(SameRect(shown.panel, FindControl(form, "Panel1")->rect));
  EXPECT_TRUE(SameRect(shown.ok, FindControl(form, "CloseButton")->rect));
  // These rows must match in names and places, with empty values, so that no label moves when the
  // figures come in.
  const TStatisticsLayout before = StatisticsPlaces();
  // Both sizes are asserted, not just expected, because the loop below indexes eight rows in each
  // list.
  ASSERT_EQ(shown.rows.size(), 8u);
  ASSERT_EQ(before.rows.size(), 8u);
  for (size_t k = 0; k < 8; ++k) {
    const TStatisticsRow& a = shown.rows[k];
    const TStatisticsRow& b = before.rows[k];
    EXPECT_EQ(a.captionName, StatisticsRows()[k].captionName);
    EXPECT_EQ(a.captionName, b.captionName);
    EXPECT_EQ(a.valueName, b.valueName);
    EXPECT_EQ(b.value, "");
    EXPECT_EQ(std::make_tuple(a.captionPlace.left, a.captionPlace.top, a.captionPlace.wrapWidth),
              std::make_tuple(b.captionPlace.left, b.captionPlace.top, b.captionPlace.wrapWidth));
    EXPECT_EQ(std::make_tuple(a.valuePlace.left, a.valuePlace.top, a.valuePlace.wrapWidth),
              std::make_tuple(b.valuePlace.left, b.valuePlace.top, b.valuePlace.wrapWidth));
  }
  // The first caption, the target variable, wraps left of the values.
  EXPECT_EQ(shown.rows[0].captionPlace.wrapWidth, 165);
  EXPECT_EQ(shown.rows[1].captionPlace.wrapWidth, 0);
}

TEST_F(StatisticsRowsTest, WithEachAidTheRowsStandInTheGrownPanelOneBelowTheOtherAndOkBelowIt) {
  const TWindowLayout& form = StatisticsFormLayout();
  const TControlRect described = FindControl(form, "Panel1")->rect;
  struct TCase {
    bool theory;
    bool compare;
    size_t rows;
  };
  // The aids add up: 8 rows, plus 7 for theory, plus 3 for compare, so 18 with both.
  for (const TCase c :
       {TCase{false, false, 8}, TCase{true, false, 15}, TCase{false, true, 11}, TCase{true, true, 18}}) {
    SCOPED_TRACE(testing::Message() << "theory " << c.theory << ", compare " << c.compare);
    AidChoices().responseTheory = c.theory;
    AidChoices().compareDirect = c.compare;
    const TStatisticsLayout shown = StatisticsLayout(0);
    ASSERT_EQ(shown.rows.size(), c.rows);
    // Either aid widens the panel by 120, and both together still by 120, not 240.
    const bool wide = c.theory || c.compare;
    EXPECT_EQ(shown.panel.width, described.width + (wide ? 120 : 0));
    EXPECT_EQ(shown.clientWidth - shown.panel.width, form.width - described.width);
    std::set<std::string> names;
    // Starting at -18 lets the first caption stand at 0 or lower down, since -18 + 18 = 0.
    int32_t above = -18;
    for (const TStatisticsRow& row : shown.rows) {
      // One set holds caption and value names together, so a name may not recur in either role.
      EXPECT_TRUE(names.insert(row.captionName).second && names.insert(row.valueName).second) << row.captionName;
      EXPECT_GE(row.captionPlace.top, above + 18) << row.captionName;
      above = row.captionPlace.top;
      EXPECT_EQ(row.valuePlace.top, row.captionPlace.top);
      // For a caption with wrap width 0 this compares only its left edge with the value column.
      EXPECT_LE(row.captionPlace.left + row.captionPlace.wrapWidth, row.valuePlace.left);
      EXPECT_GT(row.valuePlace.wrapWidth, 0);
      EXPECT_LE(row.valuePlace.left + row.valuePlace.wrapWidth, shown.panel.width) << row.valueName;
      EXPECT_LE(row.captionPlace.top + 30, shown.panel.height) << row.captionName;
    }
    // OK keeps to the panel's right edge and moves down as the panel grows, taking the window's
    // bottom along.
    EXPECT_EQ(shown.ok.left + shown.ok.width, shown.panel.left + shown.panel.width);
    EXPECT_EQ(shown.ok.top, shown.panel.top + shown.panel.height + 18);
    EXPECT_EQ(shown.clientHeight, shown.ok.top + shown.ok.height + 13);
  }
}

}  // namespace
