// SPDX-FileCopyrightText: 2026 Kavrund developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Tables made to hurt: a line of 100 MB, a million columns, quotes left open,
// NUL bytes, a cut-off SPSS file. Each is refused with a message and leaves
// the loaded population as it was, or loads what it honestly holds.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>

#include "core/core_state.h"
#include "core/population_file.h"
#include "core/table_file.h"
#include "tests/core/population_test_support.h"
#include "tests/support/core_support.h"

namespace {

using namespace std::string_literals;

class TableHostileTest : public testing::Test {
 protected:
  void SetUp() override {
    FreshProcess();
    LoadPopulation(dir_.Write("eerst.csv", "a;b\n1;2\n3;4\n"));
  }

  // Writes a file piece by piece (`piece` returns false when done).
  std::string WriteLarge(const std::string& name, const std::string& start,
                         const std::function<bool(std::string&)>& piece) {
    const std::string path = (dir_.Path() / name).string();
    std::ofstream out(path, std::ios::binary);
    out << start;
    std::string block;
    while (piece(block)) out << block;
    return path;
  }

  // The load is refused with a message holding `part`; nothing changes.
  void ExpectRefused(const std::string& path, const std::string& part) {
    SnapshotCoreState();
    TLoadReport report;
    try {
      LoadPopulationFile(path, TAfterLoad::kReader, {}, report);
      ADD_FAILURE() << "loaded " << path;
    } catch (const TPopulationFileError& e) {
      EXPECT_NE(std::string(e.what()).find(part), std::string::npos) << e.what();
    }
    ExpectCoreStateEqualsSnapshot();
  }

  TTempDir dir_;
};

constexpr int64_t k100MB = int64_t{100} << 20;

std::function<bool(std::string&)> Repeat(const std::string& unit, int64_t total) {
  auto written = std::make_shared<int64_t>(0);
  return [=](std::string& block) {
    if (*written >= total) return false;
    block.clear();
    while (block.size() < (1u << 20)) block += unit;
    *written += static_cast<int64_t>(block.size());
    return true;
  };
}

TEST_F(TableHostileTest, AHundredMegabyteLineOfNames) {
  ExpectRefused(WriteLarge("namen.csv", "", Repeat("1;", k100MB)), "meer dan 10000 kolommen");
}

TEST_F(TableHostileTest, AHundredMegabyteCell) {
  ExpectRefused(WriteLarge("cel.csv", "a;b\n", Repeat("x", k100MB)), "langer dan 1 MB");
}

TEST_F(TableHostileTest, AHundredMegabyteRecord) {
  // One record of fifty million cells beside two names: one record is not
  // enough for a sample.
  ExpectRefused(WriteLarge("record.csv", "a;b\n", Repeat("1;2;", k100MB)), "maar 1 volledig record");
}

TEST_F(TableHostileTest, AMillionColumns) {
  std::string names;
  for (int k = 0; k < 1000000; ++k) names += "k" + std::to_string(k) + ";";
  ExpectRefused(dir_.Write("breed.csv", names + "\n1;2\n3;4\n"), "meer dan 10000 kolommen");
}

TEST_F(TableHostileTest, QuotesLeftOpen) {
  ExpectRefused(dir_.Write("quote.csv", "\"a;b\n1;2\n3;4\n"), "niet gesloten");
  ExpectRefused(dir_.Write("quote2.csv", "a;b\n1;\"2\n3;4\n"), "niet gesloten");
}

TEST_F(TableHostileTest, NulBytesAreTextNotNumbers) {
  TLoadReport report;
  ASSERT_EQ(LoadPopulationFile(dir_.Write("nul.csv", "a;b\0c;d\n1;2\0;5\n3;4;6\n"s), TAfterLoad::kReader, {}, report),
            TLoadOutcome::kLoaded);
  const TCoreState& s = CoreState;
  ASSERT_EQ(s.P, 2);
  EXPECT_EQ(s.VARNAME[1], "a");
  EXPECT_EQ(s.VARNAME[2], "d");
  EXPECT_EQ(s.N, 2);
  EXPECT_EQ(report.TEXTCOLUMNS, (std::vector<std::string>{"b c"}));
}

TEST_F(TableHostileTest, ACutOffSpssFile) {
  std::ifstream in(SourcePath("examples/stad.sav"), std::ios::binary);
  const std::string whole((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  ASSERT_GT(whole.size(), 100000u);
  for (size_t length : {size_t{0}, size_t{100}, size_t{600}, whole.size() / 2, whole.size() - 1}) {
    SCOPED_TRACE(length);
    const std::string path = dir_.Write("kort.sav", whole.substr(0, length));
    SnapshotCoreState();
    TLoadReport report;
    try {
      LoadPopulationFile(path, TAfterLoad::kReader, {}, report);
      // Cut between records, a file can still hold complete ones: then it
      // loads only those.
      EXPECT_LT(CoreState.N, 30000);
      EXPECT_GE(CoreState.N, 2);
    } catch (const TPopulationFileError& e) {
      EXPECT_NE(std::string(e.what()), "");
      ExpectCoreStateEqualsSnapshot();
    }
  }
}

TEST_F(TableHostileTest, TextPretendingToBeStataOrSas) {
  ExpectRefused(dir_.Write("nep.dta", "a;b\n1;2\n3;4\n"), "als Stata-bestand");
  ExpectRefused(dir_.Write("nep.sas7bdat", std::string(4096, 'x')), "als SAS-bestand");
  ExpectRefused(dir_.Write("nep.por", "a;b\n1;2\n3;4\n"), "als SPSS-bestand");
}

}  // namespace
