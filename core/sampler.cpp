#include "core/sampler.h"

#include <random>

#include "core/core_state.h"

namespace {

// Seeded with 0 at its first use, as std::mt19937's standard seeding does.
std::mt19937& Generator() {
  static std::mt19937 generator(0u);
  return generator;
}

// What the previous DrawRandomSample left in SAM. Outside the positions it
// moved (slots 1..MM and the positions they were exchanged with), SAM[p] = p
// still holds, so putting back just those positions equals a full refill.
struct TSampleTrail {
  bool valid = false;
  int32_t n = 0;
  int32_t mm = 0;
  int32_t partner[MAXREC + 1] = {};  // j of the exchange at slot i
  int32_t left[MAXREC + 1] = {};     // SAM[i] as left, 0 for a non-respondent
};
TSampleTrail Trail;

// Never a record number, and not the 0 that ResetCoreState writes.
constexpr int32_t kTrailMark = -0x4B52;

bool TrailStillHolds(const TCoreState& s) {
  if (!Trail.valid || s.SAM[0] != kTrailMark || Trail.n != s.N) return false;
  for (int32_t i = 1; i <= Trail.mm; ++i)
    if (s.SAM[i] != Trail.left[i]) return false;
  return true;
}

}  // namespace

uint32_t NextRandomOutput() { return static_cast<uint32_t>(Generator()()); }

int32_t DrawInt(int32_t n) {
  if (n <= 0) return 0;
  const uint64_t u = NextRandomOutput();
  return static_cast<int32_t>((static_cast<uint64_t>(n) * u) >> 32) + 1;
}

double DrawReal() { return static_cast<double>(NextRandomOutput()) / 4294967296.0; }

void DrawRandomSample() {
  TCoreState& s = CoreState;
  if (TrailStillHolds(s)) {
    for (int32_t i = 1; i <= Trail.mm; ++i) {
      s.SAM[i] = i;
      const int32_t j = Trail.partner[i];
      s.SAM[j] = j;
    }
  } else {
    for (int32_t i = 1; i <= s.N; ++i) s.SAM[i] = i;
  }
  s.M = s.MM;
  for (int32_t i = 1; i <= s.MM; ++i) {
    const int32_t j = DrawInt(s.N - i + 1) + i - 1;
    Trail.partner[i] = j;
    std::swap(s.SAM[i], s.SAM[j]);
  }
  if (s.NONRESP) {
    for (int32_t i = 1; i <= s.MM; ++i) {
      const double x = s.DATA[s.SAM[i]][s.NRPVAR];
      const double r = x * s.NRB + s.NRA;
      const double v = DrawReal();
      if (v < r) {
        s.SAM[i] = 0;
        --s.M;
      }
    }
  }
  for (int32_t i = 1; i <= s.MM; ++i) Trail.left[i] = s.SAM[i];
  Trail.n = s.N;
  Trail.mm = s.MM;
  Trail.valid = true;
  s.SAM[0] = kTrailMark;
}

void InvalidateSampleSlots() { Trail.valid = false; }

void RestartGeneratorForTesting() {
  Generator().seed(0u);
  InvalidateSampleSlots();
}
