// SPDX-FileCopyrightText: 2026 Kavrund developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The town shipped three ways, as a population file, as a Dutch spreadsheet's
// CSV and as an SPSS file: all three load to the same population, bit for
// bit, and a run on each gives the same estimates.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "core/core_state.h"
#include "core/estimators.h"
#include "core/population_file.h"
#include "core/run_checks.h"
#include "core/sampler.h"
#include "tests/core/population_test_support.h"
#include "tests/support/core_support.h"
#include "tests/support/run_settings.h"

namespace {

struct TLoaded {
  int32_t N = 0, P = 0;
  std::vector<std::string> names;
  std::vector<bool> percentage;
  std::vector<double> data, vmin, vmax;  // data record by record
  std::vector<double> res;               // a run's RES[1..SIM]
};

// A run as the interval window makes it: non-response on age, weighting by
// age class, 200 samples of 100 from a restarted generator.
std::vector<double> Run() {
  TCoreState& s = CoreState;
  ApplyRunSettings({.MM = 100, .SIM = 200, .NONRESP = true, .NRPVAR = 2, .NR1 = 0.95, .NR2 = 0.05,
                    .WEIGHTING = true, .AUXVAR = 3});
  s.INTERVAL = true;
  RestartGeneratorForTesting();
  ComputeResponseModel();
  ComputeAuxPop();
  std::vector<double> res;
  for (int k = 1; k <= s.SIM; ++k) {
    if (!DrawAcceptableSample()) break;
    res.push_back(s.EST);
  }
  return res;
}

TLoaded Load(const std::string& file) {
  FreshProcess();
  LoadPopulation(SourcePath(file));
  const TCoreState& s = CoreState;
  TLoaded out;
  out.N = s.N;
  out.P = s.P;
  for (int j = 1; j <= s.P; ++j) {
    out.names.push_back(s.VARNAME[j]);
    out.percentage.push_back(s.PERCENTAGE[j]);
    out.vmin.push_back(s.VMIN[j]);
    out.vmax.push_back(s.VMAX[j]);
  }
  for (int i = 1; i <= s.N; ++i)
    for (int j = 1; j <= s.P; ++j) out.data.push_back(s.DATA[i][j]);
  out.res = Run();
  return out;
}

bool SameBits(const std::vector<double>& a, const std::vector<double>& b) {
  return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(double)) == 0;
}

TEST(OwnDataExamplesTest, TheTownLoadsAlikeFromPopCsvAndSav) {
  const TLoaded pop = Load("examples/stad.pop");
  ASSERT_EQ(pop.N, 30000);
  ASSERT_EQ(pop.res.size(), 200u);
  for (const char* file : {"examples/stad.csv", "examples/stad.sav"}) {
    SCOPED_TRACE(file);
    const TLoaded other = Load(file);
    EXPECT_EQ(other.N, pop.N);
    EXPECT_EQ(other.P, pop.P);
    EXPECT_EQ(other.names, pop.names);
    EXPECT_EQ(other.percentage, pop.percentage);
    EXPECT_TRUE(SameBits(other.data, pop.data)) << "DATA differs";
    EXPECT_TRUE(SameBits(other.vmin, pop.vmin)) << "VMIN differs";
    EXPECT_TRUE(SameBits(other.vmax, pop.vmax)) << "VMAX differs";
    EXPECT_TRUE(SameBits(other.res, pop.res)) << "RES differs";
  }
}

TEST(OwnDataExamplesTest, LoadingTheTownsTablesLeavesNothingOut) {
  for (const char* file : {"examples/stad.csv", "examples/stad.sav"}) {
    SCOPED_TRACE(file);
    FreshProcess();
    TLoadReport report;
    ASSERT_EQ(LoadPopulationFile(SourcePath(file), TAfterLoad::kReader, {}, report), TLoadOutcome::kLoaded);
    EXPECT_EQ(LoadReportText(report), "");
    EXPECT_EQ(CoreState.POPNAME, "stad");
  }
}

}  // namespace
