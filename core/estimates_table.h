// SPDX-FileCopyrightText: 2026 Kavrund developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The estimates of a run as a text table, for a spreadsheet, R or SPSS:
// semicolons between the cells and a decimal comma, as a Dutch spreadsheet
// reads it (and R's read.csv2), and every number in the shortest form that
// reads back to the same 64-bit value, so that nothing is lost on the way.
#pragma once

#include <cstdint>
#include <string>

// The shortest decimal text that reads back to exactly `value`, with a
// decimal comma; empty for a value that is not finite (a missing cell).
std::string ShortestCommaText(double value);

// A header and one row per sample 1..NUM: the sample's number and RES, the
// estimate. With `SE` (the interval mode: SE[k] is DEV of sample k) also the
// standard error, the interval's bounds EST -/+ 1.96 DEV and whether the
// interval contains MEAN (1 or 0), by the same comparison as the chart's
// coverage. The estimates are in the target variable's units, fractions for
// a percentage variable, and then the header says so. Reads RES, TRGVAR and
// PERCENTAGE.
std::string EstimatesTableText(int32_t NUM, const double* SE, double MEAN);
