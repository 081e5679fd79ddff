// SPDX-FileCopyrightText: 2026 Kavrund developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Loading the largest population (30000 x 10) as a spreadsheet's CSV
// (semicolons, decimal commas) beside loading it as a population file, and
// the town as an SPSS file beside it as a population file. Goal: the CSV
// loads within twice the time of the same population as .pop. And the time
// a hostile workbook takes to be refused: one zipped to 66 KB whose sheet
// has a single attribute of 64 MB. Goal: refused within 2 s (an XML parser
// that reparses a long token on every chunk took 16 s without the bound).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "core/core_state.h"
#include "core/estimates_table.h"
#include "core/population_file.h"
#include "core/population_parse.h"
#include "tests/core/spreadsheet_fixtures.h"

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

// The workbook with the 64 MB attribute, written once per process.
const std::string& LongAttributeWorkbook() {
  static const std::string path = [] {
    const std::string sheet = "<row><c t=\"inlineStr\"><is><t>a</t></is></c></row><row><c><v>1</v></c></row>"
                              "<row><c r=\"A3\" x=\"" + std::string(64 << 20, 'a') + "\"><v>2</v></c></row>";
    const std::string out = (std::filesystem::temp_directory_path() / "kavrund-bench-lang.xlsx").string();
    return spreadsheet_fixture::WriteZip(out, spreadsheet_fixture::XlsxParts(sheet, {"a"}));
  }();
  return path;
}

void BM_RefuseLongAttributeWorkbook(benchmark::State& state) {
  const std::string& path = LongAttributeWorkbook();
  for (auto _ : state) {
    TLoadReport report;
    bool refused = false;
    try {
      LoadPopulationFile(path, TAfterLoad::kReader, {}, report);
    } catch (const TPopulationFileError&) {
      refused = true;
    }
    if (!refused) state.SkipWithError("the workbook was not refused");
  }
  state.counters["zipped_kB"] = static_cast<double>(std::filesystem::file_size(path)) / 1024;
}
BENCHMARK(BM_RefuseLongAttributeWorkbook)->Unit(benchmark::kMillisecond);

}  // namespace
