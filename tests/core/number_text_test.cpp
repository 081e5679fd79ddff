// SPDX-FileCopyrightText: 2026 Kavrund developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <clocale>
#include <locale>

#include "core/number_text.h"

namespace {

// Checks the number formatting and rounding functions against literal expected results. The kFixed
// table feeds one parameterised test for fixed-point text. Separate tests take single-precision
// input, integers, half-to-even rounding, text that falls back to scientific notation, and offsets
// computed near the largest double. The cases pass arguments straight to the functions and share
// no state, except that the last test swaps the process-wide locale and has to put it back.
struct FixedCase {
  const char* name;
  double value;
  int width;
  int decimals;
  const char* text;
};

// Decimal halves round away from zero here: 6.25 gives 6.3 and -6.25 gives -6.3. The double for
// 2.675 lies slightly below that number, yet 2.68 is expected, so rounding follows the decimal
// value as written. A result that rounds to zero loses its sign, and a value that is not finite
// gives a bare "-" without padding, even at width 5.
const FixedCase kFixed[] = {
    {"HalfAtFirstDecimalRoundsUp", 6.25, 1, 1, "6.3"},
    {"HeldJustBelowHalfStillRoundsUp", 2.675, 1, 2, "2.68"},
    {"WholeNumberGetsDecimal", 18, 1, 1, "18.0"},
    {"ExactOneDecimal", 67.5, 1, 1, "67.5"},
    {"Hundred", 100, 1, 1, "100.0"},
    {"WidthTwelve", 3.14159, 12, 3, "       3.142"},
    {"WidthFive", 73.2, 5, 1, " 73.2"},
    {"WidthFiveZero", 0, 5, 1, "  0.0"},
    {"WidthFiveFull", 100, 5, 1, "100.0"},
    {"Negative", -1.5, 1, 3, "-1.500"},
    {"NegativeHalfAwayFromZero", -6.25, 1, 1, "-6.3"},
    {"NegativeRoundingToZeroHasNoSign", -0.0001, 1, 1, "0.0"},
    {"NegativeZero", -0.0, 1, 3, "0.000"},
    {"NegativeWidthTwelve", -1.2909944487358056, 12, 3, "      -1.291"},
    {"SmallFraction", 0.0625, 1, 3, "0.063"},
    {"BelowHalfOfLastDecimal", 0.00049, 1, 3, "0.000"},
    {"CarryIntoNewDigit", 9.96, 1, 1, "10.0"},
    {"CarryFromNines", 99.999, 1, 2, "100.00"},
    {"LargeValue", 123456789012.0, 1, 1, "123456789012.0"},
    {"BeyondSeventeenDigits", 1e20, 1, 1, "100000000000000000000.0"},
    {"NoDecimals", 2.5, 1, 0, "3"},
    {"NineteenLettersDontCount", 1.291, 12, 3, "       1.291"},
    {"MeanOfOneToFour", 2.5, 12, 3, "       2.500"},
    {"TextLongerThanWidth", 12345.678, 5, 1, "12345.7"},
    {"FractionPercentage", 0.4237 * 100, 1, 1, "42.4"},
    {"NotANumber", std::numeric_limits<double>::quiet_NaN(), 1, 1, "-"},
    {"Infinite", std::numeric_limits<double>::infinity(), 5, 1, "-"},
};

class FixedTextTest : public testing::TestWithParam<FixedCase> {};

TEST_P(FixedTextTest, GivesTheExpectedText) {
  const FixedCase& c = GetParam();
  EXPECT_EQ(FixedText(c.value, c.width, c.decimals), c.text);
}

// GoogleTest accepts only letters, digits and underscores in these names and requires them to be
// unique, so a new row in kFixed needs a fresh name of that form.
INSTANTIATE_TEST_SUITE_P(Cases, FixedTextTest, testing::ValuesIn(kFixed),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(FixedTextSingleTest, PercentagesFormedInSinglePrecision) {
  EXPECT_EQ(FixedTextSingle(3.0f * 100 / 7, 1, 1), "42.9");
  // 100 / 16 is exactly 6.25, also in single precision, so this is a true half and goes up.
  EXPECT_EQ(FixedTextSingle(1.0f * 100 / 16, 1, 1), "6.3");
  EXPECT_EQ(FixedTextSingle(100.0f, 1, 1), "100.0");
  EXPECT_EQ(FixedTextSingle(2.0f * 100 / 3, 1, 1), "66.7");
  EXPECT_EQ(FixedTextSingle(0.0f, 1, 1), "0.0");
}

TEST(IntegerTextTest, PlainDecimalForm) {
  EXPECT_EQ(IntegerText(0), "0");
  EXPECT_EQ(IntegerText(30000), "30000");
  EXPECT_EQ(IntegerText(-5), "-5");
  // The lowest 32-bit value. 2147483648 does not fit a 32-bit int, so the literal is made long
  // long before the minus applies.
  EXPECT_EQ(IntegerText(-2147483648LL), "-2147483648");
}

struct RoundCase {
  double value;
  int32_t rounded;
};

TEST(RoundHalfEvenTest, HalvesGoToTheEvenNeighbour) {
  // Values outside the 32-bit range stop at its limits and NaN gives 0, since a plain cast of
  // either would be undefined behaviour.
  const RoundCase cases[] = {{52.5, 52},   {53.5, 54},   {2.5, 2},     {3.5, 4},     {-2.5, -2},
                             {-3.5, -4},   {0.49, 0},    {0.51, 1},    {112.5, 112}, {168.75, 169},
                             {97.66, 98},  {195.33, 195}, {166.67, 167}, {-0.5, 0}, {1e300, INT32_MAX},
                             {-1e300, INT32_MIN}, {std::numeric_limits<double>::quiet_NaN(), 0}};
  for (const RoundCase& c : cases) EXPECT_EQ(RoundHalfEven(c.value), c.rounded) << c.value;
}

// The budget counts the letters of the number itself, without padding: 12345678.912 has 12, one
// above its budget of 11, and becomes 1.2345679e7, which has 11. The width only pads.
TEST(FittedFixedTextTest, FixedWhereItFitsScientificWhereNot) {
  struct TCase {
    double value;
    int width, decimals, budget;
    const char* text;
  } cases[] = {
      {39172.987, 12, 3, 10, "   39172.987"},     // fits: the fixed text, padded
      {1234567.891, 12, 3, 11, " 1234567.891"},  // just fits
      {12345678.912, 12, 3, 11, "1.2345679e7"},  // one too many: as many digits as fit
      {5e306, 12, 3, 10, "5.0000e306"},
      {1e307, 12, 3, 11, "1.00000e307"},
      {-5e306, 1, 3, 7, "-5.0e306"},             // never fewer than one decimal
      {-1.25e300, 1, 3, 16, "-1.250000000e300"},
      {0.0004, 1, 3, 16, "0.000"},               // a tiny value fits its fixed form
      {std::numeric_limits<double>::infinity(), 12, 3, 10, "-"},
  };
  for (const TCase& c : cases)
    EXPECT_EQ(FittedFixedText(c.value, c.width, c.decimals, c.budget), c.text) << c.value;
}

TEST(ScaledOffsetTest, OrdinaryValuesKeepTheirOwnFormOverflowTakesTheHalves) {
  // Finite: exactly the caller's own rounding.
  const double formed = 50 * (0.3 - 0.1) / 0.7;
  EXPECT_EQ(ScaledOffset(formed, 0.3, 0.1, 0.8, 50), formed);
  // 50 x 5e306 is beyond the largest double; the middle value is half way.
  EXPECT_EQ(ScaledOffset(50 * 5e306 / 1e307, 5e306, 0, 1e307, 50), 25);
  // The difference of the ends itself overflows.
  const double big = std::numeric_limits<double>::max();
  // Here big - -big is infinite, so the first argument is 450 x (big / infinity) = 0: finite, yet
  // not the offset. The expected 225 shows that the ends must be examined as well as the formed
  // value.
  EXPECT_EQ(ScaledOffset(450 * ((0 - -big) / (big - -big)), 0, -big, big, 450), 225);
  EXPECT_EQ(ClampedRound(std::numeric_limits<double>::quiet_NaN(), 0, 50), 0);
  EXPECT_EQ(ClampedRound(1e300, 0, 50), 50);
  EXPECT_EQ(ClampedRound(-1e300, -1000, 1000), -1000);
  // Adding the two before halving would overflow to infinity.
  EXPECT_EQ(Midpoint(big, big), big);
}

// A locale with a decimal comma must change nothing.
TEST(NumberTextLocaleTest, CommaLocaleChangesNothing) {
  struct CommaPunct : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
  };
  // The locale owns the facet and deletes it. This locale has no name, so installing it leaves the
  // C library's locale alone, which is why setlocale follows separately.
  const std::locale previous = std::locale::global(std::locale(std::locale::classic(), new CommaPunct));
  const char* cLocale = std::setlocale(LC_NUMERIC, "nl_NL.UTF-8");
  // A failing ASSERT returns from the test at once, so the C++ locale is put back before it.
  if (!cLocale) std::locale::global(previous);
  ASSERT_NE(cLocale, nullptr) << "the locale nl_NL.UTF-8 is missing (scripts/setup.sh generates it)";
  ASSERT_STREQ(std::localeconv()->decimal_point, ",");
  EXPECT_EQ(FixedText(6.25, 1, 1), "6.3");
  EXPECT_EQ(FixedText(3.14159, 12, 3), "       3.142");
  EXPECT_EQ(FixedTextSingle(3.0f * 100 / 7, 1, 1), "42.9");
  EXPECT_EQ(FittedFixedText(5e306, 1, 3, 7), "5.0e306");
  // Both locales belong to the process, so tests that run later would otherwise see the comma.
  std::locale::global(previous);
  std::setlocale(LC_NUMERIC, "C");
}

}  // namespace
