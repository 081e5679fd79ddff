// SPDX-FileCopyrightText: 2026 Kavrund developers
// SPDX-License-Identifier: GPL-3.0-or-later

// "Details" and "Laatste steekproef", the windows beside a run: a text that
// can be selected and copied ("Details" in sentences that wrap, the sample's
// records in columns), the sample's line above it and its strata below it,
// "Kopiëren" and "Sluiten". The buttons' names for a screen reader name the
// window ("Sluit Details"): %1 is the window's caption.
#include <algorithm>

#include "forms/form_layout.h"
#include "forms/layout_texts.h"

const TWindowLayout& DetailsWindowLayout() {
  using K = TControlKind;
  static const TWindowLayout layout{
      .name = "DetailsWindow",
      .caption = QT_TRANSLATE_NOOP("Texts", "Details"),
      .width = 520,
      .height = 330,
      .controls = {
          {.name = "Text", .kind = K::kText, .rect = {12, 12, 496, 273},
           .accessibleName = QT_TRANSLATE_NOOP("Texts", "Details van de simulatie"), .fontPixels = 13, .wraps = true,
           .pageId = "details-text"},
          {.name = "CopyButton", .kind = K::kButton, .rect = {332, 293, 85, 25},
           .caption = QT_TRANSLATE_NOOP("Texts", "Kopiëren"),
           .accessibleName = QT_TRANSLATE_NOOP("Texts", "Kopieer de tekst van %1"), .fontPixels = 13,
           .handler = "CopyButtonClick", .pageId = "details-copy", .pressedByEnter = true},
          {.name = "CloseButton", .kind = K::kButton, .rect = {423, 293, 85, 25},
           .caption = QT_TRANSLATE_NOOP("Texts", "Sluiten"),
           .accessibleName = QT_TRANSLATE_NOOP("Texts", "Sluit %1"), .fontPixels = 13, .handler = "CloseButtonClick",
           .pageId = "details-ok", .pressedByEnter = true},
      },
  };
  return layout;
}

const TWindowLayout& LastSampleWindowLayout() {
  using K = TControlKind;
  static const TWindowLayout layout{
      .name = "LastSampleWindow",
      .caption = QT_TRANSLATE_NOOP("Texts", "Laatste steekproef"),
      .width = 640,
      .height = 540,
      .controls = {
          // The sample's number, size and estimate, which the window sets; shown
          // once there is a sample, read out after the window's caption.
          {.name = "Summary", .kind = K::kLabel, .rect = {12, 12, 616, 36}, .fontPixels = 13, .white = true,
           .wraps = true, .pageId = "last-sample-summary", .pageAttributes = "role=\"note\"",
           .centredVertically = true},
          {.name = "Text", .kind = K::kText, .rect = {12, 52, 616, 443},
           .accessibleName = QT_TRANSLATE_NOOP("Texts", "Getrokken records"), .pageId = "last-sample-text"},
          // The strata of a weighted run, below the records; shown when the
          // run weights.
          {.name = "Table", .kind = K::kTable, .rect = {12, 295, 616, 200},
           .accessibleName = QT_TRANSLATE_NOOP("Texts", "Lagen van de weging"), .pageId = "last-sample-strata"},
          {.name = "CopyButton", .kind = K::kButton, .rect = {452, 503, 85, 25},
           .caption = QT_TRANSLATE_NOOP("Texts", "Kopiëren"),
           .accessibleName = QT_TRANSLATE_NOOP("Texts", "Kopieer de tekst van %1"), .fontPixels = 13,
           .handler = "CopyButtonClick", .pageId = "last-sample-copy", .pressedByEnter = true},
          {.name = "CloseButton", .kind = K::kButton, .rect = {543, 503, 85, 25},
           .caption = QT_TRANSLATE_NOOP("Texts", "Sluiten"),
           .accessibleName = QT_TRANSLATE_NOOP("Texts", "Sluit %1"), .fontPixels = 13, .handler = "CloseButtonClick",
           .pageId = "last-sample-ok", .pressedByEnter = true},
      },
  };
  return layout;
}

namespace {

// The described rectangle `r` in a window `dw` wider and `dh` higher than
// described: as far from its right and its bottom.
TControlRect FromRightBottom(const TControlRect& r, int dw, int dh) {
  return {r.left + dw, r.top + dh, r.width, r.height};
}

}  // namespace

TAidArrangement ArrangeAidWindow(const TWindowLayout& window, int width, int height, bool summary, bool table) {
  const int dw = width - window.width;
  const int dh = height - window.height;
  const TControlLayout* line = FindControl(window, "Summary");
  const TControlLayout* text = FindControl(window, "Text");
  const TControlLayout* strata = FindControl(window, "Table");
  TAidArrangement a;
  a.copy = FromRightBottom(FindControl(window, "CopyButton")->rect, dw, dh);
  a.close = FromRightBottom(FindControl(window, "CloseButton")->rect, dw, dh);
  // The text starts below the line where it is shown, else where the line stands.
  const TControlRect& t = text->rect;
  const int gap = FindControl(window, "CopyButton")->rect.top - (t.top + t.height);
  const bool lineShown = line != nullptr && summary;
  const int top = line != nullptr && !summary ? line->rect.top : t.top;
  if (lineShown) a.summary = {line->rect.left, line->rect.top, line->rect.width + dw, line->rect.height};
  int bottom = a.copy.top - gap;
  if (strata != nullptr && table) {
    // Its described height, less where the window is cut short: at most
    // half of the room, never less than a few rows.
    const int tableHeight = std::clamp((a.copy.top - 2 * gap - top) / 2, 40, strata->rect.height);
    a.table = {strata->rect.left, a.copy.top - gap - tableHeight, strata->rect.width + dw, tableHeight};
    bottom = a.table.top - gap;
  }
  a.text = {t.left, top, t.width + dw, std::max(0, bottom - top)};
  return a;
}
