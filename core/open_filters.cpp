// SPDX-FileCopyrightText: 2026 Kavrund developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/open_filters.h"

#include <sstream>

#include "core/texts.h"

// Holds the file type tables of the open and save dialogs and builds the dialog strings from them.
// Each table is built once, on first use, and handed out by reference; descriptions go through Tx
// each time a text is asked for, not when the table is built. The order of the entries matters: it
// is the order in the dialogs, and OpenDialogExtensions picks its entry by position.
const std::vector<TOpenFilter>& OpenFilters() {
  static const std::vector<TOpenFilter> filters = {
      {"Population file", "*.pop"},
      {"Alle ondersteunde bestanden", "*.pop *.csv *.tsv *.txt *.xlsx *.xlsm *.ods *.sav *.zsav *.por *.dta *.sas7bdat *.kavrund"},
      {"Oefening", "*.kavrund"},
      {"Teksttabel", "*.csv *.tsv *.txt"},
      {"Rekenblad", "*.xlsx *.xlsm *.ods"},
      {"SPSS-bestand", "*.sav *.zsav *.por"},
      {"Stata-bestand", "*.dta"},
      {"SAS-bestand", "*.sas7bdat"},
      {"Alle bestanden", "*"},
  };
  return filters;
}

std::string OpenFilterText(const TOpenFilter& filter) {
  return std::string(Tx(filter.description)) + " (" + filter.patterns + ")";
}

std::string OpenDialogFilter() {
  std::string text;
  for (const TOpenFilter& filter : OpenFilters()) text += (text.empty() ? "" : ";;") + OpenFilterText(filter);
  return text;
}

std::string OpenDialogCaption() { return std::string(Tx("Read population file")); }

const std::vector<TSaveFilter>& ChartSaveFilters() {
  static const std::vector<TSaveFilter> filters = {
      {"Bitmap file (*.bmp)", "bmp"},
      {"PNG-afbeelding (*.png)", "png"},
      {"Schattingen als CSV (*.csv)", "csv"},
  };
  return filters;
}

// No pattern is appended here, unlike in OpenFilterText, because these descriptions already
// contain theirs.
std::string SaveFilterText(const TSaveFilter& filter) { return std::string(Tx(filter.description)); }

std::string ChartSaveDialogFilter() {
  std::string text;
  for (const TSaveFilter& filter : ChartSaveFilters()) text += (text.empty() ? "" : ";;") + SaveFilterText(filter);
  return text;
}

std::string OpenDialogExtensions() {
  // The filter of every kind names them all.
  std::istringstream patterns(OpenFilters()[1].patterns);
  // Dropping the first character turns "*.csv" into ".csv". The patterns of that entry must
  // therefore all start with a star and be separated by spaces; a bare "*" would add an empty
  // extension.
  std::string text, pattern;
  while (patterns >> pattern) text += (text.empty() ? "" : ",") + pattern.substr(1);
  return text;
}
