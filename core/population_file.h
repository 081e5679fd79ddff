// SPDX-FileCopyrightText: 2026 Kavrund developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Reading a population file into CoreState.
#pragma once

#include <cstdint>
#include <cstdio>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// Why a population file could not be loaded; the message is Dutch, in UTF-8,
// and says what went wrong and where.
class TPopulationFileError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Bytes of the title line that are kept; the rest of a longer first line is
// skipped unread, so that a file without line ends cannot fill the memory.
inline constexpr int MAXTITLE = 1000;

// A number in the file is at most this many bytes long; a longer token is
// refused as not a valid number without being stored.
inline constexpr int MAXTOKEN = 400;

// Reading gives up when this many bytes have gone by and the population is
// still incomplete, so that a huge file is refused within about a second.
// The largest sensible file, 30000 x 10 numbers, is a few megabytes.
inline constexpr int64_t MAXFILEBYTES = int64_t{512} << 20;

// LoadPopulationFile on a stream that is already open (e.g. memory opened
// with fmemopen), read from where it stands; `name` stands for the file in
// messages. POPNAME is not read. The stream stays open. The settings are
// the reader's own (TAfterLoad::kReader).
void ReadPopulationStream(std::FILE* file, const std::string& name);
// What a table's reading left out, for the notice after the load. Names are
// UTF-8 as the file gives them (not cut).
struct TLoadReport {
  std::vector<std::string> TEXTCOLUMNS;   // columns with text in them
  std::vector<std::string> EMPTYCOLUMNS;  // columns without a single value
  std::vector<std::string> UNCHOSEN;      // usable variables not chosen
  std::vector<std::string> IDENTIFIERS;   // columns numbering the records 1, 2, ..., N
  // Names that were equal once cut to MAXNAME bytes, each with the numbered
  // name it got instead.
  std::vector<std::pair<std::string, std::string>> RENAMED;
  int64_t INCOMPLETE = 0;                 // records with a missing value
  int64_t CUT = 0;                        // records after the MAXREC-th kept one
};

// Given the usable variables' names when a table has more than MAXVAR of
// them: the ones to load as indices into `names`, 1 to MAXVAR of them, or
// nothing to cancel the load.
using TVariableChoice =
    std::function<std::optional<std::vector<int>>(const std::vector<std::string>& names)>;

enum class TLoadOutcome { kLoaded, kCancelled };

// Which settings a successful load puts in force. kReader: the reader's own
// reset (what a population file alone decides). kLoadAction: that reset with
// the defaults of "Lees populatie" over it, as the student sees them after
// loading: every variable list at variable 1, samples of 100 (or N),
// response 95 and 5 per cent, DATAAVAILABLE set.
enum class TAfterLoad { kReader, kLoadAction };

// Loads the file at `path`: puts the path in POPNAME, reads the file (title,
// counts, names, records; then VMIN/VMAX) and sets every after-load setting
// (ResetSettingsAfterLoad). A file on which no run could start (no
// variables, fewer than 2 records, an empty file) is refused as well.
// The file's first bytes say how it is read when they name a kind (a zip
// holding a workbook is a spreadsheet; an old .xls, a Word document or a
// PDF is refused with what it is and what to do); else its extension (any
// case): .csv, .tsv and .txt as a table of text, .xlsx, .xlsm and .ods as a
// spreadsheet, .sav, .zsav, .por, .dta and .sas7bdat through ReadStat,
// anything else as a population file. When a table has more than
// MAXVAR usable variables, `choose` picks them; `report` gets what a
// table's reading left out (empty for a population file).
// A refused file throws TPopulationFileError, a cancelled choice returns
// kCancelled; either way CoreState is exactly as it was, POPNAME included.
TLoadOutcome LoadPopulationFile(const std::string& path, TAfterLoad settings, const TVariableChoice& choose,
                                TLoadReport& report);

// The same for a file whose bytes are already in memory (a file handed over
// by a browser, or a fuzzer's input): `name` stands for its path, for its
// kind, its title and the messages.
TLoadOutcome LoadPopulationBytes(std::string_view bytes, const std::string& name, TAfterLoad settings,
                                 const TVariableChoice& choose, TLoadReport& report);

// The same with the first MAXVAR variables of a wider table and without a
// report.
void LoadPopulationFile(const std::string& path, TAfterLoad settings = TAfterLoad::kReader);

// Every setting a successful load puts in force, in the loader's order:
// ESTIMATOR and DESIGN; SIM; TRGVAR with YLOW/YUP and the X-axis bounds of
// variable 1 (all 0 without variables); MM; INTERVAL, NONRESP, WEIGHTING,
// AUXVAR, NR1, NR2, NRPVAR, COMPRESSION; with kLoadAction DATAAVAILABLE
// last. Reads N, P, VMIN[1] and VMAX[1]; writes nothing else.
void ResetSettingsAfterLoad(TAfterLoad settings);

// The Dutch notice of what a load left out, one sentence per kind; empty
// when everything was kept.
std::string LoadReportText(const TLoadReport& report);
