// SPDX-FileCopyrightText: 2026 Kavrund developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "session/main_menu.h"

// The captions are windows' texts, translated as the windows translate theirs
// (translations/kavrund_en.ts, context "Texts"): Qt's lupdate finds them by
// this marker, which here, without Qt, stands for the text alone.
#define QT_TRANSLATE_NOOP(context, text) text

namespace {

constexpr int kDesktopOnly = static_cast<int>(TFrontEnd::kDesktop);
constexpr int kPageOnly = static_cast<int>(TFrontEnd::kPage);

}  // namespace

const char* MainMenuName() { return QT_TRANSLATE_NOOP("Texts", "Menu van het hoofdvenster"); }

const std::vector<TMainMenuItem>& MainMenuItems() {
  static const std::vector<TMainMenuItem> items = {
      // What the fields show is read first, as before a run.
      {.caption = QT_TRANSLATE_NOOP("Texts", "Bewaar als oefening..."), .handler = "SaveExerciseClick",
       .enabledWhen = TMainMenuWhen::kPopulationLoaded},
      // The title and instruction of the exercise open, shown again.
      {.caption = QT_TRANSLATE_NOOP("Texts", "Toon oefening"), .handler = "ShowExerciseClick",
       .enabledWhen = TMainMenuWhen::kExerciseOpen},
      // The link in the save dialog, with the title and instruction to change.
      {.caption = QT_TRANSLATE_NOOP("Texts", "Kopieer link"), .handler = "CopyLinkClick",
       .enabledWhen = TMainMenuWhen::kExampleLoaded, .offeredBy = kPageOnly,
       .onlyBecause = "a link opens the page at an address with an example; the desktop has no address"},
      {.kind = TMainMenuKind::kZoom, .caption = QT_TRANSLATE_NOOP("Texts", "Weergave"), .offeredBy = kDesktopOnly,
       .onlyBecause = "the page is zoomed by the browser's own zoom"},
  };
  return items;
}

std::vector<TMainMenuItem> MainMenuItemsOf(TFrontEnd frontEnd) {
  std::vector<TMainMenuItem> shown;
  for (const TMainMenuItem& item : MainMenuItems())
    if ((item.offeredBy & static_cast<int>(frontEnd)) != 0) shown.push_back(item);
  return shown;
}

bool MainMenuEnabled(const TMainMenuItem& item, const TMainMenuState& state) {
  switch (item.enabledWhen) {
    case TMainMenuWhen::kAlways: return true;
    case TMainMenuWhen::kPopulationLoaded: return state.populationLoaded;
    case TMainMenuWhen::kExerciseOpen: return state.exerciseOpen;
    case TMainMenuWhen::kExampleLoaded: return state.populationLoaded && state.exampleLoaded;
  }
  return false;
}
