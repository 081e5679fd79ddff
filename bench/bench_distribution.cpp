// SPDX-FileCopyrightText: 2026 Kavrund developers
// SPDX-License-Identifier: GPL-3.0-or-later

// One paint of the distribution window over a variable of 30000 records: two
// passes over the population, 50 bins and the figures area.
#ifdef KAVRUND_WITH_GUI

#include <benchmark/benchmark.h>

#include <cmath>

#include "core/core_state.h"
#include "inspection/distribution_form.h"

namespace {

void BM_DistributionPaint(benchmark::State& state) {
  ResetCoreState();
  TCoreState& s = CoreState;
  s.N = MAXREC;
  s.P = 1;
  s.VARNAME[1] = "inkomen";
  // A skewed, income-like variable, the same on every run.
  uint32_t x = 12345;
  for (int i = 1; i <= s.N; ++i) {
    x = x * 1103515245u + 12345u;
    const double u = ((x >> 8) & 0xFFFF) / 65536.0;
    s.DATA[i][1] = std::round(1000.0 * std::exp(2.0 * u) * 100.0) / 100.0;
  }
  s.POPVAR = 1;
  s.DATAAVAILABLE = true;

  TDistributionForm form;
  form.FormActivate();
  for (auto _ : state) {
    form.FormPaint();
    benchmark::DoNotOptimize(form.Image().constBits());
  }
  ResetCoreState();
}
BENCHMARK(BM_DistributionPaint)->Unit(benchmark::kMicrosecond);

}  // namespace

#endif
