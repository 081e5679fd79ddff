// SPDX-FileCopyrightText: 2026 Kavrund developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What a load put in CoreState, kept to compare with another load of the same
// records. The fuzz targets that load one input in two ways share it.

#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "core/core_state.h"

namespace kavrund_fuzz {

struct TLoaded {
  int32_t n = 0;
  int32_t p = 0;
  std::string title;
  std::string names[MAXVAR + 1];
  bool percentage[MAXVAR + 1] = {};
  double vmin[MAXVAR + 1] = {};
  double vmax[MAXVAR + 1] = {};
  std::vector<double> values;  // N x P, row by row

  void Take(const TCoreState& s) {
    n = s.N;
    p = s.P;
    title = s.POPNAME;
    for (int j = 0; j <= MAXVAR; ++j) names[j] = s.VARNAME[j];
    std::memcpy(percentage, s.PERCENTAGE, sizeof percentage);
    std::memcpy(vmin, s.VMIN, sizeof vmin);
    std::memcpy(vmax, s.VMAX, sizeof vmax);
    values.resize(static_cast<size_t>(n) * p);
    for (int i = 1; i <= n; ++i)
      std::memcpy(&values[static_cast<size_t>(i - 1) * p], &s.DATA[i][1], sizeof(double) * p);
  }

  // The names of the fields that differ; the title only when `withTitle`
  // (two loads with different title lines still must give the same records).
  std::string DifferencesWith(const TCoreState& s, bool withTitle) const {
    std::string out;
    if (n != s.N) out += "N ";
    if (p != s.P) out += "P ";
    if (!out.empty()) return out;
    if (withTitle && title != s.POPNAME) out += "POPNAME ";
    for (int j = 0; j <= MAXVAR; ++j)
      if (names[j] != s.VARNAME[j]) out += "VARNAME ";
    if (std::memcmp(percentage, s.PERCENTAGE, sizeof percentage) != 0) out += "PERCENTAGE ";
    if (std::memcmp(vmin, s.VMIN, sizeof vmin) != 0) out += "VMIN ";
    if (std::memcmp(vmax, s.VMAX, sizeof vmax) != 0) out += "VMAX ";
    for (int i = 1; i <= n; ++i)
      if (std::memcmp(&values[static_cast<size_t>(i - 1) * p], &s.DATA[i][1], sizeof(double) * p) != 0) {
        out += "DATA ";
        break;
      }
    return out;
  }
};

}  // namespace kavrund_fuzz
