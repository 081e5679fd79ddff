// SPDX-FileCopyrightText: 2026 Kavrund developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Reading and writing doubles in the C locale's forms, the one place that
// picks how. Where the C++ library has floating-point std::from_chars and
// std::to_chars (the desktop's) these are exactly those calls. A library
// without them (the WebAssembly build's) gets the same texts and values from
// fast_float (correctly rounded reading), fmt (the shortest text that reads
// back to the same double) and the C library's printf (correctly rounded
// digits), so that both builds read and write every number alike.
#pragma once

#include <charconv>
#include <version>

#if defined(__cpp_lib_to_chars)

namespace float_chars {

// As std::from_chars(first, last, value): the general form, the value left
// alone and result_out_of_range when the text is beyond the largest double.
inline std::from_chars_result ReadDouble(const char* first, const char* last, double& value) {
  return std::from_chars(first, last, value);
}

// As std::to_chars(first, last, value): the shortest text that reads back to
// `value`, fixed or scientific, whichever is shorter (fixed on a tie).
inline char* WriteShortest(char* first, char* last, double value) {
  return std::to_chars(first, last, value).ptr;
}

// As std::to_chars(first, last, value, std::chars_format::scientific,
// decimals): one digit, a point, `decimals` digits (an exact half of the last
// to even), "e", a sign and at least two exponent digits.
inline char* WriteScientific(char* first, char* last, double value, int decimals) {
  return std::to_chars(first, last, value, std::chars_format::scientific, decimals).ptr;
}

}  // namespace float_chars

#else

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <system_error>

#include <fast_float/fast_float.h>
#ifndef FMT_HEADER_ONLY
#define FMT_HEADER_ONLY
#endif
#include <fmt/format.h>

namespace float_chars {

inline std::from_chars_result ReadDouble(const char* first, const char* last, double& value) {
  double x = 0;
  const auto res = fast_float::from_chars(first, last, x);
  if (res.ec != std::errc()) return {res.ptr, res.ec};
  // fast_float gives infinity for a finite text beyond the largest double,
  // where std::from_chars reports the range; "inf" itself is never passed in.
  if (std::isinf(x)) return {res.ptr, std::errc::result_out_of_range};
  value = x;
  return {res.ptr, std::errc()};
}

namespace detail {

inline char* Copy(const std::string& text, char* first, char* last) {
  const size_t n = std::min(text.size(), static_cast<size_t>(last - first));
  std::copy(text.begin(), text.begin() + n, first);
  return first + n;
}

}  // namespace detail

inline char* WriteShortest(char* first, char* last, double value) {
  // fmt's "{}" writes the shortest digits that read back to the value, but
  // lays them out by its own rule; they are laid out again here as
  // std::to_chars does.
  const std::string written = fmt::format("{}", value);
  if (!std::isfinite(value)) return detail::Copy(written, first, last);
  const bool negative = written[0] == '-';
  const size_t e = written.find('e');
  const std::string mantissa = written.substr(negative ? 1 : 0, e == std::string::npos ? e : e - negative);
  const int power = e == std::string::npos ? 0 : std::stoi(written.substr(e + 1));
  const size_t point = std::min(mantissa.find('.'), mantissa.size());
  std::string digits;
  for (char c : mantissa)
    if (c != '.') digits += c;
  // value = 0.digits x 10^(point + power), normalised to d.ddd x 10^exponent.
  const size_t lead = std::min(digits.find_first_not_of('0'), digits.size());
  int exponent = 0;
  if (lead == digits.size()) {
    digits = "0";
  } else {
    exponent = static_cast<int>(point) - 1 - static_cast<int>(lead) + power;
    digits = digits.substr(lead, digits.find_last_not_of('0') + 1 - lead);
  }
  const int n = static_cast<int>(digits.size());

  std::string scientific = digits.substr(0, 1);
  if (n > 1) scientific += '.' + digits.substr(1);
  const int magnitude = exponent < 0 ? -exponent : exponent;
  scientific += exponent < 0 ? "e-" : "e+";
  if (magnitude < 10) scientific += '0';
  scientific += std::to_string(magnitude);

  std::string fixed;
  if (exponent < 0)
    fixed = "0." + std::string(-exponent - 1, '0') + digits;
  else if (n <= exponent + 1)
    fixed = digits + std::string(exponent + 1 - n, '0');
  else
    fixed = digits.substr(0, exponent + 1) + '.' + digits.substr(exponent + 1);

  std::string text = negative ? "-" : "";
  text += fixed.size() <= scientific.size() ? fixed : scientific;
  return detail::Copy(text, first, last);
}

inline char* WriteScientific(char* first, char* last, double value, int decimals) {
  char text[400];
  const int n = std::snprintf(text, sizeof text, "%.*e", decimals, value);
  return detail::Copy(std::string(text, n < 0 ? 0 : std::min<size_t>(n, sizeof text - 1)), first, last);
}

}  // namespace float_chars

#endif
