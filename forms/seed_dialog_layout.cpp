// SPDX-FileCopyrightText: 2026 Kavrund developers
// SPDX-License-Identifier: GPL-3.0-or-later

// "Opnieuw beginnen": the seed the next run's generator starts from. A
// standard dialog, which asks for a line of text; the rectangles are those
// its layout gives it at the size it opens with.
#include "forms/form_layout.h"
#include "forms/layout_texts.h"

const TWindowLayout& SeedDialogLayout() {
  using K = TControlKind;
  static const TWindowLayout layout{
      .name = "SeedDialog",
      .caption = QT_TRANSLATE_NOOP("Texts", "Opnieuw beginnen"),
      .width = 543,
      .height = 106,
      .accessibleName = QT_TRANSLATE_NOOP("Texts", "Opnieuw beginnen"),
      .controls = {
          {.name = "SeedLabel", .kind = K::kLabel, .rect = {11, 11, 521, 28},
           .caption = QT_TRANSLATE_NOOP(
               "Texts",
               "De volgende run begint met de toevalsgenerator zoals bij de start van het programma\n"
               "(startgetal 0), of met een ander startgetal (0 tot en met 2147483647):"),
           .captionOf = "SeedEdit", .pageId = "restart-text", .pageStyle = "line-height:14px;white-space:pre-line"},
          {.name = "SeedEdit", .kind = K::kEdit, .rect = {11, 45, 521, 22}, .pageId = "restart-seed",
           .pageStyle = "font-size:12px"},
          {.name = "RestartButton", .kind = K::kButton, .rect = {325, 73, 121, 22},
           .caption = QT_TRANSLATE_NOOP("Texts", "Opnieuw beginnen"), .isDefault = true,
           .handler = "RestartButtonClick", .pageId = "restart-ok"},
          {.name = "CancelButton", .kind = K::kButton, .rect = {452, 73, 80, 22},
           .caption = QT_TRANSLATE_NOOP("Texts", "Annuleren"), .handler = "CancelButtonClick",
           .pageId = "restart-cancel"},
      },
      .standardLook = true,
  };
  return layout;
}
