// SPDX-FileCopyrightText: 2026 Kavrund developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/estimates_table.h"

#include <cmath>

#include "core/core_state.h"
#include "core/float_chars.h"
#include "core/target_text.h"

std::string ShortestCommaText(double value) {
  if (!std::isfinite(value)) return std::string();
  char text[64];
  std::string out(text, float_chars::WriteShortest(text, text + sizeof text, value));
  for (char& c : out)
    if (c == '.') c = ',';
  return out;
}

std::string EstimatesTableText(int32_t NUM, const double* SE, double MEAN) {
  const TCoreState& s = CoreState;
  const bool fraction = TargetIsPercentage();
  const std::string unit = fraction ? "_fractie" : "";
  std::string out = "steekproef;schatting" + unit;
  if (SE != nullptr) out += ";stdfout" + unit + ";ondergrens" + unit + ";bovengrens" + unit + ";correct";
  out += '\n';
  for (int32_t k = 1; k <= NUM && k <= MAXSIM; ++k) {
    const double EST = s.RES[k];
    out += std::to_string(k) + ';' + ShortestCommaText(EST);
    if (SE != nullptr) {
      const double DEV = SE[k];
      const double XL = EST - 1.96 * DEV;
      const double XU = EST + 1.96 * DEV;
      const bool covers = XL < MEAN && MEAN < XU;
      out += ';' + ShortestCommaText(DEV) + ';' + ShortestCommaText(XL) + ';' + ShortestCommaText(XU) + ';' +
             (covers ? '1' : '0');
    }
    out += '\n';
  }
  return out;
}
