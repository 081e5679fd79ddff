// SPDX-FileCopyrightText: 2026 Kavrund developers
// SPDX-License-Identifier: GPL-3.0-or-later

// How the values of the target variable are shown. A percentage variable holds
// 0 and 1; its mean, estimates, bounds and standard errors are fractions that
// every window and file shows as per cent.
#pragma once

#include <string>

// Reads TRGVAR, P and PERCENTAGE: TRGVAR names a variable of the population
// (1..P) and that variable is a percentage variable.
bool TargetIsPercentage();

// A value of the target variable as a text: for a percentage target the value
// times 100 with one decimal, otherwise three decimals; a point as the decimal
// sign and no padding (FixedText(value, 1, ...)). A value whose fixed form
// is longer than kTargetValueChars (the statistics window's value column,
// 101 pixels of bold Arial 13) is written in the shorter scientific form
// (FittedFixedText): 1.00000000e307.
inline constexpr int kTargetValueChars = 12;
std::string TargetValueText(double value);
