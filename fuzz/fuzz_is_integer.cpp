// SPDX-FileCopyrightText: 2026 Kavrund developers
// SPDX-License-Identifier: GPL-3.0-or-later

// IsInteger against a plain reference written from the rules of the integer
// fields: spaces and tabs, a sign, a base prefix, digits of that base, nothing
// after them, a value that fits 32 signed bits and lies within LOW..UPP.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "core/number_parse.h"

namespace {

int DigitOf(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return 10 + c - 'a';
  if (c >= 'A' && c <= 'F') return 10 + c - 'A';
  return -1;
}

// Returns whether `t` is a whole number in range, with its value in `out`.
bool Reference(const std::string& t, int64_t low, int64_t upp, int64_t& out) {
  size_t i = 0;
  while (i < t.size() && (t[i] == ' ' || t[i] == '\t')) ++i;
  int sign = 1;
  if (i < t.size() && t[i] == '-') {
    sign = -1;
    ++i;
  } else if (i < t.size() && t[i] == '+') {
    ++i;
  }
  int base = 10;
  if (t.compare(i, 2, "0x") == 0 || t.compare(i, 2, "0X") == 0) {
    base = 16;
    i += 2;
  } else if (i < t.size() && (t[i] == '$' || t[i] == 'x' || t[i] == 'X')) {
    base = 16;
    i += 1;
  } else if (i < t.size() && t[i] == '&') {
    base = 8;
    i += 1;
  } else if (i < t.size() && t[i] == '%') {
    base = 2;
    i += 1;
  }
  if (i == t.size()) return false;
  // Leading zeros may be many; the value is capped once it is far out of range.
  int64_t value = 0;
  for (; i < t.size(); ++i) {
    const int d = DigitOf(t[i]);
    if (d < 0 || d >= base) return false;
    value = value * base + d;
    if (value > (int64_t{1} << 40)) value = int64_t{1} << 40;
  }
  value *= sign;
  if (value < INT32_MIN || value > INT32_MAX) return false;
  if (value < low || value > upp) return false;
  out = value;
  return true;
}

}  // namespace

// An input that starts with '#' and holds 8 more bytes takes LOW and UPP from
// them; any other input is the text, checked against the full 32-bit range.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  int32_t low = INT32_MIN;
  int32_t upp = INT32_MAX;
  if (size >= 9 && data[0] == '#') {
    std::memcpy(&low, data + 1, 4);
    std::memcpy(&upp, data + 5, 4);
    data += 9;
    size -= 9;
  }
  const std::string text(reinterpret_cast<const char*>(data), size);
  int64_t expected = 0;
  const bool expectedOk = Reference(text, low, upp, expected);
  int32_t value = -12345;
  const bool ok = IsInteger(text, low, upp, value);
  if (ok != expectedOk || value != (expectedOk ? expected : 0)) {
    std::fprintf(stderr, "IsInteger(\"%s\", %d, %d) gave %d, I = %d; expected %d, I = %lld\n",
                 text.c_str(), low, upp, ok, value, expectedOk, static_cast<long long>(expected));
    std::abort();
  }
  return 0;
}
