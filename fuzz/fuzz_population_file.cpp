// Feeds arbitrary bytes to the population reader as a file. Every input must
// either load a population that the windows can run on, with the settings
// reset as loading prescribes, or be refused with a message and leave every
// field of CoreState exactly as it was.
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <string_view>

#include "core/core_state.h"
#include "core/population_file.h"
#include "fuzz/core_state_compare.h"

namespace {

TCoreState Before;  // static: the record is several megabytes

std::string FilePath() {
  // /dev/shm keeps the many small writes off the disk where it exists.
  std::filesystem::path folder = "/dev/shm";
  if (access(folder.c_str(), W_OK) != 0) folder = std::filesystem::temp_directory_path();
  return (folder / ("kavrund-fuzz-" + std::to_string(getpid()) + ".pop")).string();
}

[[noreturn]] void Fail(const char* what, const std::string& detail = {}) {
  std::fprintf(stderr, "population reader property broken: %s %s\n", what, detail.c_str());
  std::abort();
}

void Expect(bool ok, const char* what) {
  if (!ok) Fail(what);
}

// Settings far from what a load produces, so that a reset that is skipped, or
// a failure that resets anything, shows.
void UnusualSettings() {
  TCoreState& s = CoreState;
  s.YLOW = -7.5;
  s.YUP = 123.25;
  s.TRGVAR = 3;
  s.MM = 5;
  s.SIM = 7;
  s.NONRESP = true;
  s.NRPVAR = 2;
  s.NR1 = 0.25;
  s.NR2 = 0.75;
  s.WEIGHTING = true;
  s.AUXVAR = 2;
  s.INTERVAL = true;
  s.LBOUND = -3;
  s.UBOUND = 9;
  s.COMPRESSION = 8;
  s.POPVAR = 2;
  s.DATAAVAILABLE = true;
  s.ESTIMATOR = 23;
  s.DESIGN = 11;
  s.NRA = 1.5;
  s.NRB = -0.5;
  s.NSTR = 4;
  s.W[1] = 0.5;
  s.FIRSTTIME = true;
  s.SAM[1] = 17;
  s.M = 2;
  s.EST = 3.25;
  s.DEV = -1;
  s.ESTIMATOROK = true;
  s.RES[1] = 6.5;
  s.NRP = 12;
  s.FRQ[3] = 9;
  s.TMEAN = 1;
  s.TERROR = 2;
  s.SMEAN = 3;
  s.SERROR = 4;
}

bool HasByte(const std::string& text, char byte) { return text.find(byte) != std::string::npos; }

void CheckLoaded() {
  const TCoreState& s = CoreState;
  Expect(s.N >= 2 && s.N <= MAXREC, "N outside 2..30000 after a load");
  Expect(s.P >= 1 && s.P <= MAXVAR, "P outside 1..10 after a load");
  Expect(!HasByte(s.POPNAME, '\n') && !HasByte(s.POPNAME, '\r') && !HasByte(s.POPNAME, '\x1a'),
         "title holds a line end or byte 26");
  for (int j = 1; j <= s.P; ++j) {
    const std::string& name = s.VARNAME[j];
    Expect(name.size() <= static_cast<size_t>(MAXNAME), "name longer than 20 bytes");
    Expect(name.find("|D") == std::string::npos, "name still holds the percentage marker");
    Expect(!HasByte(name, '\n') && !HasByte(name, '\r') && !HasByte(name, '\x1a'),
           "name holds a line end or byte 26");
    double lo = 1e10;
    double hi = -1e10;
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

  // Loading touches the population and the settings above, nothing of a run
  // and not DATAAVAILABLE, which belongs to the main window.
  TCoreState& expected = Before;
  expected.POPNAME = s.POPNAME;
  expected.N = s.N;
  expected.P = s.P;
  for (int j = 0; j <= MAXVAR; ++j) expected.VARNAME[j] = s.VARNAME[j];
  std::memcpy(expected.PERCENTAGE, s.PERCENTAGE, sizeof s.PERCENTAGE);
  std::memcpy(expected.DATA, s.DATA, sizeof s.DATA);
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
  const std::string changed = kavrund_check::DifferentFields(expected, s);
  if (!changed.empty()) Fail("loading changed fields it does not own:", changed);
}

struct TOutcome {
  bool loaded = false;
  std::string message;
};

// Loads `bytes` as a file from the present CoreState and checks the property.
TOutcome LoadChecked(const std::string& path, std::string_view bytes) {
  {
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) Fail("cannot write the input file", path);
    if (!bytes.empty() && std::fwrite(bytes.data(), 1, bytes.size(), file) != bytes.size())
      Fail("cannot write the input file");
    std::fclose(file);
  }
  CoreState.POPNAME = path;
  Before = CoreState;
  TOutcome outcome;
  try {
    ReadPopulationFile();
    outcome.loaded = true;
  } catch (const TPopulationFileError& error) {
    outcome.message = error.what();
    if (outcome.message.empty()) Fail("refused with an empty message");
    const std::string changed = kavrund_check::DifferentFields(Before, CoreState);
    if (!changed.empty()) Fail("a refused file changed:", changed);
  }
  if (outcome.loaded) CheckLoaded();
  return outcome;
}

TCoreState Start;
TCoreState AfterShort;

// The reader refills its 64 KiB buffer as it goes. An input that starts with
// byte 255 is read twice: once behind a short title line, once behind a title
// line so long that the rest of the input starts just before the end of the
// first buffer (how far before: the second byte). Both must give the same.
constexpr size_t kChunkBytes = 64 * 1024;

void CompareAcrossBufferEnd(const std::string& path, const uint8_t* data, size_t size) {
  const size_t before = data[1];
  const std::string_view rest(reinterpret_cast<const char*>(data + 2), size - 2);
  const std::string shortFile = "T\n" + std::string(rest);
  std::string longFile = "T" + std::string(kChunkBytes - 2 - before, 'x') + "\n";
  longFile += rest;

  Start = CoreState;
  const TOutcome a = LoadChecked(path, shortFile);
  AfterShort = CoreState;
  CoreState = Start;
  const TOutcome b = LoadChecked(path, longFile);
  if (a.loaded != b.loaded) Fail("loaded only when the rest lies", a.loaded ? "in the first buffer" : "across buffers");
  if (!a.loaded && a.message != b.message) Fail("different messages across buffers:", a.message + " | " + b.message);
  if (a.loaded) {
    AfterShort.POPNAME = CoreState.POPNAME;  // the titles differ by design
    const std::string changed = kavrund_check::DifferentFields(AfterShort, CoreState);
    if (!changed.empty()) Fail("read differently across buffers:", changed);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::string path = [] {
    std::string p = FilePath();
    std::atexit([] { std::remove(FilePath().c_str()); });
    return p;
  }();
  UnusualSettings();
  if (size >= 2 && data[0] == 0xFF) {
    CompareAcrossBufferEnd(path, data, size);
  } else {
    LoadChecked(path, std::string_view(reinterpret_cast<const char*>(data), size));
  }
  return 0;
}
