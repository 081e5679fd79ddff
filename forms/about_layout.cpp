// SPDX-FileCopyrightText: 2026 Kavrund developers
// SPDX-License-Identifier: GPL-3.0-or-later

// "Over Kavrund": the program's picture, its version, its title and licence,
// OK and the language.
#include "forms/form_layout.h"
#include "forms/layout_texts.h"

const TWindowLayout& AboutFormLayout() {
  using K = TControlKind;
  static const TWindowLayout layout{
      .name = "AboutForm",
      .caption = QT_TRANSLATE_NOOP("Texts", "Over Kavrund"),
      .width = 258,
      .height = 233,
      .controls = {
          {.name = "Image1", .kind = K::kPicture, .rect = {18, 18, 32, 32},
           .accessibleName = QT_TRANSLATE_NOOP("Texts", "Afbeelding van Kavrund: een klokvormig histogram"),
           .pageId = "about-picture"},
          {.name = "Panel1", .kind = K::kPanel, .rect = {66, 18, 174, 30},
           .accessibleName = QT_TRANSLATE_NOOP("Texts", "Versie")},
          // "Kavrund - Versie ..." as the window makes it when it is shown.
          {.name = "Label1", .kind = K::kLabel, .parent = "Panel1", .rect = {6, 6, 153, 19}, .fontPixels = 16,
           .bold = true, .width = TLabelWidth::kFitted, .pageId = "about-version"},
          {.name = "Panel2", .kind = K::kPanel, .rect = {18, 66, 222, 108},
           .accessibleName = QT_TRANSLATE_NOOP("Texts", "Titel")},
          {.name = "Label2", .kind = K::kLabel, .parent = "Panel2", .rect = {6, 4, 202, 16},
           .caption = QT_TRANSLATE_NOOP("Texts", "Simulatie van peilingen (polls)"), .fontPixels = 13, .bold = true,
           .width = TLabelWidth::kFitted, .pageId = "about-title"},
          {.name = "Shape2", .kind = K::kLine, .parent = "Panel2", .rect = {0, 25, 222, 1}},
          // The licence notice, which the window makes (LicenceNotice).
          {.name = "Notice", .kind = K::kLabel, .parent = "Panel2", .rect = {6, 28, 210, 78}, .fontPixels = 11,
           .wraps = true, .plainText = true, .pageId = "about-licence", .pageStyle = "white-space:pre-line;line-height:13px"},
          // OK first in the keyboard order; the language at the left.
          {.name = "CloseButton", .kind = K::kButton, .rect = {165, 192, 75, 25}, .caption = "OK",
           .accessibleName = QT_TRANSLATE_NOOP("Texts", "OK: venster Over Kavrund sluiten"), .systemFont = true,
           .isDefault = true, .handler = "CloseButtonClick", .pageId = "about-ok"},
          // The same caption in both languages, so that either reader finds it.
          {.name = "LanguageButton", .kind = K::kButton, .rect = {18, 192, 138, 25},
           .caption = QT_TRANSLATE_NOOP("Texts", "Nederlands / English"),
           .accessibleName = QT_TRANSLATE_NOOP("Texts", "Taal: Nederlands / English"), .systemFont = true,
           .handler = "LanguageButtonClick", .pageId = "language-button"},
      },
  };
  return layout;
}
