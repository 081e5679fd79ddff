// SPDX-FileCopyrightText: 2026 Kavrund developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "session/settings_form.h"

#include <utility>

#include "core/core_state.h"
#include "core/designs.h"
#include "core/number_parse.h"
#include "core/number_text.h"
#include "core/run_checks.h"
#include "core/target_text.h"
#include "core/teaching_figures.h"
#include "core/text_bytes.h"
#include "core/texts.h"

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

bool English() { return Language() == TLanguage::English; }

// Decides how a field is read: whole-number fields go through WholeRange and IsInteger, the two
// bounds through ParseFieldDecimal. Commit and RefusalText both branch on it, so a text is refused
// and explained by the same rule.
bool IsWholeNumberField(TSettingsField field) {
  return field != TSettingsField::kLowBound && field != TSettingsField::kUppBound;
}

// The range a whole-number field accepts.
void WholeRange(TSettingsField field, int32_t& low, int32_t& high) {
  // Commit tests against this range and RefusalText quotes it, so the limits a message names are
  // the ones that refused the value.
  switch (field) {
    case TSettingsField::kSampleSize:
      low = 2;
      high = CoreState.N;
      // Probabilities proportional to size: no record's above 1.
      if (CoreState.DESIGN == UNEQUAL && CoreState.DATAAVAILABLE) {
        const int32_t largest = LargestUnequalSampleSize(CoreState.SIZEVAR);
        // With N = 1000 and a largest size of 400 the range becomes 2 to 400. A largest size below
        // 2 would leave a range without a single number in it, so N stays the limit then.
        if (largest >= 2 && largest < high) high = largest;
      }
      return;
    case TSettingsField::kSim:
      low = 1;
      high = MAXSIM;
      return;
    default:
      // The response percentages end up here. The bounds do not, because callers ask for a range
      // only after IsWholeNumberField has said yes.
      low = 0;
      high = 100;
      return;
  }
}

// Digits grouped by `separator` in threes, as "1.000" or "12.500.000" with
// an optional sign: a thousands separator, which no field takes.
bool IsThousandsGrouped(std::string_view text, char separator) {
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) text.remove_prefix(1);
  const size_t first = text.find(separator);
  // The leading group has one to three digits: "1234.567" and ".500" are not grouped numbers.
  if (first == std::string_view::npos || first == 0 || first > 3) return false;
  for (size_t k = 0; k < first; ++k)
    if (!IsDigit(text[k])) return false;
  size_t at = first;
  while (at < text.size()) {
    // Each round takes one separator and exactly three digits. "1.000" ends precisely at its size
    // and passes; "1.00" is too short, and "1.0000" fails in the next round, where a digit stands
    // in the separator's place.
    if (text[at] != separator || at + 4 > text.size()) return false;
    for (size_t k = at + 1; k < at + 4; ++k)
      if (!IsDigit(text[k])) return false;
    at += 4;
  }
  return true;
}

bool HasThousandsPoints(std::string_view text) { return IsThousandsGrouped(text, '.'); }

// Why `typed` is no decimal a bound takes, where a thousands separator in
// front of the decimal separator explains it ("1.000,5", "1,000.5").
std::string DecimalReason(std::string_view typed) {
  std::string_view text = typed;
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  // The last separator is taken as the decimal one and the other character as the thousands
  // separator. For "1.000,5" the part before the comma is "1.000", which is grouped by points, so
  // a reason is given; for "1.000" only "1" is left in front and there is none.
  const size_t last = text.find_last_of(".,");
  if (last == std::string_view::npos) return {};
  const char decimal = text[last];
  const char thousands = decimal == ',' ? '.' : ',';
  if (!IsThousandsGrouped(text.substr(0, last), thousands)) return {};
  return std::string(thousands == '.' ? Tx("; gebruik geen punt voor duizendtallen")
                                       : Tx("; gebruik geen komma voor duizendtallen"));
}

// A number with decimals after `separator`, as "90,5" or ".5".
bool HasDecimals(std::string_view text, char separator) {
  const size_t at = text.find(separator);
  if (at == std::string_view::npos) return false;
  // A digit on one side is enough, so "5," and ",5" both count, while a lone separator does not.
  const bool digitBefore = at > 0 && IsDigit(text[at - 1]);
  const bool digitAfter = at + 1 < text.size() && IsDigit(text[at + 1]);
  return digitBefore || digitAfter;
}

// Why `typed` is no whole number in range, where a student's habit explains
// it; empty when the range says enough.
std::string WholeNumberReason(TSettingsField field, std::string_view typed) {
  std::string_view text = typed;
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  // The grouping tests come before the decimal ones: "1.000" also has digits around its point and
  // would otherwise be explained as a number with decimals. In Dutch "1,000" does fall through to
  // the decimal comma's reason.
  if (HasThousandsPoints(text)) return std::string(Tx("; gebruik geen punt voor duizendtallen"));
  // "1,000" is a thousand in English.
  if (English() && IsThousandsGrouped(text, ',')) return std::string(Tx("; gebruik geen komma voor duizendtallen"));
  if (HasDecimals(text, ',')) return std::string(Tx("; een geheel getal heeft geen decimalen: gebruik geen komma"));
  if (HasDecimals(text, '.')) return std::string(Tx("; een geheel getal heeft geen decimalen"));
  std::string_view trimmed = text;
  while (!trimmed.empty() && (trimmed.back() == ' ' || trimmed.back() == '\t')) trimmed.remove_suffix(1);
  int32_t low = 0;
  int32_t high = 0;
  int32_t value = 0;
  WholeRange(field, low, high);
  // The space is blamed only when the number without it would be accepted, so "50 " gets this
  // reason but an out-of-range number with a space does not. Leading spaces are already gone from
  // `text`, so a difference in size means blanks at the end.
  if (trimmed.size() < text.size() && IsInteger(trimmed, low, high, value)) return std::string(Tx("; zonder spatie achter het getal"));
  return {};
}

// A decimal as a student types it in the language chosen. In Dutch a comma
// is the decimal separator as well as the point; one separator only, so that
// "1,000.5" (a thousands separator) stays refused. In English the comma is
// the thousands separator, so it is refused wherever it stands: "5,000" is
// five thousand to whoever typed it, never 5. The number itself follows the
// point's rules.
bool ParseFieldDecimal(std::string_view text, double& value) {
  if (English() && text.find(',') != std::string_view::npos) return false;
  // Reached with a comma only in Dutch. After this test the text has one kind of separator, so
  // turning commas into points cannot merge two different meanings.
  if (text.find(',') != std::string_view::npos && text.find('.') != std::string_view::npos) return false;
  std::string withPoint(text);
  for (char& c : withPoint)
    if (c == ',') c = '.';
  return ParseDecimal(withPoint, value);
}

// The inverse of what Commit does with a typed bound: a percentage target is held as a fraction
// and shown times 100, so 0.25 is shown as 25 per cent.
std::string BoundText(double value) { return FixedText(TargetIsPercentage() ? value * 100 : value, 1, 1); }

}  // namespace

// Joins a general sentence and, where one applies, a reason that starts with its own semicolon.
// The range is read from CoreState at the time of the call, so the text has to be formed before
// the settings that refused the value change.
std::string RefusalText(TSettingsField field, std::string_view typed) {
  if (!IsWholeNumberField(field)) {
    if (English())
      return std::string(Tx("Ongeldige waarde: een getal met een punt als decimaalteken")) +
             (typed.find(',') != std::string_view::npos
                  ? std::string(Tx("; gebruik een punt voor decimalen, geen scheidingsteken voor duizendtallen"))
                  : std::string());
    return std::string(Tx("Ongeldige waarde: een getal met een punt of een komma als decimaalteken")) +
           DecimalReason(typed);
  }
  int32_t low = 0;
  int32_t high = 0;
  WholeRange(field, low, high);
  return TxArgs("Ongeldige waarde: een geheel getal van %1 tot en met %2", {IntegerText(low), IntegerText(high)}) +
         WholeNumberReason(field, typed);
}

// Records the text and clears an earlier refusal, but leaves CoreState alone: the value itself is
// the caller's to set.
void TSettingsForm::SetAccepted(TSettingsField field, std::string text) {
  TFieldState& state = State(field);
  state.accepted = std::move(text);
  state.refused = false;
}

void TSettingsForm::Start() {
  TCoreState& s = CoreState;
  SetAccepted(TSettingsField::kSampleSize, "");
  // Variables are numbered from 1, so 0 means that no target is chosen; Commit then stores any
  // accepted bound as 0.
  s.TRGVAR = 0;
  s.DATAAVAILABLE = false;
  s.NRPVAR = 0;
  s.NONRESP = false;
  SetAccepted(TSettingsField::kNrpLow, "95");
  SetAccepted(TSettingsField::kNrpUpp, "5");
  s.SIM = 1000;
  SetAccepted(TSettingsField::kSim, "1000");
  SetAccepted(TSettingsField::kLowBound, "0");
  SetAccepted(TSettingsField::kUppBound, "0");
  s.COMPRESSION = 1;
  s.WEIGHTING = false;
  s.AUXVAR = 0;
  s.INTERVAL = false;
}

// Needs TRGVAR to be set already, since the extremes are looked up by it. Only the texts change
// here, not LBOUND and UBOUND.
void TSettingsForm::ShowBounds() {
  const TCoreState& s = CoreState;
  SetAccepted(TSettingsField::kLowBound, BoundText(s.VMIN[s.TRGVAR]));
  SetAccepted(TSettingsField::kUppBound, BoundText(s.VMAX[s.TRGVAR]));
}

// Works from CoreState to the fields, the reverse of Commit, so the population's settings must be
// in CoreState before the call.
void TSettingsForm::ShowLoadedPopulation() {
  TCoreState& s = CoreState;
  SetAccepted(TSettingsField::kSampleSize, IntegerText(s.MM));
  SetAccepted(TSettingsField::kNrpLow, IntegerText(ResponsePercentOf(s.NR1)));
  SetAccepted(TSettingsField::kNrpUpp, IntegerText(ResponsePercentOf(s.NR2)));
  ShowBounds();
  // A refresh always starts at compression 1.
  s.COMPRESSION = 1;
  SetAccepted(TSettingsField::kSim, IntegerText(s.SIM));
}

// An accepted text is written to CoreState and remembered as the field's accepted text. A refused
// one changes no setting: the field is only marked, its last accepted text is kept, and the result
// carries the typed text back with the reason.
TFieldCommit TSettingsForm::Commit(TSettingsField field, std::string_view typed) {
  TCoreState& s = CoreState;
  TFieldCommit commit;
  commit.text = std::string(typed);
  if (field == TSettingsField::kSampleSize && !s.DATAAVAILABLE) {
    // No population, no sample size: the text goes, MM stays.
    commit.text.clear();
    commit.accepted = true;
  } else if (IsWholeNumberField(field)) {
    int32_t low = 0;
    int32_t high = 0;
    int32_t value = 0;
    WholeRange(field, low, high);
    commit.accepted = IsInteger(typed, low, high, value);
    if (commit.accepted) {
      // A response percentage r becomes the non-response probability
      // 1 - r/100, formed in 32-bit floating point (95 gives
      // 0.050000011920928955).
      const auto probability = [value] { return static_cast<double>(1.0f - static_cast<float>(value) / 100.0f); };
      switch (field) {
        case TSettingsField::kSampleSize: s.MM = value; break;
        case TSettingsField::kSim: s.SIM = value; break;
        case TSettingsField::kNrpLow: s.NR1 = probability(); break;
        // Only the second response percentage is left for the default, as the bounds take the
        // other branch.
        default: s.NR2 = probability(); break;
      }
    }
  } else {
    // A bound is typed in the unit shown: per cent for a percentage target;
    // without a population it is 0 whatever was typed.
    double value = 0;
    commit.accepted = ParseFieldDecimal(typed, value);
    if (commit.accepted) {
      double bound = value;
      // With a percentage target a typed "25.5" is stored as 0.255.
      if (s.TRGVAR == 0)
        bound = 0;
      else if (TargetIsPercentage())
        bound = bound / 100;
      (field == TSettingsField::kLowBound ? s.LBOUND : s.UBOUND) = bound;
    }
  }
  if (commit.accepted) {
    SetAccepted(field, commit.text);
  } else {
    State(field).refused = true;
    commit.refusal = RefusalText(field, typed);
  }
  return commit;
}

// Ends a refusal and tells whether there was one. No setting needs undoing, because a refused text
// never reached CoreState; AcceptedText still gives the text that belongs to it.
bool TSettingsForm::Restore(TSettingsField field) {
  TFieldState& state = State(field);
  if (!state.refused) return false;
  state.refused = false;
  return true;
}

const std::string& TSettingsForm::AcceptedText(TSettingsField field) const { return State(field).accepted; }

bool TSettingsForm::IsRefused(TSettingsField field) const { return State(field).refused; }

bool TSettingsForm::HoldsUnacceptedText(TSettingsField field, std::string_view shown) const {
  const TFieldState& state = State(field);
  // The mark is needed beside the comparison: when the range has shrunk since a text was accepted,
  // committing that same text again is refused although it equals the accepted one.
  return state.refused || shown != state.accepted;
}

// Commits what was typed but not yet accepted, in the order of kSettingsFields, and stops at the
// first refusal. Fields committed before that one keep their new values, and `shown` is updated
// along the way.
std::optional<TSettingsField> TSettingsForm::CheckBeforeStart(TFieldTexts& shown) {
  for (TSettingsField field : kSettingsFields) {
    std::string& text = shown[static_cast<size_t>(field)];
    // A text that still equals the accepted one is not parsed again, so a bound set from the data
    // is not replaced by the value of its displayed text.
    if (!HoldsUnacceptedText(field, text)) continue;
    TFieldCommit commit = Commit(field, text);
    text = std::move(commit.text);
    if (!commit.accepted) return field;
  }
  return std::nullopt;
}

// The order matters: the sample size's range needs a population, and the run's settings can be
// judged as a whole only once the pending fields are in CoreState. When nothing objects, the
// outcome keeps the value TStartCheck starts with.
TStartCheck TSettingsForm::CheckStart(TFieldTexts& shown) {
  TStartCheck check;
  if (!CoreState.DATAAVAILABLE) {
    check.outcome = TStartOutcome::kNoPopulation;
    return check;
  }
  if (const std::optional<TSettingsField> refused = CheckBeforeStart(shown)) {
    check.outcome = TStartOutcome::kFieldRefused;
    check.field = *refused;
    return check;
  }
  if (std::optional<std::string> refusal = CheckRunSettings()) {
    check.outcome = TStartOutcome::kSettingsRefused;
    check.message = std::move(*refusal);
  }
  return check;
}

bool TSettingsForm::ChooseTarget(int index) {
  TCoreState& s = CoreState;
  if (index < 0 || index >= s.P) return false;
  // List items count from 0 and variables from 1. This has to come before ShowBounds, which reads
  // the extremes of TRGVAR.
  s.TRGVAR = index + 1;
  ShowBounds();
  // The bounds are taken from the data directly and not from the texts just shown, so formatting
  // cannot alter them.
  s.LBOUND = s.VMIN[s.TRGVAR];
  s.UBOUND = s.VMAX[s.TRGVAR];
  return true;
}

void TSettingsForm::ChooseNonResponseVariable(int index) {
  // An index outside the list, such as -1 for no selection, leaves the setting as it was.
  if (index < 0 || index >= CoreState.P) return;
  CoreState.NRPVAR = index + 1;
}

void TSettingsForm::ChooseAuxiliaryVariable(int index) {
  if (index < 0 || index >= CoreState.P) return;
  CoreState.AUXVAR = index + 1;
}

void TSettingsForm::SetNonResponse(bool on) { CoreState.NONRESP = on; }
// Keeps WEIGHTING and ESTIMATOR in step: on selects STRAT, off replaces STRAT by DIRECT but leaves
// another estimator as chosen. Returns whether the estimator list must show another item.
bool TSettingsForm::SetWeighting(bool on) {
  TCoreState& s = CoreState;
  // Must be read before the settings are written, or there would be nothing to compare with.
  const int before = EstimatorIndex();
  s.WEIGHTING = on;
  if (on)
    s.ESTIMATOR = STRAT;
  else if (s.ESTIMATOR == STRAT)
    s.ESTIMATOR = DIRECT;
  return EstimatorIndex() != before;
}

namespace {

// Counts no variables without a population, which reduces the design and estimator lists to their
// fixed items and makes the index checks refuse the rest.
int32_t Variables() { return CoreState.DATAAVAILABLE ? CoreState.P : 0; }

std::string ItemName(int32_t v) { return std::string(Tx(NameText(CoreState.VARNAME[v]))); }

}  // namespace

// Item 0 is equal probabilities and item v is variable v, so an index above 0 can serve as SIZEVAR
// unchanged.
std::vector<std::string> TSettingsForm::DesignItems() {
  std::vector<std::string> items{std::string(Tx("Gelijke kansen"))};
  for (int32_t v = 1; v <= Variables(); ++v) items.push_back(TxArgs("Kansen naar %1", {ItemName(v)}));
  return items;
}

// With three variables the items are 0 direct, 1 poststratification, 2 to 4 ratio and 5 to 7
// regression. EstimatorIndex, EstimatorOfItem and ChooseEstimatorVariable calculate with this
// layout, so a change in the order has to be made in all of them.
std::vector<std::string> TSettingsForm::EstimatorItems() {
  std::vector<std::string> items{std::string(Tx("Direct")), std::string(Tx("Poststratificatie"))};
  for (int32_t v = 1; v <= Variables(); ++v) items.push_back(TxArgs("Ratio: %1", {ItemName(v)}));
  for (int32_t v = 1; v <= Variables(); ++v) items.push_back(TxArgs("Regressie: %1", {ItemName(v)}));
  return items;
}

int TSettingsForm::DesignIndex() {
  const TCoreState& s = CoreState;
  // A size variable outside the current list falls back to item 0, so the index always points at
  // an existing item.
  if (s.DESIGN != UNEQUAL || s.SIZEVAR < 1 || s.SIZEVAR > Variables()) return 0;
  return s.SIZEVAR;
}

int TSettingsForm::EstimatorIndex() {
  const TCoreState& s = CoreState;
  const int32_t estimator = EstimatorInForce();
  if (estimator == STRAT) return 1;
  if ((estimator != RATIO && estimator != REGRES) || s.HLPVAR < 1 || s.HLPVAR > Variables()) return 0;
  // With three variables and HLPVAR 2, ratio gives 1 + 2 = 3 and regression 4 + 2 = 6.
  return (estimator == RATIO ? 1 : 1 + Variables()) + s.HLPVAR;
}

// An empty text means that the choice is acceptable or that there is nothing to check, as for item
// 0.
std::string TSettingsForm::DesignRefusal(int index) {
  if (index < 1 || index > Variables()) return {};
  return CheckDesignChoice(UNEQUAL, index).value_or(std::string());
}

namespace {

// The estimator and auxiliary of item `index` of the estimator list.
void EstimatorOfItem(int index, int32_t& estimator, int32_t& auxiliary) {
  const int32_t p = Variables();
  // The inverse of EstimatorIndex: with three variables item 6 lies beyond 1 + 3, so it is
  // regression on variable 6 - 1 - 3 = 2. The items without a variable pass the current HLPVAR on.
  estimator = index == 0 ? DIRECT : index == 1 ? STRAT : index <= 1 + p ? RATIO : REGRES;
  auxiliary = estimator == RATIO ? index - 1 : estimator == REGRES ? index - 1 - p : CoreState.HLPVAR;
}

}  // namespace

std::string TSettingsForm::EstimatorRefusal(int index) {
  if (index < 0 || index > 1 + 2 * Variables()) return {};
  int32_t estimator = DIRECT, auxiliary = 0;
  EstimatorOfItem(index, estimator, auxiliary);
  return CheckEstimatorChoice(estimator, auxiliary).value_or(std::string());
}

TListChoice TSettingsForm::ChooseDesign(int index) {
  TCoreState& s = CoreState;
  TListChoice choice;
  if (index < 0 || index > Variables()) {
    // An index outside the list changes nothing and counts as accepted, so that no refusal without
    // a text is reported.
    choice.accepted = true;
    return choice;
  }
  const int32_t design = index == 0 ? EQUAL : UNEQUAL;
  // Checked before anything is written, so a refused choice leaves DESIGN and SIZEVAR as they
  // were.
  choice.refusal = DesignRefusal(index);
  if (!choice.refusal.empty()) return choice;
  s.DESIGN = design;
  // Going back to equal probabilities keeps the size variable for a later choice.
  if (index > 0) s.SIZEVAR = index;
  choice.accepted = true;
  return choice;
}

TListChoice TSettingsForm::ChooseEstimator(int index) {
  TCoreState& s = CoreState;
  TListChoice choice;
  const int32_t p = Variables();
  if (index < 0 || index > 1 + 2 * p) {
    choice.accepted = true;
    return choice;
  }
  int32_t estimator = DIRECT, auxiliary = 0;
  EstimatorOfItem(index, estimator, auxiliary);
  choice.refusal = EstimatorRefusal(index);
  if (!choice.refusal.empty()) return choice;
  // The old value is kept to report in weightingChanged whether the choice switched weighting on
  // or off, which happens on moving to or from STRAT.
  const bool weighting = s.WEIGHTING;
  s.ESTIMATOR = estimator;
  s.WEIGHTING = estimator == STRAT;
  // Direct and poststratification leave the auxiliary variable untouched.
  if (estimator == RATIO || estimator == REGRES) s.HLPVAR = auxiliary;
  choice.accepted = true;
  choice.weightingChanged = weighting != s.WEIGHTING;
  return choice;
}
void TSettingsForm::SetIntervals(bool on) { CoreState.INTERVAL = on; }

void TSettingsForm::SetCompression(int32_t factor) {
  // Another factor is ignored and the current one stays.
  if (factor == 1 || factor == 2 || factor == 4 || factor == 8) CoreState.COMPRESSION = factor;
}

TListChoice TSettingsForm::ChooseSizeVariable(int index) {
  TCoreState& s = CoreState;
  if (index < 0 || index >= Variables()) return {};
  // Under unequal probabilities the size variable is in use, so a new one must pass the design
  // check; the + 1 skips the equal probabilities item. Under another design it is merely stored,
  // without a check.
  if (s.DESIGN == UNEQUAL) return ChooseDesign(index + 1);
  s.SIZEVAR = index + 1;
  TListChoice choice;
  choice.accepted = true;
  return choice;
}

TListChoice TSettingsForm::ChooseEstimatorVariable(int index) {
  TCoreState& s = CoreState;
  if (index < 0 || index >= Variables()) return {};
  const int32_t estimator = EstimatorInForce();
  // The variable's position is turned into an item of the estimator list, so that
  // ChooseEstimator's check applies. With three variables, index 1 becomes item 3 for ratio and
  // item 6 for regression.
  if (estimator == RATIO) return ChooseEstimator(2 + index);
  if (estimator == REGRES) return ChooseEstimator(2 + Variables() + index);
  // No ratio or regression estimator is in force here, so the variable is stored without a check;
  // ChooseEstimator does the checking when such an estimator is picked.
  s.HLPVAR = index + 1;
  TListChoice choice;
  choice.accepted = true;
  return choice;
}
