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
#include "tests/support/run_settings.h"

namespace {

// 5000 persons with an income from 10 to 50 and a region code 1..5; samples
// of 100 with non-response depending on the region.
void PrepareSettings(bool interval) {
  ResetCoreState();
  MakeIncomeAndRegion();
  ApplyRunSettings({.MM = 100, .NONRESP = true, .NRPVAR = 2, .NR2 = 0.5, .LBOUND = 25, .UBOUND = 35, .COMPRESSION = 4});
  CoreState.INTERVAL = interval;
}

template <class TForm>
void FastRun(benchmark::State& state, bool interval) {
  PrepareSettings(interval);
  TForm form;
  form.show();
  QCoreApplication::processEvents();
  for (auto _ : state) {
    CoreState.FIRSTTIME = true;
    form.repaint();  // the first paint prepares the run
    form.AutoButtonClick();
    if (form.chart.NUM != CoreState.SIM || form.RunStopped()) {
      state.SkipWithError("the run did not complete");
      break;
    }
  }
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
