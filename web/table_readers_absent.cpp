// SPDX-FileCopyrightText: 2026 Kavrund developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A WebAssembly core built without the library of one of the desktop's
// table readers (libcsv for text tables, ReadStat for the files of SPSS,
// Stata and SAS, libzip and expat for spreadsheets) refuses such a file with
// a message that says so; the normal build has them all. Population files
// are read as on the desktop.
#include <string>

#include "core/population_file.h"
#include "core/table_file.h"

namespace {

[[noreturn, maybe_unused]] void Refuse(const char* kind) {
  throw TPopulationFileError(std::string("Deze uitgave van Kavrund kan ") + kind +
                             " nog niet lezen; sla de gegevens op als populatiebestand (.pop).");
}

}  // namespace

#ifndef KAVRUND_WEB_TEXT_TABLES
void ReadTextTable(const TSource&, TTableBuilder&) { Refuse("tekstbestanden met tabellen"); }
#endif

#ifndef KAVRUND_WEB_READSTAT
void ReadStatTable(const TSource&, TFileKind, TTableBuilder&) {
  Refuse("bestanden van SPSS, Stata en SAS");
}
#endif

#ifndef KAVRUND_WEB_SPREADSHEETS
TFileKind RecogniseFile(const TSource& source) { return FileKindOf(source.path); }

void ReadSpreadsheet(const TSource&, TFileKind, TTableBuilder&) {
  throw TPopulationFileError(
      "Deze uitgave van Kavrund kan rekenbladen (.xlsx, .ods) nog niet lezen; sla het rekenblad op als CSV en "
      "lees dat bestand.");
}
#endif
