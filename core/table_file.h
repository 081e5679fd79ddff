// SPDX-FileCopyrightText: 2026 Kavrund developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Populations from tables: text tables (a spreadsheet's CSV), spreadsheets
// (.xlsx, .ods) and the files of SPSS, Stata and SAS. Every table goes
// through the same rules: a column
// whose non-empty cells are all numbers is a variable, a column with text is
// left out, a record with a missing value is left out, the first MAXREC
// complete records are kept. The result lands in the population scratch
// record, from which the loader commits it as it commits a population file.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/population_file.h"
#include "core/population_parse.h"

enum class TFileKind { kPopulation, kTextTable, kSpss, kSpssPortable, kStata, kSas, kXlsx, kOds };

// The extension of `path` with its dot, in lower case ("" for none).
std::string LowerExtension(const std::string& path);

// How a file is read, by its extension in any case; kPopulation for every
// extension that names no table.
TFileKind FileKindOf(const std::string& path);

// How the file at `path` is read: by what its first bytes say it is (a zip
// holding a workbook is a spreadsheet whatever its name), else by
// FileKindOf. Throws TPopulationFileError with a Dutch message naming what
// the file is and what to do when it is of a kind no reader knows (an old
// .xls, a Word document, a PDF, an encrypted workbook), and with the usual
// messages when it cannot be opened.
TFileKind RecogniseFile(const TSource& source);

// Columns a table may have; a wider one is refused rather than held.
inline constexpr int MAXCOLUMNS = 10000;

// Bytes one cell of a text table may hold; a longer one (a quote left open,
// a file without separators) is refused before it fills the memory.
inline constexpr size_t MAXCELLBYTES = size_t{1} << 20;

// A cell as the rules see it.
enum class TCell { kMissing, kNumber, kText };

// Takes a table cell by cell, row by row. The first reading (no choice yet)
// sorts the columns into variables and the rest, and keeps the values while
// they fit a fixed budget; the second reading, if needed, keeps only the
// chosen columns. Never throws from Cell and EndRow, so that a C library can
// call it from its callbacks; a refusal is left in Error().
class TTableBuilder {
 public:
  // `chosen`: column indices, ascending (second reading); nullptr: the first.
  explicit TTableBuilder(const std::vector<int>* chosen);

  // The column names in file order, as bytes (UTF-8 unless the reader sets
  // namesWindows1252 by the end). False (with Error() set) when there are
  // more than MAXCOLUMNS.
  bool Columns(std::vector<std::string> names);
  // Called for every cell: the common case (a number in a known column)
  // stays in line here.
  void Cell(size_t column, TCell kind, double value) {
    if (kind == TCell::kNumber && column < columns_.size() && error_.empty()) {
      TColumn& c = columns_[column];
      rowHasCell_ = true;
      c.hasValue = true;
      c.counts = c.counts && value == static_cast<double>(rows_ + 1);
      row_[column] = value;
      if (!c.text) ++rowNumbers_;
      return;
    }
    OtherCell(column, kind);
  }
  void EndRow();

  const std::string& Error() const { return error_; }
  void SetError(const std::string& message) {
    if (error_.empty()) error_ = message;
  }

  // The file's texts are not UTF-8: the names are Windows-1252.
  bool namesWindows1252 = false;

  // Cells the first reading keeps at most; beyond them a second reading
  // takes the chosen columns. Changed by tests to reach that reading.
  static int64_t storeBudget;

 private:
  friend bool ParseTableFile(const TSource&, TFileKind, const TVariableChoice&, TLoadReport&);
  struct TColumn {
    std::string name;  // at most 256 bytes of it
    bool endsInMarker = false;
    bool text = false;
    bool hasValue = false;
    bool counts = true;  // every record so far has its own number here
  };
  void OtherCell(size_t column, TCell kind);
  const std::vector<int>* chosen_;
  std::vector<TColumn> columns_;
  std::vector<double> row_;  // the current row's values, NaN where missing
  bool rowHasCell_ = false;
  int64_t rowNumbers_ = 0;   // numbers of the current row in columns without text
  int64_t textColumns_ = 0;
  int64_t countingColumns_ = 0;  // columns whose `counts` still holds
  // First reading: the stored rows one after another, every column; a
  // column with text keeps its slots but they are never read. One buffer
  // for every load, kept between loads up to a few megabytes, so that
  // loading a table again touches no fresh memory.
  std::vector<double>& stored_;
  int64_t rows_ = 0;         // records (rows with a value), header not counted
  int64_t storedRows_ = 0;   // first reading: rows whose values are kept
  int64_t completeRows_ = 0; // first reading: stored rows complete in every non-text column
  bool storing_ = true;
  bool overBudget_ = false;
  // Second reading: kept records go straight to the scratch record.
  int32_t kept_ = 0;
  int64_t incomplete_ = 0;
  int64_t cut_ = 0;
  std::string error_;
};

// Reads a table file into the population scratch record by the rules above,
// with `choose` asked when more than MAXVAR variables are usable. False when
// the choice was cancelled. Throws TPopulationFileError with a Dutch message
// when the file is refused. Never touches CoreState.
bool ParseTableFile(const TSource& source, TFileKind kind, const TVariableChoice& choose,
                    TLoadReport& report);

// The readers of the two families of files: one full reading of the file
// into `builder`. Throw TPopulationFileError when the file cannot be read.
void ReadTextTable(const TSource& source, TTableBuilder& builder);
void ReadStatTable(const TSource& source, TFileKind kind, TTableBuilder& builder);
void ReadSpreadsheet(const TSource& source, TFileKind kind, TTableBuilder& builder);

// What a spreadsheet may make the reader do before it is refused: a zipped
// part of a few kilobytes can unpack to gigabytes, and a repeated row of an
// .ods file stands for as many rows as it says. Changed by tests and the
// fuzz target to reach the limits with small files.
struct TSpreadsheetLimits {
  static int64_t partBytes;      // unpacked bytes of one XML part
  static int64_t sharedStrings;  // texts in an .xlsx file's table of texts
  static int64_t cells;          // cells handed to the rules, repeats counted
  // Bytes of one XML token of a part (a tag with its attributes, a text
  // between tags, a comment): a real sheet's longest, a cell's text of 32767
  // characters written with escapes, stays far below 1 MB. A longer one is
  // refused before the XML parser has seen more of it than that, so that no
  // parser, however it buffers a token, spends more than a moment on it.
  static int64_t tokenBytes;
};

// A text cell as the text-table rules read it (spaces around it ignored; a
// decimal comma where `decimalComma`): missing when blank, else a number or
// text. `scratch` is working space.
TCell ClassifyTableText(std::string_view text, bool decimalComma, double& value, std::string& scratch);

// The separator of a text table from a sample of its start (`complete`: the
// sample is the whole file): tab, semicolon or comma.
char DetectSeparator(std::string_view sample, bool complete);
