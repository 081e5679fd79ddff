// SPDX-FileCopyrightText: 2026 Kavrund developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Where the aid windows' controls stand, as both front ends arrange them:
// at the described size with the line and the table shown or not, and in a
// window cut to a smaller room beside the simulation window.
#include <gtest/gtest.h>

#include <tuple>

#include "forms/form_layout.h"

namespace {

using TRect = std::tuple<int, int, int, int>;

TRect Of(const TControlRect& r) { return {r.left, r.top, r.width, r.height}; }

TEST(AidArrangement, TheTextFillsWhatTheLineTheTableAndTheButtonsLeave) {
  struct TCase {
    const char* what;
    const TWindowLayout& window;
    int width, height;
    bool summary, table;
    TRect line, text, strata, copy, close;
  };
  const TWindowLayout& details = DetailsWindowLayout();
  const TWindowLayout& sample = LastSampleWindowLayout();
  const TRect none{0, 0, 0, 0};
  const TCase cases[] = {
      // As described: the description's own rectangles.
      {"Details", details, 520, 330, false, false, none, {12, 12, 496, 273}, none, {332, 293, 85, 25},
       {423, 293, 85, 25}},
      {"the sample with its line", sample, 640, 540, true, false, {12, 12, 616, 36}, {12, 52, 616, 443}, none,
       {452, 503, 85, 25}, {543, 503, 85, 25}},
      {"the sample before its line", sample, 640, 540, false, false, none, {12, 12, 616, 483}, none,
       {452, 503, 85, 25}, {543, 503, 85, 25}},
      {"the sample with its strata", sample, 640, 540, true, true, {12, 12, 616, 36}, {12, 52, 616, 235},
       {12, 295, 616, 200}, {452, 503, 85, 25}, {543, 503, 85, 25}},
      // Cut to a room beside the simulation window: the buttons stay at the
      // bottom right, the table takes half the room, never less than 40.
      {"the sample cut short", sample, 400, 300, true, true, {12, 12, 376, 36}, {12, 52, 376, 98},
       {12, 158, 376, 97}, {212, 263, 85, 25}, {303, 263, 85, 25}},
      {"the sample cut very short", sample, 300, 150, true, true, {12, 12, 276, 36}, {12, 52, 276, 5},
       {12, 65, 276, 40}, {112, 113, 85, 25}, {203, 113, 85, 25}},
      {"Details cut short", details, 300, 200, true, true, none, {12, 12, 276, 143}, none, {112, 163, 85, 25},
       {203, 163, 85, 25}},
  };
  for (const TCase& c : cases) {
    const TAidArrangement a = ArrangeAidWindow(c.window, c.width, c.height, c.summary, c.table);
    EXPECT_EQ(Of(a.summary), c.line) << c.what;
    EXPECT_EQ(Of(a.text), c.text) << c.what;
    EXPECT_EQ(Of(a.table), c.strata) << c.what;
    EXPECT_EQ(Of(a.copy), c.copy) << c.what;
    EXPECT_EQ(Of(a.close), c.close) << c.what;
  }
}

TEST(AidArrangement, AsDescribedEachControlStandsWhereTheDescriptionSays) {
  for (const TWindowLayout* window : {&DetailsWindowLayout(), &LastSampleWindowLayout()}) {
    const bool line = FindControl(*window, "Summary") != nullptr;
    const TAidArrangement a = ArrangeAidWindow(*window, window->width, window->height, line, false);
    EXPECT_EQ(Of(a.text), Of(FindControl(*window, "Text")->rect)) << window->name;
    EXPECT_EQ(Of(a.copy), Of(FindControl(*window, "CopyButton")->rect)) << window->name;
    EXPECT_EQ(Of(a.close), Of(FindControl(*window, "CloseButton")->rect)) << window->name;
    if (line) {
      EXPECT_EQ(Of(a.summary), Of(FindControl(*window, "Summary")->rect)) << window->name;
    }
  }
}

}  // namespace
