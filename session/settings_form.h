// SPDX-FileCopyrightText: 2026 Kavrund developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The settings of a run as the main window offers them, without a window:
// the six edit fields with their rules and refusal texts, the three lists
// and the radio groups. A front end forwards what the user does and shows
// what comes back; every rule lives here, so that the desktop and the
// browser refuse the same text with the same words. Texts are UTF-8.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The edit fields, in the order "Start simulatie" reads them.
enum class TSettingsField { kSampleSize, kNrpLow, kNrpUpp, kSim, kLowBound, kUppBound };
inline constexpr int kSettingsFieldCount = 6;
inline constexpr std::array<TSettingsField, kSettingsFieldCount> kSettingsFields = {
    TSettingsField::kSampleSize, TSettingsField::kNrpLow,   TSettingsField::kNrpUpp,
    TSettingsField::kSim,        TSettingsField::kLowBound, TSettingsField::kUppBound};

// What a choice in a list that can refuse came to: accepted, or refused with
// its reason (shown as a field's refusal), the setting as it was.
struct TListChoice {
  bool accepted = false;
  // Accepted: WEIGHTING changed with it (post-stratification chosen or left),
  // so the radio group "Voer weging uit" shows another button now.
  bool weightingChanged = false;
  std::string refusal;
};

// What the fields show, indexed by TSettingsField.
using TFieldTexts = std::array<std::string, kSettingsFieldCount>;

// What "Start simulatie" comes to.
enum class TStartOutcome {
  kStart,            // the run may start
  kNoPopulation,     // nothing loaded: nothing happens, nothing is said
  kFieldRefused,     // a field's text is refused: the field shows its refusal
  kSettingsRefused,  // the settings together allow no run: a message says why
};
struct TStartCheck {
  TStartOutcome outcome = TStartOutcome::kStart;
  TSettingsField field = TSettingsField::kSampleSize;  // kFieldRefused: which
  std::string message;                                 // kSettingsRefused: why
};

// What committing a field's text came to.
struct TFieldCommit {
  bool accepted = false;
  // Accepted: the text the field shows from now on (the typed text, or empty
  // for a sample size typed before any population is loaded). Refused: the
  // typed text, left as it is.
  std::string text;
  // Refused: what a person sees beside the field and a screen reader hears.
  std::string refusal;
};

// "Ongeldige waarde: " and what `field` accepts, and where it can tell why
// `typed` is not that (a separator for thousands, decimals in a whole
// number, a space after it).
// Reads N for the sample size.
std::string RefusalText(TSettingsField field, std::string_view typed);

class TSettingsForm {
 public:
  // The start values: writes TRGVAR, DATAAVAILABLE, NRPVAR, NONRESP, SIM,
  // COMPRESSION, WEIGHTING, AUXVAR and INTERVAL; every field's start text
  // becomes its accepted text.
  void Start();
  // After a successful load: the fields show the settings the load left
  // (MM, NR1, NR2, the target's range, SIM); COMPRESSION is 1 again.
  void ShowLoadedPopulation();

  // The user leaves `field` with `typed` in it. Accepted: its CoreState
  // setting written (MM, NR1, NR2, SIM, LBOUND or UBOUND). Refused: nothing
  // written; the field stays refused until a commit is accepted or Restore.
  TFieldCommit Commit(TSettingsField field, std::string_view typed);
  // Escape in `field`: when it is refused, the refusal is dropped and the
  // field shows its last accepted text again (AcceptedText), true; the
  // setting never changed. Otherwise nothing happens, false.
  bool Restore(TSettingsField field);

  // The text `field` last accepted (or was given by the program).
  const std::string& AcceptedText(TSettingsField field) const;
  bool IsRefused(TSettingsField field) const;
  // True while `field` shows text that is not its setting: refused, or put
  // there (typed, or set by assistive technology) and never committed.
  bool HoldsUnacceptedText(TSettingsField field, std::string_view shown) const;

  // Before "Start simulatie": every field whose text is not accepted is
  // committed, in field order, as leaving it would; the first refusal stops
  // there. `shown` is updated with the texts the fields show afterwards.
  // The refused field, or nothing when the run may start.
  std::optional<TSettingsField> CheckBeforeStart(TFieldTexts& shown);
  // The whole check of "Start simulatie", in this order: a population
  // loaded, every field's text accepted (CheckBeforeStart), the settings
  // together allowing a run (CheckRunSettings, whose message is shown).
  TStartCheck CheckStart(TFieldTexts& shown);

  // The lists: `index` is the chosen item (0 for the first variable); an
  // index that names no variable (text typed before a load) changes nothing.
  // A new target variable rewrites both bound fields and the bounds: true
  // when it did.
  bool ChooseTarget(int index);
  void ChooseNonResponseVariable(int index);
  void ChooseAuxiliaryVariable(int index);

  // The panel "Ontwerp en schatter": the items of its two lists, in the
  // language chosen (the design: equal probabilities, then probabilities
  // proportional to each variable; the estimator: direct, post-
  // stratification, then the ratio and the regression estimator with each
  // variable), and the items the settings in force stand for. Before a load
  // only the items without a variable.
  static std::vector<std::string> DesignItems();
  static std::vector<std::string> EstimatorItems();
  static int DesignIndex();
  static int EstimatorIndex();
  // The user picks item `index`: DESIGN and SIZEVAR, or ESTIMATOR (with
  // WEIGHTING for post-stratification) and HLPVAR; refused with the reason
  // of CheckDesignChoice or CheckEstimatorChoice, nothing written. An index
  // that names no item changes nothing and is accepted.
  TListChoice ChooseDesign(int index);
  TListChoice ChooseEstimator(int index);
  // A variable (index 0 the first) as the size variable or as the
  // estimator's auxiliary, as an exercise gives them apart from the lists:
  // in force at once when the design or estimator uses it (refused as that
  // list's item would be), else kept for when it does.
  TListChoice ChooseSizeVariable(int index);
  TListChoice ChooseEstimatorVariable(int index);
  // The refusal choosing item `index` would meet now (empty: none), in the
  // language chosen, without choosing it: for a refusal shown again.
  static std::string DesignRefusal(int index);
  static std::string EstimatorRefusal(int index);

  // The radio groups: a choice from the user writes its setting.
  void SetNonResponse(bool on);
  // WEIGHTING, and ESTIMATOR with it: STRAT when on; DIRECT when off after
  // STRAT. True when the estimator list shows another item now.
  bool SetWeighting(bool on);
  void SetIntervals(bool on);
  // 1, 2, 4 or 8; anything else changes nothing.
  void SetCompression(int32_t factor);

 private:
  struct TFieldState {
    std::string accepted;
    bool refused = false;
  };
  TFieldState& State(TSettingsField field) { return fields_[static_cast<size_t>(field)]; }
  const TFieldState& State(TSettingsField field) const { return fields_[static_cast<size_t>(field)]; }
  void SetAccepted(TSettingsField field, std::string text);
  void ShowBounds();

  std::array<TFieldState, kSettingsFieldCount> fields_{};
};
