// SPDX-FileCopyrightText: 2026 Kavrund developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/target_text.h"

#include "core/core_state.h"
#include "core/number_text.h"

// Chooses how a target value is written; the range test on TRGVAR comes first, so PERCENTAGE is
// read only at an index within 1..P.
bool TargetIsPercentage() {
  const TCoreState& s = CoreState;
  return s.TRGVAR >= 1 && s.TRGVAR <= s.P && s.PERCENTAGE[s.TRGVAR];
}

std::string TargetValueText(double value) {
  return TargetIsPercentage() ? FittedFixedText(100 * value, 1, 1, kTargetValueChars)
                              : FittedFixedText(value, 1, 3, kTargetValueChars);
}
