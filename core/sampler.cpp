#include "core/sampler.h"

#include <random>

#include "core/core_state.h"

namespace {

// Seeded with 0 before any use, as std::mt19937's standard seeding does. A
// plain object rather than a function-local static: the draw loops then pay
// no guard check per output.
std::mt19937 Generator(0u);

inline uint32_t NextOutput() { return static_cast<uint32_t>(Generator()); }

inline int32_t Draw(int32_t n) {
  return static_cast<int32_t>((static_cast<uint64_t>(n) * NextOutput()) >> 32) + 1;
}

// The rows of the drawn records are read right after the shuffle (response)
// and by the estimator; asking for them while the shuffle still runs hides
// most of the cache misses on the 2.6 MB DATA table.
inline void PrefetchRow(const double* row) {
#if defined(__GNUC__)
  __builtin_prefetch(row);
  __builtin_prefetch(row + 8);
#else
  (void)row;
#endif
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

uint32_t NextRandomOutput() { return NextOutput(); }

int32_t DrawInt(int32_t n) {
  if (n <= 0) return 0;
  return Draw(n);
}

double DrawReal() { return static_cast<double>(NextOutput()) / 4294967296.0; }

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
    const int32_t j = Draw(s.N - i + 1) + i - 1;
    Trail.partner[i] = j;
    std::swap(s.SAM[i], s.SAM[j]);
    PrefetchRow(s.DATA[s.SAM[i]]);
  }
  if (s.NONRESP) {
    const int32_t v = s.NRPVAR;
    const double a = s.NRA;
    const double b = s.NRB;
    int32_t m = s.MM;
    for (int32_t i = 1; i <= s.MM; ++i) {
      const int32_t k = s.SAM[i];
      const double r = s.DATA[k][v] * b + a;
      const double draw = static_cast<double>(NextOutput()) / 4294967296.0;
      // Half of the records may fail to respond: no branch to mispredict.
      const bool fails = draw < r;
      s.SAM[i] = fails ? 0 : k;
      Trail.left[i] = fails ? 0 : k;
      m -= fails;
    }
    s.M = m;
  } else {
    for (int32_t i = 1; i <= s.MM; ++i) Trail.left[i] = s.SAM[i];
  }
  Trail.n = s.N;
  Trail.mm = s.MM;
  Trail.valid = true;
  s.SAM[0] = kTrailMark;
}

void InvalidateSampleSlots() { Trail.valid = false; }

void RestartGeneratorForTesting() {
  Generator.seed(0u);
  InvalidateSampleSlots();
}
