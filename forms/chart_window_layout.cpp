// SPDX-FileCopyrightText: 2026 Kavrund developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The two simulation windows: "Simulatie", whose run grows a histogram of
// the estimates, and "Betrouwbaarheidsintervallen", whose run shows the
// intervals and the percentage of them that contain the population value.
// Both have the chart and the progress bar the window draws, the variable's
// name, the notice of a run that had to stop and a row of buttons; they
// differ in their captions, the buttons' places, "Langzaam" (the estimates
// only), "Snel" or "Auto", and the intervals' percentage.
//
// The keyboard goes from "OK" leftwards along the buttons ("Langzaam"
// last); the desktop makes the controls from left to right.
#include "chart/chart_area.h"
#include "forms/form_layout.h"
#include "forms/layout_texts.h"

namespace {

using K = TControlKind;

constexpr int kButtonTop = 354;

// The page's chart area lies over the canvas it draws the window on; the
// chart's description and the aids' menu are the page's own.
constexpr const char* kChartAreaAttributes =
    "aria-describedby=\"chart-description\" "
    "title=\"Rechtsklik, lang drukken of de knop Leerhulp opent het menu Leerhulp.\"";

// The chart and the progress bar where the charts draw them.
std::vector<TControlLayout> ChartAndNotice(const char* chartName) {
  return {
      {.name = "Bevel1", .kind = K::kChartArea, .rect = {kChartLeft, kChartTop, kChartWidth, kChartHeight},
       .accessibleName = chartName, .pageId = "chart-area", .pageAttributes = kChartAreaAttributes},
      {.name = "Bevel2", .kind = K::kProgressBar, .rect = {kProgressLeft, kProgressTop, kProgressWidth, kProgressHeight},
       .accessibleName = QT_TRANSLATE_NOOP("Texts", "Voortgang"), .pageId = "progress-area"},
      // Why a run had to stop, shown then only; a screen reader hears it at once.
      {.name = "StopLabel", .kind = K::kLabel, .rect = {18, 338, 512, 15},
       .accessibleName = QT_TRANSLATE_NOOP("Texts", "Melding"), .fontPixels = 13, .white = true,
       .pageId = "stop-label", .pageAttributes = "role=\"alert\""},
  };
}

// "Variabele: " and the name of the target variable (as the file has it,
// never read as markup), which the window sets when it is shown.
std::vector<TControlLayout> VariableName(int nameLeft) {
  return {
      {.name = "Label1", .kind = K::kLabel, .rect = {18, 322, 61, 16},
       .caption = QT_TRANSLATE_NOOP("Texts", "Variabele: "), .fontPixels = 13, .white = true,
       .width = TLabelWidth::kText},
      {.name = "Label2", .kind = K::kLabel, .rect = {nameLeft, 322, 38, 16}, .fontPixels = 13, .white = true,
       .width = TLabelWidth::kText, .plainText = true, .pageId = "chart-variable"},
  };
}

TControlLayout Button(const char* name, int left, const char* caption, const char* accessibleName,
                      const char* handler, const char* pageId) {
  return {.name = name, .kind = K::kButton, .rect = {left, kButtonTop, 75, 25}, .caption = caption,
          .accessibleName = accessibleName, .fontPixels = 13, .handler = handler, .pageId = pageId,
          .pressedByEnter = true};
}

TControlLayout SaveButton(int left) {
  return Button("SaveButton", left, QT_TRANSLATE_NOOP("Texts", "Bewaar"), QT_TRANSLATE_NOOP("Texts", "Bewaar grafiek"),
                "SaveButtonClick", "chart-save");
}

TControlLayout StatisticsButton(int left) {
  return Button("StatisticsButton", left, QT_TRANSLATE_NOOP("Texts", "Statistics"),
                QT_TRANSLATE_NOOP("Texts", "Statistieken van de simulatie"), "StatisticsButtonClick",
                "chart-statistics");
}

TControlLayout NextButton(int left) {
  return Button("NextButton", left, QT_TRANSLATE_NOOP("Texts", "Volgende"),
                QT_TRANSLATE_NOOP("Texts", "Volgende steekproef"), "NextButtonClick", "chart-next");
}

TControlLayout CloseButton() {
  return Button("CloseButton", 456, "OK", QT_TRANSLATE_NOOP("Texts", "OK, venster sluiten"), "CloseButtonClick",
                "chart-ok");
}

template <class... TParts>
std::vector<TControlLayout> Joined(TParts&&... parts) {
  std::vector<TControlLayout> all;
  (all.insert(all.end(), parts.begin(), parts.end()), ...);
  return all;
}

// How a screen reader's user reaches the teaching aids.
const char* const kMenuHint = QT_TRANSLATE_NOOP("Texts", "Rechtsklik, de menutoets of Shift+F10 opent het menu Leerhulp.");

}  // namespace

const TWindowLayout& SimulationFormLayout() {
  static const TWindowLayout layout{
      .name = "SimulationForm",
      .caption = QT_TRANSLATE_NOOP("Texts", "Simulatie"),
      .width = 550,
      .height = 393,
      .controls = Joined(ChartAndNotice(QT_TRANSLATE_NOOP("Texts", "Histogram van de schattingen")), VariableName(84),
                         std::vector<TControlLayout>{
                             CloseButton(),
                             Button("AutoButton", 360, QT_TRANSLATE_NOOP("Texts", "Snel"),
                                    QT_TRANSLATE_NOOP("Texts", "Snel tot het einde"), "AutoButtonClick", "chart-auto"),
                             NextButton(192),
                             StatisticsButton(96),
                             SaveButton(15),
                             Button("SlowAutoButton", 276, QT_TRANSLATE_NOOP("Texts", "Langzaam"),
                                    QT_TRANSLATE_NOOP("Texts", "Langzaam tot het einde"), "SlowAutoButtonClick",
                                    "chart-slow"),
                         }),
      .desktopOrder = {"Bevel1", "Bevel2", "StopLabel", "Label1", "Label2", "SaveButton", "StatisticsButton",
                       "NextButton", "SlowAutoButton", "AutoButton", "CloseButton"},
      .description = kMenuHint,
  };
  return layout;
}

const TWindowLayout& IntervalsFormLayout() {
  static const TWindowLayout layout{
      .name = "IntervalsForm",
      .caption = QT_TRANSLATE_NOOP("Texts", "Betrouwbaarheidsintervallen"),
      .width = 550,
      .height = 393,
      .controls = Joined(ChartAndNotice(QT_TRANSLATE_NOOP("Texts", "Betrouwbaarheidsintervallen")), VariableName(80),
                         std::vector<TControlLayout>{
                             {.name = "Label3", .kind = K::kLabel, .rect = {272, 323, 182, 16},
                              .caption = QT_TRANSLATE_NOOP("Texts", "Percentage correcte intervallen:"),
                              .fontPixels = 13, .white = true, .width = TLabelWidth::kText,
                              .pageId = "coverage-caption"},
                             // The percentage so far, which the window sets.
                             {.name = "Label4", .kind = K::kLabel, .rect = {462, 324, 32, 16}, .fontPixels = 13,
                              .white = true, .width = TLabelWidth::kText, .pageId = "coverage-value"},
                             CloseButton(),
                             Button("AutoButton", 348, QT_TRANSLATE_NOOP("Texts", "Auto"),
                                    QT_TRANSLATE_NOOP("Texts", "Automatisch tot het einde"), "AutoButtonClick",
                                    "chart-auto"),
                             NextButton(264),
                             StatisticsButton(156),
                             SaveButton(72),
                         }),
      .desktopOrder = {"Bevel1", "Bevel2", "StopLabel", "Label1", "Label2", "Label3", "Label4", "SaveButton",
                       "StatisticsButton", "NextButton", "AutoButton", "CloseButton"},
      .description = kMenuHint,
  };
  return layout;
}
