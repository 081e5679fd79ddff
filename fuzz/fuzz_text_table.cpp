// SPDX-FileCopyrightText: 2026 Kavrund developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Feeds arbitrary bytes to the text-table reader as a .csv file. The first
// byte, when it is 0xFE, makes the choice among many variables cancel.
#include <algorithm>

#include "fuzz/table_load_property.h"

namespace {

// A record is a row of the table, and a row ends at a line end or at the
// end of the file: no input holds more records than line ends and one.
#if defined(__clang__)
__attribute__((no_sanitize("coverage")))  // a bound for the check, not a branch of the reader
#endif
int MostRecords(std::string_view bytes) {
  const auto ends = std::count_if(bytes.begin(), bytes.end(), [](char c) { return c == '\n' || c == '\r'; });
  return static_cast<int>(std::min<std::ptrdiff_t>(ends + 1, MAXREC));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const bool cancel = size > 0 && data[0] == 0xFE;
  if (cancel) bytes.remove_prefix(1);
  table_fuzz::LoadBothWays("invoer.csv", bytes, cancel, MostRecords(bytes));
  return 0;
}
