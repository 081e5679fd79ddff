// SPDX-FileCopyrightText: 2026 Kavrund developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Writes the windows' descriptions as JSON to standard output, for the
// page's build; refuses (exit 1, the faults on standard error) a
// description with faults.
#include <cstdio>

#include "forms/layout_json.h"

int main() {
  int faults = 0;
  for (const TWindowLayout* window : WindowLayouts()) {
    for (const std::string& fault : LayoutFaults(*window)) {
      std::fprintf(stderr, "%s\n", fault.c_str());
      ++faults;
    }
  }
  if (faults > 0) return 1;
  const std::string json = WindowLayoutsJson();
  std::fwrite(json.data(), 1, json.size(), stdout);
  return 0;
}
