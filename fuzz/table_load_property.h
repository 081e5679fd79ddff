// SPDX-FileCopyrightText: 2026 Kavrund developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The property every table file must keep, whatever its bytes: it loads a
// population that the windows can run on, with the settings reset as loading
// prescribes and nothing else touched, or it is refused with a message and
// every field of CoreState stays exactly as it was. The fuzz targets of the
// text-table and ReadStat readers share it.
#pragma once

#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "core/core_state.h"
#include "core/population_file.h"
#include "core/table_file.h"
#include "core/text_bytes.h"
#include "tests/support/core_state_compare.h"
#include "tests/support/run_settings.h"

namespace table_fuzz {

inline TCoreState Before;  // static: the record is several megabytes
inline TCoreState FirstResult;

inline std::string FilePath(const std::string& extension) {
  std::filesystem::path folder = "/dev/shm";
  if (access(folder.c_str(), W_OK) != 0) folder = std::filesystem::temp_directory_path();
  return (folder / ("kavrund-fuzz-" + std::to_string(getpid()) + extension)).string();
}

[[noreturn]] inline void Fail(const char* what, const std::string& detail = {}) {
  std::fprintf(stderr, "table reader property broken: %s %s\n", what, detail.c_str());
  std::abort();
}

inline void Expect(bool ok, const char* what) {
  if (!ok) Fail(what);
}

inline bool HasControlByte(const std::string& text) {
  for (char c : text)
    if (static_cast<unsigned char>(c) < 32 || c == 127) return true;
  return false;
}

inline void CheckLoaded(const TLoadReport& report) {
  const TCoreState& s = CoreState;
  Expect(s.N >= 2 && s.N <= MAXREC, "N outside 2..30000 after a load");
  Expect(s.P >= 1 && s.P <= MAXVAR, "P outside 1..10 after a load");
  Expect(s.POPNAME.size() <= static_cast<size_t>(MAXTITLE), "title too long");
  for (int j = 1; j <= s.P; ++j) {
    const std::string& name = s.VARNAME[j];
    Expect(!name.empty(), "an empty name");
    Expect(name.size() <= static_cast<size_t>(MAXNAME), "name longer than 20 bytes");
    Expect(IsUtf8(name), "name not UTF-8");
    Expect(!HasControlByte(name), "name holds a control byte");
    double lo = 1e10, hi = -1e10;
    bool zeroOne = true;
    for (int i = 1; i <= s.N; ++i) {
      const double x = s.DATA[i][j];
      Expect(std::isfinite(x), "a loaded value is not finite");
      zeroOne = zeroOne && (x == 0 || x == 1);
      if (x < lo) lo = x;
      if (x > hi) hi = x;
    }
    Expect(!zeroOne || s.PERCENTAGE[j], "a 0/1 variable is not a percentage");
    Expect(kavrund_check::SameBits(s.VMIN[j], lo), "VMIN differs from the values");
    Expect(kavrund_check::SameBits(s.VMAX[j], hi), "VMAX differs from the values");
  }
  Expect(s.SIM == 1000 && s.TRGVAR == 1 && s.MM == (s.N < 10 ? s.N : 10), "settings not reset");
  Expect(kavrund_check::SameBits(s.LBOUND, s.VMIN[1]) && kavrund_check::SameBits(s.UBOUND, s.VMAX[1]),
         "bounds not those of variable 1");
  Expect(!s.INTERVAL && !s.NONRESP && !s.WEIGHTING && s.COMPRESSION == 1, "a switch not reset");
  Expect(s.AUXVAR == 0 && s.NRPVAR == 0 && s.NR1 == 0 && s.NR2 == 0, "non-response or weighting not reset");
  Expect(report.INCOMPLETE >= 0 && report.CUT >= 0, "negative counts in the report");
  Expect(IsUtf8(LoadReportText(report)), "the notice is not UTF-8");
  Expect(s.RES[1] == 6.5 && s.NRP == 12 && s.POPVAR == 2 && s.DATAAVAILABLE, "a run's field changed");
}

// Chooses every other variable, at most ten; with `cancel`, none.
inline TVariableChoice Chooser(bool cancel) {
  return [cancel](const std::vector<std::string>& names) -> std::optional<std::vector<int>> {
    Expect(names.size() > static_cast<size_t>(MAXVAR), "asked to choose among ten or fewer");
    if (cancel) return std::nullopt;
    std::vector<int> chosen;
    for (int k = 0; k < static_cast<int>(names.size()) && chosen.size() < static_cast<size_t>(MAXVAR); k += 2)
      chosen.push_back(k);
    return chosen;
  };
}

struct TOutcome {
  bool loaded = false;
  std::string message;
};

// Loads `bytes` as the file at `path`; checks the property.
inline TOutcome LoadChecked(const std::string& path, std::string_view bytes, bool cancel) {
  {
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) Fail("cannot write the input file", path);
    if (!bytes.empty() && std::fwrite(bytes.data(), 1, bytes.size(), file) != bytes.size())
      Fail("cannot write the input file");
    std::fclose(file);
  }
  Before = CoreState;
  TOutcome outcome;
  TLoadReport report;
  try {
    outcome.loaded = LoadPopulationFile(path, TAfterLoad::kReader, Chooser(cancel), report) == TLoadOutcome::kLoaded;
  } catch (const TPopulationFileError& error) {
    outcome.message = error.what();
    if (outcome.message.empty()) Fail("refused with an empty message");
    if (!IsUtf8(outcome.message)) Fail("a message that is not UTF-8");
  }
  if (outcome.loaded) {
    CheckLoaded(report);
  } else {
    const std::string changed = kavrund_check::DifferentFields(Before, CoreState);
    if (!changed.empty()) Fail("a refused or cancelled file changed:", changed);
  }
  return outcome;
}

// Loads the input once keeping every value of the first reading and once
// reading the file twice (a tiny budget): both must end alike.
inline void LoadBothWays(const std::string& path, std::string_view bytes, bool cancel) {
  SetUnusualSettings();
  const TCoreState start = CoreState;
  TTableBuilder::storeBudget = int64_t{1} << 22;
  const TOutcome a = LoadChecked(path, bytes, cancel);
  FirstResult = CoreState;
  CoreState = start;
  TTableBuilder::storeBudget = 7;
  const TOutcome b = LoadChecked(path, bytes, cancel);
  TTableBuilder::storeBudget = int64_t{1} << 22;
  if (a.loaded != b.loaded || a.message != b.message) Fail("read differently twice:", a.message + " | " + b.message);
  if (a.loaded) {
    const std::string changed = kavrund_check::DifferentFields(FirstResult, CoreState);
    if (!changed.empty()) Fail("read differently twice:", changed);
  }
}

}  // namespace table_fuzz
