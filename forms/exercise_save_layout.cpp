// SPDX-FileCopyrightText: 2026 Kavrund developers
// SPDX-License-Identifier: GPL-3.0-or-later

// "Bewaar als oefening": the exercise's title and instruction, then what to
// make of it. The desktop saves a file (it asks for the name next); the
// page saves a file, a copy of itself with the exercise inside, or copies a
// link, which it shows in a field of its own where the clipboard is refused.
#include "forms/form_layout.h"
#include "forms/layout_texts.h"
#include "session/exercise.h"

namespace {

// The longest title kept, as the field's bound in both front ends.
const std::string kTitleBound = "maxlength=\"" + std::to_string(kExerciseTitleBytes) + "\"";

}  // namespace

const TWindowLayout& ExerciseSaveDialogLayout() {
  using K = TControlKind;
  using F = TFrontEnds;
  static const TWindowLayout layout{
      .name = "ExerciseSaveDialog",
      .caption = QT_TRANSLATE_NOOP("Texts", "Bewaar als oefening"),
      .width = 440,
      .accessibleName = QT_TRANSLATE_NOOP("Texts", "Bewaar als oefening"),
      .controls = {
          {.name = "TitleCaption", .kind = K::kLabel, .caption = QT_TRANSLATE_NOOP("Texts", "Titel:"),
           .captionOf = "TitleField"},
          {.name = "TitleField", .kind = K::kEdit, .accessibleName = QT_TRANSLATE_NOOP("Texts", "Titel van de oefening"),
           .pageId = "exercise-save-title", .pageAttributes = kTitleBound.c_str()},
          {.name = "TextCaption", .kind = K::kLabel, .caption = QT_TRANSLATE_NOOP("Texts", "Opdracht:"),
           .captionOf = "TextField"},
          {.name = "TextField", .kind = K::kTextField,
           .accessibleName = QT_TRANSLATE_NOOP("Texts", "Opdracht voor de student"), .pageId = "exercise-save-text",
           .pageAttributes = "rows=\"6\""},
          // Shown once the link is made, to copy by hand where the clipboard is refused.
          {.name = "LinkField", .kind = K::kEdit, .accessibleName = QT_TRANSLATE_NOOP("Texts", "Link naar de oefening"),
           .pageId = "exercise-link", .pageAttributes = "readonly hidden", .frontEnds = F::kPage},
          {.name = "SaveButton", .kind = K::kButton, .caption = QT_TRANSLATE_NOOP("Texts", "Bewaar"), .isDefault = true,
           .handler = "SaveClick", .frontEnds = F::kDesktop},
          {.name = "SaveFileButton", .kind = K::kButton, .caption = QT_TRANSLATE_NOOP("Texts", "Bewaar oefening"),
           .handler = "SaveFileClick", .pageId = "exercise-save-file", .frontEnds = F::kPage},
          {.name = "SavePageButton", .kind = K::kButton, .caption = QT_TRANSLATE_NOOP("Texts", "Bewaar pagina"),
           .handler = "SavePageClick", .pageId = "exercise-save-page", .frontEnds = F::kPage},
          {.name = "CopyLinkButton", .kind = K::kButton, .caption = QT_TRANSLATE_NOOP("Texts", "Kopieer link"),
           .handler = "CopyLinkClick", .pageId = "exercise-copy-link", .frontEnds = F::kPage},
          {.name = "CancelButton", .kind = K::kButton, .caption = QT_TRANSLATE_NOOP("Texts", "Annuleren"),
           .handler = "CancelClick", .pageId = "exercise-save-cancel"},
      },
      .flows = true,
  };
  return layout;
}
