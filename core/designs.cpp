// SPDX-FileCopyrightText: 2026 Kavrund developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/designs.h"

#include <cmath>

#include "core/core_state.h"
#include "core/estimators.h"
#include "core/number_text.h"
#include "core/response_theory.h"
#include "core/run_checks.h"
#include "core/text_bytes.h"
#include "core/texts.h"

namespace {

// Estimates the population mean from the current sample, drawn with equal probabilities or with
// probabilities proportional to a size variable, and works out from the whole population what
// theory expects of those estimates. Settings, data and sample come from CoreState; the
// respondents are the positive entries of SAM[1..MM]. ComputeDesignPop must have filled PI and
// HLPMEAN before sample estimates and weights that rest on them are asked for, while the theory
// functions form their own probabilities from SIZEVAR. Direct and stratified estimates under equal
// probabilities go through the routines of estimators.h, which leave their results in CoreState,
// so the fields are saved and put back around them. The remaining functions check the choices
// against the population and word them for display.
bool IsVariable(int32_t v) { return v >= 1 && v <= CoreState.P && v <= MAXVAR; }

// Indexes VARNAME without a check of its own, so callers must have passed v through IsVariable
// first.
std::string Quoted(int32_t v) { return "\"" + std::string(Tx(NameText(CoreState.VARNAME[v]))) + "\""; }

// The population total of variable v, in record order.
double Total(int32_t v) {
  const TCoreState& s = CoreState;
  double total = 0;
  // One fixed order of adding gives one rounding: ComputeDesignPop and LargestUnequalSampleSize
  // thus divide by the same total.
  for (int32_t k = 1; k <= s.N; ++k) total += s.DATA[k][v];
  return total;
}

// The first record of variable v with a value <= 0 or not finite; 0 if none.
int32_t FirstNotPositive(int32_t v) {
  const TCoreState& s = CoreState;
  // The negated comparison also catches NaN, for which every ordering test is false; positive
  // infinity gets past it and is caught by isfinite.
  for (int32_t k = 1; k <= s.N; ++k)
    if (!(s.DATA[k][v] > 0) || !std::isfinite(s.DATA[k][v])) return k;
  return 0;
}

// The strata of the population for post-stratification, formed as the run
// forms them (ComputeAuxPop) while WEIGHTING is off, so that the comparison
// can use them too. Restores NSTR and W on leaving.
class TStrataFormed {
 public:
  TStrataFormed() {
    TCoreState& s = CoreState;
    // With WEIGHTING on, the strata in CoreState are used as they stand; formed_ stays false and
    // the destructor then leaves them alone.
    if (s.WEIGHTING) return;
    formed_ = true;
    nstr_ = s.NSTR;
    for (int32_t h = 0; h <= MAXSTRATA; ++h) w_[h] = s.W[h];
    // WEIGHTING is on for this one call only, so EstimatorInForce still answers by the stored
    // setting while the object lives.
    s.WEIGHTING = true;
    ComputeAuxPop();
    s.WEIGHTING = false;
  }
  // Runs at the end of the enclosing scope, so whatever needs the formed NSTR and W must be
  // computed while the object is alive.
  ~TStrataFormed() {
    if (!formed_) return;
    TCoreState& s = CoreState;
    s.NSTR = nstr_;
    for (int32_t h = 0; h <= MAXSTRATA; ++h) s.W[h] = w_[h];
  }
  // A copy would put the saved strata back a second time, possibly over others formed in between.
  TStrataFormed(const TStrataFormed&) = delete;
  TStrataFormed& operator=(const TStrataFormed&) = delete;

 private:
  bool formed_ = false;
  int32_t nstr_ = 0;
  double w_[MAXSTRATA + 1] = {};
};

// One of the estimators of estimators.h on the current sample, with the
// interval mode as asked, CoreState's EST, DEV, ESTIMATOROK left as they were.
TSampleEstimate EqualEstimate(bool strat, bool needDev) {
  TCoreState& s = CoreState;
  const double est = s.EST, dev = s.DEV;
  const bool ok = s.ESTIMATOROK, interval = s.INTERVAL;
  // The routines of estimators.h take the interval mode from CoreState, not as an argument, so it
  // is set for the call and put back below.
  s.INTERVAL = needDev;
  TSampleEstimate result;
  if (strat) {
    // Ends with this block: NSTR and W are restored before the results are read, which is harmless
    // because the destructor does not touch EST, DEV or ESTIMATOROK.
    TStrataFormed strata;
    ComputeStratificationEstimator();
  } else {
    ComputeDirectEstimator();
  }
  result.est = s.EST;
  result.dev = s.DEV;
  result.ok = s.ESTIMATOROK;
  s.EST = est;
  s.DEV = dev;
  s.ESTIMATOROK = ok;
  s.INTERVAL = interval;
  return result;
}

// The respondent weight 1 / pi'_k = MM / (M pi_k) of the design in force.
inline double Weight(const TCoreState& s, int32_t k) {
  // Needs M >= 1 and a PI filled for the current MM. Example: MM = 100, M = 80 and pi_k = 0.05
  // give 100 / (80 x 0.05) = 25; with full response the weight is plainly 1 / pi_k = 20.
  return static_cast<double>(s.MM) / (static_cast<double>(s.M) * s.PI[k]);
}

// The standard error of the mean from the linearised values e of the
// respondents under UNEQUAL: Hartley & Rao's first-order variance with the
// respondents as a sample of m drawn with pi'_k, its sample estimate
// m / (m - q) sum (1 - (m - 1) / m pi'_k) (e_k / pi'_k - E^ / m)^2, over N.
template <typename Residual>
double UnequalError(const TCoreState& s, Residual e, int32_t q) {
  const double m = static_cast<double>(s.M);
  // -1 marks a standard error that cannot be formed: without at least q + 1 respondents, m / (m -
  // q) would divide by zero or turn negative.
  if (s.M - q < 1) return -1;
  // The estimated total of e. For ratio and regression residuals it is zero but for rounding; it
  // matters when e is the target variable itself, as in HorvitzThompsonEstimate.
  double E = 0;
  for (int32_t i = 1; i <= s.MM; ++i)
    if (const int32_t k = s.SAM[i]; k > 0) E += Weight(s, k) * e(k);
  double v = 0;
  for (int32_t i = 1; i <= s.MM; ++i) {
    const int32_t k = s.SAM[i];
    if (k <= 0) continue;
    const double d = Weight(s, k);
    const double t = d * e(k) - E / m;
    // 1 / d is pi'_k. With m = 80 and d = 25 the factor is 1 - 0.9875 / 25 = 0.9605, the reduction
    // for drawing without replacement.
    v += (1.0 - (m - 1.0) / m / d) * t * t;
  }
  v = m / (m - q) * v;
  return std::sqrt(v) / static_cast<double>(s.N);
}

// The standard error of the mean from the residuals e of the respondents,
// with q coefficients fitted to them: Hartley & Rao's under UNEQUAL, else
// simple random sampling's (1/m - 1/N) sum e_k^2 / (m - q).
template <typename Residual>
double ResidualError(const TCoreState& s, Residual e, int32_t q, bool unequal) {
  if (unequal) return UnequalError(s, e, q);
  double ss = 0;
  for (int32_t i = 1; i <= s.MM; ++i)
    if (const int32_t k = s.SAM[i]; k > 0) ss += e(k) * e(k);
  const double m = static_cast<double>(s.M);
  // No mean is taken off e, because the residuals passed in already sum to zero over the
  // respondents. Callers must see to m > q: the ratio has q = 1 and at least 2 respondents, the
  // regression q = 2 and at least 3. With m = 100 and N = 1000 the first factor is 0.01 - 0.001 =
  // 0.009.
  return std::sqrt((1.0 / m - 1.0 / static_cast<double>(s.N)) * ss / (m - static_cast<double>(q)));
}

TSampleEstimate RatioEstimate() {
  const TCoreState& s = CoreState;
  const int32_t t = s.TRGVAR, a = s.HLPVAR;
  const bool unequal = UnequalDesign();
  double sy = 0, sx = 0;
  for (int32_t i = 1; i <= s.MM; ++i)
    if (const int32_t k = s.SAM[i]; k > 0) {
      // Under equal probabilities the common weight would cancel in sy / sx, so 1 serves as well.
      const double d = unequal ? Weight(s, k) : 1.0;
      sy += d * s.DATA[k][t];
      sx += d * s.DATA[k][a];
    }
  TSampleEstimate r;
  // Without a usable total of the auxiliary there is no ratio; r goes back with ok not set, which
  // SampleFailsOnAuxiliary looks at.
  if (!(sx != 0)) return r;
  const double R = sy / sx;
  // Scales the sample ratio to the known population mean: sy = 600, sx = 200 and HLPMEAN = 4 give
  // 3 x 4 = 12.
  r.est = R * s.HLPMEAN;
  r.ok = true;
  const auto e = [&](int32_t k) { return s.DATA[k][t] - R * s.DATA[k][a]; };
  r.dev = ResidualError(s, e, 1, unequal);
  return r;
}

TSampleEstimate RegressionEstimate(bool needDev) {
  const TCoreState& s = CoreState;
  const int32_t t = s.TRGVAR, a = s.HLPVAR;
  const bool unequal = UnequalDesign();
  double sd = 0, sy = 0, sx = 0;
  for (int32_t i = 1; i <= s.MM; ++i)
    if (const int32_t k = s.SAM[i]; k > 0) {
      const double d = unequal ? Weight(s, k) : 1.0;
      sd += d;
      sy += d * s.DATA[k][t];
      sx += d * s.DATA[k][a];
    }
  // Divides by the sum of the weights, not by N, so the same formula holds for design weights and
  // for weights of 1.
  const double ybar = sy / sd, xbar = sx / sd;
  double sxx = 0, sxy = 0;
  for (int32_t i = 1; i <= s.MM; ++i)
    if (const int32_t k = s.SAM[i]; k > 0) {
      const double d = unequal ? Weight(s, k) : 1.0;
      const double dx = s.DATA[k][a] - xbar;
      sxx += d * dx * dx;
      sxy += d * dx * (s.DATA[k][t] - ybar);
    }
  TSampleEstimate r;
  // Respondents with one value of the auxiliary have no slope; the residual
  // variance needs 3 of them.
  if (!(sxx > 0)) return r;
  // In interval mode 2 respondents make the sample fail. Without it the estimate stands, and the
  // later test on M returns it before a standard error is tried.
  if (needDev && s.M < 3) return r;
  const double b = sxy / sxx;
  // Moves the respondents' mean along the fitted line to the population mean of the auxiliary:
  // ybar = 50, b = 2, xbar = 10 and HLPMEAN = 12 give 54.
  r.est = ybar + b * (s.HLPMEAN - xbar);
  r.ok = true;
  const auto e = [&](int32_t k) { return s.DATA[k][t] - ybar - b * (s.DATA[k][a] - xbar); };
  if (s.M < 3) return r;
  r.dev = ResidualError(s, e, 2, unequal);
  return r;
}

TSampleEstimate HorvitzThompsonEstimate() {
  const TCoreState& s = CoreState;
  const int32_t t = s.TRGVAR;
  double total = 0;
  for (int32_t i = 1; i <= s.MM; ++i)
    if (const int32_t k = s.SAM[i]; k > 0) total += Weight(s, k) * s.DATA[k][t];
  TSampleEstimate r;
  // Divides by the known N, not by the sum of the weights; the MM / M inside Weight already makes
  // up for nonresponse.
  r.est = total / static_cast<double>(s.N);
  r.ok = true;
  // The values go in unadjusted, since UnequalError takes E / m off itself; that one fitted
  // quantity is the q of 1.
  r.dev = UnequalError(s, [&](int32_t k) { return s.DATA[k][t]; }, 1);
  return r;
}

TSampleEstimate UnequalStratificationEstimate(bool needDev) {
  // Must live to the end of the function: the weights W are read in the loop over the strata
  // below.
  TStrataFormed strata;
  const TCoreState& s = CoreState;
  const int32_t t = s.TRGVAR;
  int32_t f[MAXSTRATA + 1] = {};
  double nh[MAXSTRATA + 1] = {};
  double th[MAXSTRATA + 1] = {};
  for (int32_t i = 1; i <= s.MM; ++i)
    if (const int32_t k = s.SAM[i]; k > 0) {
      const int32_t h = StratumOfRecord(k);
      // A record outside strata 1..MAXSTRATA takes no part; its number would index outside the
      // arrays.
      if (h < 1 || h > MAXSTRATA) continue;
      const double d = Weight(s, k);
      ++f[h];
      nh[h] += d;
      th[h] += d * s.DATA[k][t];
    }
  const int32_t nstr = s.NSTR < MAXSTRATA ? s.NSTR : MAXSTRATA;
  TSampleEstimate r;
  int32_t q = 0;
  bool single = false;
  double mean[MAXSTRATA + 1] = {};
  for (int32_t h = 1; h <= nstr; ++h) {
    // A stratum without weight adds nothing to the estimate and does not count among the q fitted
    // means.
    if (s.W[h] == 0) continue;
    // On this way out est may hold a partial sum; ok has not been set, so it is not an estimate.
    if (f[h] == 0) return r;  // the stratum's weight would be left out
    if (f[h] < 2) single = true;
    ++q;
    mean[h] = th[h] / nh[h];
    r.est = s.W[h] * mean[h] + r.est;
  }
  // A lone respondent equals its stratum's mean, so its residual of 0 says nothing about the
  // spread. The estimate itself is still usable, and the sample fails only when a standard error
  // is asked for.
  r.ok = !(needDev && single);
  if (single) {
    r.dev = -1;
    return r;
  }
  r.dev = UnequalError(
      s,
      [&](int32_t k) {
        const int32_t h = StratumOfRecord(k);
        return (h >= 1 && h <= MAXSTRATA) ? s.DATA[k][t] - mean[h] : 0.0;
      },
      q);
  return r;
}

// Hartley & Rao's first-order covariance of the Horvitz-Thompson totals of
// a and b under UNEQUAL at sample size n with probabilities pi:
// sum pi_k (1 - (n - 1) / n pi_k) (a_k / pi_k - A / n) (b_k / pi_k - B / n).
template <typename A, typename B, typename Pi>
double HartleyRaoCovariance(A a, B b, Pi pi) {
  const TCoreState& s = CoreState;
  const double n = static_cast<double>(s.MM);
  double ta = 0, tb = 0;
  // The totals need a pass of their own, because every term of the second pass is centred on them.
  for (int32_t k = 1; k <= s.N; ++k) {
    ta += a(k);
    tb += b(k);
  }
  double v = 0;
  for (int32_t k = 1; k <= s.N; ++k) {
    const double p = pi(k);
    // Needs pi(k) above 0 for every record. Passing the same function twice gives a variance. If a
    // is exactly proportional to the size variable, a(k) / p equals ta / n throughout and the sum
    // is 0 but for rounding.
    v += p * (1.0 - (n - 1.0) / n * p) * (a(k) / p - ta / n) * (b(k) / p - tb / n);
  }
  return v;
}

}  // namespace

int32_t EstimatorInForce() {
  const TCoreState& s = CoreState;
  // WEIGHTING decides before ESTIMATOR is looked at. Without it, any value other than RATIO or
  // REGRES, a fresh record's 0 included, means DIRECT.
  if (s.WEIGHTING) return STRAT;
  if (s.ESTIMATOR == RATIO || s.ESTIMATOR == REGRES) return s.ESTIMATOR;
  return DIRECT;
}

// Any other value of DESIGN, the 0 after a reset included, counts as equal probabilities.
bool UnequalDesign() { return CoreState.DESIGN == UNEQUAL; }

void ComputeDesignPop() {
  TCoreState& s = CoreState;
  // Formed for any valid HLPVAR, whatever estimator is in force, since EstimateOfSample can be
  // asked for RATIO or REGRES by argument.
  if (IsVariable(s.HLPVAR) && s.N >= 1) s.HLPMEAN = Total(s.HLPVAR) / static_cast<double>(s.N);
  // Under equal probabilities PI is not refreshed, so readers must test UnequalDesign before they
  // use it.
  if (!UnequalDesign() || !IsVariable(s.SIZEVAR)) return;
  const double total = Total(s.SIZEVAR);
  const double n = static_cast<double>(s.MM);
  // The probabilities add up to n. With n = 10, a size of 30 and a total of 6000, pi is 0.05. That
  // each lies above 0 and at most 1 is for CheckDesign to establish.
  for (int32_t k = 1; k <= s.N; ++k) s.PI[k] = n * s.DATA[k][s.SIZEVAR] / total;
}

TSampleEstimate EstimateOfSample(int32_t estimator, bool needDev) {
  const bool unequal = UnequalDesign();
  // The divisions by m - 1 further down rely on this lower bound.
  if (CoreState.M < 2) return {};
  // RATIO and REGRES look at the design themselves; for the others the design picks the routine.
  // Only the ratio and Horvitz-Thompson estimates take no needDev: 2 respondents are enough for
  // their standard error.
  switch (estimator) {
    case RATIO: return RatioEstimate();
    case REGRES: return RegressionEstimate(needDev);
    case STRAT: return unequal ? UnequalStratificationEstimate(needDev) : EqualEstimate(true, needDev);
    default: return unequal ? HorvitzThompsonEstimate() : EqualEstimate(false, needDev);
  }
}

bool SampleFailsOnAuxiliary() {
  const int32_t estimator = EstimatorInForce();
  if (estimator != RATIO && estimator != REGRES) return false;
  // Samples with fewer than 2 respondents fail as well, but for another reason, so they are kept
  // out here. In interval mode a regression with only 2 respondents does count as a failure of
  // this kind.
  return CoreState.M >= 2 && !EstimateOfSample(estimator, CoreState.INTERVAL).ok;
}

TEstimatorTheory TheoryOf(int32_t estimator) {
  TCoreState& s = CoreState;
  const bool unequal = UnequalDesign();
  TEstimatorTheory r;
  if (s.N < 2 || !IsVariable(s.TRGVAR)) return r;
  const int32_t t = s.TRGVAR;
  const double N = static_cast<double>(s.N), n = static_cast<double>(s.MM);
  if (!unequal && (estimator == DIRECT || estimator == STRAT)) {
    // The parameter routines leave their answer in TMEAN and TERROR, which belong to the run; both
    // are saved here and put back once the answer has been copied to r.
    const double tmean = s.TMEAN, terror = s.TERROR;
    if (estimator == STRAT) {
      TStrataFormed strata;
      ComputeStratificationParameters();
    } else {
      ComputeDirectParameters();
    }
    r = {s.TMEAN, s.TERROR};
    s.TMEAN = tmean;
    s.TERROR = terror;
    return r;
  }
  const double Y = Total(t);
  const double ybar = Y / N;
  r.mean = ybar;
  const int32_t z = s.SIZEVAR;
  const double Z = unequal && IsVariable(z) ? Total(z) : 0;
  // Worked out from SIZEVAR instead of read from PI, so the theory does not depend on
  // ComputeDesignPop having run for this MM.
  const auto pi = [&](int32_t k) { return n * s.DATA[k][z] / Z; };
  const auto y = [&](int32_t k) { return s.DATA[k][t]; };
  // (1/n - 1/N): the finite population correction of simple random sampling.
  const double f = 1.0 / n - 1.0 / N;
  if (estimator == RATIO || estimator == REGRES) {
    const int32_t a = s.HLPVAR;
    if (!IsVariable(a)) return r;
    const double X = Total(a), xbar = X / N;
    const auto x = [&](int32_t k) { return s.DATA[k][a]; };
    double sxx = 0, sxy = 0, syy = 0;
    for (int32_t k = 1; k <= s.N; ++k) {
      const double dx = x(k) - xbar, dy = y(k) - ybar;
      sxx += dx * dx;
      sxy += dx * dy;
      syy += dy * dy;
    }
    if (estimator == RATIO) {
      const double R = Y / X;
      const auto e = [&](int32_t k) { return y(k) - R * x(k); };
      if (unequal) {
        // To first order the ratio estimator varies as the Horvitz-Thompson total of e = y - R x
        // does; dividing by N turns the total's error into the mean's.
        r.error = std::sqrt(HartleyRaoCovariance(e, e, pi)) / N;
        const double vx = HartleyRaoCovariance(x, x, pi), cxy = HartleyRaoCovariance(x, y, pi);
        // The bias of the ratio to order 1/n is (R vx - cxy) / X^2; multiplied by the auxiliary's
        // mean X / N it leaves N X below the line.
        r.mean = ybar + (R * vx - cxy) / (N * X);
      } else {
        double see = 0;
        for (int32_t k = 1; k <= s.N; ++k) see += e(k) * e(k);
        // The residuals sum to zero over the population, so their plain squares give the variance
        // without a mean taken off.
        r.error = std::sqrt(f * see / (N - 1.0));
        // The same bias for simple random sampling, with f times the population variance and
        // covariance in place of the Hartley-Rao ones.
        r.mean = ybar + f * (R * sxx - sxy) / (N - 1.0) / xbar;
      }
      return r;
    }
    // Without spread in the auxiliary the slope is taken as 0, which leaves e as the plain
    // deviation from the mean.
    const double B = sxx > 0 ? sxy / sxx : 0;
    const auto e = [&](int32_t k) { return y(k) - ybar - B * (x(k) - xbar); };
    if (unequal) {
      r.error = std::sqrt(HartleyRaoCovariance(e, e, pi)) / N;
    } else {
      const double rho2 = sxx > 0 && syy > 0 ? sxy * sxy / (sxx * syy) : 0;
      // The direct estimator's variance reduced by the squared correlation: rho2 = 0.64 leaves
      // 0.36 of the variance, so 0.6 of the standard error.
      r.error = std::sqrt(f * syy / (N - 1.0) * (1.0 - rho2));
      double mu12 = 0;
      for (int32_t k = 1; k <= s.N; ++k) mu12 += (x(k) - xbar) * (x(k) - xbar) * e(k);
      // First-order bias of the regression estimator. It is zero when the squared deviations of x
      // are uncorrelated with the residuals; the divisors N - 1 of mu12 and sxx cancel.
      if (sxx > 0) r.mean = ybar - f * mu12 / sxx;
    }
    return r;
  }
  // Horvitz-Thompson and post-stratification under UNEQUAL.
  if (!unequal || !(Z > 0)) return r;
  if (estimator == STRAT) {
    TStrataFormed strata;
    double sum[MAXSTRATA + 1] = {};
    int32_t count[MAXSTRATA + 1] = {};
    for (int32_t k = 1; k <= s.N; ++k) {
      const int32_t h = StratumOfRecord(k);
      if (h < 1 || h > MAXSTRATA) continue;
      sum[h] += y(k);
      ++count[h];
    }
    const auto e = [&](int32_t k) {
      const int32_t h = StratumOfRecord(k);
      // count[h] cannot be 0 here, since record k was itself counted in stratum h by the loop
      // above.
      return (h >= 1 && h <= MAXSTRATA) ? y(k) - sum[h] / count[h] : 0.0;
    };
    r.error = std::sqrt(HartleyRaoCovariance(e, e, pi)) / N;
    // Each stratum's mean is a ratio of two Horvitz-Thompson totals, the
    // stratum's y over its count, with that ratio's bias to order 1/n.
    for (int32_t h = 1; h <= MAXSTRATA; ++h) {
      if (count[h] < 1) continue;
      const auto in = [&](int32_t k) { return StratumOfRecord(k) == h ? 1.0 : 0.0; };
      const auto yin = [&](int32_t k) { return StratumOfRecord(k) == h ? y(k) : 0.0; };
      const double nh = static_cast<double>(count[h]);
      const double vn = HartleyRaoCovariance(in, in, pi), cny = HartleyRaoCovariance(in, yin, pi);
      // sum[h] / nh is the stratum's mean as a ratio, the bracket over nh^2 its bias, and nh / N
      // the stratum's share in the population mean.
      r.mean += nh / N * (sum[h] / nh * vn - cny) / (nh * nh);
    }
    return r;
  }
  // r.mean stays at ybar: with full response the Horvitz-Thompson estimator is unbiased.
  r.error = std::sqrt(HartleyRaoCovariance(y, y, pi)) / N;
  return r;
}

int32_t LargestUnequalSampleSize(int32_t sizeVariable) {
  const TCoreState& s = CoreState;
  // 0 says that no sample can be drawn with this size variable.
  if (!IsVariable(sizeVariable) || s.N < 1 || FirstNotPositive(sizeVariable) != 0) return 0;
  const double total = Total(sizeVariable);
  double largest = 0;
  // The largest size sets the limit. Sizes 10, 20 and 70 give total / largest = 1.43, so n starts
  // at 1, and 2 x 70 / 100 = 1.4 keeps it there. The quotient is only a first guess: the two loops
  // below correct it where rounding put it beside a whole number.
  for (int32_t k = 1; k <= s.N; ++k) largest = std::fmax(largest, s.DATA[k][sizeVariable]);
  // The same products as the probabilities: n x largest / total <= 1.
  int32_t n = static_cast<int32_t>(std::fmin(total / largest, static_cast<double>(s.N)));
  while (n > 0 && static_cast<double>(n) * largest / total > 1.0) --n;
  while (n < s.N && static_cast<double>(n + 1) * largest / total <= 1.0) ++n;
  return n;
}

std::optional<std::string> CheckDesignChoice(int32_t design, int32_t sizeVariable) {
  const TCoreState& s = CoreState;
  if (design != UNEQUAL) return std::nullopt;
  if (!IsVariable(sizeVariable)) return std::string(Tx("Er is geen geldige groottevariabele gekozen."));
  // Comes before the size limit, because LargestUnequalSampleSize gives 0 for such a variable and
  // the message about a largest sample would then mislead.
  if (const int32_t k = FirstNotPositive(sizeVariable))
    return TxArgs("Trekken met kansen naar de grootte %1 is niet mogelijk: persoon %2 heeft de waarde %3, en "
                  "alleen waarden groter dan 0 zijn toegestaan.",
                  {Quoted(sizeVariable), IntegerText(k), FixedText(s.DATA[k][sizeVariable], 1, 3)});
  const int32_t largest = LargestUnequalSampleSize(sizeVariable);
  if (s.MM > largest) {
    const double total = Total(sizeVariable);
    int32_t worst = 1;
    // The strict comparison keeps the first record among equals, so the message names the lowest
    // number with the largest size.
    for (int32_t k = 2; k <= s.N; ++k)
      if (s.DATA[k][sizeVariable] > s.DATA[worst][sizeVariable]) worst = k;
    const double pi = static_cast<double>(s.MM) * s.DATA[worst][sizeVariable] / total;
    return TxArgs("Trekken met kansen naar de grootte %1 is bij een steekproef van %2 niet mogelijk: persoon %3 "
                  "zou een insluitkans van %4 krijgen, groter dan 1. Kies een steekproef van hoogstens %5.",
                  {Quoted(sizeVariable), IntegerText(s.MM), IntegerText(worst), FixedText(pi, 1, 3),
                   IntegerText(largest)});
  }
  return std::nullopt;
}

std::optional<std::string> CheckEstimatorChoice(int32_t estimator, int32_t auxiliary) {
  const TCoreState& s = CoreState;
  if (estimator != RATIO && estimator != REGRES) return std::nullopt;
  if (!IsVariable(auxiliary)) return std::string(Tx("Er is geen geldige hulpvariabele gekozen."));
  const std::string_view which = estimator == RATIO ? Tx("De ratioschatter") : Tx("De regressieschatter");
  // Without spread the regression has no slope. The negated form also refuses bounds that are NaN.
  if (!(s.VMAX[auxiliary] > s.VMIN[auxiliary]))
    return TxArgs("%1 met de hulpvariabele %2 is niet mogelijk: die variabele heeft in de populatie geen spreiding "
                  "(overal dezelfde waarde).",
                  {which, Quoted(auxiliary)});
  // Only the ratio divides by a total of the auxiliary; the regression works with deviations from
  // the mean and takes values of any sign.
  if (estimator == RATIO)
    if (const int32_t k = FirstNotPositive(auxiliary))
      return TxArgs("%1 met de hulpvariabele %2 is niet mogelijk: persoon %3 heeft de waarde %4, en alleen waarden "
                    "groter dan 0 zijn toegestaan.",
                    {which, Quoted(auxiliary), IntegerText(k), FixedText(s.DATA[k][auxiliary], 1, 3)});
  return std::nullopt;
}

std::optional<std::string> CheckDesign() { return CheckDesignChoice(CoreState.DESIGN, CoreState.SIZEVAR); }

// With WEIGHTING on, the estimator in force is STRAT and HLPVAR is not looked at, whatever it
// holds.
std::optional<std::string> CheckEstimator() {
  return CheckEstimatorChoice(EstimatorInForce(), CoreState.HLPVAR);
}

double InclusionProbabilityOf(int32_t record) {
  const TCoreState& s = CoreState;
  // An unknown record has probability 0, which RespondentWeightOf in turn answers with weight 0.
  if (record < 1 || record > s.N) return 0;
  if (UnequalDesign()) return s.PI[record];
  return static_cast<double>(s.MM) / static_cast<double>(s.N);
}

double RespondentWeightOf(int32_t record) {
  const TCoreState& s = CoreState;
  const double pi = InclusionProbabilityOf(record);
  if (!(pi > 0) || s.M < 1) return 0;
  // Under equal probabilities this comes to N / M: with MM = 100, M = 80 and N = 1000, pi is 0.1
  // and the weight 100 / 8 = 12.5.
  return static_cast<double>(s.MM) / (static_cast<double>(s.M) * pi);
}

std::string DesignDescription() {
  if (!UnequalDesign() || !IsVariable(CoreState.SIZEVAR)) return std::string(Tx("gelijke kansen"));
  return TxArgs("kansen naar %1", {Tx(NameText(CoreState.VARNAME[CoreState.SIZEVAR]))});
}

std::string EstimatorDescription() {
  const TCoreState& s = CoreState;
  const auto name = [&](int32_t v) { return IsVariable(v) ? std::string(Tx(NameText(s.VARNAME[v]))) : "-"; };
  switch (EstimatorInForce()) {
    case RATIO: return TxArgs("ratio met %1", {name(s.HLPVAR)});
    case REGRES: return TxArgs("regressie op %1", {name(s.HLPVAR)});
    case STRAT: return TxArgs("poststratificatie naar %1", {name(s.AUXVAR)});
    default: return std::string(UnequalDesign() ? Tx("Horvitz-Thompson") : Tx("direct"));
  }
}

bool DefaultDesignAndEstimator() {
  const int32_t estimator = EstimatorInForce();
  // Post-stratification under equal probabilities counts as default too; UNEQUAL, RATIO and REGRES
  // are what make the answer false.
  return !UnequalDesign() && (estimator == DIRECT || estimator == STRAT);
}

std::string DesignWord() { return std::string(UnequalDesign() ? Tx("ongelijk") : Tx("gelijk")); }

std::string EstimatorWord() {
  switch (EstimatorInForce()) {
    case RATIO: return std::string(Tx("ratio"));
    case REGRES: return std::string(Tx("regressie"));
    case STRAT: return std::string(Tx("poststratificatie"));
    default: return std::string(Tx("direct"));
  }
}

std::vector<double> SampleWeights() {
  const TCoreState& s = CoreState;
  std::vector<double> w;
  if (s.M < 1 || s.N < 1) return w;
  // Indexed as SAM is: slot 0 is unused, and the slots of nonrespondents keep weight 0.
  w.assign(static_cast<size_t>(s.MM) + 1, 0.0);
  const bool unequal = UnequalDesign();
  const double N = static_cast<double>(s.N);
  const auto d = [&](int32_t k) { return unequal ? Weight(s, k) : N / static_cast<double>(s.M); };
  const int32_t estimator = EstimatorInForce();
  const int32_t a = s.HLPVAR;
  if (estimator == RATIO || estimator == REGRES) {
    if (!IsVariable(a)) return {};
    double sd = 0, sx = 0;
    for (int32_t i = 1; i <= s.MM; ++i)
      if (const int32_t k = s.SAM[i]; k > 0) {
        sd += d(k);
        sx += d(k) * s.DATA[k][a];
      }
    const double xbar = sx / sd;
    double sxx = 0;
    for (int32_t i = 1; i <= s.MM; ++i)
      if (const int32_t k = s.SAM[i]; k > 0) sxx += d(k) * (s.DATA[k][a] - xbar) * (s.DATA[k][a] - xbar);
    // The same conditions under which RatioEstimate and RegressionEstimate give up; an empty
    // vector says there are no weights.
    if (estimator == RATIO ? !(sx != 0) : !(sxx > 0)) return {};
    // Summing w[i] times the target variable and dividing by N gives the estimate itself. Applied
    // to the auxiliary, the same weights reproduce its population mean HLPMEAN. Regression weights
    // can be negative for respondents far from xbar on the side away from HLPMEAN.
    for (int32_t i = 1; i <= s.MM; ++i)
      if (const int32_t k = s.SAM[i]; k > 0)
        w[i] = estimator == RATIO ? d(k) * N * s.HLPMEAN / sx
                                  : N * d(k) * (1.0 / sd + (s.HLPMEAN - xbar) * (s.DATA[k][a] - xbar) / sxx);
    return w;
  }
  if (estimator == STRAT) {
    TStrataFormed strata;
    double nh[MAXSTRATA + 1] = {};
    for (int32_t i = 1; i <= s.MM; ++i)
      if (const int32_t k = s.SAM[i]; k > 0) {
        const int32_t h = StratumOfRecord(k);
        if (h >= 1 && h <= MAXSTRATA) nh[h] += d(k);
      }
    for (int32_t i = 1; i <= s.MM; ++i)
      if (const int32_t k = s.SAM[i]; k > 0) {
        const int32_t h = StratumOfRecord(k);
        // Within a stratum the weights add up to N x W[h]: with N = 1000, W[h] = 0.3 and 60
        // respondents of equal d, each gets 300 / 60 = 5.
        if (h >= 1 && h <= MAXSTRATA && nh[h] > 0) w[i] = N * s.W[h] * d(k) / nh[h];
      }
    return w;
  }
  for (int32_t i = 1; i <= s.MM; ++i)
    if (const int32_t k = s.SAM[i]; k > 0) w[i] = d(k);
  return w;
}

TFirstOrderResponse FirstOrderUnderResponse() {
  const TCoreState& s = CoreState;
  TFirstOrderResponse r;
  if (s.N < 2 || s.MM < 1 || s.MM > s.N || !IsVariable(s.TRGVAR)) return r;
  if (s.NONRESP && !IsVariable(s.NRPVAR)) return r;
  double NRA = 0, NRB = 0;
  if (s.NONRESP) ResponseModelCoefficients(NRA, NRB);
  const bool unequal = UnequalDesign();
  const double N = static_cast<double>(s.N), n = static_cast<double>(s.MM);
  const double Z = unequal && IsVariable(s.SIZEVAR) ? Total(s.SIZEVAR) : 0;
  if (unequal && !(Z > 0)) return r;
  const int32_t t = s.TRGVAR, a = s.HLPVAR;
  const int32_t estimator = EstimatorInForce();
  const bool auxiliary = estimator == RATIO || estimator == REGRES;
  if (auxiliary && !IsVariable(a)) return r;
  double sr = 0, sry = 0, srx = 0, spr = 0;
  double rh[MAXSTRATA + 1] = {}, ryh[MAXSTRATA + 1] = {};
  TStrataFormed strata;
  for (int32_t k = 1; k <= s.N; ++k) {
    // Without nonresponse every rho is 1, and the sums below become plain population sums.
    const double rho = s.NONRESP ? ResponseProbabilityOf(k, NRA, NRB) : 1.0;
    const double pi = unequal ? n * s.DATA[k][s.SIZEVAR] / Z : n / N;
    sr += rho;
    sry += rho * s.DATA[k][t];
    if (auxiliary) srx += rho * s.DATA[k][a];
    // In the expected weighted sums of y and of the auxiliary, the weight's 1 / pi_k cancels the
    // chance pi_k of being drawn, leaving rho alone. pi stays only in spr, the expected number of
    // respondents, which takes the place of M.
    spr += pi * rho;
    if (estimator == STRAT) {
      const int32_t h = StratumOfRecord(k);
      if (h >= 1 && h <= MAXSTRATA) {
        rh[h] += rho;
        ryh[h] += rho * s.DATA[k][t];
      }
    }
  }
  if (!(sr > 0)) return r;
  switch (estimator) {
    case RATIO:
      if (!(srx != 0)) return r;
      r.expectedValue = Total(a) / N * sry / srx;
      break;
    case REGRES: {
      const double ybar = sry / sr, xbar = srx / sr;
      double sxx = 0, sxy = 0;
      for (int32_t k = 1; k <= s.N; ++k) {
        // Must be the same rho as in the first pass, since xbar and ybar were weighted with it.
        const double rho = s.NONRESP ? ResponseProbabilityOf(k, NRA, NRB) : 1.0;
        const double dx = s.DATA[k][a] - xbar;
        sxx += rho * dx * dx;
        sxy += rho * dx * (s.DATA[k][t] - ybar);
      }
      if (!(sxx > 0)) return r;
      r.expectedValue = ybar + sxy / sxx * (Total(a) / N - xbar);
      break;
    }
    case STRAT:
      for (int32_t h = 1; h <= MAXSTRATA; ++h) {
        if (s.W[h] == 0) continue;
        // A stratum that counts in the population but cannot be expected to respond leaves the
        // value undefined, as an empty stratum does for a sample.
        if (!(rh[h] > 0)) return r;
        r.expectedValue += s.W[h] * ryh[h] / rh[h];
      }
      break;
    default:
      // With n = 100, N = 1000 and every rho at 0.5, spr is 50 and the unequal form gives 0.1 x
      // 0.5 Y / 50 = Y / 1000, the population mean of a total Y.
      r.expectedValue = unequal ? n / N * sry / spr : sry / sr;
      break;
  }
  // Reached only when no case gave up; after an earlier return expectedValue may be a partial sum
  // and is not to be used.
  r.defined = true;
  return r;
}
