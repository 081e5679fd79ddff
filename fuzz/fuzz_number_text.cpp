// SPDX-FileCopyrightText: 2026 Kavrund developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The number texts read back: a fixed text has the promised shape and, parsed
// again, lies within half a unit of its last decimal of the value (plus the
// little that writing 17, or 10, significant digits first may add). Also the
// rounding to pixels and the integer text against plain references.
#include <locale.h>
#include <stdlib.h>

#include <cinttypes>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "core/number_text.h"
#include "fuzz/comma_locale.h"

namespace {

[[noreturn]] void Fail(const std::string& what) {
  std::fprintf(stderr, "number text property broken: %s\n", what.c_str());
  std::abort();
}

locale_t CLocale() {
  static const locale_t c = newlocale(LC_ALL_MASK, "C", nullptr);
  return c;
}

std::string Describe(double value, int width, int decimals, const std::string& text) {
  char buf[128];
  std::snprintf(buf, sizeof buf, "(%.17g, %d, %d) -> \"", value, width, decimals);
  return buf + text + "\"";
}

// `relative` is the error allowed beyond half a unit, relative to the value:
// writing 17 (or 10) significant digits first, and the rule that rounds a
// dropped 4 followed by 9s and an 8 or 9 up, may each add a few units of the
// last of those digits (131058.49999999987 gives 131059 with no decimals).
void CheckFixed(double value, int width, int decimals, const std::string& text, long double relative) {
  const std::string what = Describe(value, width, decimals, text);
  if (!std::isfinite(value)) {
    if (text != "-") Fail("a value that is not finite must give \"-\": " + what);
    return;
  }
  size_t spaces = 0;
  while (spaces < text.size() && text[spaces] == ' ') ++spaces;
  const std::string body = text.substr(spaces);
  if (spaces > 0 && text.size() != static_cast<size_t>(width)) Fail("padding beyond the width: " + what);
  if (text.size() < static_cast<size_t>(width)) Fail("shorter than the width: " + what);

  size_t i = 0;
  const bool negative = !body.empty() && body[0] == '-';
  if (negative) ++i;
  const size_t intStart = i;
  while (i < body.size() && body[i] >= '0' && body[i] <= '9') ++i;
  const size_t intDigits = i - intStart;
  if (intDigits == 0) Fail("no digits before the point: " + what);
  if (intDigits > 1 && body[intStart] == '0') Fail("a leading zero: " + what);
  if (decimals > 0) {
    if (i >= body.size() || body[i] != '.') Fail("no decimal point: " + what);
    ++i;
    const size_t fracStart = i;
    while (i < body.size() && body[i] >= '0' && body[i] <= '9') ++i;
    if (i - fracStart != static_cast<size_t>(decimals)) Fail("wrong number of decimals: " + what);
  }
  if (i != body.size()) Fail("something after the digits: " + what);

  const double back = strtod_l(body.c_str(), nullptr, CLocale());
  if (negative && back == 0) Fail("a zero with a minus sign: " + what);
  if (back != 0 && std::signbit(back) != std::signbit(value)) Fail("the sign changed: " + what);
  const long double unit = powl(10.0L, -decimals);
  const long double allowed = unit / 2 * (1 + 1e-12L) + relative * fabsl(value) + 1e-300L;
  if (fabsl(static_cast<long double>(back) - static_cast<long double>(value)) > allowed)
    Fail("more than half a unit away: " + what);
}

int32_t ReferenceRound(double v) {
  if (std::isnan(v)) return 0;
  if (v <= static_cast<double>(INT32_MIN)) return INT32_MIN;
  if (v >= static_cast<double>(INT32_MAX)) return INT32_MAX;
  const double below = std::floor(v);
  const double fraction = v - below;  // exact for |v| < 2^31
  int64_t r = static_cast<int64_t>(below);
  if (fraction > 0.5 || (fraction == 0.5 && r % 2 != 0)) ++r;
  return static_cast<int32_t>(r);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  kavrund_check::UseCommaLocale();
  return 0;
}

// Input: 8 bytes of a double, a width byte, a decimals byte, 4 bytes of a
// float; missing bytes read as zero.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  uint8_t bytes[14] = {};
  std::memcpy(bytes, data, size < sizeof bytes ? size : sizeof bytes);
  double value;
  float single;
  std::memcpy(&value, bytes, 8);
  const int width = bytes[8] % 16;
  const int decimals = bytes[9] % 10;
  std::memcpy(&single, bytes + 10, 4);

  CheckFixed(value, width, decimals, FixedText(value, width, decimals), 3e-15L);
  CheckFixed(single, width, decimals, FixedTextSingle(single, width, decimals), 3e-8L);

  if (RoundHalfEven(value) != ReferenceRound(value))
    Fail("RoundHalfEven" + Describe(value, 0, 0, std::to_string(RoundHalfEven(value))));

  int64_t whole;
  std::memcpy(&whole, bytes, 8);
  char expected[32];
  std::snprintf(expected, sizeof expected, "%" PRId64, whole);
  if (IntegerText(whole) != expected) Fail("IntegerText of " + std::string(expected));
  return 0;
}
