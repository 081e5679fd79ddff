// SPDX-FileCopyrightText: 2026 Kavrund developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The name a saved chart or table is offered under: what the file holds, from
// the population and the run, so that the files of a lesson can be told
// apart, and safe on every file system. Both front ends offer the same name
// (the desktop's save dialog, the page's downloads).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// The file the population in force was loaded from: the loader keeps its
// name (a front end that loads from a name of its own gives the user's).
void KeepPopulationFileName(std::string_view path);
// Its name without folder and extension; empty before a load.
const std::string& PopulationFileStem();

// `text` made safe for a file name on any system: lower case ASCII letters
// and digits, accented letters without their accent, anything else a single
// "-" between words (none at either end); empty when nothing is left.
std::string SafeNamePart(std::string_view text);

// The name without extension for the run drawn from generator start `seed`
// as its `run`-th run, with the settings in force: the population file, the
// sample size, unequal probabilities (the size variable), the mode when
// intervals, non-response (its variable and the response percentages) and
// weighting (its variable) when on, the ratio or regression estimator (the
// auxiliary) when chosen, the start;
// parts joined by "_", words in the language chosen, e.g.
// "stad_n100_weging-leeftijdsklasse_start0_run2". At most 120 characters.
std::string SaveFileStem(uint32_t seed, int32_t run);
