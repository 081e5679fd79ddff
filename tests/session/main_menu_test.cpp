// SPDX-FileCopyrightText: 2026 Kavrund developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The main window's menu as both front ends build it: which items each
// offers, why one alone offers an item, and when each can be chosen.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "session/main_menu.h"

namespace {

std::vector<std::string> Captions(TFrontEnd frontEnd) {
  std::vector<std::string> captions;
  for (const TMainMenuItem& item : MainMenuItemsOf(frontEnd)) captions.push_back(item.caption);
  return captions;
}

TEST(MainMenu, EachFrontEndOffersItsItemsAndSaysWhyOneAloneDoes) {
  EXPECT_EQ(Captions(TFrontEnd::kDesktop),
            (std::vector<std::string>{"Bewaar als oefening...", "Toon oefening", "Weergave"}));
  EXPECT_EQ(Captions(TFrontEnd::kPage),
            (std::vector<std::string>{"Bewaar als oefening...", "Toon oefening", "Kopieer link"}));
  for (const TMainMenuItem& item : MainMenuItems()) {
    const bool both = item.offeredBy == (static_cast<int>(TFrontEnd::kDesktop) | static_cast<int>(TFrontEnd::kPage));
    EXPECT_NE(item.offeredBy, 0) << item.caption;
    EXPECT_EQ(std::string(item.onlyBecause).empty(), both) << item.caption;
    // A command names the handler both front ends connect; the zoom is a submenu.
    EXPECT_EQ(std::string(item.handler).empty(), item.kind == TMainMenuKind::kZoom) << item.caption;
  }
  EXPECT_EQ(std::string(MainMenuName()), "Menu van het hoofdvenster");
}

TEST(MainMenu, AnItemCanBeChosenWhenWhatItNeedsIsThere) {
  struct TCase {
    const char* what;
    TMainMenuState state;
    // Bewaar als oefening, Toon oefening, Kopieer link, Weergave.
    std::vector<bool> enabled;
  };
  const TCase cases[] = {
      {"nothing loaded", {}, {false, false, false, true}},
      {"an own file", {.populationLoaded = true}, {true, false, false, true}},
      {"an example", {.populationLoaded = true, .exampleLoaded = true}, {true, false, true, true}},
      {"an exercise on an example",
       {.populationLoaded = true, .exerciseOpen = true, .exampleLoaded = true},
       {true, true, true, true}},
      {"an exercise with its own records", {.populationLoaded = true, .exerciseOpen = true}, {true, true, false, true}},
      // No population, no link, whatever else is said.
      {"an example named but nothing loaded", {.exampleLoaded = true}, {false, false, false, true}},
  };
  for (const TCase& c : cases) {
    std::vector<bool> enabled;
    for (const TMainMenuItem& item : MainMenuItems()) enabled.push_back(MainMenuEnabled(item, c.state));
    EXPECT_EQ(enabled, c.enabled) << c.what;
  }
}

}  // namespace
