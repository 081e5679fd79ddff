// SPDX-FileCopyrightText: 2026 Kavrund developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A global C++ locale whose decimal point is a comma, as on a Dutch desktop:
// the number readers and texts must not notice it.
#pragma once

#include <locale>

namespace kavrund_check {

struct TCommaDecimal : std::numpunct<char> {
  char do_decimal_point() const override { return ','; }
  char do_thousands_sep() const override { return '.'; }
  std::string do_grouping() const override { return "\3"; }
};

inline void UseCommaLocale() { std::locale::global(std::locale(std::locale::classic(), new TCommaDecimal)); }

}  // namespace kavrund_check
