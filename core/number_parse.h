// SPDX-FileCopyrightText: 2026 Kavrund developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Readers for whole and decimal numbers as the user types them and as the
// population file holds them. A point is the decimal separator in any locale.
#pragma once

#include <cstdint>
#include <string_view>

// Whole number: spaces or tabs first, an optional sign, an optional base prefix
// ("$", "x", "X", "0x", "0X" hexadecimal; "&" octal; "%" binary), one or more
// digits of that base and nothing after them. False when the text is not of
// that form or its value does not fit in 32 signed bits.
bool ParseWholeNumber(std::string_view text, int32_t& value);

// The integer fields' check: I := 0, then true with I := the value when the
// text is a whole number within LOW..UPP.
bool IsInteger(std::string_view T, int32_t LOW, int32_t UPP, int32_t& I);

// Decimal number: spaces first, an optional sign, digits, optionally a point
// followed by digits, optionally an exponent (e or E, optional sign, digits),
// nothing after. The value is the nearest double: a number too small for a
// double (1e-400) is 0, or a subnormal when one is nearer; a number beyond the
// largest double (1e400) is refused, like a comma, an empty text, inf or nan.
bool ParseDecimal(std::string_view text, double& value);

// The nearest double to `digits`, an unsigned decimal already known to be of
// the form above (digits, optionally a point and digits, optionally an
// exponent). False only when its magnitude is beyond the largest double.
// ParseDecimal and the population file's reader both end here.
bool DecimalMagnitude(std::string_view digits, double& value);
