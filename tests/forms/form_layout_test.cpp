// SPDX-FileCopyrightText: 2026 Kavrund developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The windows' descriptions hold together: every window's as the program
// has it, and the faults the check must find in a small one made wrong on
// purpose.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "forms/form_layout.h"
#include "forms/layout_json.h"

namespace {

using K = TControlKind;

TEST(FormLayout, EveryWindowHoldsTogether) {
  // An empty list would let the loop below pass without checking a single window.
  ASSERT_FALSE(WindowLayouts().empty());
  std::set<std::string> names;
  for (const TWindowLayout* window : WindowLayouts()) {
    EXPECT_TRUE(names.insert(window->name).second) << window->name << " twice";
    EXPECT_GT(window->width, 0);
    // A window whose controls flow is as tall as its texts.
    if (window->flows) {
      // Height 0 goes with flowing windows alone: a flowing window with a fixed height fails here,
      // as does a fixed window without one below.
      EXPECT_EQ(window->height, 0) << window->name;
    } else {
      EXPECT_GT(window->height, 0) << window->name;
    }
    EXPECT_EQ(LayoutFaults(*window), std::vector<std::string>{}) << window->name;
    // Compares addresses, so the lookup by name must return the very object in the list, not an
    // equal copy.
    EXPECT_EQ(FindWindowLayout(window->name), window);
    // The page finds a control by its id: one control an id.
    std::set<std::string> ids;
    // The set of ids starts afresh for each window, so two windows may use the same id. Controls
    // with an empty id are skipped and may be many.
    for (const TControlLayout& control : window->controls) {
      if (*control.pageId != '\0') {
        EXPECT_TRUE(ids.insert(control.pageId).second) << control.pageId;
      }
    }
  }
  EXPECT_EQ(FindWindowLayout("NoSuchForm"), nullptr);
}

// A panel with a field and a button, and the faults one change makes.
TWindowLayout Fixture() {
  // The cases below reach controls by index, so their order matters: 0 Panel, 1 Caption, 2 Field,
  // 3 Button. The sizes leave little slack: Field ends at 5 + 90 = 95 of the panel's 100, Button
  // at 120 + 75 = 195 of the window's 200. Widening Field to 96 gives 101, and moving Button to
  // 130 gives 205, each just too far.
  return TWindowLayout{
      .name = "Fixture",
      .width = 200,
      .height = 100,
      .controls = {
          {.name = "Panel", .kind = K::kPanel, .rect = {10, 10, 100, 50}},
          {.name = "Caption", .kind = K::kLabel, .parent = "Panel", .rect = {5, 5, 40, 16}, .captionOf = "Field"},
          {.name = "Field", .kind = K::kEdit, .parent = "Panel", .rect = {5, 22, 90, 24}},
          {.name = "Button", .kind = K::kButton, .rect = {120, 60, 75, 25}},
      },
  };
}

TEST(FormLayout, FindsEachFaultOfAWindowMadeWrong) {
  // The unspoiled window must have no faults, or the cases below would report more than their own.
  // It also shows that an empty desktopOrder is accepted.
  EXPECT_EQ(LayoutFaults(Fixture()), std::vector<std::string>{});
  struct TCase {
    const char* what;
    void (*spoil)(TWindowLayout&);
    const char* fault;
  };
  const TCase cases[] = {
      {"a name twice", [](TWindowLayout& w) { w.controls[3].name = "Field"; }, "Fixture: Field twice"},
      {"outside the window", [](TWindowLayout& w) { w.controls[3].rect.left = 130; },
       "Fixture: Button reaches outside the window"},
      {"outside its panel", [](TWindowLayout& w) { w.controls[2].rect.width = 96; },
       "Fixture: Field reaches outside Panel"},
      {"in a control that holds none", [](TWindowLayout& w) { w.controls[2].parent = "Caption"; },
       "Fixture: Field stands in Caption, which holds no controls"},
      {"a panel's controls apart",
       [](TWindowLayout& w) {
         // Late fits inside Panel, but it comes after Button, which breaks the run of Panel's
         // children.
         w.controls.push_back({.name = "Late", .kind = K::kLabel, .parent = "Panel", .rect = {5, 5, 10, 10}});
       },
       "Fixture: Late stands apart from the other controls of Panel"},
      {"a radio button of no group",
       [](TWindowLayout& w) { w.controls.push_back({.name = "Radio", .kind = K::kRadio, .rect = {0, 0, 20, 20}}); },
       "Fixture: Radio is a radio button of no group"},
      {"the caption of nothing", [](TWindowLayout& w) { w.controls[1].captionOf = "Gone"; },
       "Fixture: Caption is the caption of Gone, which does not exist"},
      {"a control the desktop never makes",
       [](TWindowLayout& w) { w.desktopOrder = {"Panel", "Caption", "Field"}; },
       "Fixture: the desktop never makes Button"},
      {"a control the desktop makes twice",
       [](TWindowLayout& w) { w.desktopOrder = {"Panel", "Caption", "Field", "Button", "Field"}; },
       "Fixture: the desktop makes Field twice"},
      {"a control the desktop makes before its panel",
       [](TWindowLayout& w) { w.desktopOrder = {"Button", "Field", "Panel", "Caption"}; },
       "Fixture: the desktop makes Field before Panel"},
      {"a control the desktop makes and the description lacks",
       [](TWindowLayout& w) { w.desktopOrder = {"Panel", "Caption", "Field", "Button", "Gone"}; },
       "Fixture: the desktop makes Gone, which does not exist"},
  };
  for (const TCase& c : cases) {
    // A new window for each case, so that one case's damage does not carry over into the next.
    TWindowLayout window = Fixture();
    c.spoil(window);
    // The whole list is compared, so a case fails on a second fault too. Field put in Caption is
    // also wider than Caption, 90 against 40, yet only the wrong parent may be reported.
    EXPECT_EQ(LayoutFaults(window), std::vector<std::string>{c.fault}) << c.what;
  }
}

TEST(FormLayout, JsonEscapesWhatItMustAndNamesEachKind) {
  const std::string json = WindowLayoutsJson();
  // Stops here on empty text, as front() below needs at least one character.
  ASSERT_FALSE(json.empty());
  EXPECT_EQ(json.front(), '[');
  EXPECT_NE(json.find("\"name\":\"AboutForm\""), std::string::npos);
  // No raw control character inside a string.
  for (const char c : json) EXPECT_TRUE(c == '\n' || static_cast<unsigned char>(c) >= 0x20);
  std::set<std::string> kinds;
  // Walks the kinds by number from 0 to kTextField; a kind placed after kTextField would go
  // unchecked.
  for (int k = 0; k <= static_cast<int>(K::kTextField); ++k) kinds.insert(ControlKindName(static_cast<K>(k)));
  // The set drops duplicates, so its size matches the number of kinds only if no two share a name.
  EXPECT_EQ(kinds.size(), static_cast<size_t>(K::kTextField) + 1);
  // A single kind named "?" would still count as a distinct name above, so it is ruled out
  // separately.
  EXPECT_EQ(kinds.count("?"), 0u);
}

}  // namespace
