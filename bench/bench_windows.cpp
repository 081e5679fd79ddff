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

namespace {

// 5000 persons with an income around 30 and a region code 1..5; samples of
// 100 with non-response depending on the region.
void PrepareSettings(bool interval) {
  TCoreState& s = CoreState;
  s.N = 5000;
  s.P = 2;
  s.VARNAME[1] = "Inkomen";
  s.VARNAME[2] = "Regio";
  for (int i = 1; i <= s.N; ++i) {
    s.DATA[i][1] = 10 + (i * 7919 % 4001) / 100.0;
    s.DATA[i][2] = 1 + i % 5;
  }
  s.VMIN[2] = 1;
  s.VMAX[2] = 5;
  s.TRGVAR = 1;
  s.MM = 100;
  s.SIM = 1000;
  s.NONRESP = true;
  s.NRPVAR = 2;
  s.NR1 = 0.05;
  s.NR2 = 0.5;
  s.WEIGHTING = false;
  s.INTERVAL = interval;
  s.LBOUND = 25;
  s.UBOUND = 35;
  s.COMPRESSION = 4;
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
