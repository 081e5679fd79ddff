// SPDX-FileCopyrightText: 2026 Kavrund developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <cmath>
#include <locale>

#include "core/number_parse.h"

namespace {

struct IntegerCase {
  const char* text;
  bool valid;
  int32_t value;
};

// The prefixes $, 0x and x mean hexadecimal, & octal and % binary, and a sign goes before the
// prefix. Blanks and tabs may lead but not follow, nor stand between sign and digits. $FFFFFFFF is
// refused as 4294967295 rather than wrapped to -1.
TEST(IsIntegerTest, AcceptsTheWholeNumberGrammar) {
  const IntegerCase cases[] = {
      {"25", true, 25},        {"  25", true, 25},     {"\t25", true, 25},     {"+25", true, 25},
      {"-5", true, -5},        {"$19", true, 25},      {"0x1F", true, 31},     {"0X1f", true, 31},
      {"x1F", true, 31},       {"X10", true, 16},      {"&17", true, 15},      {"%101", true, 5},
      {"-$10", true, -16},     {"2147483647", true, 2147483647},
      {"-2147483648", true, INT32_MIN},
      {"3000000000", false, 0}, {"2147483648", false, 0}, {"-2147483649", false, 0},
      {"$FFFFFFFF", false, 0}, {"25 ", false, 0},    {"2.5", false, 0},      {"", false, 0},
      {"-", false, 0},         {"0x", false, 0},      {"$", false, 0},        {"&8", false, 0},
      {"%2", false, 0},        {"1e2", false, 0},     {"50%", false, 0},      {"+-1", false, 0},
      {" + 1", false, 0},      {"00x1F", false, 0},   {"99999999999999999999999999999999999999", false, 0},
  };
  for (const IntegerCase& c : cases) {
    // -77 is not an expected result, so a value of 0 after a refused text shows that IsInteger
    // wrote it.
    int32_t value = -77;
    EXPECT_EQ(IsInteger(c.text, INT32_MIN, INT32_MAX, value), c.valid) << '"' << c.text << '"';
    EXPECT_EQ(value, c.valid ? c.value : 0) << '"' << c.text << '"';
  }
}

TEST(IsIntegerTest, RangeIsInclusiveAndIWrittenWithZeroOnFailure) {
  int32_t value = 9;
  EXPECT_TRUE(IsInteger("2", 2, 1000, value));
  EXPECT_EQ(value, 2);
  EXPECT_TRUE(IsInteger("1000", 2, 1000, value));
  // The value is still 1000 from the call before, so the 0 checked next comes from this failure.
  // Text that is a valid number but out of range is handled like malformed text.
  EXPECT_FALSE(IsInteger("1", 2, 1000, value));
  EXPECT_EQ(value, 0);
  EXPECT_FALSE(IsInteger("1001", 2, 1000, value));
  EXPECT_FALSE(IsInteger("0", 2, 1000, value));
  EXPECT_FALSE(IsInteger("-5", 2, 1000, value));
}

struct DecimalCase {
  const char* text;
  bool valid;
  double value;
};

// A point needs a digit on both sides, so .5 and 5. are refused, and blanks may lead but tabs may
// not, unlike in IsInteger. Overflow is refused while underflow is accepted. The two texts near
// 2.47e-324 lie on either side of half the smallest subnormal, so one gives 0 and the other that
// subnormal. 0.0000000001e309 is valid since its value is 1e299.
const DecimalCase kDecimal[] = {
    {"2.5", true, 2.5},     {"-3", true, -3},      {"+4", true, 4},       {"1e2", true, 100},
    {"0.25E-1", true, 0.025}, {"  7", true, 7},    {"1E+3", true, 1000},  {"0.1", true, 0.1},
    {"2,5", false, 0},      {"", false, 0},        {"inf", false, 0},     {"nan", false, 0},
    {"-", false, 0},        {".5", false, 0},      {"5.", false, 0},      {"1e", false, 0},
    {"1e400", false, 0},    {"-1e400", false, 0},  {"7 ", false, 0},      {"\t7", false, 0},
    {"0x10", false, 0},     {"1.2.3", false, 0},
    // Too small for a double: the nearest double, 0 or a subnormal. Whether a
    // number is too small or too large is told by where its first significant
    // digit stands, not by the sign of its exponent.
    {"1e-400", true, 0},    {"1e-99999999999", true, 0}, {"0.00001e-320", true, 0},
    {"2.4703282292062327e-324", true, 0}, {"2.4703282292062328e-324", true, 4.9406564584124654e-324},
    {"1e-310", true, 1e-310}, {"1000e-326", true, 1e-323},
    {"1e99999999999", false, 0}, {"0.0000000001e309", true, 1e299},
    {"100000000000e-10000", true, 0}, {"0.00000000000001e10000", false, 0},
};

TEST(ParseDecimalTest, ReadsThePointNotation) {
  for (const DecimalCase& c : kDecimal) {
    double value = -77;
    EXPECT_EQ(ParseDecimal(c.text, value), c.valid) << '"' << c.text << '"';
    // What ParseDecimal leaves in value after a refusal is not checked, so callers should not
    // count on a zero as with IsInteger.
    if (c.valid) {
      EXPECT_EQ(value, c.value) << c.text;
    }
  }
}

TEST(ParseDecimalTest, AnUnderflowKeepsItsSign) {
  double value = 7;
  ASSERT_TRUE(ParseDecimal("-1e-400", value));
  EXPECT_EQ(value, 0);
  // The comparison with 0 holds for -0.0 as well, so the sign needs its own check.
  EXPECT_TRUE(std::signbit(value));  // as -0 reads
  ASSERT_TRUE(ParseDecimal("-4e-324", value));
  // 4e-324 is more than half the smallest subnormal and so rounds to it instead of to zero.
  EXPECT_EQ(value, -4.9406564584124654e-324);
}

TEST(ParseDecimalTest, CommaLocaleChangesNothing) {
  struct CommaPunct : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
  };
  // The locale object takes ownership of the facet, so there is no delete. The global locale is
  // shared by the whole process and must be put back at the end. The checks in between are
  // EXPECTs, which do not leave the function early on a failure.
  const std::locale previous = std::locale::global(std::locale(std::locale::classic(), new CommaPunct));
  double value = 0;
  EXPECT_TRUE(ParseDecimal("2.5", value));
  EXPECT_EQ(value, 2.5);
  EXPECT_FALSE(ParseDecimal("2,5", value));
  int32_t whole = 0;
  EXPECT_TRUE(IsInteger("$19", 0, 100, whole));
  EXPECT_EQ(whole, 25);
  std::locale::global(previous);
}

}  // namespace
