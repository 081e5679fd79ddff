// SPDX-FileCopyrightText: 2026 Kavrund developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The two halves of loading a population: parsing a file into scratch
// storage (population_file.cpp for a population file, table_file.cpp for a
// table), and committing a parsed population into CoreState
// (population_load.cpp).
// LoadPopulationFile (population_file.h) is parse, check, commit; the halves
// are separate so that a failed load can never touch CoreState.
#pragma once

#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <string_view>

#include "core/core_state.h"
#include "core/population_file.h"

// A parsed population, laid out like the population fields of CoreState
// (indexed from 1) so that committing it is a plain copy.
struct TPopulationScratch {
  std::string TITLE;  // at most MAXTITLE bytes of the first line
  int32_t N = 0;      // already cut to MAXREC
  int32_t P = 0;
  std::string VARNAME[MAXVAR + 1];
  bool PERCENTAGE[MAXVAR + 1] = {};
  double DATA[MAXREC + 1][MAXVAR + 1] = {};
  double VMIN[MAXVAR + 1] = {};
  double VMAX[MAXVAR + 1] = {};
  int32_t DECLAREDN = 0;  // the record count as the file gives it
  bool EMPTY = false;     // the file holds no byte before its end (or byte 26)
};

// Parses the file at `path` by every reading rule into the one static scratch
// record and returns it, VMIN/VMAX included. Throws TPopulationFileError with
// a Dutch message on every failure of the file itself; a population that
// parses but cannot be simulated (P = 0, N < 2) is returned as it stands.
// Never touches CoreState. Memory: the scratch record and a fixed buffer.
TPopulationScratch& ParsePopulationFile(const std::string& path);

// The same on a stream that is already open (a file, or memory through
// fmemopen); `path` names it in messages. The stream stays open.
TPopulationScratch& ParsePopulationStream(std::FILE* file, const std::string& path);

// Moves a parsed population into CoreState (title into POPNAME; fields beyond
// P and rows beyond N keep what they held), then sets the after-load
// settings (ResetSettingsAfterLoad). The one commit of every kind of file.
// Cannot fail.
void CommitPopulation(TPopulationScratch& scratch, TAfterLoad settings = TAfterLoad::kReader) noexcept;

// The one static scratch record every reader fills before the commit.
TPopulationScratch& PopulationScratch();

// VMIN/VMAX of the scratch population's N records, as loading computes them.
void ComputeRanges(TPopulationScratch& scratch);

// Opens a population file (of any kind) for reading in binary mode; throws
// TPopulationFileError with a Dutch message when it is missing, a folder,
// not a plain file or not readable.
std::FILE* OpenPopulationFile(const std::string& path);

// A file to read: the one at `path`, or, with `bytes`, those bytes (`path`
// then only names it: its kind, its title, the messages).
struct TSource {
  std::string path;
  std::optional<std::string_view> bytes;
};

// OpenPopulationFile for a source; bytes in memory are read as a stream.
std::FILE* OpenSource(const TSource& source);

