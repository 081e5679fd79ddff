// SPDX-FileCopyrightText: 2026 Kavrund developers
// SPDX-License-Identifier: GPL-3.0-or-later

// One QApplication (offscreen unless told otherwise) for the benchmarks that
// draw windows, then Google Benchmark's usual command line.
#include <benchmark/benchmark.h>

#ifdef KAVRUND_WITH_GUI
#include <QApplication>
#endif

int main(int argc, char** argv) {
#ifdef KAVRUND_WITH_GUI
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
#endif
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
