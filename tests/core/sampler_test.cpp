// SPDX-FileCopyrightText: 2026 Kavrund developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

#include "core/core_state.h"
#include "core/run_checks.h"
#include "core/sampler.h"
#include "tests/support/core_support.h"

namespace {

// The first outputs of MT19937 seeded with 0, from an independent generator.
std::vector<uint32_t> FreshOutputs(size_t count) {
  // A new generator on each call, so FreshOutputs(n)[n - 1] is the nth output after a fresh start.
  // Tests use that to see how many outputs a routine consumed.
  std::mt19937 reference(0u);
  std::vector<uint32_t> outputs(count);
  for (auto& u : outputs) u = static_cast<uint32_t>(reference());
  return outputs;
}

// N records; variable 1 holds the record number, variable 2 the value x.
void SetPopulation(int32_t n, double (*x)(int32_t) = nullptr) {
  TCoreState& s = CoreState;
  s.N = n;
  s.P = 2;
  for (int32_t k = 1; k <= n; ++k) {
    s.DATA[k][1] = k;
    s.DATA[k][2] = x ? x(k) : 0;
  }
}

class SamplerTest : public testing::Test {
 protected:
  void SetUp() override { FreshProcess(); }
};

TEST_F(SamplerTest, FirstOutputsOfAFreshGenerator) {
  EXPECT_EQ(NextRandomOutput(), 2357136044u);
  RestartGeneratorForTesting();
  // 1000 * 2357136044 / 4294967296 is 548.8; the whole part plus 1 gives 549.
  EXPECT_EQ(DrawInt(1000), 549);
  RestartGeneratorForTesting();
  const double v = DrawReal();
  EXPECT_DOUBLE_EQ(v, 0.548813502304256);
  EXPECT_EQ(v, 2357136044.0 / 4294967296.0);
}

TEST_F(SamplerTest, OutputsAreThoseOfTheStandardMt19937) {
  // Hundreds of twists of the 624-word state.
  std::mt19937 reference(0u);
  for (int k = 0; k < 200000; ++k)
    ASSERT_EQ(NextRandomOutput(), static_cast<uint32_t>(reference())) << "output " << k;
}

TEST_F(SamplerTest, SeedAndOutputsNameThePointOfTheStream) {
  // Across the generator's blocks of 624 words.
  for (const uint32_t seed : {0u, 17u, 2147483647u}) {
    RestartGenerator(seed);
    EXPECT_EQ(GeneratorSeed(), seed);
    EXPECT_EQ(GeneratorOutputs(), 0u);
    uint64_t drawn = 0;
    std::mt19937 reference(seed);
    // Counts on both sides of a refill: 624 is the last output of the first block and 625 the
    // first of the second.
    for (const uint64_t upTo : {1u, 623u, 624u, 625u, 1248u, 1249u, 5000u}) {
      for (; drawn < upTo; ++drawn) ASSERT_EQ(NextRandomOutput(), reference());
      EXPECT_EQ(GeneratorOutputs(), upTo) << seed;
    }
  }
  RestartGeneratorForTesting();
  EXPECT_EQ(GeneratorSeed(), 0u);
  EXPECT_EQ(GeneratorOutputs(), 0u);
}

TEST_F(SamplerTest, DrawIntTakesTheHighHalfOfTheProduct) {
  const auto outputs = FreshOutputs(4);
  const int32_t ns[] = {1, 7, 2147483647, 30000};
  for (size_t k = 0; k < 4; ++k) {
    // The product needs 64 bits. Its high half lies in 0..n-1, hence the + 1. For n = 1 the result
    // is fixed, yet an output is consumed, otherwise the next comparison would be out of step.
    const uint64_t expected = ((static_cast<uint64_t>(ns[k]) * outputs[k]) >> 32) + 1;
    EXPECT_EQ(DrawInt(ns[k]), static_cast<int32_t>(expected)) << "n " << ns[k];
  }
}

TEST_F(SamplerTest, DrawIntWithoutRangeConsumesNothing) {
  EXPECT_EQ(DrawInt(0), 0);
  EXPECT_EQ(DrawInt(-5), 0);
  EXPECT_EQ(NextRandomOutput(), 2357136044u);
}

TEST_F(SamplerTest, RealDrawsAreExactFractions) {
  const auto outputs = FreshOutputs(1000);
  for (uint32_t u : outputs) {
    const double v = DrawReal();
    // A 32-bit number divided by 2^32 fits a double exactly, so no rounding can bring a draw up to
    // 1.0. That matters because a draw is compared with r, and r = 1 must mean never responding.
    ASSERT_EQ(v * 4294967296.0, static_cast<double>(u));
    ASSERT_LT(v, 1.0);
  }
}

TEST_F(SamplerTest, FirstSampleOfThreeFromAThousand) {
  SetPopulation(1000);
  CoreState.MM = 3;
  DrawRandomSample();
  EXPECT_EQ(CoreState.SAM[1], 549);
  EXPECT_EQ(CoreState.SAM[2], 594);
  // Draw i picks from slots i to N and swaps that record into slot i. The third output is 0.715189
  // of the range, so 998 * 0.715189 = 713.8, and 713 + 3 = 716.
  EXPECT_EQ(CoreState.SAM[3], 716);
  EXPECT_EQ(CoreState.M, 3);
  std::vector<int32_t> all(CoreState.SAM + 1, CoreState.SAM + 1001);
  std::sort(all.begin(), all.end());
  for (int32_t k = 1; k <= 1000; ++k) ASSERT_EQ(all[k - 1], k);
}

TEST_F(SamplerTest, WholePopulationIsAPermutationAndTheLastDrawCounts) {
  SetPopulation(10);
  CoreState.MM = 10;
  DrawRandomSample();
  const int32_t expected[] = {6, 7, 8, 9, 3, 10, 4, 1, 2, 5};
  for (int32_t i = 1; i <= 10; ++i) EXPECT_EQ(CoreState.SAM[i], expected[i - 1]) << "slot " << i;
  // The tenth draw has just one slot left to choose from, but still takes an output; the eleventh
  // is next.
  EXPECT_EQ(NextRandomOutput(), FreshOutputs(11)[10]);
}

TEST_F(SamplerTest, NonResponseDrawsFollowTheIntegerDraws) {
  const auto outputs = FreshOutputs(4);
  // Two persons take two integer draws first, so the third and fourth outputs decide their
  // response.
  const double v1 = outputs[2] / 4294967296.0;
  const double v2 = outputs[3] / 4294967296.0;
  EXPECT_DOUBLE_EQ(v1, 0.715189364971593);
  EXPECT_DOUBLE_EQ(v2, 0.8442657440900803);

  // NRB = 0, so r = NRA for every record.
  struct {
    const char* name;
    // A person is lost when the draw is strictly below r. With r equal to the first draw, 0.715,
    // both respond; one step higher slot 1 becomes 0, while slot 2, with its draw of 0.844, stays
    // until r passes that as well.
    double r;
    int32_t slot1;
    int32_t slot2;
  } const cases[] = {
      {"r equal to the first draw responds", v1, 549, 594},
      {"r just above the first draw", std::nextafter(v1, 1.0), 0, 594},
      {"r equal to the second draw", v2, 0, 594},
      {"r just above the second draw", std::nextafter(v2, 1.0), 0, 0},
      {"r just below the first draw", std::nextafter(v1, 0.0), 549, 594},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    FreshProcess();
    SetPopulation(1000);
    CoreState.MM = 2;
    CoreState.NONRESP = true;
    CoreState.NRPVAR = 2;
    CoreState.NRA = c.r;
    DrawRandomSample();
    EXPECT_EQ(CoreState.SAM[1], c.slot1);
    EXPECT_EQ(CoreState.SAM[2], c.slot2);
    EXPECT_EQ(CoreState.M, (c.slot1 != 0) + (c.slot2 != 0));
    EXPECT_EQ(NextRandomOutput(), FreshOutputs(5)[4]);
  }
}

// Response percentages at the lowest and highest value of x = 0..9, through
// the response model the run uses.
TEST_F(SamplerTest, ResponseAtBothEnds) {
  struct {
    const char* name;
    double nr1, nr2;
  } const cases[] = {{"100% at both ends", 0, 0}, {"0% at both ends", 1, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    FreshProcess();
    SetPopulation(50, [](int32_t k) { return static_cast<double>(k % 10); });
    CoreState.VMIN[2] = 0;
    CoreState.VMAX[2] = 9;
    CoreState.MM = 20;
    CoreState.NONRESP = true;
    CoreState.NRPVAR = 2;
    CoreState.NR1 = c.nr1;
    CoreState.NR2 = c.nr2;
    ComputeResponseModel();
    for (int call = 0; call < 20; ++call) {
      DrawRandomSample();
      // Draws lie between 0 and just below 1, so r = 0 stops nobody and r = 1 stops everybody.
      const bool all = c.nr1 == 0;
      ASSERT_EQ(CoreState.M, all ? 20 : 0);
      for (int32_t i = 1; i <= 20; ++i) ASSERT_EQ(CoreState.SAM[i] != 0, all) << "slot " << i;
    }
    // 20 integer and 20 real draws per call, whatever the outcome.
    EXPECT_EQ(NextRandomOutput(), FreshOutputs(801)[800]);
  }
}

TEST_F(SamplerTest, ResponseDependsOnTheRecordsValue) {
  // x = 0 always responds (r = 0), x = 1 never (r = 1).
  SetPopulation(200, [](int32_t k) { return static_cast<double>(k % 2); });
  CoreState.VMIN[2] = 0;
  CoreState.VMAX[2] = 1;
  CoreState.MM = 50;
  CoreState.NONRESP = true;
  CoreState.NRPVAR = 2;
  CoreState.NR1 = 0;
  CoreState.NR2 = 1;
  ComputeResponseModel();
  for (int call = 0; call < 10; ++call) {
    DrawRandomSample();
    std::vector<bool> seen(201);
    int32_t respondents = 0;
    for (int32_t i = 1; i <= 200; ++i) {
      const int32_t k = CoreState.SAM[i];
      // A 0 is allowed only in the first 50 slots, where it marks a non-respondent; further on it
      // fails the check below.
      if (i <= 50 && k == 0) continue;
      ASSERT_GE(k, 1);
      seen[k] = true;
      if (i <= 50) {
        ASSERT_EQ(k % 2, 0) << "an odd record responded";
        ++respondents;
      }
    }
    EXPECT_EQ(CoreState.M, respondents);
    // The slots past MM keep exactly the records not drawn.
    int32_t missing = 0;
    for (int32_t k = 1; k <= 200; ++k) missing += !seen[k];
    EXPECT_EQ(missing, 50 - respondents);
  }
}

// The plain algorithm: refill every slot, then draw.
struct TReferenceSampler {
  // Seeded like the generator after FreshProcess, so both consume the same stream and a difference
  // in the number of draws shows up in later samples.
  std::mt19937 generator{0u};
  std::vector<int32_t> sam = std::vector<int32_t>(MAXREC + 1);
  int32_t m = 0;

  void Draw(const TCoreState& s) {
    // Starting from 1..N at every call is slow but free of history, which makes it the measure for
    // a sampler that restores only the slots it moved.
    for (int32_t i = 1; i <= s.N; ++i) sam[i] = i;
    m = s.MM;
    for (int32_t i = 1; i <= s.MM; ++i) {
      const uint64_t u = static_cast<uint32_t>(generator());
      const int32_t j = static_cast<int32_t>((static_cast<uint64_t>(s.N - i + 1) * u) >> 32) + i;
      std::swap(sam[i], sam[j]);
    }
    // Without non-response no real draws are taken; taking them would shift every later sample.
    if (!s.NONRESP) return;
    for (int32_t i = 1; i <= s.MM; ++i) {
      const double r = s.DATA[sam[i]][s.NRPVAR] * s.NRB + s.NRA;
      if (static_cast<uint32_t>(generator()) / 4294967296.0 < r) {
        sam[i] = 0;
        --m;
      }
    }
  }
};

TEST_F(SamplerTest, RestoringOnlyTheMovedSlotsEqualsAFullRefill) {
  TReferenceSampler reference;
  // Choices come from a generator of their own, so they do not disturb the stream that the two
  // samplers have to share.
  std::mt19937 chooser(12345u);
  auto pick = [&](int32_t lo, int32_t hi) {
    return std::uniform_int_distribution<int32_t>(lo, hi)(chooser);
  };
  auto load = [&](int32_t n) {
    CoreState.N = n;
    CoreState.P = 2;
    for (int32_t k = 1; k <= n; ++k) CoreState.DATA[k][2] = pick(0, 4);
    CoreState.NRPVAR = 2;
    CoreState.NRA = 0.1;
    CoreState.NRB = 0.2;
  };
  load(300);
  CoreState.MM = 40;
  for (int call = 0; call < 3000; ++call) {
    switch (pick(0, 12)) {
      case 0:
        load(pick(1, 400));  // a new population of another size
        // MM may not exceed N, and N may just have shrunk.
        CoreState.MM = pick(1, CoreState.N);
        break;
      case 1:
        load(CoreState.N);  // new values, the same N
        break;
      case 2:
        CoreState.MM = pick(1, CoreState.N);
        break;
      case 3:
        CoreState.NONRESP = !CoreState.NONRESP;
        break;
      case 4: {
        // Another routine zeroes the record and a population of the same
        // size is loaded again.
        const int32_t n = CoreState.N;
        // Saved because the reset clears them. The reference is not restarted, so the sampler's
        // stream has to run on through the reset.
        const int32_t mm = CoreState.MM;
        const bool nonresp = CoreState.NONRESP;
        ResetCoreState();
        load(n);
        CoreState.MM = mm;
        CoreState.NONRESP = nonresp;
        break;
      }
      // Only slots of the latest sample are overwritten, possibly with doubles and zeros. The
      // sampler has to recover from this without being told.
      case 5:
        // A test writes a sample of its own into the first slots.
        for (int32_t i = 1; i <= CoreState.MM; ++i) CoreState.SAM[i] = pick(0, CoreState.N);
        break;
      case 6:
        for (int32_t i = 1; i <= CoreState.N; ++i) CoreState.SAM[i] = pick(-3, 3);
        // These writes reach past MM, so unlike the case above the sampler is told that its slots
        // no longer hold.
        InvalidateSampleSlots();
        break;
      case 7:
        CoreState.MM = CoreState.N;
        break;
      default:
        break;
    }
    DrawRandomSample();
    reference.Draw(CoreState);
    ASSERT_EQ(CoreState.M, reference.m) << "call " << call;
    // All N slots are compared, not just the sample: a leftover in the wrong place could surface
    // only in a later draw.
    for (int32_t i = 1; i <= CoreState.N; ++i)
      ASSERT_EQ(CoreState.SAM[i], reference.sam[i]) << "call " << call << " slot " << i;
  }
}

TEST_F(SamplerTest, LargePopulationAgreesWithAFullRefill) {
  TReferenceSampler reference;
  SetPopulation(MAXREC, [](int32_t k) { return static_cast<double>(k % 7); });
  CoreState.NRPVAR = 2;
  CoreState.NRA = 0.05;
  CoreState.NRB = 0.1;
  // Large and small sizes alternate, so that slots moved by a large sample must be restored before
  // a small one.
  const int32_t sizes[] = {1000, 10, 30000, 2, 29999, 5000};
  for (int32_t mm : sizes) {
    for (int call = 0; call < 3; ++call) {
      CoreState.MM = mm;
      // The middle call has no non-response, so it directly follows a sample in which slots were
      // zeroed.
      CoreState.NONRESP = call != 1;
      DrawRandomSample();
      reference.Draw(CoreState);
      ASSERT_EQ(CoreState.M, reference.m);
      ASSERT_TRUE(std::equal(CoreState.SAM + 1, CoreState.SAM + MAXREC + 1, reference.sam.begin() + 1))
          << "MM " << mm << " call " << call;
    }
  }
}

}  // namespace
