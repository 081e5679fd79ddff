// SPDX-FileCopyrightText: 2026 Kavrund developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The WebAssembly core is built without ReadStat (the files of SPSS, Stata
// and SAS) and, unless libcsv's source was given, without the reader of text
// tables: such a file is refused with a message that says so. Spreadsheets
// and the recognition of a file by its contents are the desktop's
// (spreadsheet_table.cpp). Population files are read as on the desktop.
#include <string>

#include "core/population_file.h"
#include "core/table_file.h"

namespace {

[[noreturn]] void Refuse(const char* kind) {
  throw TPopulationFileError(std::string("Deze uitgave van Kavrund kan ") + kind +
                             " nog niet lezen; sla de gegevens op als populatiebestand (.pop).");
}

}  // namespace

#ifndef KAVRUND_WEB_TEXT_TABLES
void ReadTextTable(const TSource&, TTableBuilder&) { Refuse("tekstbestanden met tabellen"); }
#endif

void ReadStatTable(const TSource&, TFileKind, TTableBuilder&) {
  Refuse("bestanden van SPSS, Stata en SAS");
}

#ifndef KAVRUND_WEB_SPREADSHEETS
TFileKind RecogniseFile(const TSource& source) { return FileKindOf(source.path); }

void ReadSpreadsheet(const TSource&, TFileKind, TTableBuilder&) {
  throw TPopulationFileError(
      "Deze uitgave van Kavrund kan rekenbladen (.xlsx, .ods) nog niet lezen; sla het rekenblad op als CSV en "
      "lees dat bestand.");
}
#endif
