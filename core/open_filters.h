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
// The open dialog's caption, in the language chosen.
std::string OpenDialogCaption();

// What a chart is saved as, in the order its save dialog offers them, the
// bitmap first (the default): the type as the dialog names it (Dutch, the
// catalogue's source, its pattern included) and its extension.
struct TSaveFilter {
  const char* description;  // "PNG-afbeelding (*.png)"
  const char* suffix;       // "png"
};
const std::vector<TSaveFilter>& ChartSaveFilters();
// One type as the dialog names it, in the language chosen.
std::string SaveFilterText(const TSaveFilter& filter);
// Every type, split by ";;", as a desktop file dialog takes them.
std::string ChartSaveDialogFilter();
