// SPDX-FileCopyrightText: 2026 Kavrund developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "session/statistics_rows.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "chart/teaching_aids.h"
#include "core/core_state.h"
#include "core/designs.h"
#include "core/population_figures.h"
#include "core/number_text.h"
#include "core/response_theory.h"
#include "core/target_text.h"
#include "core/teaching_figures.h"
#include "core/text_bytes.h"
#include "core/texts.h"
#include "forms/layout_texts.h"

const std::vector<TStatisticsRowName>& StatisticsRows() {
  static const std::vector<TStatisticsRowName> rows = {
      {"Lab1", "Lab11", QT_TRANSLATE_NOOP("Texts", "Doelvariabele:")},
      {"Lab2", "Lab12", QT_TRANSLATE_NOOP("Texts", "Omvang steekproef:")},
      {"Lab3", "Lab13", QT_TRANSLATE_NOOP("Texts", "Non-respons: ")},
      {"Lab4", "Lab14", QT_TRANSLATE_NOOP("Texts", "Aantal simulaties:")},
      {"Lab5", "Lab15", QT_TRANSLATE_NOOP("Texts", "Gemiddelde (theoretisch)")},
      {"Lab6", "Lab16", QT_TRANSLATE_NOOP("Texts", "Gemiddelde (gesimuleerd)")},
      {"Lab7", "Lab17", QT_TRANSLATE_NOOP("Texts", "Standaardfout (theoretisch):")},
      {"Lab8", "Lab18", QT_TRANSLATE_NOOP("Texts", "Standaardfout (gesimuleerd):")},
  };
  return rows;
}

const std::vector<TStatisticsRowName>& ResponseTheoryRows() {
  static const std::vector<TStatisticsRowName> rows = {
      {"LabW", "LabWV", "Weging:"},
      {"LabT1", "LabT1V", "Verwachting onder non-respons"},
      {"LabT2", "LabT2V", "Vertekening (verwacht)"},
      {"LabT3", "LabT3V", "Standaardfout onder non-respons"},
      {"LabT4", "LabT4V", "Ontwerpeffect van de gewichten (1 + CV²)"},
      {"LabT5", "LabT5V", "Wortel uit de gemiddelde kwadratische fout"},
      {"LabT6", "LabT6V", "Kans op opnieuw trekken"},
  };
  return rows;
}

const std::vector<TStatisticsRowName>& CompareDirectRows() {
  static const std::vector<TStatisticsRowName> rows = {
      {"LabD1", "LabD1V", "Gemiddelde van de directe schattingen:"},
      {"LabD2", "LabD2V", "Standaardfout directe schatter (theoretisch):"},
      {"LabD3", "LabD3V", "Standaardfout directe schatter (gesimuleerd):"},
  };
  return rows;
}

namespace {

// The values' column within the panel, and the width a value wraps within
// (the panel's room right of the column); a row's caption stands at the
// panel's left. The first caption, the target variable, wraps left of the
// values' column.
constexpr int32_t kCaptionLeft = 6;
constexpr int32_t kValueLeft = 177;
constexpr int32_t kValueWidth = 101;
// How much wider the window is with an aid's longer captions: the values'
// column moves right by as much.
constexpr int32_t kWider = 120;

// The window as described, its rows to come.
TStatisticsLayout DescribedWindow() {
  const TWindowLayout& form = StatisticsFormLayout();
  TStatisticsLayout layout;
  layout.clientWidth = form.width;
  layout.clientHeight = form.height;
  layout.panel = FindControl(form, "Panel1")->rect;
  layout.ok = FindControl(form, "CloseButton")->rect;
  return layout;
}

// Where the row at `top` places its labels in `layout`: the caption at the
// panel's left, the value in the values' column.
void AddRow(TStatisticsLayout& layout, const TStatisticsRowName& name, std::string_view caption, std::string value,
            int32_t top) {
  const int32_t wider = layout.panel.width - DescribedWindow().panel.width;
  const int32_t valueLeft = kValueLeft + wider;
  const bool first = layout.rows.empty();
  layout.rows.push_back({name.captionName, name.valueName, std::string(caption), std::move(value),
                         {kCaptionLeft, top, first ? valueLeft - 2 * kCaptionLeft : 0},
                         {valueLeft, top, kValueWidth}});
}

// The aid's rows from `top` on, 18 pixels apart: the direct estimates' mean,
// the direct estimator's theoretical standard error, and its simulated one
// as "Details" gives them.
int32_t AddCompareRows(TStatisticsLayout& layout, const std::string (&values)[3], int32_t top) {
  const std::vector<TStatisticsRowName>& names = CompareDirectRows();
  for (size_t i = 0; i < names.size(); ++i, top += 18) AddRow(layout, names[i], names[i].caption, values[i], top);
  return top;
}

// The panel `panelHeight` high (30 below its last row's top), the OK button
// below it at its right, and the window's margin below that, as described.
void GrowTo(TStatisticsLayout& layout, int32_t panelHeight) {
  const TStatisticsLayout described = DescribedWindow();
  const int32_t gap = described.ok.top - (described.panel.top + described.panel.height);
  const int32_t margin = described.clientHeight - (described.ok.top + described.ok.height);
  layout.panel.height = panelHeight;
  layout.ok.left = layout.panel.left + layout.panel.width - layout.ok.width;
  layout.ok.top = layout.panel.top + layout.panel.height + gap;
  layout.clientHeight = layout.ok.top + layout.ok.height + margin;
}

// Room for an aid's longer captions; before the first row.
void Widen(TStatisticsLayout& layout) {
  layout.clientWidth += kWider;
  layout.panel.width += kWider;
  layout.ok.left += kWider;
}

}  // namespace

TResponseTheoryTexts ResponseTheoryTexts() {
  const TCoreState& s = CoreState;
  TResponseTheoryTexts texts;
  texts.weighting = s.WEIGHTING && s.AUXVAR >= 1 && s.AUXVAR <= MAXVAR
                        ? std::string(Tx(NameText(s.VARNAME[s.AUXVAR])))
                        : std::string(Tx("nee"));
  const TResponseTheory t = ComputeResponseTheory();
  const std::string dash = "-";
  if (!DefaultDesignAndEstimator()) {
    // Beside today's drawing and estimators only the first-order value and
    // its bias are known.
    texts.standardError = texts.rootMeanSquaredError = texts.designEffect = texts.redrawChance = dash;
    const TFirstOrderResponse first = FirstOrderUnderResponse();
    texts.expectedValue = first.defined ? TxArgs("%1 (eerste orde)", {TargetValueText(first.expectedValue)}) : dash;
    texts.bias = first.defined ? TargetValueText(first.expectedValue - PopulationMean(s.TRGVAR)) : dash;
    return texts;
  }
  if (!t.defined) {
    texts.expectedValue = texts.bias = texts.standardError = texts.rootMeanSquaredError = texts.designEffect =
        texts.redrawChance = dash;
    // Under these settings no sample can be accepted: every one is drawn again.
    if (t.applies && s.N >= 2 && s.MM >= 2 && s.MM <= s.N) texts.redrawChance = "100.0%";
    return texts;
  }
  texts.expectedValue = TargetValueText(t.expectedValue);
  texts.bias = TargetValueText(t.bias);
  texts.standardError = TargetValueText(t.standardError);
  texts.rootMeanSquaredError = TargetValueText(t.rootMeanSquaredError);
  texts.designEffect = t.ratioApproximation != 0 || t.weightDesignEffect != 1 ? FixedText(t.weightDesignEffect, 1, 3)
                                                                               : FixedText(1.0, 1, 3);
  const double percent = 100 * t.redrawChance;
  texts.redrawChance = percent > 0 && percent < 0.05 ? std::string("< 0.1%") : FixedText(percent, 1, 1) + "%";
  return texts;
}

namespace {

// What the rows show: the window's own rows, those of "Theorie onder het
// responsmodel" and those of "Vergelijk met de directe schatter".
struct TRowValues {
  std::string own[8];
  TResponseTheoryTexts theory;
  std::string compare[3];
};

// The window's rows with `values`, the aids' rows where they are on.
TStatisticsLayout Arrange(bool theory, bool compare, bool percentage, const TRowValues& values) {
  TStatisticsLayout layout = DescribedWindow();
  const std::vector<TStatisticsRowName>& own = StatisticsRows();
  auto row = [&layout, &own, &values](size_t i, std::string_view caption, int32_t top) {
    AddRow(layout, own[i], caption, values.own[i], top);
  };
  const char* theoreticalMean = percentage ? "Percentage (theoretisch)" : own[4].caption;
  const char* simulatedMean = percentage ? "Percentage (gesimuleerd)" : own[5].caption;
  if (!theory) {
    if (compare) Widen(layout);
    row(0, own[0].caption, 12);
    row(1, own[1].caption, 30);
    row(2, own[2].caption, 48);
    row(3, own[3].caption, 66);
    row(4, theoreticalMean, 96);
    row(5, simulatedMean, 114);
    row(6, own[6].caption, 144);
    row(7, own[7].caption, 162);
    if (compare) GrowTo(layout, AddCompareRows(layout, values.compare, 192) + 12);
    return layout;
  }
  // The aid's window: the values in a column right of the longest caption,
  // the rows grouped as settings, means, standard errors and redraws.
  const TResponseTheoryTexts& more = values.theory;
  Widen(layout);
  const std::vector<TStatisticsRowName>& aid = ResponseTheoryRows();
  auto aidRow = [&layout, &aid](size_t i, std::string value, int32_t top) {
    AddRow(layout, aid[i], aid[i].caption, std::move(value), top);
  };
  row(0, own[0].caption, 12);
  row(1, own[1].caption, 30);
  row(2, own[2].caption, 48);
  aidRow(0, more.weighting, 66);
  row(3, own[3].caption, 84);
  row(4, theoreticalMean, 114);
  row(5, simulatedMean, 132);
  aidRow(1, more.expectedValue, 150);
  aidRow(2, more.bias, 168);
  row(6, "Standaardfout (theoretisch, volledige respons):", 198);
  aidRow(3, more.standardError, 216);
  row(7, own[7].caption, 234);
  aidRow(4, more.designEffect, 252);
  aidRow(5, more.rootMeanSquaredError, 270);
  aidRow(6, more.redrawChance, 300);
  GrowTo(layout, compare ? AddCompareRows(layout, values.compare, 330) + 12 : 330);
  return layout;
}

}  // namespace

TStatisticsLayout StatisticsLayout(int32_t samplesDrawn, const std::vector<double>& directEstimates) {
  const TCoreState& s = CoreState;
  const bool theory = AidChoices().responseTheory;
  const bool compare = AidChoices().compareDirect;
  // Sets SMEAN, SERROR, TMEAN and TERROR for the samples of this run.
  const TStatisticsTexts texts = StatisticsTexts(samplesDrawn);
  TRowValues values;
  const std::string own[] = {std::string(Tx(NameText(s.VARNAME[s.TRGVAR]))), IntegerText(s.MM), texts.response,
                             IntegerText(s.SIM), texts.theoreticalMean, texts.simulatedMean, texts.theoreticalError,
                             texts.simulatedError};
  std::copy(std::begin(own), std::end(own), std::begin(values.own));
  if (theory) values.theory = ResponseTheoryTexts();
  if (compare) {
    const std::string dash = "-";
    const TEstimatesSpread direct = SpreadOfEstimates(directEstimates);
    values.compare[0] = direct.count > 0 ? TargetValueText(direct.mean) : dash;
    values.compare[1] = TargetValueText(TheoryOf(DIRECT).error);
    values.compare[2] = direct.count > 1 ? TargetValueText(direct.error) : dash;
  }
  return Arrange(theory, compare, TargetIsPercentage(), values);
}

TStatisticsLayout StatisticsPlaces() { return Arrange(false, false, false, TRowValues()); }
