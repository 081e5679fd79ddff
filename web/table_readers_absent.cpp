// SPDX-FileCopyrightText: 2026 Kavrund developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The WebAssembly core is built without the C libraries that read text
// tables (libcsv) and the files of SPSS, Stata and SAS (ReadStat): until they
// are compiled for it, such a file is refused with a message that says so.
// Population files are read as on the desktop.
#include <string>

#include "core/population_file.h"
#include "core/table_file.h"

namespace {

[[noreturn]] void Refuse(const char* kind) {
  throw TPopulationFileError(std::string("Deze uitgave van Kavrund kan ") + kind +
                             " nog niet lezen; sla de gegevens op als populatiebestand (.pop).");
}

}  // namespace

void ReadTextTable(const std::string&, TTableBuilder&) { Refuse("tekstbestanden met tabellen"); }

void ReadStatTable(const std::string&, TFileKind, TTableBuilder&) {
  Refuse("bestanden van SPSS, Stata en SAS");
}
