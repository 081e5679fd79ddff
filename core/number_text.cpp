// SPDX-FileCopyrightText: 2026 Kavrund developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/number_text.h"

#include <cmath>
#include <cstdlib>
#include <limits>

#include "core/float_chars.h"

// Turns numbers into display text and rounds reals to integers. Fixed-point text is built from a
// string of decimal digits: float_chars writes the significant digits, FormatFixed rounds and lays
// out that string by hand, and its two direct callers differ in how many digits they ask for.
// FittedFixedText tries this form first and falls back on scientific text when it takes too many
// characters. The rounding helpers check for results a double or an int32_t cannot hold. No state
// is kept between calls.
std::string IntegerText(int64_t value) { return std::to_string(value); }

namespace {

std::string FormatFixed(double value, int width, int decimals, int significant) {
  if (!std::isfinite(value)) return "-";
  if (decimals < 0) decimals = 0;
  const bool negative = std::signbit(value);
  const double magnitude = std::fabs(value);

  // Significant digits and the decimal exponent of the first of them.
  std::string digits(significant, '0');
  // Zero skips the conversion: its digits stay '0' and its exponent 0, and it then goes through
  // the same layout as other values.
  int exponent = 0;
  if (magnitude != 0) {
    char buf[64];
    const char* end = float_chars::WriteScientific(buf, buf + sizeof buf, magnitude, significant - 1);
    std::string_view text(buf, end - buf);
    const auto e = text.find('e');
    std::string mantissa;
    for (char c : text.substr(0, e))
      if (c != '.') mantissa += c;
    digits = mantissa;
    exponent = std::atoi(std::string(text.substr(e + 1)).c_str());
  }

  // Digits kept: those down to the last decimal. value = 0.D x 10^(exponent + 1).
  const int keep = exponent + 1 + decimals;
  std::string units;  // the result counted in units of the last decimal
  // keep counts from the first significant digit: 1e20 with 2 decimals gives 20 + 1 + 2 = 23, so 6
  // zeros follow the 17 digits.
  if (keep >= significant) {
    units = digits + std::string(keep - significant, '0');
  } else {
    bool up = false;
    // With keep below 0 even the first digit lies too far down to count: 0.004 with 1 decimal has
    // keep -1 and gives 0.0. At keep 0 the first digit still decides: 0.06 with 1 decimal rounds
    // up to one unit, 0.1.
    if (keep >= 0) {
      const char first = digits[keep];
      if (first >= '5') {
        up = true;
      } else if (first == '4' && keep <= significant - 3 && (digits[significant - 2] == '8' ||
                                                             digits[significant - 2] == '9')) {
        up = true;
        for (int i = keep + 1; i <= significant - 3; ++i)
          if (digits[i] != '9') up = false;
      }
    }
    units = keep > 0 ? digits.substr(0, keep) : std::string("0");
    // The carry runs left through the nines and may add a digit: 9.996 with 2 decimals has units
    // 999, which become 1000 and then 10.00.
    if (up) {
      int i = static_cast<int>(units.size()) - 1;
      while (i >= 0 && units[i] == '9') units[i--] = '0';
      if (i >= 0)
        ++units[i];
      else
        units.insert(units.begin(), '1');
    }
  }

  const auto nonzero = units.find_first_not_of('0');
  units = nonzero == std::string::npos ? std::string("0") : units.substr(nonzero);
  if (static_cast<int>(units.size()) < decimals + 1)
    units.insert(units.begin(), decimals + 1 - units.size(), '0');
  std::string text = units.substr(0, units.size() - decimals);
  if (decimals > 0) text += '.' + units.substr(units.size() - decimals);
  if (negative && nonzero != std::string::npos) text.insert(text.begin(), '-');
  if (static_cast<int>(text.size()) < width) text.insert(text.begin(), width - text.size(), ' ');
  return text;
}

}  // namespace

std::string FixedText(double value, int width, int decimals) {
  return FormatFixed(value, width, decimals, 17);
}

std::string FixedTextSingle(float value, int width, int decimals) {
  return FormatFixed(static_cast<double>(value), width, decimals, 10);
}

int32_t RoundHalfEven(double value) {
  if (std::isnan(value)) return 0;
  constexpr double lo = std::numeric_limits<int32_t>::min();
  constexpr double hi = std::numeric_limits<int32_t>::max();
  // The limits are tested before the cast, because converting a double outside the int32_t range
  // is undefined.
  if (value <= lo) return std::numeric_limits<int32_t>::min();
  if (value >= hi) return std::numeric_limits<int32_t>::max();
  return static_cast<int32_t>(std::nearbyint(value));
}

double ScaledOffset(double formed, double value, double low, double high, double scale) {
  // high - low is tested as well, because dividing by an infinite range can leave a finite but
  // wrong 0 in formed. With low -1e308, high 1e308, value 0 and scale 50, the halves give 50 x
  // (5e307 / 1e308) = 25.
  if (std::isfinite(formed) && std::isfinite(high - low)) return formed;
  const double span = high * 0.5 - low * 0.5;
  if (!std::isfinite(value) || !std::isfinite(low) || !std::isfinite(high) || span == 0) return formed;
  return scale * ((value * 0.5 - low * 0.5) / span);
}

double Midpoint(double a, double b) {
  const double middle = (a + b) * 0.5;
  return std::isfinite(middle) ? middle : a * 0.5 + b * 0.5;
}

int32_t ClampedRound(double value, double lo, double hi) {
  // The negated >= also catches NaN, which a plain value < lo would let through.
  if (!(value >= lo)) value = lo;
  if (value > hi) value = hi;
  return RoundHalfEven(value);
}

namespace {

// One digit, a point, `decimals` digits, "e" and the exponent as an integer
// text ("5.0e306", "-1.25e-300").
std::string ScientificText(double value, int decimals) {
  char buf[64];
  const char* end = float_chars::WriteScientific(buf, buf + sizeof buf, value, decimals);
  const std::string form(static_cast<const char*>(buf), end);
  const auto e = form.find('e');
  // Reading the exponent as an integer drops its plus sign and leading zeros: "5.0e+06" becomes
  // "5.0e6".
  return form.substr(0, e + 1) + std::to_string(std::atoi(form.c_str() + e + 1));
}

}  // namespace

std::string FittedFixedText(double value, int width, int decimals, int budget) {
  const std::string fixed = FixedText(value, 1, decimals);
  if (fixed.size() <= static_cast<size_t>(budget)) return FixedText(value, width, decimals);
  // As many decimals as the budget holds, at least one; no padding, which
  // would take the room the digits need.
  std::string text = ScientificText(value, 1);
  // With budget 10, 123456789012 grows from "1.2e11" to "1.23457e11" and stops there, as the next
  // form takes 11 characters. The one-decimal form is returned even when it exceeds the budget
  // itself.
  for (int digits = 2; digits <= 16; ++digits) {
    std::string longer = ScientificText(value, digits);
    if (longer.size() > static_cast<size_t>(budget)) break;
    text = std::move(longer);
  }
  return text;
}
