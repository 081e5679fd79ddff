// SPDX-FileCopyrightText: 2026 Kavrund developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Feeds arbitrary bytes to the ReadStat reader. The first byte chooses the
// kind of file (0 SPSS .sav, 1 SPSS portable .por, 2 Stata .dta, 3 SAS
// .sas7bdat, by its value modulo 4); the rest is the file.
#include "fuzz/table_load_property.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const char* const kExtensions[] = {".sav", ".por", ".dta", ".sas7bdat"};
  static const bool cleanup = [] {
    std::atexit([] {
      for (const char* extension : kExtensions) std::remove(table_fuzz::FilePath(extension).c_str());
    });
    return true;
  }();
  (void)cleanup;
  if (size == 0) return 0;
  const std::string path = table_fuzz::FilePath(kExtensions[data[0] % 4]);
  const std::string_view bytes(reinterpret_cast<const char*>(data + 1), size - 1);
  table_fuzz::WriteFile(path, bytes);
  // Compressed files hold any number of records in a few bytes: the rows
  // checked are those the load reached.
  table_fuzz::LoadBothWays(path, data[0] >= 0x80);
  return 0;
}
