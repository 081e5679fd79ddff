// SPDX-FileCopyrightText: 2026 Kavrund developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The expected values under the response model against what the core's own
// runs give: every sample of a tiny population enumerated (exact), long
// simulations of the core on the example populations and on small strata
// (within 4 simulation errors), the full-response values of the estimators'
// own formulas, and the lesson's key numbers on stad.pop.
#include "core/response_theory.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/core_state.h"
#include "core/estimators.h"
#include "core/run_checks.h"
#include "core/sampler.h"
#include "tests/core/population_test_support.h"
#include "tests/support/core_support.h"
#include "tests/support/run_settings.h"

namespace {

// 8 records: target 1, 4, 2, 9, 3, 7, 5, 12; non-response variable 1..8;
// strata 1, 1, 2, 2, 2, 3, 3, 3 (a stratum of two records).
void MakeTiny() {
  TCoreState& s = CoreState;
  s.N = 8;
  s.P = 3;
  const double y[] = {1, 4, 2, 9, 3, 7, 5, 12};
  const double h[] = {1, 1, 2, 2, 2, 3, 3, 3};
  for (int32_t k = 1; k <= 8; ++k) {
    s.DATA[k][1] = y[k - 1];
    s.DATA[k][2] = k;
    s.DATA[k][3] = h[k - 1];
  }
  // Comes last because the table is written straight into CoreState, not read from a file, and the
  // ranges have to cover the finished columns.
  SetRangesAsLoaded();
}

// Only accepted is a probability over all samples and response patterns; the other three are
// conditional on the sample being accepted.
struct TMoments {
  double accepted = 0;  // probability
  double mean = 0;
  double sd = 0;
  double respondents = 0;
};

// Every sample and every response pattern, with the step's rules of acceptance.
TMoments Enumerate() {
  const TCoreState& s = CoreState;
  double NRA = 0, NRB = 0;
  ResponseModelCoefficients(NRA, NRB);
  const int32_t N = s.N;
  double total = 0, sum = 0, squares = 0, count = 0;
  double samples = 0;
  // Bit k - 1 of the mask stands for record k, and only masks with MM bits set count as samples.
  // For 8 records and MM = 3 that leaves 56 of the 256 masks. The work doubles with each extra
  // record, so this suits only a tiny population.
  for (uint32_t mask = 0; mask < (1u << N); ++mask) {
    if (__builtin_popcount(mask) != s.MM) continue;
    samples += 1;
    std::vector<int32_t> drawn;
    for (int32_t k = 1; k <= N; ++k)
      if (mask & (1u << (k - 1))) drawn.push_back(k);
    // Here bit i refers to drawn[i], not to record i. With three records drawn, the pattern 5
    // (binary 101) means the first and third respond and the second does not, so its chance is
    // rho1 * (1 - rho2) * rho3.
    for (uint32_t resp = 0; resp < (1u << s.MM); ++resp) {
      double chance = 1;
      std::vector<int32_t> respondents;
      for (int32_t i = 0; i < s.MM; ++i) {
        // Without non-response rho is 1, so a pattern with a missing respondent gets chance 0 and
        // only the full sample is left.
        const double rho = s.NONRESP ? ResponseProbabilityOf(drawn[i], NRA, NRB) : 1.0;
        if (resp & (1u << i)) {
          chance *= rho;
          respondents.push_back(drawn[i]);
        } else {
          chance *= 1 - rho;
        }
      }
      // Fewer than two respondents means the sample is rejected, whatever the estimator. Its
      // chance is left out of total and so lowers the acceptance probability.
      if (chance == 0 || respondents.size() < 2) continue;
      double est = 0;
      if (!s.WEIGHTING) {
        for (int32_t k : respondents) est += s.DATA[k][s.TRGVAR];
        est /= respondents.size();
      } else {
        bool ok = true;
        // Each stratum's respondent mean is weighted by the stratum's share of the population. If
        // records 1, 3 and 6 respond with 1, 2 and 7, the estimate is 2/8 * 1 + 3/8 * 2 + 3/8 * 7
        // = 3.625.
        for (int32_t h = 1; h <= MAXSTRATA; ++h) {
          int32_t population = 0, f = 0;
          double y = 0;
          for (int32_t k = 1; k <= N; ++k) population += StratumOfRecord(k) == h;
          for (int32_t k : respondents)
            if (StratumOfRecord(k) == h) ++f, y += s.DATA[k][s.TRGVAR];
          // Stratum numbers that do not occur in the population need no respondents, so they must
          // not cause a rejection.
          if (population == 0) continue;
          // An interval needs two respondents in each occupied stratum instead of one. With three
          // strata, samples of fewer than 6 records can then never be accepted.
          if (f < (s.INTERVAL ? 2 : 1)) ok = false;
          if (f > 0) est += static_cast<double>(population) / N * y / f;
        }
        if (!ok) continue;
      }
      total += chance;
      sum += chance * est;
      squares += chance * est * est;
      count += chance * respondents.size();
    }
  }
  TMoments m;
  // The samples are equally likely, so the average of their accepted chances is the acceptance
  // probability. In the conditional moments below, the number of samples cancels out and total
  // alone is the divisor. If nothing was accepted, total is 0 and the mean is not a number, so the
  // caller must look at accepted first.
  m.accepted = total / samples;
  m.mean = sum / total;
  // Rounding can push the difference just below zero when the estimate does not vary, for example
  // when all 8 records are drawn and respond.
  m.sd = std::sqrt(std::max(0.0, squares / total - m.mean * m.mean));
  m.respondents = count / total;
  return m;
}

TEST(ResponseTheoryTest, EveryRunOfATinyPopulationEnumerated) {
  // Covers non-response that rises, falls or stays equal along the variable, as well as full
  // response, with the weighting and interval rules that change which samples are accepted.
  struct TCase {
    bool nonresp, weighting, interval;
    double nr1, nr2;
  } cases[] = {
      {true, false, false, 0.1, 0.8},  {true, true, false, 0.1, 0.8},  {true, true, true, 0.2, 0.6},
      {false, true, false, 0, 0},      {false, true, true, 0, 0},      {true, false, false, 0.9, 0.0},
      {true, true, false, 0.5, 0.5},
  };
  for (const TCase& c : cases)
    for (int32_t n = 2; n <= 8; ++n) {
      FreshProcess();
      MakeTiny();
      ApplyRunSettings({.MM = n, .NONRESP = c.nonresp, .NRPVAR = 2, .NR1 = c.nr1, .NR2 = c.nr2,
                        .WEIGHTING = c.weighting, .AUXVAR = 3});
      // Set before both calculations, as Enumerate and ComputeResponseTheory each read the run's
      // settings from CoreState.
      CoreState.INTERVAL = c.interval;
      const TMoments exact = Enumerate();
      const TResponseTheory t = ComputeResponseTheory();
      const std::string where = "n " + std::to_string(n) + " nonresp " + std::to_string(c.nonresp) +
                                " weighting " + std::to_string(c.weighting) + " interval " +
                                std::to_string(c.interval);
      // An exact comparison is right here: if no pattern is accepted, nothing is ever added to
      // total. Weighting over three strata with n = 2 is such a case, and the theory must then
      // report itself undefined.
      if (exact.accepted == 0) {
        EXPECT_FALSE(t.defined) << where;
        continue;
      }
      ASSERT_TRUE(t.defined) << where;
      EXPECT_NEAR(t.expectedValue, exact.mean, 1e-9) << where;
      // Looser than the mean's tolerance because the root magnifies rounding near zero: an error
      // of 1e-14 in the variance becomes 1e-7 in the standard deviation.
      EXPECT_NEAR(t.standardError, exact.sd, 1e-7) << where;
      EXPECT_NEAR(1 - t.redrawChance, exact.accepted, 1e-9) << where;
      EXPECT_NEAR(t.expectedRespondents, exact.respondents, 1e-9) << where;
      EXPECT_NEAR(t.rootMeanSquaredError, std::hypot(t.bias, t.standardError), 1e-12) << where;
    }
}

// Without non-response the direct estimator's own formulas, to rounding.
TEST(ResponseTheoryTest, FullResponseIsTheDirectEstimatorsOwnTheory) {
  for (int32_t n : {2, 3, 50, 299, 300}) {
    FreshProcess();
    MakeIncomeAndRegion(300);
    ApplyRunSettings({.MM = n});
    // Must run before the comparisons, which read the TMEAN and TERROR it leaves in CoreState.
    ComputeDirectParameters();
    const TResponseTheory t = ComputeResponseTheory();
    ASSERT_TRUE(t.defined);
    EXPECT_NEAR(t.expectedValue, CoreState.TMEAN, 1e-12 * CoreState.TMEAN) << n;
    // The added 1e-12 keeps the tolerance above zero when TERROR itself is zero, as it is when the
    // sample takes in the whole population.
    EXPECT_NEAR(t.standardError, CoreState.TERROR, 1e-9 * CoreState.TERROR + 1e-12) << n;
    EXPECT_NEAR(t.firstOrderError, CoreState.TERROR, 1e-9 * CoreState.TERROR + 1e-12) << n;
    EXPECT_DOUBLE_EQ(t.weightDesignEffect, 1);
    EXPECT_EQ(t.redrawChance, 0);
    EXPECT_DOUBLE_EQ(t.expectedRespondents, n);
    EXPECT_NEAR(t.bias, 0, 1e-12 * CoreState.TMEAN);
  }
}

// A run as the steps make it: accepted samples only, the redraws counted.
struct TSimulated {
  // Each estimate is paired with its own simulation error, which ExpectWithin uses to decide how
  // far the theory may lie from it.
  double mean = 0, meanError = 0;
  double sd = 0, sdError = 0;
  double redraw = 0, redrawError = 0;
  double respondents = 0, respondentsError = 0;
};

// Expects the population and settings to be in CoreState already, and overwrites its sample and
// result fields. The response model and auxiliary totals are prepared once, since the settings
// stay the same between draws.
TSimulated Simulate(int32_t runs) {
  TCoreState& s = CoreState;
  ComputeResponseModel();
  ComputeAuxPop();
  std::vector<double> est;
  double m = 0, m2 = 0;
  TRedraws redraws;
  for (int32_t i = 0; i < runs; ++i) {
    // If no acceptable sample can be drawn the loop ends early, so the sums below divide by the
    // number of estimates collected and not by runs.
    if (!DrawAcceptableSample(&redraws)) break;
    est.push_back(s.EST);
    m += s.M;
    m2 += static_cast<double>(s.M) * s.M;
  }
  TSimulated r;
  const double R = static_cast<double>(est.size());
  for (double e : est) r.mean += e;
  r.mean /= R;
  double c2 = 0, c4 = 0;
  for (double e : est) {
    const double d = e - r.mean;
    c2 += d * d;
    c4 += d * d * d * d;
  }
  const double var = c2 / (R - 1);
  r.sd = std::sqrt(var);
  r.meanError = r.sd / std::sqrt(R);
  // The standard error of a standard deviation from its fourth moment.
  const double varOfVar = (c4 / R - (c2 / R) * (c2 / R)) / R;
  // The error of a variance becomes that of its root by dividing by 2 * sd: with sd 2 and a
  // variance error of 0.4 it is 0.1. A zero sd is handled apart to avoid dividing by it.
  r.sdError = r.sd > 0 ? std::sqrt(std::max(0.0, varOfVar)) / (2 * r.sd) : 0;
  // Rejected samples count as drawn too: 20000 accepted with 5000 redraws gives a redraw chance of
  // 5000 / 25000 = 0.2.
  const double drawn = R + redraws.Total();
  r.redraw = redraws.Total() / drawn;
  // The floor of 1 / drawn keeps the error above zero when no redraw happened. After 20000 draws
  // without one the error is 1 / 20000 = 0.00005, which leaves room for a small theoretical
  // chance.
  r.redrawError = std::sqrt(std::max(r.redraw * (1 - r.redraw), 1.0 / drawn) / drawn);
  r.respondents = m / R;
  r.respondentsError = std::sqrt(std::max(0.0, m2 / R - r.respondents * r.respondents) / R);
  return r;
}

// The scale term allows for rounding when the simulated error is zero, such as for a respondent
// count that never varies. A value that is not a number fails the comparison too.
void ExpectWithin(double theory, double simulated, double error, double scale, const std::string& what) {
  EXPECT_LE(std::fabs(theory - simulated), 4 * error + 1e-9 * scale)
      << what << ": theory " << theory << ", simulated " << simulated << " +- " << error;
}

struct TSimCase {
  const char* file;  // nullptr: the 8 records of MakeTiny
  int32_t TRGVAR, MM;
  bool NONRESP;
  int32_t NRPVAR;
  double NR1, NR2;
  bool WEIGHTING;
  int32_t AUXVAR;
  bool INTERVAL;
  int32_t runs;
};

TEST(ResponseTheoryTest, LongSimulationsOfTheCoreAgree) {
  const TSimCase cases[] = {
      // Non-response on each example's variables, weighting on each stratum variable.
      {"examples/stad.pop", 1, 100, true, 2, 0.05, 0.95, false, 3, false, 20000},
      {"examples/stad.pop", 1, 100, true, 2, 0.05, 0.95, true, 3, false, 20000},
      {"examples/stad.pop", 1, 100, true, 2, 0.05, 0.95, true, 6, true, 20000},
      {"examples/stad.pop", 7, 40, true, 4, 0.1, 0.7, true, 5, false, 20000},
      {"examples/stad.pop", 4, 2, true, 7, 0.2, 0.9, false, 3, false, 40000},
      {"examples/stad.pop", 1, 12, true, 2, 0.05, 0.95, true, 3, false, 5000},
      {"examples/groot.pop", 1, 100, true, 2, 0.1, 0.8, true, 3, false, 20000},
      {"examples/groot.pop", 1, 30, true, 8, 0.3, 0.6, true, 7, true, 20000},
      {"examples/groot.pop", 10, 60, true, 6, 0.05, 0.5, true, 9, false, 20000},
      // Large samples, where the strata's respondents are many.
      {"examples/groot.pop", 1, 5000, true, 2, 0.05, 0.95, true, 3, false, 3000},
      {"examples/klas.pop", 4, 2, true, 3, 0.1, 0.9, false, 5, false, 100000},
      {"examples/klas.pop", 4, 10, true, 2, 0.1, 0.9, true, 5, false, 100000},
      {"examples/klas.pop", 2, 40, true, 3, 0.0, 0.7, true, 1, true, 100000},
      // Small strata, n from 2 to N.
      {nullptr, 1, 3, true, 2, 0.1, 0.8, true, 3, false, 200000},
      {nullptr, 1, 2, true, 2, 0.1, 0.8, false, 3, false, 200000},
      {nullptr, 1, 6, true, 2, 0.3, 0.1, true, 3, true, 200000},
      {nullptr, 1, 8, true, 2, 0.1, 0.8, false, 3, false, 200000},
      {nullptr, 1, 8, true, 2, 0.1, 0.8, true, 3, false, 200000},
  };
  for (const TSimCase& c : cases) {
    FreshProcess();
    if (c.file)
      LoadPopulation(SourcePath(c.file));
    else
      MakeTiny();
    ApplyRunSettings({.TRGVAR = c.TRGVAR, .MM = c.MM, .NONRESP = c.NONRESP, .NRPVAR = c.NRPVAR, .NR1 = c.NR1,
                      .NR2 = c.NR2, .WEIGHTING = c.WEIGHTING, .AUXVAR = c.AUXVAR});
    // INTERVAL is not among the settings passed above, and it must be in place before the settings
    // are checked and the theory is computed.
    CoreState.INTERVAL = c.INTERVAL;
    const std::string where = std::string(c.file ? c.file : "tiny") + " target " + std::to_string(c.TRGVAR) +
                              " n " + std::to_string(c.MM) + " weighting " + std::to_string(c.WEIGHTING) +
                              " by " + std::to_string(c.AUXVAR);
    // A value here is an objection to the settings. Stopping on it keeps the comparison to runs
    // that the core itself would accept.
    ASSERT_FALSE(CheckRunSettings().has_value()) << where;
    const TResponseTheory t = ComputeResponseTheory();
    ASSERT_TRUE(t.defined) << where;
    const TSimulated sim = Simulate(c.runs);
    // Adding 1 keeps the rounding allowance above zero for a population value of 0. The redraw
    // chance and the respondent count below use their own scales, 1 and the sample size.
    const double scale = std::fabs(t.populationValue) + 1;
    ExpectWithin(t.expectedValue, sim.mean, sim.meanError, scale, where + " mean");
    ExpectWithin(t.standardError, sim.sd, sim.sdError, scale, where + " standard error");
    ExpectWithin(t.redrawChance, sim.redraw, sim.redrawError, 1, where + " redraws");
    ExpectWithin(t.expectedRespondents, sim.respondents, sim.respondentsError, c.MM, where + " respondents");
  }
}

// The lesson's key numbers: stad.pop, Stemt Zeelicht, non-response on age
// (95% response at the youngest, 5% at the oldest).
TEST(ResponseTheoryTest, TheTownsKeyNumbers) {
  FreshProcess();
  LoadPopulation(SourcePath("examples/stad.pop"));
  ApplyRunSettings({.TRGVAR = 1, .MM = 100, .NONRESP = true, .NRPVAR = 2, .NR1 = 0.05, .NR2 = 0.95, .AUXVAR = 3});
  TResponseTheory t = ComputeResponseTheory();
  // The values are percentages, and 0.005 is half a unit in the second decimal. The bias is the
  // difference of the two values: 43.03 - 35.72 = 7.31.
  EXPECT_NEAR(100 * t.populationValue, 35.72, 0.005);
  EXPECT_NEAR(100 * t.expectedValue, 43.03, 0.005);
  EXPECT_NEAR(100 * t.bias, 7.31, 0.005);
  EXPECT_NEAR(100 * t.ratioApproximation, 43.03, 0.005);
  CoreState.WEIGHTING = true;
  t = ComputeResponseTheory();
  // Weighting by variable 3 removes nearly the whole bias, leaving 35.85 - 35.72 = 0.13.
  EXPECT_NEAR(100 * t.expectedValue, 35.85, 0.005);
  CoreState.AUXVAR = 6;
  t = ComputeResponseTheory();
  // WEIGHTING is still on, yet weighting by variable 6 gives the same 43.03 as no weighting: this
  // choice of strata does not reduce the bias.
  EXPECT_NEAR(100 * t.expectedValue, 43.03, 0.005);
}

}  // namespace

namespace {

// Other designs and estimators have expected values of their own: none is
// given for them here.
TEST(ResponseTheoryTest, OnlyForSimpleRandomSamplingWithTheDirectOrWeightedEstimator) {
  FreshProcess();
  MakeTiny();
  // AUXVAR is given although weighting is still off, because the later step that turns weighting
  // on needs strata.
  ApplyRunSettings({.MM = 4, .NONRESP = true, .NRPVAR = 2, .NR1 = 0.1, .NR2 = 0.8, .AUXVAR = 3});
  CoreState.ESTIMATOR = DIRECT;
  CoreState.DESIGN = EQUAL;
  EXPECT_TRUE(ComputeResponseTheory().applies);
  EXPECT_TRUE(ComputeResponseTheory().defined);
  CoreState.ESTIMATOR = RATIO;
  EXPECT_FALSE(ComputeResponseTheory().applies);
  EXPECT_FALSE(ComputeResponseTheory().defined);
  // ESTIMATOR stays RATIO on purpose: the theory must be defined again through WEIGHTING alone.
  CoreState.WEIGHTING = true;  // weighting is the estimator then
  EXPECT_TRUE(ComputeResponseTheory().defined);
  // Weighting is still on, so this shows that it does not make up for a design other than EQUAL.
  CoreState.DESIGN = UNEQUAL;
  EXPECT_FALSE(ComputeResponseTheory().applies);
}

}  // namespace
