// SPDX-FileCopyrightText: 2026 Kavrund developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The number texts every window shows, and the rounding of reals to pixels
// and bins. Always a point as decimal separator, whatever the locale.
#pragma once

#include <cstdint>
#include <string>

// Plain decimal form, a minus sign when negative, no leading spaces.
std::string IntegerText(int64_t value);

// Fixed-point text with exactly `decimals` decimals, padded on the left with
// spaces to at least `width` characters. The value is first written with 17
// significant digits (an exact half of the last digit to even), then that digit
// string is rounded at the last decimal kept: a dropped digit of 5 or more
// rounds away from zero, and so does a dropped 4 followed only by 9s up to the
// last two digits when the second-to-last of those is 8 or 9 (2.675, held as
// 2.67499999999999982, gives 2.68). A result of zero carries no minus sign.
// A value that is not finite gives "-".
std::string FixedText(double value, int width, int decimals);

// The same for a value computed in 32-bit precision: 10 significant digits.
std::string FixedTextSingle(float value, int width, int decimals);

// Nearest integer, an exact half to the even neighbour (52.5 -> 52, 53.5 -> 54).
// Values beyond the 32-bit range are limited to it; NaN gives 0.
int32_t RoundHalfEven(double value);
