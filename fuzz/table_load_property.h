// SPDX-FileCopyrightText: 2026 Kavrund developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The property every table file must keep, whatever its bytes: it loads a
// population that the windows can run on, with the settings reset as loading
// prescribes and nothing else touched, or it is refused with a message and
// every field of CoreState stays exactly as it was. The fuzz targets of the
// table readers share it.
//
// An input is cheap, so that a fuzzing run tries hundreds of thousands: the
// bytes are loaded from memory through the same readers as a file, and
// CoreState is compared with a mirror that is kept equal to it input by
// input, over the rows a load of that input could reach; the whole record is
// compared every few thousand inputs.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/core_state.h"
#include "core/population_file.h"
#include "core/population_parse.h"
#include "core/table_file.h"
#include "core/text_bytes.h"
#include "fuzz/loaded_values.h"
#include "tests/support/core_state_compare.h"
#include "tests/support/run_settings.h"

namespace table_fuzz {

// What CoreState must hold: equal to it after every input that passed.
inline TCoreState Mirror;
inline bool MirrorTaken = false;

// Every this many inputs the whole record is compared, not only the rows
// the input could reach.
inline constexpr int64_t kFullCheckEvery = 4096;
inline int64_t Inputs = 0;

// Run right after every load, before the checks; a test sets it to make a
// load misbehave and see the checks catch it.
inline void (*AfterLoad)() = nullptr;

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

// A value no reader produces, in the scratch record's first column: the
// readers fill the scratch from row 1 on, so the first row still holding it
// is the first the load did not reach.
inline constexpr double kUntouched = -1.0e-300 * 3.0;

#if defined(__clang__)
__attribute__((no_sanitize("coverage")))  // a bound for the check, not a branch of a reader
#endif
inline int ScratchRowsReached() {
  static const bool poisoned = [] {
    for (int i = 1; i <= MAXREC; ++i) PopulationScratch().DATA[i][1] = kUntouched;
    return true;
  }();
  (void)poisoned;
  auto& data = PopulationScratch().DATA;
  int reached = 0;
  while (reached < MAXREC && !kavrund_check::SameBits(data[reached + 1][1], kUntouched)) ++reached;
  for (int i = 1; i <= reached; ++i) data[i][1] = kUntouched;
  return reached;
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
    for (int k = 1; k < j; ++k) Expect(s.VARNAME[k] != name, "two variables have the same name");
    double lo = s.N >= 1 ? s.DATA[1][j] : 1e10, hi = s.N >= 1 ? s.DATA[1][j] : -1e10;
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
  Expect(kavrund_check::SameBits(s.YLOW, s.VMIN[1]) && kavrund_check::SameBits(s.YUP, s.VMAX[1]),
         "YLOW/YUP not those of variable 1");
  Expect(s.ESTIMATOR == DIRECT && s.DESIGN == EQUAL, "estimator or design not reset");
  Expect(!s.INTERVAL && !s.NONRESP && !s.WEIGHTING && s.COMPRESSION == 1, "a switch not reset");
  Expect(s.AUXVAR == 0 && s.NRPVAR == 0 && s.NR1 == 0 && s.NR2 == 0, "non-response or weighting not reset");
  Expect(report.INCOMPLETE >= 0 && report.CUT >= 0, "negative counts in the report");
  Expect(IsUtf8(LoadReportText(report)), "the notice is not UTF-8");
}

// After a load: the mirror takes what a load owns, the population (its N
// rows of P values and P names, not the columns beyond P nor the rows beyond
// N) and the settings a load resets, nothing of a run and not DATAAVAILABLE,
// which belongs to the main window.
inline void MirrorTheLoad() {
  const TCoreState& s = CoreState;
  TCoreState& m = Mirror;
  m.POPNAME = s.POPNAME;
  m.N = s.N;
  m.P = s.P;
  for (int j = 1; j <= s.P; ++j) {
    m.VARNAME[j] = s.VARNAME[j];
    m.PERCENTAGE[j] = s.PERCENTAGE[j];
    m.VMIN[j] = s.VMIN[j];
    m.VMAX[j] = s.VMAX[j];
  }
  for (int i = 1; i <= s.N; ++i) std::memcpy(&m.DATA[i][1], &s.DATA[i][1], sizeof(double) * s.P);
  m.YLOW = s.YLOW;
  m.YUP = s.YUP;
  m.TRGVAR = s.TRGVAR;
  m.MM = s.MM;
  m.SIM = s.SIM;
  m.NONRESP = s.NONRESP;
  m.NRPVAR = s.NRPVAR;
  m.NR1 = s.NR1;
  m.NR2 = s.NR2;
  m.WEIGHTING = s.WEIGHTING;
  m.AUXVAR = s.AUXVAR;
  m.INTERVAL = s.INTERVAL;
  m.LBOUND = s.LBOUND;
  m.UBOUND = s.UBOUND;
  m.COMPRESSION = s.COMPRESSION;
  m.ESTIMATOR = s.ESTIMATOR;
  m.DESIGN = s.DESIGN;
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

// Loads `bytes` as the file `name` from the present CoreState and checks the
// property. `records`: the most records the input's bytes can hold, as far
// as the caller knows (0: no bound besides what the load reached).
inline TOutcome LoadChecked(const std::string& name, std::string_view bytes, bool cancel, int records,
                            bool fullCheck) {
  TOutcome outcome;
  TLoadReport report;
  try {
    outcome.loaded =
        LoadPopulationBytes(bytes, name, TAfterLoad::kReader, Chooser(cancel), report) == TLoadOutcome::kLoaded;
  } catch (const TPopulationFileError& error) {
    outcome.message = error.what();
    if (outcome.message.empty()) Fail("refused with an empty message");
    if (!IsUtf8(outcome.message)) Fail("a message that is not UTF-8");
  }
  if (AfterLoad != nullptr) AfterLoad();
  const int reached = std::max({records, ScratchRowsReached(), Mirror.N, CoreState.N});
  const int rows = fullCheck ? MAXREC : std::min(MAXREC, reached + 1);
  if (outcome.loaded) {
    CheckLoaded(report);
    MirrorTheLoad();
  }
  const std::string changed = kavrund_check::DifferentFields(Mirror, CoreState, rows);
  if (!changed.empty())
    Fail(outcome.loaded ? "loading changed fields it does not own:" : "a refused or cancelled file changed:", changed);
  return outcome;
}

using kavrund_fuzz::TLoaded;

inline TLoaded FirstLoad;

// The start of the refusal that counts the complete records, the one
// refusal that comes after the values were kept or read again.
inline constexpr std::string_view kRefusedAfterReading = "Met deze tabel kan niet worden gesimuleerd";

// Loads `bytes` as the file `name` once keeping every value of the first reading and
// once reading the file twice (a tiny budget): both must end alike. Before
// the second load the settings and the values the first load gave are
// overwritten, so that the second must set every one of them again. A file
// refused while it was being read, or whose choice was cancelled, never
// reaches what the budget decides: it is loaded once.
inline void LoadBothWays(const std::string& name, std::string_view bytes, bool cancel, int records = 0) {
  if (!MirrorTaken) {
    ScratchRowsReached();  // the scratch record marked untouched
    Mirror = CoreState;
    MirrorTaken = true;
  }
  const bool fullCheck = ++Inputs % kFullCheckEvery == 0;
  SetUnusualSettings(CoreState);
  SetUnusualSettings(Mirror);
  TTableBuilder::storeBudget = int64_t{1} << 22;
  const TOutcome a = LoadChecked(name, bytes, cancel, records, fullCheck);
  if (!a.loaded && !a.message.starts_with(kRefusedAfterReading)) return;
  if (a.loaded) {
    FirstLoad.Take(CoreState);
    for (TCoreState* s : {&CoreState, &Mirror})
      for (int i = 1; i <= s->N; ++i)
        for (int j = 1; j <= s->P; ++j) s->DATA[i][j] = kUntouched;
  }
  SetUnusualSettings(CoreState);
  SetUnusualSettings(Mirror);
  TTableBuilder::storeBudget = 7;
  const TOutcome b = LoadChecked(name, bytes, cancel, records, fullCheck);
  TTableBuilder::storeBudget = int64_t{1} << 22;
  if (a.loaded != b.loaded || a.message != b.message) Fail("read differently twice:", a.message + " | " + b.message);
  if (a.loaded) {
    const std::string changed = FirstLoad.DifferencesWith(CoreState, /*withTitle=*/true);
    if (!changed.empty()) Fail("read differently twice:", changed);
  }
}

}  // namespace table_fuzz
