// SPDX-FileCopyrightText: 2026 Kavrund developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "session/statistics_rows.h"

#include <cmath>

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

// The aid's rows from `top` on, 18 pixels apart: the direct estimates' mean,
// the direct estimator's theoretical standard error, and its simulated one
// as "Details" gives them.
int32_t AddCompareRows(TStatisticsLayout& layout, const std::vector<double>& estimates, int32_t top) {
  const std::string dash = "-";
  const TEstimatesSpread direct = SpreadOfEstimates(estimates);
  const std::string values[] = {direct.count > 0 ? TargetValueText(direct.mean) : dash,
                                TargetValueText(TheoryOf(DIRECT).error),
                                direct.count > 1 ? TargetValueText(direct.error) : dash};
  const std::vector<TStatisticsRowName>& names = CompareDirectRows();
  for (size_t i = 0; i < names.size(); ++i, top += 18)
    layout.rows.push_back({names[i].captionName, names[i].valueName, names[i].caption, values[i], top});
  return top;
}

// The panel `panelHeight` high (30 below its last row's top), the window and
// the OK button below it.
void GrowTo(TStatisticsLayout& layout, int32_t panelHeight) {
  layout.panelHeight = panelHeight;
  layout.clientHeight = 18 + layout.panelHeight + 18 + 25 + 13;
  layout.okLeft = 18 + layout.panelWidth - 75;
  layout.okTop = 18 + layout.panelHeight + 18;
}

void Widen(TStatisticsLayout& layout) {
  layout.clientWidth = 437;
  layout.panelWidth = 402;
  layout.valueLeft = 297;
  layout.captionWidth = 285;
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

TStatisticsLayout StatisticsLayout(int32_t samplesDrawn, const std::vector<double>& directEstimates) {
  const TCoreState& s = CoreState;
  const bool PERC = TargetIsPercentage();
  const bool theory = AidChoices().responseTheory;
  const bool compare = AidChoices().compareDirect;
  // Sets SMEAN, SERROR, TMEAN and TERROR for the samples of this run.
  const TStatisticsTexts texts = StatisticsTexts(samplesDrawn);
  TStatisticsLayout layout;
  auto row = [&layout](const char* captionName, const char* valueName, std::string_view caption,
                       std::string value, int32_t top) {
    layout.rows.push_back({captionName, valueName, std::string(caption), std::move(value), top});
  };
  const std::string target = std::string(Tx(NameText(s.VARNAME[s.TRGVAR])));
  const char* theoreticalMean = PERC ? "Percentage (theoretisch)" : "Gemiddelde (theoretisch)";
  const char* simulatedMean = PERC ? "Percentage (gesimuleerd)" : "Gemiddelde (gesimuleerd)";
  if (!theory) {
    row("Lab1", "Lab11", "Doelvariabele:", target, 12);
    row("Lab2", "Lab12", "Omvang steekproef:", IntegerText(s.MM), 30);
    row("Lab3", "Lab13", "Non-respons: ", texts.response, 48);
    row("Lab4", "Lab14", "Aantal simulaties:", IntegerText(s.SIM), 66);
    row("Lab5", "Lab15", theoreticalMean, texts.theoreticalMean, 96);
    row("Lab6", "Lab16", simulatedMean, texts.simulatedMean, 114);
    row("Lab7", "Lab17", "Standaardfout (theoretisch):", texts.theoreticalError, 144);
    row("Lab8", "Lab18", "Standaardfout (gesimuleerd):", texts.simulatedError, 162);
    if (compare) {
      Widen(layout);
      GrowTo(layout, AddCompareRows(layout, directEstimates, 192) + 12);
    }
    return layout;
  }
  // The aid's window: the values in a column right of the longest caption,
  // the rows grouped as settings, means, standard errors and redraws.
  const TResponseTheoryTexts more = ResponseTheoryTexts();
  Widen(layout);
  const std::vector<TStatisticsRowName>& aid = ResponseTheoryRows();
  auto aidRow = [&row, &aid](size_t i, std::string value, int32_t top) {
    row(aid[i].captionName, aid[i].valueName, aid[i].caption, std::move(value), top);
  };
  row("Lab1", "Lab11", "Doelvariabele:", target, 12);
  row("Lab2", "Lab12", "Omvang steekproef:", IntegerText(s.MM), 30);
  row("Lab3", "Lab13", "Non-respons: ", texts.response, 48);
  aidRow(0, more.weighting, 66);
  row("Lab4", "Lab14", "Aantal simulaties:", IntegerText(s.SIM), 84);
  row("Lab5", "Lab15", theoreticalMean, texts.theoreticalMean, 114);
  row("Lab6", "Lab16", simulatedMean, texts.simulatedMean, 132);
  aidRow(1, more.expectedValue, 150);
  aidRow(2, more.bias, 168);
  row("Lab7", "Lab17", "Standaardfout (theoretisch, volledige respons):", texts.theoreticalError, 198);
  aidRow(3, more.standardError, 216);
  row("Lab8", "Lab18", "Standaardfout (gesimuleerd):", texts.simulatedError, 234);
  aidRow(4, more.designEffect, 252);
  aidRow(5, more.rootMeanSquaredError, 270);
  aidRow(6, more.redrawChance, 300);
  GrowTo(layout, compare ? AddCompareRows(layout, directEstimates, 330) + 12 : 330);
  return layout;
}
