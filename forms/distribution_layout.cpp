// SPDX-FileCopyrightText: 2026 Kavrund developers
// SPDX-License-Identifier: GPL-3.0-or-later

// "Verdeling in de populatie": the histogram's area and the figures' area,
// which the window draws beneath them, the figures' captions and values,
// and "OK".
#include "forms/form_layout.h"
#include "forms/layout_texts.h"

namespace {

using K = TControlKind;

// A figure's caption: read by the desktop's screen reader by its own name;
// the page reads the figure's value, which names it, alone.
TControlLayout Caption(const char* name, TControlRect rect, const char* caption, const char* spoken) {
  return {.name = name, .kind = K::kLabel, .rect = rect, .caption = caption,
          .accessibleName = spoken, .fontPixels = 13, .width = TLabelWidth::kFitted, .pageClass = "figure",
          .pageAttributes = "aria-hidden=\"true\""};
}

// A figure's value, which the window writes (right-aligned as a column of
// figures), read out with its caption.
TControlLayout Value(const char* name, TControlRect rect, const char* spoken, const char* pageId) {
  return {.name = name, .kind = K::kLabel, .rect = rect, .accessibleName = spoken,
          .fontPixels = 13, .plainText = true, .pageId = pageId, .pageClass = "figure value",
          .pageAttributes = "role=\"note\"", .rightAligned = true};
}

}  // namespace

const TWindowLayout& DistributionFormLayout() {
  static const TWindowLayout layout{
      .name = "DistributionForm",
      .caption = QT_TRANSLATE_NOOP("Texts", "Verdeling in de populatie"),
      .width = 512,
      .height = 421,
      .controls = {
          // As the simulation window's chart area (kChartRect).
          {.name = "Bevel1", .kind = K::kBevel, .rect = {15, 15, 480, 295},
           .accessibleName = QT_TRANSLATE_NOOP("Texts", "Histogram"), .pageId = "distribution-area",
           .pageAttributes = "aria-describedby=\"variable-description\"", .role = TControlRole::kChart},
          {.name = "Bevel2", .kind = K::kBevel, .rect = {12, 330, 337, 73},
           .accessibleName = QT_TRANSLATE_NOOP("Texts", "Kengetallen van de variabele"),
           .pageId = "distribution-figures",
           // The page reads the figures' values within it.
           .pageAttributes = "aria-owns=\"distribution-name distribution-minimum distribution-maximum distribution-mean "
                             "distribution-deviation\"",
           .role = TControlRole::kFrame},
          {.name = "OKButton", .kind = K::kButton, .rect = {420, 378, 75, 25}, .caption = "OK",
           .accessibleName = QT_TRANSLATE_NOOP("Texts", "OK: sluit de verdeling"), .isDefault = true,
           .handler = "OKButtonClick", .pageId = "distribution-ok", .pageClass = "big"},
          // Over the figures' area, which the window draws (it holds no controls).
          Caption("Label1", {24, 341, 62, 15}, QT_TRANSLATE_NOOP("Texts", "Variabele: "),
                  QT_TRANSLATE_NOOP("Texts", "Variabele")),
          // The variable's name as the file has it, cut at the area's edge.
          {.name = "Label2", .kind = K::kLabel, .rect = {84, 342, 238, 17},
           .accessibleName = QT_TRANSLATE_NOOP("Texts", "Variabele"), .fontPixels = 13, .plainText = true,
           .pageId = "distribution-name", .pageClass = "figure", .pageStyle = "overflow:hidden",
           .pageAttributes = "role=\"note\""},
          Caption("Label3", {24, 360, 57, 15}, QT_TRANSLATE_NOOP("Texts", "Minimum:"),
                  QT_TRANSLATE_NOOP("Texts", "Minimum")),
          Value("Label4", {90, 361, 80, 17}, QT_TRANSLATE_NOOP("Texts", "Minimum"), "distribution-minimum"),
          Caption("Label5", {24, 378, 60, 15}, QT_TRANSLATE_NOOP("Texts", "Maximum:"),
                  QT_TRANSLATE_NOOP("Texts", "Maximum")),
          Value("Label6", {90, 378, 80, 17}, QT_TRANSLATE_NOOP("Texts", "Maximum"), "distribution-maximum"),
          Caption("Label7", {198, 360, 74, 15}, QT_TRANSLATE_NOOP("Texts", "Gemiddelde:"),
                  QT_TRANSLATE_NOOP("Texts", "Gemiddelde")),
          Value("Label8", {264, 360, 75, 17}, QT_TRANSLATE_NOOP("Texts", "Gemiddelde"), "distribution-mean"),
          Caption("Label9", {198, 378, 77, 15}, QT_TRANSLATE_NOOP("Texts", "Std.afwijking:"),
                  QT_TRANSLATE_NOOP("Texts", "Standaardafwijking")),
          Value("Label10", {264, 378, 75, 17}, QT_TRANSLATE_NOOP("Texts", "Standaardafwijking"),
                "distribution-deviation"),
      },
  };
  return layout;
}
