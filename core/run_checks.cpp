// SPDX-FileCopyrightText: 2026 Kavrund developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/run_checks.h"

#include <cstdint>

#include "core/core_state.h"
#include "core/designs.h"
#include "core/estimators.h"
#include "core/number_text.h"
#include "core/sampler.h"
#include "core/text_bytes.h"
#include "core/texts.h"

namespace {

bool VariableInRange(int32_t v, int32_t p) { return v >= 1 && v <= p; }

std::optional<std::string> CheckWeighting() {
  const TCoreState& s = CoreState;
  const std::string name = "\"" + std::string(Tx(NameText(s.VARNAME[s.AUXVAR]))) + "\"";
  int32_t count[MAXSTRATA + 1] = {};
  for (int32_t k = 1; k <= s.N; ++k) {
    const int32_t h = StratumOfRecord(k);
    if (h < 1 || h > MAXSTRATA) {
      const std::string_view codes = s.PERCENTAGE[s.AUXVAR] ? Tx("alleen de codes 0 en 1")
                                                            : Tx("alleen de codes 1 tot en met 10");
      return TxArgs("Weging met de variabele %1 is niet mogelijk: persoon %2 heeft een waarde die geen stratum "
                    "vormt (%3 zijn toegestaan).",
                    {name, IntegerText(k), codes});
    }
    ++count[h];
  }
  // An interval needs a standard error, which a stratum of one person can never
  // give; an estimate needs that person among the respondents, and a sample
  // without them is drawn again.
  if (!s.INTERVAL) return std::nullopt;
  for (int32_t h = 1; h <= MAXSTRATA; ++h)
    if (count[h] == 1)
      return TxArgs("Weging met de variabele %1 is in de modus Intervallen niet mogelijk: stratum %2 bevat maar "
                    "1 persoon van de populatie, zodat de standaardfout nooit te schatten is (minstens 2 nodig).",
                    {name, IntegerText(h)});
  return std::nullopt;
}

std::optional<std::string> CheckResponse() {
  ComputeResponseModel();
  const TCoreState& s = CoreState;
  int32_t canRespond = 0;
  for (int32_t k = 1; k <= s.N && canRespond < 2; ++k) {
    // The sampler's own evaluation: a real draw below 1 can only stay under r < 1.
    const double r = s.DATA[k][s.NRPVAR] * s.NRB + s.NRA;
    if (r < 1) ++canRespond;
  }
  if (canRespond >= 2) return std::nullopt;
  return std::string(
      Tx("Met deze responspercentages kunnen minder dan 2 personen van de populatie ooit "
         "reageren, zodat geen steekproef een schatting oplevert. Kies een hoger responspercentage."));
}

}  // namespace

void ResponseModelCoefficients(double& NRA, double& NRB) {
  const TCoreState& s = CoreState;
  const bool known = s.NRPVAR >= 0 && s.NRPVAR <= MAXVAR;
  const double a = known ? s.VMIN[s.NRPVAR] : 0;
  const double b = known ? s.VMAX[s.NRPVAR] : 0;
  if (b == a) {
    // A single value: every record gets the non-response of the lowest value.
    NRA = s.NR1;
    NRB = 0;
    return;
  }
  NRA = (b * s.NR1 - a * s.NR2) / (b - a);
  NRB = (s.NR2 - s.NR1) / (b - a);
}

void ComputeResponseModel() { ResponseModelCoefficients(CoreState.NRA, CoreState.NRB); }

std::optional<std::string> CheckRunSettings() {
  const TCoreState& s = CoreState;
  if (s.P < 1 || s.P > MAXVAR || s.N < 2 || s.N > MAXREC)
    return std::string(
        Tx("Met deze populatie kan niet worden gesimuleerd: er zijn minstens 2 personen en 1 "
           "variabele nodig."));
  if (s.MM < 2 || s.MM > s.N)
    return TxArgs("De steekproefomvang moet liggen tussen 2 en %1.", {IntegerText(s.N)});
  if (!VariableInRange(s.TRGVAR, s.P)) return std::string(Tx("Er is geen geldige doelvariabele gekozen."));
  if (!VariableInRange(s.NRPVAR, s.P))
    return std::string(Tx("Er is geen geldige variabele voor de non-respons gekozen."));
  if (!VariableInRange(s.AUXVAR, s.P))
    return std::string(Tx("Er is geen geldige variabele voor de weging gekozen."));
  if (s.WEIGHTING)
    if (auto message = CheckWeighting()) return message;
  if (auto message = CheckDesign()) return message;
  if (auto message = CheckEstimator()) return message;
  if (s.NONRESP)
    if (auto message = CheckResponse()) return message;
  return std::nullopt;
}

TRedrawReason RedrawReasonOfSample() {
  if (CoreState.M < 2) return TRedrawReason::kFewRespondents;
  if (SampleMissesAStratum()) return TRedrawReason::kEmptyStratum;
  if (SampleFailsOnAuxiliary()) return TRedrawReason::kAuxiliary;
  return TRedrawReason::kSingleRespondent;
}

void CountAcceptedSample(int32_t NUM, const TRedraws& redraws) {
  TCoreState& s = CoreState;
  if (NUM >= 1 && NUM <= MAXSIM) {
    s.RESM[NUM] = s.M;
    s.REDRAWN[NUM] = redraws.Total();
  }
  s.REDRAWFEW += redraws.few;
  s.REDRAWEMPTY += redraws.empty;
  s.REDRAWSINGLE += redraws.single;
  s.REDRAWAUX += redraws.auxiliary;
}

void ClearRunRedraws() {
  TCoreState& s = CoreState;
  s.REDRAWFEW = s.REDRAWEMPTY = s.REDRAWSINGLE = s.REDRAWAUX = 0;
}

bool DrawAcceptableSample(TRedraws* redraws) {
  TCoreState& s = CoreState;
  // Counted in drawn slots, not in time, so that giving up is reproducible.
  // About 50 million slots is roughly a second of drawing at any sample size;
  // the constant per attempt bounds the attempts of a tiny sample.
  constexpr int64_t kBudget = 50'000'000;
  const int64_t perAttempt =
      static_cast<int64_t>(s.MM) * (s.NONRESP ? 2 : 1) + (s.DESIGN == UNEQUAL ? s.N : 0) + 8;
  int64_t spent = 0;
  do {
    s.ESTIMATOROK = false;
    DrawRandomSample();
    spent += perAttempt;
    if (s.M >= 2) {
      ComputeEstimator();
      if (s.ESTIMATOROK) return true;
    }
    // Only a sample set aside pays for finding out why.
    if (redraws) {
      switch (RedrawReasonOfSample()) {
        case TRedrawReason::kFewRespondents: ++redraws->few; break;
        case TRedrawReason::kEmptyStratum: ++redraws->empty; break;
        case TRedrawReason::kSingleRespondent: ++redraws->single; break;
        case TRedrawReason::kAuxiliary: ++redraws->auxiliary; break;
      }
    }
  } while (spent < kBudget);
  return false;
}
