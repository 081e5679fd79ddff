// SPDX-FileCopyrightText: 2026 Kavrund developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What "Lees populatie" offers in its open dialog, once for both front ends:
// population files first (the default), then every kind a reader knows in
// one filter, each kind on its own, and any file at all (a file of another
// kind is refused with its reason on loading).
#pragma once

#include <string>
#include <vector>

struct TOpenFilter {
  const char* description;  // Dutch, the catalogue's source ("Population file" is English in both)
  const char* patterns;     // "*.csv *.tsv *.txt"; "*" for any file
};

const std::vector<TOpenFilter>& OpenFilters();

// One filter as the dialog names it, in the language chosen:
// "Teksttabel (*.csv *.tsv *.txt)".
std::string OpenFilterText(const TOpenFilter& filter);
// Every filter, split by ";;", as a desktop file dialog takes them.
std::string OpenDialogFilter();
// The extensions of the kinds the readers know, for a browser's file
// chooser: ".pop,.csv,...".
std::string OpenDialogExtensions();
