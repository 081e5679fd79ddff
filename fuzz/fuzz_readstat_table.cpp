// SPDX-FileCopyrightText: 2026 Kavrund developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Feeds arbitrary bytes to the ReadStat reader. The first byte chooses the
// kind of file (0 SPSS .sav, 1 SPSS portable .por, 2 Stata .dta, 3 SAS
// .sas7bdat, by its value modulo 4); the rest is the file.
#include "fuzz/table_load_property.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const char* const kNames[] = {"invoer.sav", "invoer.por", "invoer.dta", "invoer.sas7bdat"};
  if (size == 0) return 0;
  const std::string_view bytes(reinterpret_cast<const char*>(data + 1), size - 1);
  // Compressed files hold any number of records in a few bytes: the rows
  // checked are those the load reached.
  table_fuzz::LoadBothWays(kNames[data[0] % 4], bytes, data[0] >= 0x80);
  return 0;
}
