// SPDX-FileCopyrightText: 2026 Kavrund developers
// SPDX-License-Identifier: GPL-3.0-or-later

// "Statistics": the panel of the run's figures and OK. The rows in the panel,
// and the window's size when a teaching aid adds rows, are the session's
// (session/statistics_rows.h), which starts from this window as it stands.
#include "forms/form_layout.h"
#include "forms/layout_texts.h"

const TWindowLayout& StatisticsFormLayout() {
  using K = TControlKind;
  static const TWindowLayout layout{
      .name = "StatisticsForm",
      .caption = QT_TRANSLATE_NOOP("Texts", "Statistics"),
      .width = 317,
      .height = 266,
      .accessibleName = QT_TRANSLATE_NOOP("Texts", "Statistieken van de simulatie"),
      .controls = {
          // The rows' captions and values stand in it.
          {.name = "Panel1", .kind = K::kPanel, .rect = {18, 18, 282, 192},
           .accessibleName = QT_TRANSLATE_NOOP("Texts", "Resultaten van de simulatie"), .pageId = "statistics-panel"},
          {.name = "CloseButton", .kind = K::kButton, .rect = {225, 228, 75, 25}, .caption = "OK",
           .accessibleName = QT_TRANSLATE_NOOP("Texts", "OK: sluit de statistieken"), .fontPixels = 13,
           .isDefault = true, .handler = "CloseButtonClick", .pageId = "statistics-ok"},
      },
  };
  return layout;
}
