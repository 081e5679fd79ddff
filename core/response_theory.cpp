// SPDX-FileCopyrightText: 2026 Kavrund developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/response_theory.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "core/core_state.h"
#include "core/designs.h"
#include "core/estimators.h"
#include "core/run_checks.h"

namespace {

// Terms smaller than this share of the largest term of their table are left out.
constexpr double kTail = 1e-16;

struct TRecordTerm {
  double rho;
  double y;  // centred on the stratum's own mean
};

// log k! for k = 0..n.
std::vector<double> LogFactorials(int32_t n) {
  std::vector<double> f(static_cast<size_t>(n) + 1, 0.0);
  for (int32_t k = 2; k <= n; ++k) f[k] = f[k - 1] + std::log(static_cast<double>(k));
  return f;
}

double LogChoose(const std::vector<double>& lf, int32_t n, int32_t k) { return lf[n] - lf[k] - lf[n - k]; }

// The responders K of a group of records (a stratum) with the responders'
// total T1 = sum R y and sum of squares T2 = sum R y^2: for every k,
// s0 = P(K = k), s1 = E[T1; K = k], s2 = E[T1^2; K = k], s3 = E[T2; K = k].
// One record at a time: it responds with rho (k - 1 -> k, T1 + y) or not.
struct TResponderTable {
  int32_t lo = 0;
  int32_t hi = 0;
  std::vector<double> s0, s1, s2, s3;
};

TResponderTable Responders(const std::vector<TRecordTerm>& records) {
  TResponderTable t;
  const size_t size = records.size() + 1;
  t.s0.assign(size, 0.0);
  t.s1.assign(size, 0.0);
  t.s2.assign(size, 0.0);
  t.s3.assign(size, 0.0);
  t.s0[0] = 1;
  for (const TRecordTerm& r : records) {
    const double p = r.rho;
    if (p <= 0) continue;
    const double q = 1 - p;
    const double y = r.y;
    const double y2 = y * y;
    const int32_t top = t.hi + 1;
    for (int32_t k = top; k >= t.lo; --k) {
      const bool here = k <= t.hi;
      const bool below = k - 1 >= t.lo;
      const double a0 = here ? t.s0[k] : 0, a1 = here ? t.s1[k] : 0, a2 = here ? t.s2[k] : 0,
                   a3 = here ? t.s3[k] : 0;
      const double b0 = below ? t.s0[k - 1] : 0, b1 = below ? t.s1[k - 1] : 0, b2 = below ? t.s2[k - 1] : 0,
                   b3 = below ? t.s3[k - 1] : 0;
      t.s0[k] = q * a0 + p * b0;
      t.s1[k] = q * a1 + p * (b1 + y * b0);
      t.s2[k] = q * a2 + p * (b2 + 2 * y * b1 + y2 * b0);
      t.s3[k] = q * a3 + p * (b3 + y2 * b0);
    }
    t.hi = top;
    double largest = 0;
    for (int32_t k = t.lo; k <= t.hi; ++k) largest = std::max(largest, t.s0[k]);
    auto drop = [&t](int32_t k) { t.s0[k] = t.s1[k] = t.s2[k] = t.s3[k] = 0; };
    while (t.lo < t.hi && t.s0[t.lo] < kTail * largest) drop(t.lo++);
    while (t.hi > t.lo && t.s0[t.hi] < kTail * largest) drop(t.hi--);
  }
  return t;
}

// Of m ~ hypergeometric (k marked among n, j drawn): P(m >= c), E[1/m; m >= c]
// and E[m; m >= c].
struct THyperTerms {
  double p = 0;
  double inverse = 0;
  double mean = 0;
};

THyperTerms Hypergeometric(const std::vector<double>& lf, int32_t n, int32_t k, int32_t j, int32_t c) {
  THyperTerms h;
  const int32_t mlo = std::max(0, j + k - n);
  const int32_t mhi = std::min(k, j);
  if (mhi < c) return h;
  // Far from c and narrow against its mean, m is never below c (the chance
  // is below 1e-31), and E[1/m] is the series 1/mu (1 + mu2/mu^2 - mu3/mu^3
  // + 3 mu2^2/mu^4 - 10 mu2 mu3/mu^5 + 15 mu2^3/mu^6) of the hypergeometric
  // central moments, the fourth and higher taken as the normal ones; with
  // sigma below 5% of mu and mu at least 400, what it leaves out (the excess
  // of the fourth moment, the terms from the eighth on) is below 1e-7 of the
  // whole. This spares the sum over m for large samples.
  {
    const double N = n, K = k, J = j;
    const double mu = J * K / N;
    const double mu2 = n > 1 ? J * (K / N) * ((N - K) / N) * ((N - J) / (N - 1)) : 0.0;
    const double sigma = std::sqrt(mu2);
    if (mu >= 400 && mu - c > 12 * sigma && sigma < 0.05 * mu) {
      const double mu3 = n > 2 ? mu2 * (N - 2 * K) * (N - 2 * J) / (N * (N - 2)) : 0.0;
      const double a = mu2 / (mu * mu), b = mu3 / (mu * mu * mu);
      h.p = 1;
      h.mean = mu;
      h.inverse = (1 + a - b + 3 * a * a - 10 * a * b + 15 * a * a * a) / mu;
      return h;
    }
  }
  int32_t mode = static_cast<int32_t>((static_cast<int64_t>(j) + 1) * (k + 1) / (static_cast<int64_t>(n) + 2));
  mode = std::clamp(mode, mlo, mhi);
  const double top =
      std::exp(LogChoose(lf, k, mode) + LogChoose(lf, n - k, j - mode) - LogChoose(lf, n, j));
  auto add = [&h, c](int32_t m, double pm) {
    if (m < c) return;
    h.p += pm;
    h.inverse += pm / m;
    h.mean += pm * m;
  };
  add(mode, top);
  double pm = top;
  for (int32_t m = mode; m < mhi; ++m) {
    pm *= static_cast<double>(k - m) * (j - m) / (static_cast<double>(m + 1) * (n - k - j + m + 1));
    if (pm < kTail * top) break;
    add(m + 1, pm);
  }
  pm = top;
  for (int32_t m = mode; m > mlo && m > c; --m) {
    pm *= static_cast<double>(m) * (n - k - j + m) / (static_cast<double>(k - m + 1) * (j - m + 1));
    if (pm < kTail * top) break;
    add(m - 1, pm);
  }
  return h;
}

// What stratum h contributes when j of its records are drawn: with
// acc_h = [m_h >= c] and its respondents' mean ybar_h (centred):
// b = P(acc_h), a = E[ybar_h; acc_h], a2 = E[ybar_h^2; acc_h], am = E[m_h; acc_h].
struct TStratumTerms {
  int32_t jlo = 0;
  int32_t jhi = -1;
  std::vector<double> b, a, a2, am;  // indexed j - jlo
};

TStratumTerms StratumTerms(const std::vector<double>& lf, const std::vector<TRecordTerm>& records, int32_t jlo,
                           int32_t jhi, int32_t c) {
  TStratumTerms terms;
  terms.jlo = jlo;
  terms.jhi = jhi;
  const size_t width = static_cast<size_t>(std::max(0, jhi - jlo + 1));
  terms.b.assign(width, 0.0);
  terms.a.assign(width, 0.0);
  terms.a2.assign(width, 0.0);
  terms.am.assign(width, 0.0);
  const TResponderTable t = Responders(records);
  const int32_t n = static_cast<int32_t>(records.size());
  for (int32_t j = jlo; j <= jhi; ++j) {
    double b = 0, a = 0, a2 = 0, am = 0;
    for (int32_t k = std::max(t.lo, 1); k <= t.hi; ++k) {
      if (t.s0[k] == 0) continue;
      const THyperTerms h = Hypergeometric(lf, n, k, j, c);
      if (h.p == 0) continue;
      const double dk = k;
      b += t.s0[k] * h.p;
      a += t.s1[k] / dk * h.p;
      // E[ybar^2 | R, m] = Ybar_R^2 + (1/m - 1/K) S^2_R, with S^2_R the
      // responders' variance (divisor K - 1), which a single responder lacks.
      const double spread = k >= 2 ? (t.s3[k] - t.s2[k] / dk) / (dk - 1) : 0.0;
      a2 += t.s2[k] / (dk * dk) * h.p + spread * (h.inverse - h.p / dk);
      am += t.s0[k] * h.mean;
    }
    const size_t i = static_cast<size_t>(j - jlo);
    terms.b[i] = b;
    terms.a[i] = a;
    terms.a2[i] = a2;
    terms.am[i] = am;
  }
  return terms;
}

// A polynomial in the number of drawn records, kept over lo..hi.
struct TPolynomial {
  int32_t lo = 0;
  int32_t hi = -1;
  std::vector<double> c;  // indexed by degree, 0..limit
};

struct TInputsKey {
  int32_t N, MM, TRGVAR, NRPVAR, AUXVAR, nstr;
  bool NONRESP, WEIGHTING, INTERVAL, auxPercentage;
  double NRA, NRB;
  uint64_t data;
  bool operator==(const TInputsKey& o) const {
    return N == o.N && MM == o.MM && TRGVAR == o.TRGVAR && NRPVAR == o.NRPVAR && AUXVAR == o.AUXVAR &&
           NONRESP == o.NONRESP && WEIGHTING == o.WEIGHTING && INTERVAL == o.INTERVAL &&
           auxPercentage == o.auxPercentage && std::memcmp(&NRA, &o.NRA, sizeof NRA) == 0 &&
           std::memcmp(&NRB, &o.NRB, sizeof NRB) == 0 && data == o.data;
  }
};

uint64_t HashColumn(uint64_t h, int32_t column) {
  const TCoreState& s = CoreState;
  if (column < 1 || column > MAXVAR) return h;
  for (int32_t k = 1; k <= s.N; ++k) {
    uint64_t bits;
    std::memcpy(&bits, &s.DATA[k][column], sizeof bits);
    h = (h ^ bits) * 1099511628211ULL;
  }
  return h;
}

TResponseTheory Compute(double NRA, double NRB) {
  const TCoreState& s = CoreState;
  TResponseTheory r;
  const int32_t N = s.N;
  const int32_t MM = s.MM;
  const int32_t t = s.TRGVAR;

  // Strata as ComputeAuxPop forms them; without weighting one stratum.
  std::vector<int32_t> stratumOf(static_cast<size_t>(N) + 1, 1);
  int32_t nstr = 1;
  if (s.WEIGHTING) {
    nstr = 0;
    for (int32_t k = 1; k <= N; ++k) {
      const int32_t h = StratumOfRecord(k);
      if (h < 1 || h > MAXSTRATA) return r;
      stratumOf[k] = h;
      nstr = std::max(nstr, h);
    }
  }
  double mean = 0;
  for (int32_t k = 1; k <= N; ++k) mean += s.DATA[k][t];
  mean = mean / N;
  r.populationValue = mean;

  struct TStratum {
    int32_t count = 0;
    double W = 0;
    double mean = 0;  // of y
    double rho = 0;   // sum rho
    double rhoY = 0;  // sum rho (y - mean)
    double rhoSpread = 0;
    std::vector<TRecordTerm> records;
  };
  std::vector<TStratum> strata(static_cast<size_t>(nstr) + 1);
  for (int32_t k = 1; k <= N; ++k) {
    TStratum& st = strata[stratumOf[k]];
    ++st.count;
    st.mean += s.DATA[k][t];
  }
  for (TStratum& st : strata)
    if (st.count > 0) st.mean = st.mean / st.count;
  for (int32_t k = 1; k <= N; ++k) {
    TStratum& st = strata[stratumOf[k]];
    const double rho = s.NONRESP ? ResponseProbabilityOf(k, NRA, NRB) : 1.0;
    const double y = s.DATA[k][t] - st.mean;
    st.records.push_back({rho, y});
    st.rho += rho;
    st.rhoY += rho * y;
  }
  std::vector<int32_t> used;
  double rhoTotal = 0;
  for (int32_t h = 1; h <= nstr; ++h) {
    TStratum& st = strata[h];
    if (st.count == 0) continue;
    used.push_back(h);
    // W as ComputeAuxPop forms it; 1 for the single stratum of the direct estimator.
    st.W = s.WEIGHTING ? static_cast<double>(st.count) / N : 1.0;
    rhoTotal += st.rho;
    if (st.rho > 0) {
      const double centre = st.rhoY / st.rho;
      for (const TRecordTerm& rec : st.records) st.rhoSpread += rec.rho * (rec.y - centre) * (rec.y - centre);
    }
  }
  r.expectedSampleRespondents = static_cast<double>(MM) / N * rhoTotal;

  // The first-order figures; they need responders in every stratum.
  bool everyStratumResponds = rhoTotal > 0;
  double ratio = 0, designEffect = 0, pooled = 0;
  for (int32_t h : used) {
    const TStratum& st = strata[h];
    if (st.rho <= 0) {
      everyStratumResponds = false;
      continue;
    }
    ratio += st.W * (st.mean + st.rhoY / st.rho);
    const double share = st.rho / rhoTotal;
    designEffect += st.W * st.W / share;
    pooled += (s.WEIGHTING ? st.W : 1.0) * st.rhoSpread / st.rho;
  }

  // Accepted: every stratum (of the population) c respondents; a single
  // stratum also needs M >= 2.
  const int32_t c = used.size() == 1 ? 2 : (s.INTERVAL ? 2 : 1);
  const std::vector<double> lf = LogFactorials(N);
  const bool whole = MM == N;
  const double p = static_cast<double>(MM) / N;
  auto binomial = [&](int32_t n, int32_t j) {
    if (whole) return j == n ? 1.0 : 0.0;
    return std::exp(LogChoose(lf, n, j) + j * std::log(p) + (n - j) * std::log1p(-p));
  };

  // The product over the strata of (B + t W A + t^2 W^2 A2 / 2 + u Am), each
  // term times the binomial chance of j drawn records; t^3 and u t are dropped.
  // At degree MM its parts give P(acc), E[EST; acc], E[EST^2; acc] / 2 and
  // E[M; acc], all times the binomial chance of MM of N.
  TPolynomial P0, P1, P2, Pm;
  auto fresh = [MM](TPolynomial& q) {
    q.c.assign(static_cast<size_t>(MM) + 1, 0.0);
    q.lo = 0;
    q.hi = 0;
  };
  fresh(P0);
  fresh(P1);
  fresh(P2);
  fresh(Pm);
  P0.c[0] = 1;
  int32_t rest = N;  // records of the strata still to come
  for (int32_t h : used) {
    const TStratum& st = strata[h];
    rest -= st.count;
    int32_t jlo = std::max(0, MM - (N - st.count));
    int32_t jhi = std::min(MM, st.count);
    if (used.size() == 1) jlo = jhi = MM;
    // Leave out the counts the binomial makes negligible.
    std::vector<double> chance(static_cast<size_t>(std::max(0, jhi - jlo + 1)));
    double largest = 0;
    for (int32_t j = jlo; j <= jhi; ++j) largest = std::max(largest, chance[j - jlo] = binomial(st.count, j));
    while (jlo < jhi && chance[0] < kTail * largest) {
      chance.erase(chance.begin());
      ++jlo;
    }
    while (jhi > jlo && chance.back() < kTail * largest) {
      chance.pop_back();
      --jhi;
    }
    const TStratumTerms terms = StratumTerms(lf, st.records, jlo, jhi, c);
    const double d = st.mean - mean;  // the stratum's centre against the population's
    TPolynomial Q0, Q1, Q2, Qm;
    fresh(Q0);
    fresh(Q1);
    fresh(Q2);
    fresh(Qm);
    Q0.lo = Q1.lo = Q2.lo = Qm.lo = MM;
    Q0.hi = Q1.hi = Q2.hi = Qm.hi = -1;
    for (int32_t i = P0.lo; i <= P0.hi; ++i) {
      const double p0 = P0.c[i], p1 = P1.c[i], p2 = P2.c[i], pm = Pm.c[i];
      if (p0 == 0 && p1 == 0 && p2 == 0 && pm == 0) continue;
      for (int32_t j = jlo; j <= jhi && i + j <= MM; ++j) {
        const size_t x = static_cast<size_t>(j - jlo);
        const double w = chance[x];
        const double b = terms.b[x];
        const double a = d * b + terms.a[x];
        const double a2 = d * d * b + 2 * d * terms.a[x] + terms.a2[x];
        const double f0 = w * b, f1 = w * st.W * a, f2 = w * st.W * st.W * a2 / 2, fm = w * terms.am[x];
        const int32_t e = i + j;
        Q0.c[e] += p0 * f0;
        Q1.c[e] += p0 * f1 + p1 * f0;
        Q2.c[e] += p0 * f2 + p1 * f1 + p2 * f0;
        Qm.c[e] += p0 * fm + pm * f0;
        Q0.lo = std::min(Q0.lo, e);
        Q0.hi = std::max(Q0.hi, e);
      }
    }
    // Keep the degrees that can still reach MM, and drop negligible ones.
    double top = 0;
    for (int32_t e = Q0.lo; e <= Q0.hi; ++e) top = std::max(top, Q0.c[e]);
    int32_t lo = std::max(Q0.lo, MM - rest), hi = Q0.hi;
    while (lo < hi && Q0.c[lo] < kTail * top) ++lo;
    while (hi > lo && Q0.c[hi] < kTail * top) --hi;
    P0 = std::move(Q0);
    P1 = std::move(Q1);
    P2 = std::move(Q2);
    Pm = std::move(Qm);
    P0.lo = lo;
    P0.hi = hi;
    if (lo > hi) break;
  }
  if (P0.hi < MM || P0.lo > MM || !(P0.c[MM] > 0)) return r;
  const double q0 = P0.c[MM];
  const double accepted = whole ? q0 : q0 / binomial(N, MM);
  const double shift = P1.c[MM] / q0;
  const double second = 2 * P2.c[MM] / q0;
  r.defined = true;
  r.redrawChance = std::clamp(1 - accepted, 0.0, 1.0);
  r.expectedRespondents = Pm.c[MM] / q0;
  r.expectedValue = mean + shift;
  r.bias = shift;
  r.standardError = std::sqrt(std::max(0.0, second - shift * shift));
  r.rootMeanSquaredError = std::sqrt(r.bias * r.bias + r.standardError * r.standardError);
  if (everyStratumResponds) {
    r.ratioApproximation = ratio;
    r.weightDesignEffect = s.WEIGHTING ? designEffect : 1.0;
    const double m = r.expectedSampleRespondents;
    const double spread = rhoTotal > 1 ? pooled * rhoTotal / (rhoTotal - 1) : 0.0;
    r.firstOrderError = std::sqrt(std::max(0.0, r.weightDesignEffect * (1 / m - 1.0 / N) * spread));
  }
  return r;
}

bool SettingsUsable() {
  const TCoreState& s = CoreState;
  auto variable = [](int32_t v) { return v >= 1 && v <= CoreState.P && v <= MAXVAR; };
  if (s.N < 2 || s.N > MAXREC || s.MM < 2 || s.MM > s.N || !variable(s.TRGVAR)) return false;
  if (s.NONRESP && !variable(s.NRPVAR)) return false;
  if (s.WEIGHTING && !variable(s.AUXVAR)) return false;
  return true;
}

}  // namespace

double ResponseProbabilityOf(int32_t record, double NRA, double NRB) {
  const TCoreState& s = CoreState;
  // The sampler: no response when v < r, v = u / 2^32 for u in 0..2^32 - 1.
  const double r = s.DATA[record][s.NRPVAR] * NRB + NRA;
  if (!(r > 0)) return r <= 0 ? 1.0 : 0.0;  // a NaN never compares below: always responds
  if (r >= 1) return 0.0;
  constexpr double scale = 4294967296.0;  // 2^32
  return (scale - std::ceil(r * scale)) / scale;
}

TResponseTheory ComputeResponseTheory() {
  const TCoreState& s = CoreState;
  // The exact computation is that of simple random sampling with the
  // direct or the post-stratification estimator; designs.h gives the first
  // order for the others.
  if (!SettingsUsable() || !DefaultDesignAndEstimator()) return TResponseTheory{};
  double NRA = 0, NRB = 0;
  if (s.NONRESP) ResponseModelCoefficients(NRA, NRB);
  uint64_t h = 14695981039346656037ULL;
  h = HashColumn(h, s.TRGVAR);
  if (s.NONRESP) h = HashColumn(h, s.NRPVAR);
  if (s.WEIGHTING) h = HashColumn(h, s.AUXVAR);
  const TInputsKey key{s.N,       s.MM,        s.TRGVAR,   s.NONRESP ? s.NRPVAR : 0,
                       s.WEIGHTING ? s.AUXVAR : 0, 0, s.NONRESP, s.WEIGHTING, s.INTERVAL && s.WEIGHTING,
                       s.WEIGHTING && s.PERCENTAGE[s.AUXVAR], NRA, NRB, h};
  static bool known = false;
  static TInputsKey lastKey{};
  static TResponseTheory last;
  if (known && key == lastKey) return last;
  last = Compute(NRA, NRB);
  last.applies = true;
  lastKey = key;
  known = true;
  return last;
}
