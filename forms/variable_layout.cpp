// SPDX-FileCopyrightText: 2026 Kavrund developers
// SPDX-License-Identifier: GPL-3.0-or-later

// "Selecteer variabele": the list of the population's variables on its
// panel, "OK" to show the distribution over the one chosen, "Annuleer".
#include "forms/form_layout.h"
#include "forms/layout_texts.h"

const TWindowLayout& VariableFormLayout() {
  using K = TControlKind;
  static const TWindowLayout layout{
      .name = "VariableForm",
      .caption = QT_TRANSLATE_NOOP("Texts", "Selecteer variabele"),
      .width = 216,
      .height = 160,
      .controls = {
          {.name = "Panel2", .kind = K::kPanel, .rect = {24, 24, 168, 78},
           .accessibleName = QT_TRANSLATE_NOOP("Texts", "Keuze van de variabele")},
          {.name = "Label4", .kind = K::kLabel, .parent = "Panel2", .rect = {12, 12, 58, 15},
           .caption = QT_TRANSLATE_NOOP("Texts", "Variabele"), .captionOf = "VarList", .fontPixels = 13,
           .bold = true, .width = TLabelWidth::kFitted, .pageId = "variable-heading"},
          // The window fills it with the variables at every showing; a name
          // may be typed as well.
          {.name = "VarList", .kind = K::kList, .parent = "Panel2", .rect = {12, 36, 140, 24},
           .accessibleName = QT_TRANSLATE_NOOP("Texts", "Variabele om te tonen"),
           .description = QT_TRANSLATE_NOOP("Texts",
                                            "Kies de variabele waarvan de verdeling in de populatie wordt getoond"),
           .fontPixels = 13, .pageId = "variable-choice"},
          {.name = "OKButton", .kind = K::kButton, .rect = {120, 120, 75, 25}, .caption = "OK",
           .accessibleName = QT_TRANSLATE_NOOP("Texts", "OK: toon de verdeling van de gekozen variabele"),
           .fontPixels = 13, .isDefault = true, .handler = "OKButtonClick", .pageId = "variable-ok"},
          {.name = "CancelButton", .kind = K::kButton, .rect = {24, 120, 75, 25},
           .caption = QT_TRANSLATE_NOOP("Texts", "Annuleer"),
           .accessibleName = QT_TRANSLATE_NOOP("Texts", "Annuleer: sluit zonder een verdeling te tonen"),
           .fontPixels = 13, .handler = "CancelButtonClick", .pageId = "variable-cancel"},
      },
  };
  return layout;
}
