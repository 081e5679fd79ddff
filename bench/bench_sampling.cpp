// SPDX-FileCopyrightText: 2026 Kavrund developers
// SPDX-License-Identifier: GPL-3.0-or-later

// One simulation run as the windows perform it (draw an acceptable sample,
// estimate, store), on the 30000-person example city or, when it cannot be
// read, a generated population of that size.
#include <benchmark/benchmark.h>

#include <random>

#include "core/core_state.h"
#include "core/estimators.h"
#include "core/population_file.h"
#include "core/run_checks.h"
#include "core/sampler.h"
#include "tests/support/allocation_counter.h"
#include "tests/support/run_settings.h"

namespace {

// Income depends on age and region, so that non-response by age biases the
// direct estimate and weighting by region corrects part of it.
void GeneratePopulation() {
  TCoreState& s = CoreState;
  std::mt19937 generator(20261215u);
  std::uniform_int_distribution<int> age(18, 90);
  std::uniform_int_distribution<int> region(1, 5);
  std::normal_distribution<double> noise(0, 400);
  std::bernoulli_distribution votes(0.4);
  s.N = MAXREC;
  s.P = 4;
  s.VARNAME[1] = "inkomen";
  s.VARNAME[2] = "leeftijd";
  s.VARNAME[3] = "regio";
  s.VARNAME[4] = "stemt";
  s.PERCENTAGE[4] = true;
  for (int32_t k = 1; k <= s.N; ++k) {
    const int a = age(generator);
    const int r = region(generator);
    s.DATA[k][1] = 1500 + 25.0 * a + 200.0 * r + noise(generator);
    s.DATA[k][2] = a;
    s.DATA[k][3] = r;
    s.DATA[k][4] = votes(generator) ? 1 : 0;
  }
  SetRangesAsLoaded();
  ApplyRunSettings({.NRPVAR = 2, .AUXVAR = 3});
}

// The example city when it can be read (income by age and district),
// otherwise the generated population of the same size.
void PreparePopulation() {
  static bool prepared = false;
  if (prepared) return;
  prepared = true;
  ResetCoreState();
  try {
    LoadPopulationFile(KAVRUND_SOURCE_DIR "/examples/stad.pop");
    ApplyRunSettings({.TRGVAR = 4 /* Inkomen */, .MM = 1000, .NONRESP = true, .NRPVAR = 2 /* Leeftijd */,
                      .WEIGHTING = true, .AUXVAR = 6 /* Wijk */});
    if (CoreState.N == MAXREC && CoreState.P >= 6 && !CheckRunSettings()) return;
  } catch (const TPopulationFileError&) {
  }
  ResetCoreState();
  GeneratePopulation();
}

// Arguments: sample size, non-response and weighting on (1) or off (0),
// interval mode (1) or estimates mode (0).
void BM_SimulationRun(benchmark::State& state) {
  PreparePopulation();
  TCoreState& s = CoreState;
  s.MM = static_cast<int32_t>(state.range(0));
  s.NONRESP = s.WEIGHTING = state.range(1) != 0;
  s.INTERVAL = state.range(2) != 0;
  if (CheckRunSettings()) {
    state.SkipWithError("settings refused");
    return;
  }
  ComputeResponseModel();
  ComputeAuxPop();
  long long newCalls = 0;
  bool failed = false;
  for (auto _ : state) {
    const long long before = AllocationCount();
    s.NRP = 0;
    for (int32_t k = 1; k <= s.SIM; ++k) {
      if (!DrawAcceptableSample()) failed = true;
      s.RES[k] = s.EST;
      s.NRP += 100.0 * s.M / s.MM;
    }
    newCalls += AllocationCount() - before;
    benchmark::DoNotOptimize(s.RES);
  }
  if (failed) state.SkipWithError("a step gave up");
  state.counters["allocations"] = benchmark::Counter(static_cast<double>(newCalls),
                                                      benchmark::Counter::kAvgIterations);
  state.counters["response%"] = s.NRP / s.SIM;
}
BENCHMARK(BM_SimulationRun)
    ->ArgNames({"MM", "nonresp+weighting", "interval"})
    ->ArgsProduct({{100, 1000, 10000}, {0, 1}, {0}})
    ->Args({1000, 1, 1})
    ->Unit(benchmark::kMillisecond);

// One draw alone: with only the moved slots put back it costs O(MM), not O(N).
void BM_DrawRandomSample(benchmark::State& state) {
  PreparePopulation();
  TCoreState& s = CoreState;
  s.MM = static_cast<int32_t>(state.range(0));
  s.NONRESP = false;
  for (auto _ : state) {
    DrawRandomSample();
    benchmark::DoNotOptimize(s.SAM[1]);
  }
}
BENCHMARK(BM_DrawRandomSample)->Arg(10)->Arg(1000)->Arg(30000)->Unit(benchmark::kMicrosecond);

// A step that cannot succeed: how long it takes to give up.
void BM_HopelessStep(benchmark::State& state) {
  PreparePopulation();
  TCoreState& s = CoreState;
  s.MM = static_cast<int32_t>(state.range(0));
  s.NONRESP = true;
  s.WEIGHTING = false;
  s.NR1 = s.NR2 = 1;
  ComputeResponseModel();
  for (auto _ : state) benchmark::DoNotOptimize(DrawAcceptableSample());
  s.NR1 = 0.05;
  s.NR2 = 0.95;
}
BENCHMARK(BM_HopelessStep)->Arg(2)->Arg(100)->Arg(30000)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
