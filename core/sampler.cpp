// SPDX-FileCopyrightText: 2026 Kavrund developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/sampler.h"

#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "core/core_state.h"

namespace {

// MT19937 with the reference seeding and tempering (its outputs are those of
// std::mt19937). Its own implementation so that the twist of the 624 words
// runs four words at a time and the tempering is inlined into the draw loops:
// a run of 1000 samples of 1000 with non-response takes two million outputs.
class TMersenneTwister {
 public:
  explicit TMersenneTwister(uint32_t seed) { Seed(seed); }

  void Seed(uint32_t seed) {
    seed_ = seed;
    twists_ = 0;
    state_[0] = seed;
    for (uint32_t i = 1; i < kWords; ++i)
      state_[i] = 1812433253u * (state_[i - 1] ^ (state_[i - 1] >> 30)) + i;
    next_ = kWords;
  }

  uint32_t SeedGiven() const { return seed_; }
  // Outputs since the seed: every twist makes 624, of which next_ are used.
  uint64_t Outputs() const { return twists_ == 0 ? 0 : (twists_ - 1) * kWords + next_; }

  uint32_t Next() {
    if (next_ >= kWords) Twist();
    uint32_t y = state_[next_++];
    y ^= y >> 11;
    y ^= (y << 7) & 0x9D2C5680u;
    y ^= (y << 15) & 0xEFC60000u;
    y ^= y >> 18;
    return y;
  }

 private:
  static constexpr uint32_t kWords = 624;
  static constexpr uint32_t kShift = 397;

  static uint32_t Mixed(uint32_t word, uint32_t following, uint32_t far) {
    const uint32_t y = (word & 0x80000000u) | (following & 0x7FFFFFFFu);
    return far ^ (y >> 1) ^ ((0u - (y & 1u)) & 0x9908B0DFu);
  }

  // Word i takes words i + 1 and i + 397 (mod 624) as they are at that moment:
  // the old ones ahead of i, the new ones behind it. Four neighbouring words
  // never read each other's new values, so they can be formed together.
  void Twist() {
    constexpr uint32_t head = kWords - kShift;  // words whose partner lies ahead
    uint32_t i = 0;
#if defined(__SSE2__)
    for (; i + 4 <= head; i += 4) Twist4(i, i + kShift);
#endif
    for (; i < head; ++i) state_[i] = Mixed(state_[i], state_[i + 1], state_[i + kShift]);
#if defined(__SSE2__)
    static_assert((kWords - 1 - head) % 4 == 0);
    for (; i + 4 < kWords; i += 4) Twist4(i, i - head);
#else
    for (; i + 1 < kWords; ++i) state_[i] = Mixed(state_[i], state_[i + 1], state_[i - head]);
#endif
    state_[kWords - 1] = Mixed(state_[kWords - 1], state_[0], state_[kShift - 1]);
    next_ = 0;
    ++twists_;
  }

#if defined(__SSE2__)
  void Twist4(uint32_t i, uint32_t far) {
    const __m128i word = _mm_loadu_si128(reinterpret_cast<const __m128i*>(state_ + i));
    const __m128i following = _mm_loadu_si128(reinterpret_cast<const __m128i*>(state_ + i + 1));
    const __m128i distant = _mm_loadu_si128(reinterpret_cast<const __m128i*>(state_ + far));
    const __m128i y = _mm_or_si128(_mm_and_si128(word, _mm_set1_epi32(static_cast<int>(0x80000000u))),
                                   _mm_and_si128(following, _mm_set1_epi32(0x7FFFFFFF)));
    const __m128i odd = _mm_sub_epi32(_mm_setzero_si128(), _mm_and_si128(y, _mm_set1_epi32(1)));
    const __m128i mag = _mm_and_si128(odd, _mm_set1_epi32(static_cast<int>(0x9908B0DFu)));
    const __m128i result = _mm_xor_si128(_mm_xor_si128(distant, _mm_srli_epi32(y, 1)), mag);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(state_ + i), result);
  }
#endif

  uint32_t state_[kWords];
  uint32_t next_ = kWords;
  uint32_t seed_ = 0;
  uint64_t twists_ = 0;
};

// Seeded with 0 before any use. A plain object rather than a function-local
// static: the draw loops then pay no guard check per output.
TMersenneTwister Generator(0u);

inline uint32_t NextOutput() { return Generator.Next(); }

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

// The last sample drawn under UNEQUAL, in selection order (the trail above
// only replays simple random samples), and the list order it was drawn on.
struct TUnequalSample {
  bool valid = false;
  std::vector<int32_t> records;
  int32_t order[MAXREC + 1] = {};
  bool taken[MAXREC + 1] = {};
};
TUnequalSample Unequal;

#if defined(__wasm__)
uint32_t ResponseDraws[MAXREC + 1];
#endif

// Decides each drawn record's response, as both designs do: one real draw
// per slot, in slot order.
void DrawResponse(TCoreState& s) {
  const int32_t v = s.NRPVAR;
  const double a = s.NRA;
  const double b = s.NRB;
  int32_t m = s.MM;
#if defined(__wasm__)
  // WebAssembly has no prefetch, so the rows are first read here: the draws
  // are made first, in slot order, so that the generator's loop waits on no
  // row and the rows' reads wait on no draw.
  for (int32_t i = 1; i <= s.MM; ++i) ResponseDraws[i] = NextOutput();
  auto output = [](int32_t i) { return ResponseDraws[i]; };
#else
  auto output = [](int32_t) { return NextOutput(); };
#endif
  for (int32_t i = 1; i <= s.MM; ++i) {
    const int32_t k = s.SAM[i];
    const double r = s.DATA[k][v] * b + a;
    const double draw = static_cast<double>(output(i)) / 4294967296.0;
    // Half of the records may fail to respond: no branch to mispredict.
    const bool fails = draw < r;
    s.SAM[i] = fails ? 0 : k;
    Trail.left[i] = fails ? 0 : k;
    m -= fails;
  }
  s.M = m;
}

// Probabilities proportional to size without replacement: the population in
// a random order (N - 1 integer draws, Fisher-Yates), the inclusion
// probabilities PI cumulated along it, and the records hit by the points
// u, u + 1, ..., u + MM - 1 from one real draw u (Madow 1949; Hartley & Rao
// 1962). A record with PI <= 1 is hit at most once, and with probability
// PI exactly. SAM[1..MM] holds the sample in list order, SAM[MM+1..N] the rest.
void DrawUnequalSample(TCoreState& s) {
  int32_t* order = Unequal.order;
  for (int32_t i = 1; i <= s.N; ++i) order[i] = i;
  for (int32_t i = 1; i < s.N; ++i) std::swap(order[i], order[Draw(s.N - i + 1) + i - 1]);
  const double u = static_cast<double>(NextOutput()) / 4294967296.0;
  bool* taken = Unequal.taken;
  int32_t m = 0;
  double cumulated = 0;
  for (int32_t i = 1; i <= s.N; ++i) {
    const int32_t k = order[i];
    const double next = cumulated + s.PI[k];
    taken[k] = m < s.MM && u + static_cast<double>(m) < next;
    if (taken[k]) s.SAM[++m] = k;
    cumulated = next;
  }
  // The cumulated total can fall short of MM by a rounding: the last records
  // of the list not yet taken complete the sample.
  for (int32_t i = s.N; i >= 1 && m < s.MM; --i)
    if (!taken[order[i]]) {
      taken[order[i]] = true;
      s.SAM[++m] = order[i];
    }
  int32_t slot = s.MM;
  for (int32_t i = 1; i <= s.N; ++i)
    if (!taken[order[i]]) s.SAM[++slot] = order[i];
  Unequal.records.assign(s.SAM + 1, s.SAM + 1 + s.MM);
  Unequal.valid = true;
  s.M = s.MM;
}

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
  if (s.DESIGN == UNEQUAL) {
    Trail.valid = false;
    s.SAM[0] = 0;
    DrawUnequalSample(s);
    if (s.NONRESP) DrawResponse(s);
    return;
  }
  Unequal.valid = false;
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
    DrawResponse(s);
  } else {
    for (int32_t i = 1; i <= s.MM; ++i) Trail.left[i] = s.SAM[i];
  }
  Trail.n = s.N;
  Trail.mm = s.MM;
  Trail.valid = true;
  s.SAM[0] = kTrailMark;
}

void InvalidateSampleSlots() {
  Trail.valid = false;
  Unequal.valid = false;
}

void RestartGeneratorForTesting() {
  Generator.Seed(0u);
  InvalidateSampleSlots();
}

uint32_t GeneratorSeed() { return Generator.SeedGiven(); }

uint64_t GeneratorOutputs() { return Generator.Outputs(); }

void RestartGenerator(uint32_t seed) {
  Generator.Seed(seed);
  InvalidateSampleSlots();
}

std::vector<int32_t> LastSampleRecords() {
  if (Unequal.valid) return Unequal.records;
  std::vector<int32_t> records;
  if (!Trail.valid || Trail.n < 1) return records;
  std::vector<int32_t> slots(static_cast<size_t>(Trail.n) + 1);
  for (int32_t p = 1; p <= Trail.n; ++p) slots[p] = p;
  records.reserve(static_cast<size_t>(Trail.mm));
  for (int32_t i = 1; i <= Trail.mm; ++i) {
    std::swap(slots[i], slots[Trail.partner[i]]);
    records.push_back(slots[i]);
  }
  return records;
}
