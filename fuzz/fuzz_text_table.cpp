// SPDX-FileCopyrightText: 2026 Kavrund developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Feeds arbitrary bytes to the text-table reader as a .csv file. The first
// byte, when it is 0xFE, makes the choice among many variables cancel.
#include "fuzz/table_load_property.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::string path = [] {
    std::string p = table_fuzz::FilePath(".csv");
    std::atexit([] { std::remove(table_fuzz::FilePath(".csv").c_str()); });
    return p;
  }();
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const bool cancel = size > 0 && data[0] == 0xFE;
  if (cancel) bytes.remove_prefix(1);
  table_fuzz::LoadBothWays(path, bytes, cancel);
  return 0;
}
