// SPDX-FileCopyrightText: 2026 Kavrund developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The decimal reader against a grammar check written out here and the C
// library's strtod in the C locale: the same verdict and the same bits.
#include <locale.h>
#include <stdlib.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "core/number_parse.h"
#include "fuzz/comma_locale.h"

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Spaces, an optional sign, digits, optionally a point and digits, optionally
// e or E with an optional sign and digits, and nothing more. Returns the
// position after the spaces, or npos when the text is not of that form.
size_t Grammar(const std::string& t) {
  size_t i = 0;
  while (i < t.size() && t[i] == ' ') ++i;
  const size_t start = i;
  if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
  auto digits = [&] {
    const size_t from = i;
    while (i < t.size() && IsDigit(t[i])) ++i;
    return i > from;
  };
  if (!digits()) return std::string::npos;
  if (i < t.size() && t[i] == '.') {
    ++i;
    if (!digits()) return std::string::npos;
  }
  if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
    ++i;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
    if (!digits()) return std::string::npos;
  }
  return i == t.size() ? start : std::string::npos;
}

locale_t CLocale() {
  static const locale_t c = newlocale(LC_ALL_MASK, "C", nullptr);
  return c;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  kavrund_check::UseCommaLocale();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  bool expectedOk = false;
  double expected = 0;
  const size_t start = Grammar(text);
  if (start != std::string::npos) {
    // The nearest double, as strtod rounds: a number too small for a double
    // reads as 0 (or a subnormal); one beyond the largest double is refused.
    expected = strtod_l(text.c_str() + start, nullptr, CLocale());
    expectedOk = std::isfinite(expected);
  }
  double value = 0;
  const bool ok = ParseDecimal(text, value);
  if (ok != expectedOk || (ok && std::memcmp(&value, &expected, sizeof value) != 0)) {
    std::fprintf(stderr, "ParseDecimal(\"%s\") gave %d, %.17g; expected %d, %.17g\n", text.c_str(), ok,
                 value, expectedOk, expected);
    std::abort();
  }
  return 0;
}
