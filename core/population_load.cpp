// SPDX-FileCopyrightText: 2026 Kavrund developers
// SPDX-License-Identifier: GPL-3.0-or-later

// From a file of any kind to CoreState: opening it, the scratch record every
// reader fills, the check that a run can start on it, VMIN/VMAX, the one
// commit and the settings a load puts in force.
#include <cerrno>
#include <cstdio>
#include <stdio.h>  // fmemopen
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "core/core_state.h"
#include "core/population_file.h"
#include "core/population_parse.h"
#include "core/save_names.h"
#include "core/table_file.h"
#include "core/text_bytes.h"
#include "core/texts.h"

namespace {

// Besides CoreState and the scanner's buffer, the whole working memory of a
// load: one static scratch record, so that a load allocates nothing per record.
TPopulationScratch gScratch;

[[noreturn]] void Fail(const std::string& message) { throw TPopulationFileError(message); }

// A population on which no run could start is refused, whatever its kind.
void RefuseUnsimulatable(const TPopulationScratch& s) {
  if (s.EMPTY) Fail(std::string(Tx("Het bestand is leeg: er staat geen populatie in.")));
  const std::string start(Tx("Met deze populatie kan niet worden gesimuleerd: "));
  if (s.P == 0) Fail(start + std::string(Tx("ze heeft geen variabelen (P = 0).")));
  if (s.N < 2)
    Fail(start + TxArgs("ze heeft %1 (N = %2), en een steekproef heeft er minstens 2 nodig.",
                        {s.N == 0 ? Tx("geen records") : Tx("maar 1 record"), std::to_string(s.N)}));
}

}  // namespace

TPopulationScratch& PopulationScratch() { return gScratch; }

std::FILE* OpenPopulationFile(const std::string& path) {
  // The message is made only when it is needed: loading is often repeated.
  auto refuse = [&](std::string_view why) {
    Fail(TxArgs("Het bestand \"%1\" kan niet worden geopend", {ShownText(path, 0)}) + std::string(why));
  };
  std::error_code ignored;
  const auto status = std::filesystem::status(path, ignored);
  if (std::filesystem::is_directory(status)) refuse(Tx(": het is een map, geen bestand."));
  // A device or pipe could block or never end; a population is a plain file.
  if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status))
    refuse(Tx(": het is geen gewoon bestand."));
  errno = 0;
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) {
    if (errno == ENOENT || errno == ENOTDIR) refuse(Tx(": het bestaat niet."));
    if (errno == EACCES || errno == EPERM) refuse(Tx(": geen toegang."));
    if (errno == EISDIR) refuse(Tx(": het is een map, geen bestand."));
    refuse(".");
  }
  return file;
}

std::FILE* OpenSource(const TSource& source) {
  if (!source.bytes) return OpenPopulationFile(source.path);
  // fmemopen wants at least one byte of buffer, even for an empty file.
  static char none = 0;
  const std::string_view bytes = *source.bytes;
  std::FILE* file = fmemopen(bytes.empty() ? &none : const_cast<char*>(bytes.data()), bytes.size(), "rb");
  if (file == nullptr) Fail(std::string(Tx("Er is te weinig geheugen om het bestand te lezen.")));
  return file;
}

void ComputeRanges(TPopulationScratch& s) {
  double low[MAXVAR + 1];
  double high[MAXVAR + 1];
  // The true extremes, from the first record on; the start values 1e10 and
  // -1e10 stay only for a population without records.
  for (int j = 1; j <= s.P; ++j) {
    low[j] = s.N >= 1 ? s.DATA[1][j] : 1e10;
    high[j] = s.N >= 1 ? s.DATA[1][j] : -1e10;
  }
  for (int i = 1; i <= s.N; ++i) {
    const double* row = s.DATA[i];
    for (int j = 1; j <= s.P; ++j) {
      const double x = row[j];
      if (x < low[j]) low[j] = x;
      if (x > high[j]) high[j] = x;
    }
  }
  for (int j = 1; j <= s.P; ++j) s.VMIN[j] = low[j], s.VMAX[j] = high[j];
}

void ResetSettingsAfterLoad(TAfterLoad settings) {
  TCoreState& c = CoreState;
  // "Lees populatie" starts the student at variable 1 in every list, with
  // samples of 100 and response from 95 down to 5 per cent; the reader on
  // its own leaves non-response and weighting without a variable.
  const bool loadAction = settings == TAfterLoad::kLoadAction;
  c.ESTIMATOR = DIRECT;
  c.DESIGN = EQUAL;
  c.SIM = 1000;
  if (c.P > 0) {
    c.TRGVAR = 1;
    c.YLOW = c.VMIN[1];
    c.YUP = c.VMAX[1];
    c.LBOUND = c.YLOW;
    c.UBOUND = c.YUP;
  } else {
    c.TRGVAR = 0;
    c.YLOW = c.YUP = 0;
    c.LBOUND = c.UBOUND = 0;
  }
  const int32_t sampleSize = loadAction ? 100 : 10;
  c.MM = c.N < sampleSize ? c.N : sampleSize;
  c.INTERVAL = false;
  c.NONRESP = false;
  c.WEIGHTING = false;
  c.AUXVAR = loadAction ? 1 : 0;
  c.SIZEVAR = loadAction ? 1 : 0;
  c.HLPVAR = loadAction ? 1 : 0;
  c.NR1 = loadAction ? 0.05 : 0;
  c.NR2 = loadAction ? 0.95 : 0;
  c.NRPVAR = loadAction ? 1 : 0;
  c.COMPRESSION = 1;
  if (loadAction) c.DATAAVAILABLE = true;
}

void CommitPopulation(TPopulationScratch& s, TAfterLoad settings) noexcept {
  TCoreState& c = CoreState;
  // Swapping moves the texts without allocating, so nothing here can throw.
  c.POPNAME.swap(s.TITLE);
  c.N = s.N;
  c.P = s.P;
  for (int j = 1; j <= s.P; ++j) {
    c.VARNAME[j].swap(s.VARNAME[j]);
    c.PERCENTAGE[j] = s.PERCENTAGE[j];
    c.VMIN[j] = s.VMIN[j];
    c.VMAX[j] = s.VMAX[j];
  }
  if (s.P > 0)
    for (int i = 1; i <= s.N; ++i) std::memcpy(&c.DATA[i][1], &s.DATA[i][1], sizeof(double) * s.P);
  ResetSettingsAfterLoad(settings);
}

namespace {

// Reads the file (whose path POPNAME holds) into CoreState: parse, check,
// commit.
TLoadOutcome ReadPopulationFile(const TSource& source, TAfterLoad settings, const TVariableChoice& choose,
                                TLoadReport& report) {
  report = TLoadReport();
  const TFileKind kind = RecogniseFile(source);
  TLoadReport found;
  if (kind == TFileKind::kPopulation) {
    if (source.bytes) {
      std::FILE* file = OpenSource(source);
      struct TCloser {
        std::FILE* file;
        ~TCloser() { std::fclose(file); }
      } closer{file};
      ParsePopulationStream(file, source.path);
    } else {
      ParsePopulationFile(source.path);
    }
  } else if (!ParseTableFile(source, kind, choose, found)) {
    return TLoadOutcome::kCancelled;
  }
  TPopulationScratch& scratch = PopulationScratch();
  RefuseUnsimulatable(scratch);
  CommitPopulation(scratch, settings);
  report = std::move(found);
  return TLoadOutcome::kLoaded;
}

TLoadOutcome LoadSource(const TSource& source, TAfterLoad settings, const TVariableChoice& choose,
                        TLoadReport& report) {
  std::string previous = source.path;
  CoreState.POPNAME.swap(previous);
  TLoadOutcome outcome = TLoadOutcome::kCancelled;
  try {
    outcome = ReadPopulationFile(source, settings, choose, report);
  } catch (...) {
    // The reader leaves the record as it was; the path put in just now goes too.
    CoreState.POPNAME.swap(previous);
    throw;
  }
  if (outcome == TLoadOutcome::kCancelled)
    CoreState.POPNAME.swap(previous);
  else
    KeepPopulationFileName(source.path);
  return outcome;
}

}  // namespace

TLoadOutcome LoadPopulationFile(const std::string& path, TAfterLoad settings, const TVariableChoice& choose,
                                TLoadReport& report) {
  return LoadSource(TSource{path, std::nullopt}, settings, choose, report);
}

TLoadOutcome LoadPopulationBytes(std::string_view bytes, const std::string& name, TAfterLoad settings,
                                 const TVariableChoice& choose, TLoadReport& report) {
  return LoadSource(TSource{name, bytes}, settings, choose, report);
}

void LoadPopulationFile(const std::string& path, TAfterLoad settings) {
  TLoadReport ignored;
  LoadPopulationFile(
      path, settings,
      [](const std::vector<std::string>&) {
        std::vector<int> first(MAXVAR);
        for (int k = 0; k < MAXVAR; ++k) first[k] = k;
        return std::optional<std::vector<int>>(first);
      },
      ignored);
}

void ReadPopulationStream(std::FILE* file, const std::string& name) {
  TPopulationScratch& scratch = ParsePopulationStream(file, name);
  RefuseUnsimulatable(scratch);
  CommitPopulation(scratch);
}
