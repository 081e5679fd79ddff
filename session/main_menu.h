// SPDX-FileCopyrightText: 2026 Kavrund developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The main window's menu (a right click, the Menu key, Shift+F10), item by
// item, as both front ends show it: each item's caption, the window's
// handler it runs, when it can be chosen, and which front end offers it,
// with the reason where only one does. A front end builds its menu from this
// list and forwards a choice; it adds no item of its own.
#pragma once

#include <vector>

enum class TMainMenuKind {
  kCommand,  // runs the window's handler
  kZoom,     // the zoom's submenu "Weergave"
};

// When an item can be chosen.
enum class TMainMenuWhen {
  kAlways,
  kPopulationLoaded,  // a population is loaded
  kExerciseOpen,      // an exercise with a title or an instruction is open
  kExampleLoaded,     // the population in force is one of the examples
};

enum class TFrontEnd {
  kDesktop = 1,
  kPage = 2,
};

struct TMainMenuItem {
  TMainMenuKind kind = TMainMenuKind::kCommand;
  // The Dutch caption (the catalogue's source).
  const char* caption = "";
  // kCommand: the window's handler, by the name both front ends give it.
  const char* handler = "";
  TMainMenuWhen enabledWhen = TMainMenuWhen::kAlways;
  // The front ends that offer it (TFrontEnd bits), and why only one does.
  int offeredBy = static_cast<int>(TFrontEnd::kDesktop) | static_cast<int>(TFrontEnd::kPage);
  const char* onlyBecause = "";
};

// What decides whether an item can be chosen now.
struct TMainMenuState {
  bool populationLoaded = false;
  bool exerciseOpen = false;
  bool exampleLoaded = false;
};

// The name a screen reader reads for the menu (a Dutch catalogue source).
const char* MainMenuName();

// Every item, in the order the menu shows them.
const std::vector<TMainMenuItem>& MainMenuItems();

// The items `frontEnd` shows, in their order.
std::vector<TMainMenuItem> MainMenuItemsOf(TFrontEnd frontEnd);

// Whether `item` can be chosen in `state`.
bool MainMenuEnabled(const TMainMenuItem& item, const TMainMenuState& state);
