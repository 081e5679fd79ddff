// SPDX-FileCopyrightText: 2026 Kavrund developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The chart's context menu "Leerhulp" of each simulation window, item by
// item, as both front ends show it: the window's teaching aids, the two aid
// windows, "Opnieuw beginnen..." and the zoom's submenu "Weergave", with
// separators between the groups, and which items are checked now. A front
// end builds its menu from this list and forwards a choice; it adds no item
// of its own.
#pragma once

#include <string>
#include <vector>

#include "chart/teaching_aids.h"

enum class TAidMenuKind {
  kAid,        // a teaching aid drawn on the chart: checked while on
  kWindow,     // an aid window beside the simulation window: checked while chosen
  kRestart,    // "Opnieuw beginnen...": asks for a seed
  kZoom,       // the zoom's submenu (a front end without a zoom of its own leaves it out)
  kSeparator,
};

struct TAidMenuItem {
  TAidMenuKind kind = TAidMenuKind::kSeparator;
  // The Dutch caption (the catalogue's source); empty for a separator.
  const char* caption = "";
  // kAid and kWindow: the choice the item shows and sets.
  bool TAidChoices::*choice = nullptr;
  // kAid: the aid's bit in the WebAssembly module's aid masks.
  int bit = 0;
};

// The menu's name (the Dutch source), which the page's button carries too.
const char* AidMenuTitle();

// The menu of the interval window (`intervals`) or the estimates window.
const std::vector<TAidMenuItem>& AidMenuItems(bool intervals);

// Whether `item` is checked with the choices `choices`.
bool AidMenuChecked(const TAidMenuItem& item, const TAidChoices& choices);
