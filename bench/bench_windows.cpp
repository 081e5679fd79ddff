// SPDX-FileCopyrightText: 2026 Kavrund developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Complete runs of 1000 samples in the simulation windows, shown offscreen,
// with every step drawn and brought to the screen as in the program.
#ifdef KAVRUND_WITH_GUI
#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include "core/core_state.h"
#include "intervals/intervals_form.h"
#include "simulation/simulation_form.h"
#include "bench/window_runs.h"

namespace {

template <class TForm>
void FastRun(benchmark::State& state, bool interval) {
  PrepareWindowRun(interval, kWindowRun);
  TForm form;
  form.show();
  QCoreApplication::processEvents();
  TimeCompleteRuns(state, form);
  form.hide();
}

void BM_EstimatesWindowFastRun(benchmark::State& state) {
  FastRun<TSimulationForm>(state, false);
}
BENCHMARK(BM_EstimatesWindowFastRun)->Unit(benchmark::kMillisecond);

void BM_IntervalWindowAutoRun(benchmark::State& state) { FastRun<TIntervalsForm>(state, true); }
BENCHMARK(BM_IntervalWindowAutoRun)->Unit(benchmark::kMillisecond);

}  // namespace
#endif
