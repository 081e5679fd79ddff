// SPDX-FileCopyrightText: 2026 Kavrund developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The estimates window's charts at normal density and at twice it, side by
// side: a complete "Snel" run of 1000 samples and one step ("Volgende"),
// every step drawn and brought to the screen. The charts are drawn at the
// ratio given whatever the screen; run the program with QT_SCALE_FACTOR=2 to
// have the screen at that ratio too.
#ifdef KAVRUND_WITH_GUI
#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include "core/core_state.h"
#include "simulation/simulation_form.h"
#include "bench/window_runs.h"

namespace {

void BM_DensityFastRun(benchmark::State& state) {
  PrepareWindowRun(false, kWindowRun);
  TSimulationForm form;
  form.SetChartRatio(static_cast<double>(state.range(0)));
  form.show();
  QCoreApplication::processEvents();
  TimeCompleteRuns(state, form);
  form.hide();
  ResetCoreState();
}
BENCHMARK(BM_DensityFastRun)->ArgName("ratio")->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

void BM_DensityStep(benchmark::State& state) {
  PrepareWindowRun(false, kWindowRun);
  TSimulationForm form;
  form.SetChartRatio(static_cast<double>(state.range(0)));
  form.show();
  QCoreApplication::processEvents();  // the first paint prepares the run
  for (auto _ : state) {
    if (form.chart.NUM >= CoreState.SIM) {
      state.PauseTiming();
      CoreState.FIRSTTIME = true;
      form.repaint();
      state.ResumeTiming();
    }
    form.NextButtonClick();
    QCoreApplication::processEvents();
    if (form.RunStopped()) {
      state.SkipWithError("the run stopped");
      break;
    }
  }
  form.hide();
  ResetCoreState();
}
BENCHMARK(BM_DensityStep)->ArgName("ratio")->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

}  // namespace
#endif
