// SPDX-FileCopyrightText: 2026 Kavrund developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "session/aid_menu.h"

namespace {

// The items both windows share after their own aids.
std::vector<TAidMenuItem> WithCommonItems(std::vector<TAidMenuItem> items) {
  items.push_back({TAidMenuKind::kSeparator});
  items.push_back({TAidMenuKind::kWindow, "Details", &TAidChoices::details});
  items.push_back({TAidMenuKind::kWindow, "Laatste steekproef", &TAidChoices::lastSample});
  items.push_back({TAidMenuKind::kSeparator});
  items.push_back({TAidMenuKind::kRestart, "Opnieuw beginnen..."});
  // For the lecture hall: the zoom of every window.
  items.push_back({TAidMenuKind::kSeparator});
  items.push_back({TAidMenuKind::kZoom, "Weergave"});
  return items;
}

}  // namespace

const std::vector<TAidMenuItem>& AidMenuItems(bool intervals) {
  static const std::vector<TAidMenuItem> estimates = WithCommonItems({
      {TAidMenuKind::kAid, "Gemiddelde van de schattingen", &TAidChoices::meanLine, 1},
      {TAidMenuKind::kAid, "Vorige run tonen", &TAidChoices::previousRun, 2},
      {TAidMenuKind::kAid, "Normale kromme", &TAidChoices::normalCurve, 4},
      {TAidMenuKind::kAid, "Automatische compressie", &TAidChoices::autoCompression, 16},
      {TAidMenuKind::kAid, "Theorie onder het responsmodel", &TAidChoices::responseTheory, 32},
  });
  static const std::vector<TAidMenuItem> intervalItems = WithCommonItems({
      {TAidMenuKind::kAid, "Gemiste intervallen markeren", &TAidChoices::markMissed, 8},
      {TAidMenuKind::kAid, "Theorie onder het responsmodel", &TAidChoices::responseTheory, 32},
  });
  return intervals ? intervalItems : estimates;
}

bool AidMenuChecked(const TAidMenuItem& item, const TAidChoices& choices) {
  return item.choice != nullptr && choices.*(item.choice);
}
