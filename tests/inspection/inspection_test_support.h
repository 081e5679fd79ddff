// SPDX-FileCopyrightText: 2026 Kavrund developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A population set up directly in the shared record for the inspection tests.
#pragma once

#include <initializer_list>
#include <string>
#include <vector>

#include "core/core_state.h"

// Variables given by name and values (all of the same length), in file order.
struct TVariable {
  std::string name;
  std::vector<double> values;
};

inline void SetPopulation(std::initializer_list<TVariable> variables) {
  TCoreState& s = CoreState;
  s.P = static_cast<int32_t>(variables.size());
  int j = 0;
  for (const TVariable& v : variables) {
    ++j;
    s.VARNAME[j] = v.name;
    s.N = static_cast<int32_t>(v.values.size());
    for (int i = 1; i <= s.N; ++i) s.DATA[i][j] = v.values[i - 1];
  }
  s.DATAAVAILABLE = true;
}
