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

// `formed`, the caller's scale x (value - low) / (high - low) formed in its
// own order, where that and high - low are finite; where a difference or
// product on the way went past the largest double, the same quotient formed from the halves of
// value, low and high, which cannot overflow for finite ones. Ordinary values
// keep their own rounding to the last bit.
double ScaledOffset(double formed, double value, double low, double high, double scale);

// (a + b) x 0.5, or where the sum overflows a x 0.5 + b x 0.5.
double Midpoint(double a, double b);

// RoundHalfEven of `value` limited to [lo, hi] as a real first, so that no
// value, however far off or not a number (which gives lo), can make the
// integer overflow.
int32_t ClampedRound(double value, double lo, double hi);

// FixedText(value, width, decimals) where its digits, sign and point take at
// most `budget` characters; otherwise the shortest of the scientific forms
// "5.0e306", "-1.25e-300" (at least one decimal, as many as the budget holds,
// an exact half to even) that fits, not padded. A value that is not finite
// gives "-".
std::string FittedFixedText(double value, int width, int decimals, int budget);
