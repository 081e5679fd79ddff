// SPDX-FileCopyrightText: 2026 Kavrund developers
// SPDX-License-Identifier: GPL-3.0-or-later

// "Kies variabelen": which variables of a table to load when it has more
// than the program holds. A standard dialog: its introduction and its count
// are written by the window (they name the numbers), the list holds the
// table's usable variables; the rectangles are those its layout gives it at
// the size it opens with.
#include "forms/form_layout.h"
#include "forms/layout_texts.h"

const TWindowLayout& VariableChoiceDialogLayout() {
  using K = TControlKind;
  static const TWindowLayout layout{
      .name = "VariableChoiceDialog",
      .caption = QT_TRANSLATE_NOOP("Texts", "Kies variabelen"),
      .width = 360,
      .height = 420,
      .controls = {
          {.name = "Intro", .kind = K::kLabel, .rect = {11, 11, 338, 28}, .wraps = true, .pageId = "choice-intro",
           .pageStyle = "line-height:14px"},
          {.name = "List", .kind = K::kCheckList, .rect = {11, 45, 338, 316},
           .accessibleName = QT_TRANSLATE_NOOP("Texts", "Bruikbare variabelen"), .pageId = "choice-list",
           .pageClass = "choice-list", .pageStyle = "box-sizing:border-box;border-color:rgb(184, 184, 184)"},
          {.name = "CountLabel", .kind = K::kLabel, .rect = {11, 367, 338, 14}, .pageId = "choice-count",
           .pageAttributes = "role=\"status\""},
          {.name = "LoadButton", .kind = K::kButton, .rect = {183, 387, 80, 22},
           .caption = QT_TRANSLATE_NOOP("Texts", "Laad"), .isDefault = true, .handler = "LoadButtonClick",
           .pageId = "choice-load"},
          {.name = "CancelButton", .kind = K::kButton, .rect = {269, 387, 80, 22},
           .caption = QT_TRANSLATE_NOOP("Texts", "Annuleer"), .handler = "CancelButtonClick",
           .pageId = "choice-cancel"},
      },
      .standardLook = true,
  };
  return layout;
}
