// SPDX-FileCopyrightText: 2026 Kavrund developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Loading the largest population (30000 x 10) as a spreadsheet's CSV
// (semicolons, decimal commas) beside loading it as a population file, and
// the town as an SPSS file beside it as a population file. Goal: the CSV
// loads within twice the time of the same population as .pop.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "core/core_state.h"
#include "core/estimates_table.h"
#include "core/population_file.h"

namespace {

const std::string kSource = std::string(KAVRUND_SOURCE_DIR) + "/examples/";

// groot.pop written as a Dutch spreadsheet saves it, once per process.
const std::string& LargestAsCsv() {
  static const std::string path = [] {
    LoadPopulationFile(kSource + "groot.pop");
    const TCoreState& s = CoreState;
    std::string text;
    for (int j = 1; j <= s.P; ++j) text += (j > 1 ? ";" : "") + s.VARNAME[j] + (s.PERCENTAGE[j] ? "|D" : "");
    text += "\r\n";
    for (int i = 1; i <= s.N; ++i) {
      for (int j = 1; j <= s.P; ++j) text += (j > 1 ? ";" : "") + ShortestCommaText(s.DATA[i][j]);
      text += "\r\n";
    }
    const std::string out = (std::filesystem::temp_directory_path() / "kavrund-bench-groot.csv").string();
    std::ofstream(out, std::ios::binary) << text;
    return out;
  }();
  return path;
}

void Load(benchmark::State& state, const std::string& path) {
  for (auto _ : state) {
    LoadPopulationFile(path);
    benchmark::DoNotOptimize(CoreState.DATA[CoreState.N][CoreState.P]);
  }
  state.SetItemsProcessed(state.iterations() * CoreState.N * CoreState.P);
}

void BM_ReadTextTable(benchmark::State& state) { Load(state, LargestAsCsv()); }
BENCHMARK(BM_ReadTextTable)->Unit(benchmark::kMillisecond);

void BM_ReadTownPop(benchmark::State& state) { Load(state, kSource + "stad.pop"); }
BENCHMARK(BM_ReadTownPop)->Unit(benchmark::kMillisecond);

void BM_ReadTownSpss(benchmark::State& state) { Load(state, kSource + "stad.sav"); }
BENCHMARK(BM_ReadTownSpss)->Unit(benchmark::kMillisecond);

}  // namespace
