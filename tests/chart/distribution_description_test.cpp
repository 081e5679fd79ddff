// SPDX-FileCopyrightText: 2026 Kavrund developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What a screen reader hears of the distribution chart, in either language:
// the range, the mean and deviation, and the fullest bins with their edges.
#include <gtest/gtest.h>

#include <string>

#include "chart/distribution_chart.h"
#include "core/texts.h"
#include "tests/support/core_support.h"

namespace {

TVariableDistribution Fixture(bool oneRecord) {
  TVariableDistribution d;
  d.minimum = 0;
  d.maximum = 50;
  d.mean = 12.5;
  d.deviation = 3.25;
  d.hasDeviation = !oneRecord;
  if (oneRecord) {
    d.maximum = 0;
    d.FRQ[1] = 1;
  } else {
    d.FRQ[1] = 3;
    d.FRQ[13] = 7;
    d.FRQ[14] = 3;  // as full as bin 1: the one nearer the start goes first
    d.FRQ[50] = 1;
  }
  return d;
}

TEST(DistributionDescription, TellsTheRangeFiguresAndFullestBinsInEitherLanguage) {
  struct TCase {
    TLanguage language;
    bool oneRecord;
    const char* name;
    const char* said;
  };
  const TCase cases[] = {
      {TLanguage::Dutch, false, "Leeftijd",
       "Histogram van Leeftijd in 50 klassen, van 0.000 tot 50.000; gemiddelde 12.500, standaardafwijking 3.250; "
       "meest gevuld: klasse 13 (11.500 tot 12.500): 7 records, klasse 1 (0.000 tot 0.500): 3 records, "
       "klasse 14 (12.500 tot 13.500): 3 records."},
      {TLanguage::English, false, "Age",
       "Histogram of Age in 50 bins, from 0.000 to 50.000; mean 12.500, standard deviation 3.250; fullest: bin 13 "
       "(11.500 to 12.500): 7 records, bin 1 (0.000 to 0.500): 3 records, bin 14 (12.500 to 13.500): 3 records."},
      {TLanguage::Dutch, true, "Lengte",
       "Histogram van Lengte in 50 klassen, van 0.000 tot 0.000; gemiddelde 12.500, standaardafwijking niet te "
       "berekenen; meest gevuld: klasse 1 (0.000 tot 0.000): 1 record."},
  };
  for (const TCase& c : cases) {
    const TLanguageScope language(c.language);
    EXPECT_EQ(DistributionDescription(Fixture(c.oneRecord), c.name), c.said);
  }
}

}  // namespace
