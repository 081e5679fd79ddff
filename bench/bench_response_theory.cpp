// SPDX-FileCopyrightText: 2026 Kavrund developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The expected values under the response model ("Theorie onder het
// responsmodel"), computed afresh for each iteration: the large example
// population with non-response on income (a response probability of its own
// for nearly every person), direct and weighted, at sample sizes from 100 to
// 15000.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "core/core_state.h"
#include "core/population_file.h"
#include "core/response_theory.h"
#include "tests/support/run_settings.h"

namespace {

void ResponseTheory(benchmark::State& state) {
  static bool loaded = false;
  if (!loaded) {
    ResetCoreState();
    LoadPopulationFile(KAVRUND_SOURCE_DIR "/examples/groot.pop");
    loaded = true;
  }
  if (CoreState.N < 2) {
    state.SkipWithError("examples/groot.pop could not be read");
    return;
  }
  const bool weighting = state.range(1) != 0;
  ApplyRunSettings({.TRGVAR = 1, .MM = static_cast<int32_t>(state.range(0)), .NONRESP = true, .NRPVAR = 2,
                    .WEIGHTING = weighting, .AUXVAR = 3});
  double sink = 0;
  int64_t round = 0;
  for (auto _ : state) {
    // A different response line each time, so that no result is reused.
    CoreState.NR1 = 0.05 + 1e-9 * static_cast<double>(++round % 1000);
    sink += ComputeResponseTheory().standardError;
  }
  benchmark::DoNotOptimize(sink);
}
BENCHMARK(ResponseTheory)
    ->Args({100, 0})
    ->Args({1000, 0})
    ->Args({100, 1})
    ->Args({1000, 1})
    ->Args({5000, 1})
    ->Args({15000, 1})
    ->Unit(benchmark::kMillisecond);

}  // namespace
