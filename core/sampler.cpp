#include "core/sampler.h"

#include <random>

#include "core/core_state.h"

namespace {

// Seeded with 0 at its first use, as std::mt19937's standard seeding does.
std::mt19937& Generator() {
  static std::mt19937 generator(0u);
  return generator;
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
  for (int32_t i = 1; i <= s.N; ++i) s.SAM[i] = i;
  s.M = s.MM;
  for (int32_t i = 1; i <= s.MM; ++i) {
    const int32_t j = DrawInt(s.N - i + 1) + i - 1;
    std::swap(s.SAM[i], s.SAM[j]);
  }
  if (!s.NONRESP) return;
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

void RestartGeneratorForTesting() { Generator().seed(0u); }
