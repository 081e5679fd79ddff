// SPDX-FileCopyrightText: 2026 Kavrund developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The files of SPSS (.sav, .zsav, .por), Stata (.dta) and SAS (.sas7bdat),
// read through ReadStat. Numeric variables become candidates; text
// variables are left out; a system-missing or user-missing value is missing.
#include <readstat.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "core/population_parse.h"
#include "core/table_file.h"
#include "core/texts.h"

namespace {

// Drives ReadStat's callback parser and turns its stream of variables and values into calls on a
// table builder. ReadStatTable picks the parser for the file kind and passes one TReading to every
// callback; OnVariable fills its names and types, and OnValue hands these over before the first
// cell and then delivers cells row by row. A callback cannot throw through the C library, so it
// stores its message in the builder and aborts, and ReadStatTable turns that into an exception
// afterwards. Bytes in memory take the same route through replacement I/O handlers.
[[noreturn]] void Fail(const std::string& message) { throw TPopulationFileError(message); }

// Cells a file may hand over in all; a compressed file can hold far more
// than its size suggests, and this stops it within a few seconds.
constexpr int64_t kMaxCells = int64_t{1} << 27;

// The state the callbacks share during one parse. `names` and `numeric` are indexed by ReadStat's
// variable index, counted from 0, and are resized together.
struct TReading {
  TTableBuilder* builder = nullptr;
  std::vector<std::string> names;
  std::vector<bool> numeric;
  bool columnsGiven = false;
  bool inRow = false;
  // No row has this number, so the first value always opens a row; `inRow` then keeps that first
  // change from ending a row that never began.
  int current = -1;
  int64_t cells = 0;
};

// Runs at the first value, or after the parse for a file without values, since only then are all
// variables known. The flag makes later calls cheap and keeps the builder from getting the columns
// twice.
bool GiveColumns(TReading& r) {
  if (r.columnsGiven) return true;
  r.columnsGiven = true;
  return r.builder->Columns(r.names);
}

int OnMetadata(readstat_metadata_t* metadata, void* data) {
  TReading& r = *static_cast<TReading*>(data);
  // Refuses an oversized file before its variables are stored. OnVariable tests each index as
  // well, so the limit does not rest on this count alone.
  if (readstat_get_var_count(metadata) > MAXCOLUMNS) {
    r.builder->SetError(
        TxArgs("Het bestand heeft meer dan %1 variabelen; zoveel kan Kavrund niet lezen.", {std::to_string(MAXCOLUMNS)}));
    return READSTAT_HANDLER_ABORT;
  }
  return READSTAT_HANDLER_OK;
}

int OnVariable(int index, readstat_variable_t* variable, const char*, void* data) {
  TReading& r = *static_cast<TReading*>(data);
  if (index < 0 || index >= MAXCOLUMNS || r.columnsGiven) {
    r.builder->SetError(
        TxArgs("Het bestand heeft meer dan %1 variabelen; zoveel kan Kavrund niet lezen.", {std::to_string(MAXCOLUMNS)}));
    return READSTAT_HANDLER_ABORT;
  }
  // Growing to the index rather than appending keeps names and types in step with it; a skipped
  // index would get an empty name and count as text.
  if (static_cast<size_t>(index) >= r.names.size()) {
    r.names.resize(index + 1);
    r.numeric.resize(index + 1);
  }
  // The label says what a variable is in words; a short one serves as its
  // name, a long one (a whole question) would be cut, and the name is kept.
  const char* label = readstat_variable_get_label(variable);
  const char* name = readstat_variable_get_name(variable);
  std::string shown = label != nullptr ? label : "";
  if (shown.empty() || shown.size() > static_cast<size_t>(MAXNAME)) shown = name != nullptr ? name : "";
  r.names[index] = shown.substr(0, 256);
  r.numeric[index] = readstat_variable_get_type_class(variable) == READSTAT_TYPE_CLASS_NUMERIC;
  return READSTAT_HANDLER_OK;
}

int OnValue(int row, readstat_variable_t* variable, readstat_value_t value, void* data) {
  TReading& r = *static_cast<TReading*>(data);
  if (!GiveColumns(r)) return READSTAT_HANDLER_ABORT;
  // ReadStat reports no end of row, so a changed row number is the sign to close the previous one.
  // The last row is closed by ReadStatTable.
  if (row != r.current) {
    if (r.inRow) r.builder->EndRow();
    r.inRow = true;
    r.current = row;
  }
  // Text and missing values count too. The limit is 2^27 = 134217728, so value 134217729 is the
  // first refused.
  if (++r.cells > kMaxCells) {
    r.builder->SetError(TxArgs("Het bestand is te groot: het bevat meer dan %1 waarden.", {std::to_string(kMaxCells)}));
    return READSTAT_HANDLER_ABORT;
  }
  const int index = readstat_variable_get_index(variable);
  if (index < 0 || static_cast<size_t>(index) >= r.names.size()) return READSTAT_HANDLER_OK;
  if (r.numeric[index]) {
    const double x = readstat_double_value(value);
    // The variable is passed along because user-missing values are defined per variable.
    // Infinities and NaN also become missing, so the builder gets only finite numbers.
    if (readstat_value_is_missing(value, variable) || !std::isfinite(x))
      r.builder->Cell(index, TCell::kMissing, 0);
    else
      r.builder->Cell(index, TCell::kNumber, x);
  } else {
    const char* text = readstat_string_value(value);
    r.builder->Cell(index, text == nullptr || *text == '\0' ? TCell::kMissing : TCell::kText, 0);
  }
  // Checked after each cell, so that an error in the builder stops the parse at once instead of
  // after the rest of the file.
  return r.builder->Error().empty() ? READSTAT_HANDLER_OK : READSTAT_HANDLER_ABORT;
}

std::string_view KindName(TFileKind kind) {
  switch (kind) {
    case TFileKind::kSpss:
    case TFileKind::kSpssPortable:
      return Tx("SPSS");
    case TFileKind::kStata:
      return Tx("Stata");
    case TFileKind::kSas:
      return Tx("SAS");
    default:
      return Tx("tabel");
  }
}

struct TParserFree {
  void operator()(readstat_parser_t* parser) const { readstat_parser_free(parser); }
};

// A file held in memory, read by ReadStat through these handlers.
struct TMemoryFile {
  std::string_view bytes;
  size_t at = 0;
};

int MemoryOpen(const char*, void* io) {
  static_cast<TMemoryFile*>(io)->at = 0;
  return 0;
}

int MemoryClose(void*) { return 0; }

readstat_off_t MemorySeek(readstat_off_t offset, readstat_io_flags_t whence, void* io) {
  TMemoryFile& file = *static_cast<TMemoryFile*>(io);
  const readstat_off_t size = static_cast<readstat_off_t>(file.bytes.size());
  const readstat_off_t base = whence == READSTAT_SEEK_SET   ? 0
                              : whence == READSTAT_SEEK_CUR ? static_cast<readstat_off_t>(file.at)
                                                            : size;
  // Compares the offset itself, so the sum is formed only when it fits. With 100 bytes and
  // position 40, a relative seek accepts -40 to 60. `at` thus never passes the end, which the
  // subtraction in MemoryRead relies on.
  if (offset < -base || offset > size - base) return -1;
  file.at = static_cast<size_t>(base + offset);
  return base + offset;
}

ssize_t MemoryRead(void* buffer, size_t length, void* io) {
  TMemoryFile& file = *static_cast<TMemoryFile*>(io);
  // Near the end this gives fewer bytes than asked, and at the end 0.
  const size_t count = std::min(length, file.bytes.size() - file.at);
  if (count > 0) std::memcpy(buffer, file.bytes.data() + file.at, count);
  file.at += count;
  return static_cast<ssize_t>(count);
}

readstat_error_t MemoryUpdate(long, readstat_progress_handler, void*, void*) { return READSTAT_OK; }

}  // namespace

void ReadStatTable(const TSource& source, TFileKind kind, TTableBuilder& builder) {
  const std::string& path = source.path;
  // The same checks and messages as for every file (missing, a folder, a
  // device); ReadStat opens it again itself.
  if (!source.bytes) std::fclose(OpenPopulationFile(path));

  std::unique_ptr<readstat_parser_t, TParserFree> parser(readstat_parser_init());
  if (!parser) Fail(std::string(Tx("Er is te weinig geheugen om het bestand te lezen.")));
  TMemoryFile memory;
  if (source.bytes) {
    // All five handlers are replaced together because they share one io context, which must be the
    // TMemoryFile they cast it to.
    memory.bytes = *source.bytes;
    readstat_set_open_handler(parser.get(), MemoryOpen);
    readstat_set_close_handler(parser.get(), MemoryClose);
    readstat_set_seek_handler(parser.get(), MemorySeek);
    readstat_set_read_handler(parser.get(), MemoryRead);
    readstat_set_update_handler(parser.get(), MemoryUpdate);
    readstat_set_io_ctx(parser.get(), &memory);
  }
  readstat_set_metadata_handler(parser.get(), OnMetadata);
  readstat_set_variable_handler(parser.get(), OnVariable);
  readstat_set_value_handler(parser.get(), OnValue);
  // Names and labels arrive as UTF-8 whatever the file's own encoding.
  readstat_set_handler_character_encoding(parser.get(), "UTF-8");

  TReading reading;
  reading.builder = &builder;
  readstat_error_t error = READSTAT_OK;
  switch (kind) {
    case TFileKind::kSpss:
      error = readstat_parse_sav(parser.get(), path.c_str(), &reading);
      break;
    case TFileKind::kSpssPortable:
      error = readstat_parse_por(parser.get(), path.c_str(), &reading);
      break;
    case TFileKind::kStata:
      error = readstat_parse_dta(parser.get(), path.c_str(), &reading);
      break;
    default:
      error = readstat_parse_sas7bdat(parser.get(), path.c_str(), &reading);
      break;
  }
  // Comes before ReadStat's own code: after an abort by a callback that code only says that the
  // parse was stopped, while the builder holds the real reason.
  if (!builder.Error().empty()) Fail(builder.Error());
  if (error != READSTAT_OK)
    Fail(TxArgs("Het bestand kan niet als %1-bestand worden gelezen: het is beschadigd, onvolledig of van een ander "
                "soort (ReadStat: %2).",
                {KindName(kind), readstat_error_message(error)}));
  if (!GiveColumns(reading)) Fail(builder.Error());
  // OnValue ends a row only when the next one starts: of three rows it ends two, and the third is
  // ended here.
  if (reading.inRow) builder.EndRow();
  if (!builder.Error().empty()) Fail(builder.Error());
}
