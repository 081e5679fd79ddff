// SPDX-FileCopyrightText: 2026 Kavrund developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What a screen reader hears for a value beside its caption, as both front
// ends name their value labels: the caption without its colon, the value,
// and what a dash or nothing reads as, in either language.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/texts.h"
#include "session/spoken_texts.h"
#include "session/statistics_rows.h"
#include "tests/support/core_support.h"

namespace {

struct TCase {
  bool statistic;
  const char* caption;
  const char* shown;
  const char* dutch;
  const char* english;
};

TEST(SpokenTexts, ACaptionIsReadWithItsValueInTheLanguageChosen) {
  const std::vector<TCase> cases = {
      // The main window's figures, as shown; a dash before the first load.
      {false, "Aantal personen", "30000", "Aantal personen: 30000", "Number of persons: 30000"},
      {false, "Aantal variabelen", "0", "Aantal variabelen: 0", "Number of variables: 0"},
      {false, "Populatie", "-", "Populatie: -", "Population: -"},
      // A name as the file has it, spaces and all.
      {false, "Variabele: ", " Leeftijd  ", "Variabele:  Leeftijd  ", "Variable:  Leeftijd  "},
      // The distribution window's figures without their column's padding;
      // a standard deviation of one value cannot be computed.
      {false, "Minimum: ", "    18.000", "Minimum: 18.000", "Minimum: 18.000"},
      {false, "Gemiddelde: ", "  44.125 ", "Gemiddelde: 44.125", "Mean: 44.125"},
      {false, "Standaardafwijking: ", "   12.750", "Standaardafwijking: 12.750", "Standard deviation: 12.750"},
      {false, "Standaardafwijking: ", "-", "Standaardafwijking: niet te berekenen",
       "Standard deviation: cannot be computed"},
      {false, "Standaardafwijking: ", "      -", "Standaardafwijking: niet te berekenen",
       "Standard deviation: cannot be computed"},
      // The simulation windows: the notice, none while the run goes on.
      {false, "Melding: ", "Gestopt.", "Melding: Gestopt.", "Message: Gestopt."},
      {false, "Melding: ", "", "Melding", "Message"},
      // "Laatste steekproef": its line after the window's caption.
      {false, "Laatste steekproef", "Steekproef 3 van 20", "Laatste steekproef: Steekproef 3 van 20",
       "Last sample: Steekproef 3 van 20"},
      {false, "Percentage correcte intervallen: ", "95.0", "Percentage correcte intervallen: 95.0",
       "Coverage rate: 95.0"},
      // The statistics window: a dash is a figure not known yet; elsewhere
      // it stays a dash.
      {true, "Gemiddelde (gesimuleerd)", "-", "Gemiddelde (gesimuleerd): nog niet bekend",
       "Mean (simulated): not known yet"},
      {true, "Standaardfout (theoretisch):", "1.234", "Standaardfout (theoretisch): 1.234",
       "Standard error (theoretical): 1.234"},
      {true, "Non-respons: ", "nee", "Non-respons: nee", "Non-response: nee"},
      {true, "Doelvariabele:", "Inkomen", "Doelvariabele: Inkomen", "Target variable: Inkomen"},
      {true, "Weging:", "-", "Weging: nog niet bekend", "Weighting: not known yet"},
      {false, "Gemiddelde: ", "-", "Gemiddelde: -", "Mean: -"},
  };
  for (const TLanguage language : {TLanguage::Dutch, TLanguage::English}) {
    const TLanguageScope scope(language);
    for (const TCase& c : cases) {
      const std::string spoken = c.statistic ? SpokenStatistic(c.caption, c.shown) : SpokenValue(c.caption, c.shown);
      EXPECT_EQ(spoken, language == TLanguage::Dutch ? c.dutch : c.english) << c.caption << " / " << c.shown;
    }
  }
}

TEST(SpokenTexts, EveryCaptionOfTheStatisticsWindowIsReadInEnglish) {
  std::vector<std::string> captions = {"Percentage (theoretisch)", "Percentage (gesimuleerd)"};
  for (const auto* rows : {&StatisticsRows(), &ResponseTheoryRows(), &CompareDirectRows()})
    for (const TStatisticsRowName& row : *rows) captions.push_back(row.caption);
  for (const std::string& caption : captions) EXPECT_NE(EnglishText(caption), nullptr) << caption;
}

}  // namespace
