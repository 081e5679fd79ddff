// SPDX-FileCopyrightText: 2026 Kavrund developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/number_parse.h"

#include <algorithm>
#include <string>
#include <system_error>

#include "core/float_chars.h"

namespace {

// Reads numbers from text in two ways. ParseWholeNumber adds up digits itself in 64-bit
// arithmetic, and IsInteger puts bounds on its result. ParseDecimal checks the form of the text,
// takes off the sign and passes the unsigned rest to DecimalMagnitude, which converts it through
// float_chars and settles out-of-range results. A refused text leaves the output argument as it
// was, except in IsInteger, which zeroes it first.
int DigitValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  // Above the largest base, 16, so the caller's single test d >= base refuses non-digits as well
  // as digits too large for the base, such as 8 in octal.
  return 99;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

bool ParseWholeNumber(std::string_view text, int32_t& value) {
  size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  int base = 10;
  const std::string_view rest = text.substr(i);
  if (rest.starts_with("0x") || rest.starts_with("0X")) {
    base = 16;
    i += 2;
  } else if (!rest.empty() && (rest[0] == '$' || rest[0] == 'x' || rest[0] == 'X')) {
    base = 16;
    ++i;
  } else if (!rest.empty() && rest[0] == '&') {
    base = 8;
    ++i;
  } else if (!rest.empty() && rest[0] == '%') {
    base = 2;
    ++i;
  }
  // A sign or prefix alone ("-", "0x") ends here; the digit loop would not run and the text would
  // pass as 0.
  if (i >= text.size()) return false;
  // 2^31 is the largest magnitude any 32-bit value needs; stop counting beyond it.
  constexpr uint64_t limit = uint64_t{1} << 31;
  uint64_t magnitude = 0;
  for (; i < text.size(); ++i) {
    const int d = DigitValue(text[i]);
    if (d >= base) return false;
    magnitude = magnitude * base + d;
    // Holding the value at limit + 1 keeps the next multiplication far inside 64 bits, and the
    // mark stays above the limit however many digits follow.
    if (magnitude > limit) magnitude = limit + 1;
  }
  // The negative side reaches one further: -2147483648 is accepted, 2147483648 is refused.
  if (negative ? magnitude > limit : magnitude >= limit) return false;
  // Negated in 64 bits, because a magnitude of 2^31 has no positive 32-bit form.
  value = negative ? static_cast<int32_t>(-static_cast<int64_t>(magnitude))
                   : static_cast<int32_t>(magnitude);
  return true;
}

bool IsInteger(std::string_view T, int32_t LOW, int32_t UPP, int32_t& I) {
  I = 0;
  int32_t value = 0;
  if (!ParseWholeNumber(T, value)) return false;
  if (value < LOW || value > UPP) return false;
  I = value;
  return true;
}

bool ParseDecimal(std::string_view text, double& value) {
  size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  const size_t start = i;
  // Moves i past a run of digits and tells whether there was at least one, which is why ".5", "5."
  // and "1e" are all refused.
  auto digits = [&] {
    const size_t from = i;
    while (i < text.size() && IsDigit(text[i])) ++i;
    return i > from;
  };
  if (!digits()) return false;
  if (i < text.size() && text[i] == '.') {
    ++i;
    if (!digits()) return false;
  }
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    if (!digits()) return false;
  }
  if (i != text.size()) return false;
  double magnitude = 0;
  if (!DecimalMagnitude(text.substr(start, i - start), magnitude)) return false;
  // The sign is put back last, so "-0" gives a negative zero.
  value = negative ? -magnitude : magnitude;
  return true;
}

bool DecimalMagnitude(std::string_view digits, double& value) {
  double x = 0;
  const auto res = float_chars::ReadDouble(digits.data(), digits.data() + digits.size(), x);
  if (res.ptr != digits.data() + digits.size()) return false;
  if (res.ec == std::errc()) {
    value = x;
    return true;
  }
  if (res.ec != std::errc::result_out_of_range) return false;
  // Out of range either way: too small or too large. The decimal exponent of
  // the first significant digit tells which; below 1 it can only be too small,
  // and the nearest double is then 0 (a subnormal would have been returned).
  const size_t end = std::min(digits.find_first_of("eE"), digits.size());
  const size_t point = std::min(digits.find('.'), end);
  const size_t first = digits.substr(0, end).find_first_of("123456789");
  if (first == std::string_view::npos) return false;  // all zeros never leave the range
  // Power of ten of the first nonzero digit: "123.4" has point 3 and first 0, giving 2; "0.00123"
  // has point 1 and first 4, giving -3.
  const int64_t order = first < point ? static_cast<int64_t>(point - first) - 1
                                      : -static_cast<int64_t>(first - point);
  int64_t exponent = 0;
  if (end < digits.size()) {
    size_t e = end + 1;
    const bool down = e < digits.size() && digits[e] == '-';
    if (e < digits.size() && (digits[e] == '+' || digits[e] == '-')) ++e;
    // The cap keeps a very long exponent from overflowing while leaving it large enough to decide
    // the sign of the sum for ordinary texts.
    for (; e < digits.size(); ++e) exponent = std::min<int64_t>(exponent * 10 + (digits[e] - '0'), 1'000'000'000);
    if (down) exponent = -exponent;
  }
  // 0.001e400 gives -3 + 400 = 397 and is refused as too large; 1e-400 gives -400 and becomes 0.
  if (order + exponent >= 0) return false;
  value = 0;
  return true;
}
