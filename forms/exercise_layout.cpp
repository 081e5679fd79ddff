// SPDX-FileCopyrightText: 2026 Kavrund developers
// SPDX-License-Identifier: GPL-3.0-or-later

// "Oefening": an opened exercise's title and instruction beside the main
// window, as plain text that wraps, and "Sluiten". Its controls flow: each
// text as tall as it needs, the window as wide as its text.
#include "forms/form_layout.h"
#include "forms/layout_texts.h"

const TWindowLayout& ExercisePanelLayout() {
  using K = TControlKind;
  static const TWindowLayout layout{
      .name = "ExercisePanel",
      .caption = QT_TRANSLATE_NOOP("Texts", "Oefening"),
      .width = 360,
      .height = 0,
      .accessibleName = QT_TRANSLATE_NOOP("Texts", "Oefening"),
      .controls = {
          // The exercise's own texts, which the window writes.
          {.name = "Title", .kind = K::kLabel, .rect = {0, 0, 0, 0}, .fontPixels = 14, .bold = true, .wraps = true, .plainText = true,
           .pageId = "exercise-title", .pageAttributes = "role=\"heading\" aria-level=\"3\""},
          {.name = "Text", .kind = K::kLabel, .rect = {0, 0, 0, 0}, .fontPixels = 13, .wraps = true, .plainText = true,
           .pageId = "exercise-text"},
          {.name = "CloseButton", .kind = K::kButton, .rect = {0, 0, 0, 0}, .caption = QT_TRANSLATE_NOOP("Texts", "Sluiten"),
           .isDefault = true, .handler = "CloseButtonClick", .pageId = "exercise-close"},
      },
      .flows = true,
  };
  return layout;
}
