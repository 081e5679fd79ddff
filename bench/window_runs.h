// SPDX-FileCopyrightText: 2026 Kavrund developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What the window benchmarks share: the run they time and a loop of complete
// runs. The screen work of a run does not depend on the population's size,
// so a small generated population stands in for the city.
#pragma once

#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include "core/core_state.h"
#include "tests/support/run_settings.h"

// 5000 persons with an income from 10 to 50 and a region code 1..5, the
// `settings` in force, the mode `interval`, the run not yet prepared.
inline void PrepareWindowRun(bool interval, const TRunSettings& settings) {
  ResetCoreState();
  MakeIncomeAndRegion();
  ApplyRunSettings(settings);
  CoreState.INTERVAL = interval;
  CoreState.FIRSTTIME = true;
}

// Samples of 100 with non-response depending on the region, the axis 25 to
// 35 at compression 4.
inline const TRunSettings kWindowRun{
    .MM = 100, .NONRESP = true, .NRPVAR = 2, .NR2 = 0.5, .LBOUND = 25, .UBOUND = 35, .COMPRESSION = 4};

// One complete run of SIM samples ("Snel", or "Auto" in the interval window)
// per iteration, each prepared by a first paint as in the program.
template <class TForm>
void TimeCompleteRuns(benchmark::State& state, TForm& form) {
  for (auto _ : state) {
    CoreState.FIRSTTIME = true;
    form.repaint();  // the first paint prepares the run
    form.AutoButtonClick();
    if (form.chart.NUM != CoreState.SIM || form.RunStopped()) {
      state.SkipWithError("the run did not complete");
      break;
    }
  }
}
