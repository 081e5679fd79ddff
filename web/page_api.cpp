// SPDX-FileCopyrightText: 2026 Kavrund developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "web/page_api.h"

#include <exception>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "core/core_state.h"
#include "core/number_text.h"
#include "core/population_figures.h"
#include "core/open_filters.h"
#include "core/population_file.h"
#include "core/run_checks.h"
#include "core/text_bytes.h"
#include "core/texts.h"
#include "session/run_session.h"
#include "session/settings_form.h"
#include "core/number_parse.h"

void KeepWebMessage(std::string message);

namespace {

TSettingsForm gForm;
TLoadReport gReport;
std::string gText;
// A table wider than the program holds: its usable variables as the loader
// offered them, and the page's answer for the next load.
std::vector<std::string> gChoiceNames;
std::optional<std::vector<int>> gChosen;

const char* Keep(std::string text) {
  gText = std::move(text);
  return gText.c_str();
}

bool IsField(int32_t field) { return field >= 0 && field < kSettingsFieldCount; }
TSettingsField Field(int32_t field) { return static_cast<TSettingsField>(field); }

static_assert(KV_FIELD_COUNT == kSettingsFieldCount && KV_FIELD_UPP_BOUND == static_cast<int>(TSettingsField::kUppBound) &&
              KV_FIELD_LOW_BOUND == static_cast<int>(TSettingsField::kLowBound) &&
              KV_FIELD_SIM == static_cast<int>(TSettingsField::kSim) &&
              KV_FIELD_NRP_UPP == static_cast<int>(TSettingsField::kNrpUpp) &&
              KV_FIELD_NRP_LOW == static_cast<int>(TSettingsField::kNrpLow) &&
              KV_FIELD_SAMPLE_SIZE == static_cast<int>(TSettingsField::kSampleSize));

}  // namespace

int32_t kv_load_file(const char* path) {
  gReport = TLoadReport();
  gChoiceNames.clear();
  // The page asks which variables to keep in a dialog of its own, between
  // two loads: the first load stops at the question (the population stays as
  // it was) and the page loads again with the answer.
  std::optional<std::vector<int>> chosen = std::move(gChosen);
  gChosen.reset();
  bool asked = false;
  try {
    const TLoadOutcome outcome = LoadPopulationFile(
        path, TAfterLoad::kLoadAction,
        [&](const std::vector<std::string>& names) -> std::optional<std::vector<int>> {
          if (chosen) return chosen;
          gChoiceNames = names;
          asked = true;
          return std::nullopt;
        },
        gReport);
    if (outcome == TLoadOutcome::kLoaded) return 1;
    return asked ? 2 : 0;
  } catch (const std::exception& error) {
    KeepWebMessage(error.what());
    return 0;
  }
}

int32_t kv_choice_count(void) { return static_cast<int32_t>(gChoiceNames.size()); }

const char* kv_choice_name(int32_t k) {
  if (k < 0 || k >= kv_choice_count()) return Keep(std::string());
  return Keep(gChoiceNames[k]);
}

void kv_choose_variables(const int32_t* chosen, int32_t count) {
  gChosen = std::vector<int>(chosen, chosen + (count > 0 ? count : 0));
}

const double* kv_population_values(void) { return &CoreState.DATA[0][0]; }

const char* kv_load_notice(void) { return Keep(LoadReportText(gReport)); }

// An example's title and names in the chosen language, as the desktop's
// windows show them.
const char* kv_population_title(void) { return Keep(std::string(Tx(DisplayText(CoreState.POPNAME)))); }

const char* kv_list_name(int32_t v) {
  if (v < 1 || v > CoreState.P) return Keep(std::string());
  return Keep(std::string(Tx(NameText(CoreState.VARNAME[v]))));
}

int32_t kv_setting(int32_t which) {
  const TCoreState& s = CoreState;
  switch (which) {
    case KV_SETTING_TRGVAR: return s.TRGVAR;
    case KV_SETTING_NRPVAR: return s.NRPVAR;
    case KV_SETTING_AUXVAR: return s.AUXVAR;
    case KV_SETTING_NONRESP: return s.NONRESP ? 1 : 0;
    case KV_SETTING_WEIGHTING: return s.WEIGHTING ? 1 : 0;
    case KV_SETTING_INTERVAL: return s.INTERVAL ? 1 : 0;
    case KV_SETTING_COMPRESSION: return s.COMPRESSION;
    case KV_SETTING_DATAAVAILABLE: return s.DATAAVAILABLE ? 1 : 0;
    case KV_SETTING_MM: return s.MM;
    case KV_SETTING_SIM: return s.SIM;
    case KV_SETTING_N: return s.N;
    case KV_SETTING_P: return s.P;
    default: return 0;
  }
}

void kv_form_start(void) { gForm.Start(); }
void kv_form_loaded(void) { gForm.ShowLoadedPopulation(); }

int32_t kv_form_commit(int32_t field, const char* typed) {
  if (!IsField(field)) return 0;
  const TFieldCommit commit = gForm.Commit(Field(field), typed);
  Keep(commit.accepted ? commit.text : commit.refusal);
  return commit.accepted ? 1 : 0;
}

const char* kv_form_text(void) { return gText.c_str(); }

int32_t kv_form_restore(int32_t field) { return IsField(field) && gForm.Restore(Field(field)) ? 1 : 0; }

const char* kv_form_accepted(int32_t field) {
  return Keep(IsField(field) ? gForm.AcceptedText(Field(field)) : std::string());
}

int32_t kv_form_is_refused(int32_t field) { return IsField(field) && gForm.IsRefused(Field(field)) ? 1 : 0; }

int32_t kv_form_holds_unaccepted(int32_t field, const char* shown) {
  return IsField(field) && gForm.HoldsUnacceptedText(Field(field), shown) ? 1 : 0;
}

const char* kv_refusal_text(int32_t field, const char* typed) {
  return Keep(IsField(field) ? RefusalText(Field(field), typed) : std::string());
}

int32_t kv_form_check_before_start(const char* shown) {
  TFieldTexts texts;
  std::istringstream lines{std::string(shown)};
  for (std::string& text : texts)
    if (!std::getline(lines, text)) text.clear();
  const std::optional<TSettingsField> refused = gForm.CheckBeforeStart(texts);
  std::string out;
  for (const std::string& text : texts) out += text + '\n';
  Keep(out);
  return refused ? static_cast<int32_t>(*refused) : -1;
}

namespace {
TStartCheck gStart;
}  // namespace

int32_t kv_form_check_start(const char* shown) {
  TFieldTexts texts;
  std::istringstream lines{std::string(shown)};
  for (std::string& text : texts)
    if (!std::getline(lines, text)) text.clear();
  gStart = gForm.CheckStart(texts);
  std::string out;
  for (const std::string& text : texts) out += text + '\n';
  Keep(out);
  switch (gStart.outcome) {
    case TStartOutcome::kStart: return KV_START_RUN;
    case TStartOutcome::kNoPopulation: return KV_START_NO_POPULATION;
    case TStartOutcome::kFieldRefused: return KV_START_FIELD_REFUSED;
    case TStartOutcome::kSettingsRefused: return KV_START_SETTINGS_REFUSED;
  }
  return KV_START_RUN;
}

int32_t kv_form_start_field(void) { return static_cast<int32_t>(gStart.field); }

const char* kv_form_start_message(void) {
  if (gStart.outcome != TStartOutcome::kSettingsRefused) return Keep(std::string());
  // The settings are as they were refused: the reason again, in the
  // language chosen now.
  return Keep(CheckRunSettings().value_or(gStart.message));
}

int32_t kv_form_choose_target(int32_t index) { return gForm.ChooseTarget(index) ? 1 : 0; }
void kv_form_choose_nonresponse_variable(int32_t index) { gForm.ChooseNonResponseVariable(index); }
void kv_form_choose_auxiliary_variable(int32_t index) { gForm.ChooseAuxiliaryVariable(index); }
void kv_form_set_nonresponse(int32_t on) { gForm.SetNonResponse(on != 0); }
int32_t kv_form_set_weighting(int32_t on) { return gForm.SetWeighting(on != 0) ? 1 : 0; }

const char* kv_form_list_items(int32_t list) {
  std::string text;
  for (const std::string& item : list == 0 ? TSettingsForm::DesignItems() : TSettingsForm::EstimatorItems())
    text += (text.empty() ? "" : "\n") + item;
  return Keep(std::move(text));
}

int32_t kv_form_list_index(int32_t list) {
  return list == 0 ? TSettingsForm::DesignIndex() : TSettingsForm::EstimatorIndex();
}

int32_t kv_form_choose_in_list(int32_t list, int32_t index) {
  const TListChoice choice = list == 0 ? gForm.ChooseDesign(index) : gForm.ChooseEstimator(index);
  if (!choice.accepted) return 0;
  return choice.weightingChanged ? 3 : 1;
}

const char* kv_form_list_refusal(int32_t list, int32_t index) {
  return Keep(list == 0 ? TSettingsForm::DesignRefusal(index) : TSettingsForm::EstimatorRefusal(index));
}
void kv_form_set_intervals(int32_t on) { gForm.SetIntervals(on != 0); }
void kv_form_set_compression(int32_t factor) { gForm.SetCompression(factor); }

int32_t kv_read_seed(const char* typed) {
  int32_t seed = 0;
  return IsInteger(typed, 0, 2147483647, seed) ? seed : -1;
}

int32_t kv_slow_step_ms(void) { return TRunPacer::kSlowStepMs; }

const char* kv_integer_text(int32_t value) { return Keep(IntegerText(value)); }
const char* kv_version(void) { return VERSIONNUMBER; }

const char* kv_distribution_texts(int32_t v) {
  const TCoreState& s = CoreState;
  if (v < 1 || v > s.P || s.N < 1) return Keep(std::string());
  const TDistributionTexts t = DistributionTexts(VariableDistribution(v));
  return Keep(t.minimum + '\n' + t.maximum + '\n' + t.mean + '\n' + t.deviation);
}

void kv_set_language(int32_t english) { SetLanguage(english != 0 ? TLanguage::English : TLanguage::Dutch); }

const char* kv_english_text(const char* dutch) {
  // Kept apart from the form's text, which the page reads after a commit.
  static std::string found;
  const std::string* english = EnglishText(dutch);
  found = english != nullptr ? *english : std::string();
  return found.c_str();
}

const char* kv_open_filters(void) {
  std::string text;
  for (const TOpenFilter& filter : OpenFilters()) text += OpenFilterText(filter) + '\n';
  return Keep(std::move(text));
}

const char* kv_open_extensions(void) { return Keep(OpenDialogExtensions()); }
