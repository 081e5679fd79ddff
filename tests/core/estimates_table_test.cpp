// SPDX-FileCopyrightText: 2026 Kavrund developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/estimates_table.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <string>

namespace {

double ReadComma(std::string text) {
  for (char& c : text)
    if (c == ',') c = '.';
  double value = 0;
  const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
  EXPECT_EQ(result.ec, std::errc()) << text;
  EXPECT_EQ(result.ptr, text.data() + text.size()) << text;
  return value;
}

TEST(PercentCommaText, MovesTheDecimalPointOfTheFractionsShortestText) {
  struct {
    double fraction;
    const char* text;
  } const cases[] = {
      {0.7, "70"},  // 100 x 0.7 is 70.00000000000001 as a double: the shift avoids that tail
      {0.5, "50"},      {0.123, "12,3"},   {1, "100"},          {0, "0"},
      {-0.05, "-5"},    {0.07, "7"},       {0.355, "35,5"},     {2.5e-7, "2,5e-05"},
      {1.0 / 3, "33,33333333333333"},      {0.3571, "35,71"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.fraction);
    const std::string text = PercentCommaText(c.fraction);
    EXPECT_EQ(text, c.text);
    // The shortest text of the value it reads back to, and that value is
    // 100 times the fraction within a unit in the last place.
    const double percent = ReadComma(text);
    EXPECT_EQ(ShortestCommaText(percent), text);
    EXPECT_LE(std::fabs(percent - 100 * c.fraction), std::fabs(100 * c.fraction) * 4.5e-16);
  }
  EXPECT_EQ(PercentCommaText(NAN), "");
  EXPECT_EQ(PercentCommaText(INFINITY), "");
}

TEST(PercentCommaText, EveryShareOfASampleReadsBackToItsPercentage) {
  // The estimates of a percentage: r respondents of m said yes.
  for (int m = 1; m <= 200; ++m)
    for (int r = 0; r <= m; ++r) {
      const double fraction = static_cast<double>(r) / m;
      const std::string text = PercentCommaText(fraction);
      const double percent = ReadComma(text);
      ASSERT_EQ(ShortestCommaText(percent), text) << r << "/" << m;
      ASSERT_LE(std::fabs(percent - 100.0 * r / m), 1e-13) << r << "/" << m;
      // Back to a fraction: the estimate itself, or its neighbour at most.
      ASSERT_LE(std::fabs(percent / 100 - fraction), std::nextafter(fraction, 2.0) - fraction) << r << "/" << m;
    }
}

}  // namespace
