// SPDX-FileCopyrightText: 2026 Kavrund developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The estimates of a run as a text table, for a spreadsheet, R, pandas or
// SPSS, in the language chosen: in Dutch semicolons between the cells and a
// decimal comma, as a Dutch spreadsheet reads it (and R's read.csv2); in
// English English column names, commas between the cells and a decimal
// point, as any CSV reader reads it with its defaults. Every number is in the
// shortest form that reads back to the same 64-bit value, so that nothing is
// lost on the way.
#pragma once

#include <cstdint>
#include <string>

// The shortest decimal text that reads back to exactly `value`, with a
// decimal comma (point); empty for a value that is not finite (a missing
// cell).
std::string ShortestCommaText(double value);
std::string ShortestPointText(double value);

// A fraction as a percentage: the fraction's shortest decimal digits with
// the decimal point moved two places (0.7 gives 70, 0.123 gives 12.3), read
// as a 64-bit value and written as ShortestCommaText writes it. So the text
// is the shortest that reads back to the value it stands for, and that
// value is 100 times the fraction as exactly as a decimal shift allows.
std::string PercentCommaText(double fraction);

// A header and one row per sample 1..NUM: the sample's number and RES, the
// estimate. With `SE` (the interval mode: SE[k] is DEV of sample k) also the
// standard error, the interval's bounds EST -/+ Z95 DEV and whether the
// interval contains MEAN (1 or 0), by the same comparison as the chart's
// coverage. Then, per row, the sample's respondents (RESM) and the samples
// drawn again before it (REDRAWN), and the run's settings, the same in every
// row, so that the files of several runs can be stacked and told apart: the
// population's title, the target variable, the sample size, SIM, the mode,
// non-response (variable, response percentages at the lowest and highest
// value), weighting (variable), the design (with its size variable) and the
// estimator (with its auxiliary, for post-stratification the weighting
// variable), and the point of the random stream the run
// started at (RUNSEED, RUNOUTPUTS). Without non-response its variable and
// both response percentages are "-", as is the weighting variable without
// weighting: no cell is empty, and none holds a value the run did not use.
// A percentage variable's estimates, standard errors and bounds are given
// in percent, as on screen, and the header says so. Names are those the
// windows show in the language chosen. Text cells with the separator, a
// quote or a line break are quoted; a text cell that starts with =, +, -, @,
// a tab or a carriage return starts with an apostrophe, so that a
// spreadsheet opening the file shows it as text instead of running it as a
// formula.
std::string EstimatesTableText(int32_t NUM, const double* SE, double MEAN);
