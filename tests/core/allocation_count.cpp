// SPDX-FileCopyrightText: 2026 Kavrund developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// A run allocates nothing: every sample is drawn, checked and estimated in the
// fixed storage of CoreState. This program counts every operator new (it
// links the replaced global one, so it is a test program of its own) around
// whole runs of 1000 samples; the count is exact, unlike a time.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "core/core_state.h"
#include "core/estimators.h"
#include "core/population_file.h"
#include "core/run_checks.h"
#include "core/sampler.h"
#include "tests/support/allocation_counter.h"
#include "tests/support/core_support.h"
#include "tests/support/run_settings.h"

namespace {

struct TRunCase {
  int32_t sampleSize;
  bool nonResponseAndWeighting;
  bool interval;
};

// The example city: income as target, non-response by age, weighting by district.
void LoadCity() {
  FreshProcess();
  LoadPopulationFile(SourcePath("examples/stad.pop"));
  ASSERT_EQ(CoreState.N, MAXREC);
  ApplyRunSettings({.TRGVAR = 4 /* Inkomen */, .NRPVAR = 2 /* Leeftijd */, .AUXVAR = 6 /* Wijk */});
}

class RunAllocationTest : public testing::TestWithParam<TRunCase> {};

TEST_P(RunAllocationTest, AWholeRunAllocatesNothing) {
  ASSERT_NO_FATAL_FAILURE(LoadCity());
  TCoreState& s = CoreState;
  s.MM = GetParam().sampleSize;
  s.NONRESP = s.WEIGHTING = GetParam().nonResponseAndWeighting;
  s.INTERVAL = GetParam().interval;
  const std::optional<std::string> refused = CheckRunSettings();
  ASSERT_FALSE(refused.has_value()) << *refused;
  ComputeResponseModel();
  ComputeAuxPop();

  const long long before = AllocationCount();
  int failed = 0;
  s.NRP = 0;
  for (int32_t k = 1; k <= s.SIM; ++k) {
    if (!DrawAcceptableSample()) ++failed;
    s.RES[k] = s.EST;
    s.NRP += 100.0 * s.M / s.MM;
  }
  const long long allocations = AllocationCount() - before;
  EXPECT_EQ(failed, 0);
  EXPECT_EQ(allocations, 0) << "operator new calls in a run of " << s.SIM << " samples";
}

INSTANTIATE_TEST_SUITE_P(Runs, RunAllocationTest,
                         testing::Values(TRunCase{100, false, false}, TRunCase{100, true, false},
                                         TRunCase{1000, false, false}, TRunCase{1000, true, false},
                                         TRunCase{10000, false, false}, TRunCase{10000, true, false},
                                         TRunCase{1000, true, true}),
                         [](const testing::TestParamInfo<TRunCase>& info) {
                           return "MM" + std::to_string(info.param.sampleSize) +
                                  (info.param.nonResponseAndWeighting ? "_NonresponseWeighting" : "_Plain") +
                                  (info.param.interval ? "_Intervals" : "");
                         });

// The counter counts: a check that could never fail would prove nothing.
TEST(AllocationCounter, SeesAnAllocation) {
  const long long before = AllocationCount();
  std::string* volatile value = new std::string(100, 'x');  // volatile: the pair stays
  delete value;
  EXPECT_GE(AllocationCount() - before, 1);
}

}  // namespace
