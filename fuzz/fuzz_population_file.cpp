// SPDX-FileCopyrightText: 2026 Kavrund developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Feeds arbitrary bytes to the population reader as a file. Every input must
// either load a population that the windows can run on, with the settings
// reset as loading prescribes, or be refused with a message and leave every
// field of CoreState exactly as it was.
//
// An input is cheap, so that a fuzzing run tries millions: the bytes are read
// from memory (fmemopen) through the same reader as a file, and CoreState is
// compared with a mirror that is kept equal to it input by input, over the
// rows a load of that input could reach; the whole record is compared every
// few thousand inputs.
#include <stdio.h>  // fmemopen

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "core/core_state.h"
#include "core/population_file.h"
#include "fuzz/loaded_values.h"
#include "tests/support/core_state_compare.h"
#include "tests/support/run_settings.h"

namespace {

// What CoreState must hold: equal to it after every input that passed.
TCoreState Mirror;

// The name the reader gives the input in its messages.
const std::string kName = "invoer.pop";

// Every this many inputs the whole record is compared, not only the rows
// the input could reach.
constexpr int64_t kFullCheckEvery = 4096;
int64_t Inputs = 0;

[[noreturn]] void Fail(const char* what, const std::string& detail = {}) {
  std::fprintf(stderr, "population reader property broken: %s %s\n", what, detail.c_str());
  std::abort();
}

void Expect(bool ok, const char* what) {
  if (!ok) Fail(what);
}

// A control byte (a tab, a NUL, DEL, ...) left in a text that the windows show.
bool HasControlByte(const std::string& text) {
  for (const char c : text)
    if (static_cast<unsigned char>(c) < 32 || c == 127) return true;
  return false;
}

// The rows of DATA (and SAM) that a load of `bytes` could reach, and one
// more, so that a write one past the end shows: a record takes at least one
// token, and rows loaded before stay what they were.
#if defined(__clang__)
__attribute__((no_sanitize("coverage")))  // a bound for the check, not a branch of the reader
#endif
int ReachableRows(std::string_view bytes) {
  int tokens = 0;
  bool inToken = false;
  for (const char c : bytes) {
    const bool separator = static_cast<unsigned char>(c) <= 32;
    if (!separator && !inToken) ++tokens;
    inToken = !separator;
    if (tokens > MAXREC) break;
  }
  return std::min(MAXREC, std::max({tokens, Mirror.N, CoreState.N}) + 1);
}

void CheckLoaded(int rows) {
  const TCoreState& s = CoreState;
  Expect(s.N >= 2 && s.N <= MAXREC, "N outside 2..30000 after a load");
  Expect(s.P >= 1 && s.P <= MAXVAR, "P outside 1..10 after a load");
  Expect(!HasControlByte(s.POPNAME), "title holds a control byte");
  for (int j = 1; j <= s.P; ++j) {
    const std::string& name = s.VARNAME[j];
    Expect(name.size() <= static_cast<size_t>(MAXNAME), "name longer than 20 bytes");
    Expect(name.find("|D") == std::string::npos, "name still holds the percentage marker");
    Expect(!HasControlByte(name), "name holds a control byte");
    double lo = s.N >= 1 ? s.DATA[1][j] : 1e10;
    double hi = s.N >= 1 ? s.DATA[1][j] : -1e10;
    for (int i = 1; i <= s.N; ++i) {
      const double x = s.DATA[i][j];
      Expect(std::isfinite(x), "a loaded value is not finite");
      if (x < lo) lo = x;
      if (x > hi) hi = x;
    }
    Expect(kavrund_check::SameBits(s.VMIN[j], lo), "VMIN differs from the values");
    Expect(kavrund_check::SameBits(s.VMAX[j], hi), "VMAX differs from the values");
  }
  Expect(s.ESTIMATOR == DIRECT && s.DESIGN == EQUAL, "estimator or design not reset");
  Expect(s.SIM == 1000, "SIM not reset to 1000");
  Expect(s.TRGVAR == 1, "TRGVAR not reset to 1");
  Expect(kavrund_check::SameBits(s.YLOW, s.VMIN[1]) && kavrund_check::SameBits(s.YUP, s.VMAX[1]),
         "YLOW/YUP not those of variable 1");
  Expect(kavrund_check::SameBits(s.LBOUND, s.YLOW) && kavrund_check::SameBits(s.UBOUND, s.YUP),
         "bounds not those of variable 1");
  Expect(s.MM == (s.N < 10 ? s.N : 10), "MM not min(10, N)");
  Expect(!s.INTERVAL && !s.NONRESP && !s.WEIGHTING, "a mode or switch not reset");
  Expect(s.AUXVAR == 0 && s.NRPVAR == 0, "AUXVAR or NRPVAR not reset");
  Expect(s.NR1 == 0 && s.NR2 == 0, "NR1 or NR2 not reset");
  Expect(s.COMPRESSION == 1, "COMPRESSION not reset");

  // Loading touches the population (its N rows of P values, not the columns
  // beyond P nor the rows beyond N) and the settings above, nothing of a run
  // and not DATAAVAILABLE, which belongs to the main window.
  TCoreState& expected = Mirror;
  expected.POPNAME = s.POPNAME;
  expected.N = s.N;
  expected.P = s.P;
  for (int j = 0; j <= MAXVAR; ++j) expected.VARNAME[j] = s.VARNAME[j];
  std::memcpy(expected.PERCENTAGE, s.PERCENTAGE, sizeof s.PERCENTAGE);
  for (int i = 1; i <= s.N; ++i) std::memcpy(&expected.DATA[i][1], &s.DATA[i][1], sizeof(double) * s.P);
  std::memcpy(expected.VMIN, s.VMIN, sizeof s.VMIN);
  std::memcpy(expected.VMAX, s.VMAX, sizeof s.VMAX);
  expected.YLOW = s.YLOW;
  expected.YUP = s.YUP;
  expected.TRGVAR = s.TRGVAR;
  expected.MM = s.MM;
  expected.SIM = s.SIM;
  expected.NONRESP = s.NONRESP;
  expected.NRPVAR = s.NRPVAR;
  expected.NR1 = s.NR1;
  expected.NR2 = s.NR2;
  expected.WEIGHTING = s.WEIGHTING;
  expected.AUXVAR = s.AUXVAR;
  expected.INTERVAL = s.INTERVAL;
  expected.LBOUND = s.LBOUND;
  expected.UBOUND = s.UBOUND;
  expected.COMPRESSION = s.COMPRESSION;
  expected.ESTIMATOR = s.ESTIMATOR;
  expected.DESIGN = s.DESIGN;
  const std::string changed = kavrund_check::DifferentFields(expected, s, std::max(rows, std::min(s.N + 1, MAXREC)));
  if (!changed.empty()) Fail("loading changed fields it does not own:", changed);
}

struct TOutcome {
  bool loaded = false;
  std::string message;
};

// Loads `bytes` as a file from the present CoreState and checks the property.
// `counted` is the part of the input whose tokens can be records (all of it
// unless the caller knows better).
TOutcome LoadChecked(std::string_view bytes, std::string_view counted) {
  const int rows = ++Inputs % kFullCheckEvery == 0 ? MAXREC : ReachableRows(counted);
  static char none = 0;
  std::FILE* file = fmemopen(bytes.empty() ? &none : const_cast<char*>(bytes.data()), bytes.size(), "rb");
  if (!file) Fail("cannot open the input in memory");
  CoreState.POPNAME = kName;
  Mirror.POPNAME = kName;
  TOutcome outcome;
  try {
    ReadPopulationStream(file, kName);
    outcome.loaded = true;
  } catch (const TPopulationFileError& error) {
    outcome.message = error.what();
    if (outcome.message.empty()) Fail("refused with an empty message");
    const std::string changed = kavrund_check::DifferentFields(Mirror, CoreState, rows);
    if (!changed.empty()) Fail("a refused file changed:", changed);
  }
  std::fclose(file);
  if (outcome.loaded) CheckLoaded(rows);
  return outcome;
}

using kavrund_fuzz::TLoaded;

TLoaded AfterShort;
std::string ShortFile;
std::string LongFile;

// The reader refills its 64 KiB buffer as it goes. An input that starts with
// byte 255 is read twice: once behind a short title line, once behind a title
// line so long that the rest of the input starts just before the end of the
// first buffer (how far before: the second byte). Both must give the same;
// everything else a load sets follows from what is compared (CheckLoaded).
constexpr size_t kChunkBytes = 64 * 1024;

void CompareAcrossBufferEnd(const uint8_t* data, size_t size) {
  const size_t before = data[1];
  const std::string_view rest(reinterpret_cast<const char*>(data + 2), size - 2);
  ShortFile.assign("T\n");
  ShortFile += rest;
  static const std::string longTitle = "T" + std::string(kChunkBytes - 2, 'x');
  LongFile.assign(longTitle, 0, kChunkBytes - 1 - before);
  LongFile += '\n';
  LongFile += rest;

  // The title is one line; only the rest can hold records.
  const TOutcome a = LoadChecked(ShortFile, rest);
  if (a.loaded) AfterShort.Take(CoreState);
  SetUnusualSettings(CoreState);
  SetUnusualSettings(Mirror);
  const TOutcome b = LoadChecked(LongFile, rest);
  if (a.loaded != b.loaded) Fail("loaded only when the rest lies", a.loaded ? "in the first buffer" : "across buffers");
  if (!a.loaded && a.message != b.message) Fail("different messages across buffers:", a.message + " | " + b.message);
  if (a.loaded) {
    const std::string changed = AfterShort.DifferencesWith(CoreState, /*withTitle=*/false);
    if (!changed.empty()) Fail("read differently across buffers:", changed);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool mirrored = [] {
    Mirror = CoreState;
    return true;
  }();
  (void)mirrored;
  SetUnusualSettings(CoreState);
  SetUnusualSettings(Mirror);
  if (size >= 2 && data[0] == 0xFF) {
    CompareAcrossBufferEnd(data, size);
  } else {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    LoadChecked(bytes, bytes);
  }
  return 0;
}
