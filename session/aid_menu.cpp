// SPDX-FileCopyrightText: 2026 Kavrund developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "session/aid_menu.h"

// The captions are windows' texts, translated as the windows translate theirs
// (translations/kavrund_en.ts, context "Texts"): Qt's lupdate finds them by
// this marker, which here, without Qt, stands for the text alone.
#define QT_TRANSLATE_NOOP(context, text) text

namespace {

// The items both windows share after their own aids.
std::vector<TAidMenuItem> WithCommonItems(std::vector<TAidMenuItem> items) {
  items.push_back({TAidMenuKind::kSeparator});
  items.push_back({TAidMenuKind::kWindow, QT_TRANSLATE_NOOP("Texts", "Details"), &TAidChoices::details});
  items.push_back({TAidMenuKind::kWindow, QT_TRANSLATE_NOOP("Texts", "Laatste steekproef"), &TAidChoices::lastSample});
  items.push_back({TAidMenuKind::kSeparator});
  items.push_back({TAidMenuKind::kRestart, QT_TRANSLATE_NOOP("Texts", "Opnieuw beginnen...")});
  // For the lecture hall: the zoom of every window.
  items.push_back({TAidMenuKind::kSeparator});
  items.push_back({TAidMenuKind::kZoom, QT_TRANSLATE_NOOP("Texts", "Weergave")});
  // A second estimator on the same samples, last, apart from the run's own aids.
  items.push_back({TAidMenuKind::kSeparator});
  items.push_back(
      {TAidMenuKind::kAid, QT_TRANSLATE_NOOP("Texts", "Vergelijk met de directe schatter"), &TAidChoices::compareDirect, 64});
  return items;
}

}  // namespace

const char* AidMenuTitle() { return QT_TRANSLATE_NOOP("Texts", "Leerhulp"); }

const std::vector<TAidMenuItem>& AidMenuItems(bool intervals) {
  static const std::vector<TAidMenuItem> estimates = WithCommonItems({
      {TAidMenuKind::kAid, QT_TRANSLATE_NOOP("Texts", "Gemiddelde van de schattingen"), &TAidChoices::meanLine, 1},
      {TAidMenuKind::kAid, QT_TRANSLATE_NOOP("Texts", "Vorige run tonen"), &TAidChoices::previousRun, 2},
      {TAidMenuKind::kAid, QT_TRANSLATE_NOOP("Texts", "Normale kromme"), &TAidChoices::normalCurve, 4},
      {TAidMenuKind::kAid, QT_TRANSLATE_NOOP("Texts", "Automatische compressie"), &TAidChoices::autoCompression, 16},
      {TAidMenuKind::kAid, QT_TRANSLATE_NOOP("Texts", "Theorie onder het responsmodel"), &TAidChoices::responseTheory, 32},
  });
  static const std::vector<TAidMenuItem> intervalItems = WithCommonItems({
      {TAidMenuKind::kAid, QT_TRANSLATE_NOOP("Texts", "Gemiste intervallen markeren"), &TAidChoices::markMissed, 8},
      {TAidMenuKind::kAid, QT_TRANSLATE_NOOP("Texts", "Theorie onder het responsmodel"), &TAidChoices::responseTheory, 32},
  });
  return intervals ? intervalItems : estimates;
}

bool AidMenuChecked(const TAidMenuItem& item, const TAidChoices& choices) {
  return item.choice != nullptr && choices.*(item.choice);
}
