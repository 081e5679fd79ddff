// SPDX-FileCopyrightText: 2026 Kavrund developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Loading the largest example population (30000 records of 10 variables)
// beside the least work any reader must do on the same bytes: one
// std::from_chars per number. Goal: the loader takes at most twice as long
// as the baseline that already has the bytes in memory.
#include <benchmark/benchmark.h>

#include <charconv>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

#include "core/core_state.h"
#include "core/population_file.h"

namespace {

const std::string kLargest = std::string(KAVRUND_SOURCE_DIR) + "/examples/groot.pop";

void BM_ReadPopulationFile(benchmark::State& state) {
  for (auto _ : state) {
    LoadPopulationFile(kLargest);
    benchmark::DoNotOptimize(CoreState.DATA[CoreState.N][CoreState.P]);
  }
  state.SetItemsProcessed(state.iterations() * CoreState.N * CoreState.P);
}
BENCHMARK(BM_ReadPopulationFile)->Unit(benchmark::kMillisecond);

double gValues[MAXREC * MAXVAR];

// The file's bytes read once; then, per iteration, every number after the
// header (title, counts and 10 name lines) through std::from_chars.
void BM_FromCharsBaseline(benchmark::State& state) {
  std::ifstream in(kLargest, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  size_t start = 0;
  for (int line = 0; line < 12; ++line) start = bytes.find('\n', start) + 1;
  size_t count = 0;
  for (auto _ : state) {
    const char* p = bytes.data() + start;
    const char* end = bytes.data() + bytes.size();
    count = 0;
    while (true) {
      while (p < end && static_cast<unsigned char>(*p) <= 32) ++p;
      if (p == end) break;
      const auto result = std::from_chars(p, end, gValues[count]);
      if (result.ec != std::errc()) state.SkipWithError("not a number");
      p = result.ptr;
      ++count;
    }
    benchmark::DoNotOptimize(gValues[count - 1]);
  }
  if (count != static_cast<size_t>(MAXREC * MAXVAR)) state.SkipWithError("unexpected count of numbers");
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(count));
}
BENCHMARK(BM_FromCharsBaseline)->Unit(benchmark::kMillisecond);

}  // namespace
