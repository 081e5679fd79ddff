// SPDX-FileCopyrightText: 2026 Kavrund developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "web/page_api.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <exception>
#include <optional>
#include <string_view>
#include <sstream>
#include <string>
#include <vector>

#include "core/core_state.h"
#include "core/number_text.h"
#include "core/population_figures.h"
#include "core/open_filters.h"
#include "core/population_file.h"
#include "core/population_parse.h"
#include "core/run_checks.h"
#include "core/save_names.h"
#include "core/text_bytes.h"
#include "core/texts.h"
#include "forms/form_layout.h"
#include "session/dialog_texts.h"
#include "session/aid_place.h"
#include "session/exercise.h"
#include "session/main_menu.h"
#include "session/run_session.h"
#include "session/settings_form.h"
#include "session/spoken_texts.h"
#include "core/number_parse.h"
#include "web/core_api.h"

// Gives the page a plain C boundary to the core and the session code: loading populations, the
// settings form, placing the aid windows, dialog texts, prepared exercises and the menu. The calls
// share file-level state beside CoreState, such as the one form, the last load's report and the
// held exercise, so a getter answers for the call before it. Many texts pass through Keep into one
// buffer, and the caller has to copy one before asking for the next. A wide table takes two loads
// with the page's choice between them. A population read in another instance travels as bytes from
// kv_read_bytes to kv_take_population, which checks them before it commits.
void KeepWebMessage(std::string message);

namespace {

// The one settings form behind the kv_form_ calls; applying and saving an exercise work on it too.
TSettingsForm gForm;
// Emptied at the start of kv_load_file and kv_read_bytes, so kv_load_notice speaks of the last
// attempt and not of an earlier table.
TLoadReport gReport;
std::string gText;
// A table wider than the program holds: its usable variables as the loader
// offered them, and the page's answer for the next load.
std::vector<std::string> gChoiceNames;
// No value means the page has not answered; an empty vector is an answer. PageChooser tells the
// two apart by whether the optional holds anything.
std::optional<std::vector<int>> gChosen;

// Taking the text by value lets a caller hand over a temporary. The pointer is into gText, so the
// next Keep makes it stale: kv_form_accepted called between kv_form_commit and kv_form_text
// replaces the commit's text.
const char* Keep(std::string text) {
  gText = std::move(text);
  return gText.c_str();
}

// Has to come before Field, whose cast accepts any number; the callers here return 0 or an empty
// text for a number outside 0..5.
bool IsField(int32_t field) { return field >= 0 && field < kSettingsFieldCount; }
TSettingsField Field(int32_t field) { return static_cast<TSettingsField>(field); }

// Field casts the page's number straight to TSettingsField, so the two numberings must agree.
// Reordering either enum stops the build here instead of sending a text to the wrong field.
static_assert(KV_FIELD_COUNT == kSettingsFieldCount && KV_FIELD_UPP_BOUND == static_cast<int>(TSettingsField::kUppBound) &&
              KV_FIELD_LOW_BOUND == static_cast<int>(TSettingsField::kLowBound) &&
              KV_FIELD_SIM == static_cast<int>(TSettingsField::kSim) &&
              KV_FIELD_NRP_UPP == static_cast<int>(TSettingsField::kNrpUpp) &&
              KV_FIELD_NRP_LOW == static_cast<int>(TSettingsField::kNrpLow) &&
              KV_FIELD_SAMPLE_SIZE == static_cast<int>(TSettingsField::kSampleSize));

// The variable chooser of a load in the page: the answer given since the
// last load, or else the question kept for the page to ask (the load stops
// there and the page loads again with the answer).
auto PageChooser(const std::optional<std::vector<int>>& chosen, bool& asked) {
  // Both locals are captured by reference, so the chooser may be used only while the load that
  // owns them runs. Setting asked is what lets that load tell a stopped question from a refusal.
  return [&chosen, &asked](const std::vector<std::string>& names) -> std::optional<std::vector<int>> {
    if (chosen) return chosen;
    gChoiceNames = names;
    asked = true;
    return std::nullopt;
  };
}

}  // namespace

int32_t kv_load_file(const char* path) {
  gReport = TLoadReport();
  gChoiceNames.clear();
  // The page asks which variables to keep in a dialog of its own, between
  // two loads: the first load stops at the question (the population stays as
  // it was) and the page loads again with the answer.
  std::optional<std::vector<int>> chosen = std::move(gChosen);
  // A moved-from optional still holds a value, though its contents are gone. Without this reset
  // the next load would find an answer the page never gave.
  gChosen.reset();
  bool asked = false;
  try {
    const TLoadOutcome outcome = LoadPopulationFile(
        path, TAfterLoad::kLoadAction,
        PageChooser(chosen, asked),
        gReport);
    if (outcome == TLoadOutcome::kLoaded) return 1;
    // Not loaded has two meanings: 2 when the chooser had to ask, 0 for a refusal. With an answer
    // already given asked stays false, so a second load that fails returns 0 and the page does not
    // ask again.
    return asked ? 2 : 0;
  } catch (const std::exception& error) {
    // Exceptions end here, as the caller on the other side of the C boundary cannot catch them;
    // their text becomes the message and 0 the result.
    KeepWebMessage(error.what());
    return 0;
  }
}

namespace {

// A loaded population and its load's report as bytes, from the module that
// read the file to the page's own: every field a commit takes, the doubles
// as their bits.
class TPopulationWriter {
 public:
  // Numbers go out in the machine's own byte order, eight bytes each, booleans and counts
  // included. The reader copies them back the same way, so both ends must be the same kind of
  // module.
  void Int(int64_t value) { Raw(&value, sizeof value); }
  void Real(double value) { Raw(&value, sizeof value); }
  // The length goes first, so a text may hold any byte and needs no terminator: "stad.pop" takes 8
  // + 8 = 16 bytes.
  void Text(const std::string& text) {
    Int(static_cast<int64_t>(text.size()));
    bytes_.append(text);
  }
  void Texts(const std::vector<std::string>& texts) {
    Int(static_cast<int64_t>(texts.size()));
    for (const std::string& text : texts) Text(text);
  }
  std::string& Bytes() { return bytes_; }

 private:
  void Raw(const void* data, size_t size) { bytes_.append(static_cast<const char*>(data), size); }
  std::string bytes_;
};

// Walks the bytes once from front to back. A failed read may already have moved the position or
// filled its target, so a caller has to stop at the first false.
class TPopulationReader {
 public:
  explicit TPopulationReader(std::string_view bytes) : bytes_(bytes) {}
  // The range is checked after the eight bytes are taken, and every caller names its own bounds; a
  // count that passes can then be used as an array index or a loop limit.
  bool Int(int64_t& value, int64_t low, int64_t high) { return Raw(&value, sizeof value) && value >= low && value <= high; }
  bool Real(double& value) { return Raw(&value, sizeof value); }
  bool Text(std::string& text, size_t most) {
    int64_t size = 0;
    // The size is held against the bytes that remain, not added to at_, so a huge value cannot
    // wrap around and pass. A negative one is refused before the unsigned casts.
    if (!Raw(&size, sizeof size) || size < 0 || static_cast<uint64_t>(size) > most ||
        static_cast<uint64_t>(size) > bytes_.size() - at_)
      return false;
    text.assign(bytes_.substr(at_, static_cast<size_t>(size)));
    at_ += static_cast<size_t>(size);
    return true;
  }
  bool Texts(std::vector<std::string>& texts) {
    int64_t count = 0;
    // Each text needs at least its eight-byte length, which bounds the count before memory is
    // reserved: with 40 bytes left, more than 5 texts cannot be real.
    if (!Raw(&count, sizeof count) || count < 0 || static_cast<uint64_t>(count) > (bytes_.size() - at_) / 8)
      return false;
    texts.resize(static_cast<size_t>(count));
    for (std::string& text : texts)
      if (!Text(text, bytes_.size())) return false;
    return true;
  }
  bool AtEnd() const { return at_ == bytes_.size(); }

 private:
  bool Raw(void* data, size_t size) {
    // at_ never passes the end, so the subtraction cannot go below zero; that holds because at_
    // moves only after a check like this one.
    if (bytes_.size() - at_ < size) return false;
    std::memcpy(data, bytes_.data() + at_, size);
    at_ += size;
    return true;
  }
  std::string_view bytes_;
  size_t at_ = 0;
};

std::string gPopulationBytes;

}  // namespace

int32_t kv_read_bytes(const char* bytes, int32_t length, const char* name) {
  gReport = TLoadReport();
  gChoiceNames.clear();
  // Cleared before the load and filled only at the end, so after a refusal or a question
  // kv_read_population_size gives 0 and no earlier population is left to be taken by mistake.
  gPopulationBytes.clear();
  std::optional<std::vector<int>> chosen = std::move(gChosen);
  gChosen.reset();
  bool asked = false;
  // Has to be on before the loader runs, since the refusal is made during the load, while
  // kv_message_in may ask for either language afterwards.
  RecordBothLanguages(true);
  // The destructor switches the recording off on every way out: the question, the refusal, the
  // exception and the loaded population.
  struct TRecording {
    ~TRecording() { RecordBothLanguages(false); }
  } recording;
  try {
    const TLoadOutcome outcome = LoadPopulationBytes(
        std::string_view(bytes, length > 0 ? static_cast<size_t>(length) : 0), name, TAfterLoad::kLoadAction,
        PageChooser(chosen, asked),
        gReport);
    if (outcome != TLoadOutcome::kLoaded) return asked ? 2 : 0;
  } catch (const std::exception& error) {
    KeepWebMessage(error.what());
    return 0;
  }
  const TCoreState& c = CoreState;
  // From here the order of the writes is the format. kv_take_population reads the same fields in
  // the same order, so a field added, dropped or moved here must change there too.
  TPopulationWriter out;
  out.Text(c.POPNAME);
  out.Int(c.N);
  out.Int(c.P);
  // Variables and records count from 1, as in CoreState. Each variable takes 32 bytes beside its
  // name: the name's length, the percentage mark and the two bounds.
  for (int j = 1; j <= c.P; ++j) {
    out.Text(c.VARNAME[j]);
    out.Int(c.PERCENTAGE[j] ? 1 : 0);
    out.Real(c.VMIN[j]);
    out.Real(c.VMAX[j]);
  }
  // Record by record, with no separators: 100 records of 3 variables take 100 * 3 * 8 = 2400
  // bytes. The reader finds its way by N and P alone, which is why they go first.
  for (int i = 1; i <= c.N; ++i)
    for (int j = 1; j <= c.P; ++j) out.Real(c.DATA[i][j]);
  out.Texts(gReport.TEXTCOLUMNS);
  out.Texts(gReport.EMPTYCOLUMNS);
  out.Texts(gReport.UNCHOSEN);
  out.Texts(gReport.IDENTIFIERS);
  out.Int(static_cast<int64_t>(gReport.RENAMED.size()));
  for (const auto& [full, cut] : gReport.RENAMED) {
    out.Text(full);
    out.Text(cut);
  }
  out.Int(gReport.INCOMPLETE);
  out.Int(gReport.CUT);
  gPopulationBytes = std::move(out.Bytes());
  return 1;
}

// Passes through Keep, so asking for the second language replaces the first; the page copies one
// before it asks for the other.
const char* kv_message_in(int32_t english) {
  return Keep(TextInLanguage(kv_message(), english != 0 ? TLanguage::English : TLanguage::Dutch));
}

// Points into gPopulationBytes and holds until the next kv_read_bytes; the bytes can contain
// zeros, so they are read by kv_read_population_size and not as a C string.
const char* kv_read_population(void) { return gPopulationBytes.data(); }
int32_t kv_read_population_size(void) { return static_cast<int32_t>(gPopulationBytes.size()); }

int32_t kv_take_population(const char* bytes, int32_t length) {
  // A negative length counts as no bytes; cast directly to size_t it would become an enormous one.
  // The first read then fails and the answer is 0.
  TPopulationReader in(std::string_view(bytes, length > 0 ? static_cast<size_t>(length) : 0));
  // Read whole before anything is committed: a broken record leaves
  // CoreState as it was.
  TPopulationScratch& s = PopulationScratch();
  TLoadReport report;
  int64_t n = 0;
  int64_t p = 0;
  std::string title;
  // The bounds on n and p protect everything below: the local arrays have MAXVAR + 1 places with
  // place 0 unused, and the scratch is filled up to record n. The && stops at the first field that
  // does not fit.
  bool whole = in.Text(title, MAXTITLE) && in.Int(n, 2, MAXREC) && in.Int(p, 1, MAXVAR);
  std::string names[MAXVAR + 1];
  bool percentage[MAXVAR + 1] = {};
  double low[MAXVAR + 1] = {};
  double high[MAXVAR + 1] = {};
  for (int j = 1; whole && j <= p; ++j) {
    int64_t marked = 0;
    whole = in.Text(names[j], MAXNAME) && in.Int(marked, 0, 1) && in.Real(low[j]) && in.Real(high[j]);
    percentage[j] = marked != 0;
  }
  // Only the scratch is filled here, and CoreState changes at CommitPopulation alone. A record
  // that breaks off among the values leaves a half-filled scratch, which is not committed.
  if (whole) {
    s.TITLE.swap(title);
    s.N = static_cast<int32_t>(n);
    s.P = static_cast<int32_t>(p);
    for (int i = 1; whole && i <= s.N; ++i)
      for (int j = 1; whole && j <= s.P; ++j) whole = in.Real(s.DATA[i][j]);
  }
  int64_t renamed = 0;
  whole = whole && in.Texts(report.TEXTCOLUMNS) && in.Texts(report.EMPTYCOLUMNS) && in.Texts(report.UNCHOSEN) &&
          in.Texts(report.IDENTIFIERS) && in.Int(renamed, 0, length / 16);
  // The number of pairs was limited to length / 16 because two empty texts already take 16 bytes;
  // a 1600-byte record cannot claim more than 100.
  for (int64_t k = 0; whole && k < renamed; ++k) {
    std::pair<std::string, std::string> pair;
    whole = in.Text(pair.first, static_cast<size_t>(length)) && in.Text(pair.second, MAXNAME);
    report.RENAMED.push_back(std::move(pair));
  }
  // AtEnd makes leftover bytes a failure too, so a record written in another layout is refused
  // even when its first part happens to read well.
  whole = whole && in.Int(report.INCOMPLETE, 0, INT64_MAX) && in.Int(report.CUT, 0, INT64_MAX) && in.AtEnd();
  if (!whole) return 0;
  // Names, marks and bounds wait in locals until the whole record has been read, and only then go
  // to the scratch.
  for (int j = 1; j <= s.P; ++j) {
    s.VARNAME[j].swap(names[j]);
    s.PERCENTAGE[j] = percentage[j];
    s.VMIN[j] = low[j];
    s.VMAX[j] = high[j];
  }
  // The declared number of records is set equal to the number read, so the commit sees a complete
  // population.
  s.DECLAREDN = s.N;
  s.EMPTY = false;
  CommitPopulation(s, TAfterLoad::kLoadAction);
  // Replaced only after the commit: when the bytes are refused, kv_load_notice still belongs to
  // the load before.
  gReport = std::move(report);
  gChoiceNames.clear();
  return 1;
}

int32_t kv_choice_count(void) { return static_cast<int32_t>(gChoiceNames.size()); }

// Counts from 0, like the indices kv_choose_variables takes, whereas kv_list_name counts from 1.
const char* kv_choice_name(int32_t k) {
  if (k < 0 || k >= kv_choice_count()) return Keep(std::string());
  return Keep(gChoiceNames[k]);
}

// Copies the indices, so the page may free its array at once. The answer serves one load, whatever
// its outcome. A count of zero or less still counts as an answer, an empty one, and the chooser
// then does not ask.
void kv_choose_variables(const int32_t* chosen, int32_t count) {
  gChosen = std::vector<int>(chosen, chosen + (count > 0 ? count : 0));
}

// Starts at row 0 and column 0, which the 1-based indexing leaves unused, so no offset has to be
// taken off: record 2's variable 3 is at 2 * 11 + 3 = 25.
const double* kv_population_values(void) { return &CoreState.DATA[0][0]; }

const char* kv_load_notice(void) { return Keep(LoadReportText(gReport)); }

// An example's title and names in the chosen language, as the desktop's
// windows show them.
void kv_population_file_name(const char* name) { KeepPopulationFileName(name); }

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

// The text and the refusal share gText, so the return value decides how kv_form_text is to be
// read. A number that is no field returns 0 without touching gText.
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

// Lines are matched to fields by position: "200\n0" fills fields 0 and 1 and leaves the other four
// empty, and lines past the sixth are ignored. The texts are written back after the check, since
// it may change them.
int32_t kv_form_check_before_start(const char* shown) {
  TFieldTexts texts;
  std::istringstream lines{std::string(shown)};
  for (std::string& text : texts)
    if (!std::getline(lines, text)) text.clear();
  const std::optional<TSettingsField> refused = gForm.CheckBeforeStart(texts);
  std::string out;
  for (const std::string& text : texts) out += text + '\n';
  Keep(out);
  // Field 0 is a real field, the sample size, so "none refused" has to be -1.
  return refused ? static_cast<int32_t>(*refused) : -1;
}

namespace {
// Kept after kv_form_check_start because its outcome, field and message reach the page through
// separate calls.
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

// Says something only after KV_START_FIELD_REFUSED; the page looks at the outcome first.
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

// List 0 is the design and any other number the estimator, here as in the three list calls that
// follow. The line break goes between items, so the last one has none, unlike the filter texts,
// which end each line.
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

namespace {

// The boxes of the last placement, by KV_PLACE_ window.
TPlaceRect gAidPlaces[3];

}  // namespace

int32_t kv_place_aid_windows(int32_t areaWidth, int32_t areaHeight, int32_t ownerLeft, int32_t ownerTop,
                             int32_t ownerWidth, int32_t ownerHeight, int32_t detailsWidth, int32_t detailsHeight,
                             int32_t sampleWidth, int32_t sampleHeight) {
  std::vector<TAidRequest> open;
  // Runs parallel to open and remembers which window each request stands for. With only the last
  // sample open, windows[0] belongs in place 1, not place 0.
  std::vector<int> which;
  if (detailsWidth > 0 && detailsHeight > 0) {
    open.push_back({TAidWindowKind::kDetails, detailsWidth, detailsHeight});
    which.push_back(KV_PLACE_DETAILS);
  }
  if (sampleWidth > 0 && sampleHeight > 0) {
    open.push_back({TAidWindowKind::kLastSample, sampleWidth, sampleHeight});
    which.push_back(KV_PLACE_LAST_SAMPLE);
  }
  const TAidPlacement placed =
      PlaceAidWindows({0, 0, areaWidth, areaHeight}, {ownerLeft, ownerTop, ownerWidth, ownerHeight}, open);
  // Cleared first, so a window that has been closed since reads as 0 0 0 0 and not as its former
  // box.
  gAidPlaces[KV_PLACE_DETAILS] = gAidPlaces[KV_PLACE_LAST_SAMPLE] = TPlaceRect{};
  for (size_t k = 0; k < which.size(); ++k) gAidPlaces[which[k]] = placed.windows[k];
  gAidPlaces[KV_PLACE_OWNER] = placed.owner;
  return placed.docked ? 1 : 0;
}

int32_t kv_aid_place(int32_t window, int32_t part) {
  // The comparison covers the array exactly because the details window is 0 and the owner 2.
  if (window < KV_PLACE_DETAILS || window > KV_PLACE_OWNER) return 0;
  const TPlaceRect& r = gAidPlaces[window];
  switch (part) {
    case KV_PLACE_LEFT: return r.left;
    case KV_PLACE_TOP: return r.top;
    case KV_PLACE_WIDTH: return r.width;
    case KV_PLACE_HEIGHT: return r.height;
    default: return 0;
  }
}

const char* kv_aid_window_arrangement(int32_t window, int32_t summary, int32_t table) {
  const TWindowLayout& layout = window == KV_PLACE_LAST_SAMPLE ? LastSampleWindowLayout() : DetailsWindowLayout();
  const TAidArrangement a = ArrangeAidWindow(layout, layout.width, layout.height, summary != 0, table != 0);
  std::string text;
  // The page tells the five parts apart by line number alone, so this order is part of the
  // boundary.
  for (const TControlRect& r : {a.summary, a.text, a.table, a.copy, a.close})
    text += std::to_string(r.left) + ' ' + std::to_string(r.top) + ' ' + std::to_string(r.width) + ' ' +
            std::to_string(r.height) + '\n';
  return Keep(std::move(text));
}

int32_t kv_read_seed(const char* typed) {
  int32_t seed = 0;
  // The range starts at 0, which leaves -1 free to mean no seed: "2147483647" is accepted and
  // "2147483648" gives -1.
  return IsInteger(typed, 0, 2147483647, seed) ? seed : -1;
}

int32_t kv_slow_step_ms(void) { return TRunPacer::kSlowStepMs; }

const char* kv_integer_text(int32_t value) { return Keep(IntegerText(value)); }
const char* kv_version(void) { return VERSIONNUMBER; }

const char* kv_distribution_texts(int32_t v) {
  const TCoreState& s = CoreState;
  // Besides the variable's range at least one record is required, as the figures are taken over
  // the records.
  if (v < 1 || v > s.P || s.N < 1) return Keep(std::string());
  const TDistributionTexts t = DistributionTexts(VariableDistribution(v));
  return Keep(t.minimum + '\n' + t.maximum + '\n' + t.mean + '\n' + t.deviation);
}

const char* kv_spoken_value(const char* caption, const char* shown) {
  return Keep(SpokenValue(caption != nullptr ? caption : "", shown != nullptr ? shown : ""));
}

const char* kv_spoken_statistic(const char* caption, const char* shown) {
  return Keep(SpokenStatistic(caption != nullptr ? caption : "", shown != nullptr ? shown : ""));
}

void kv_set_language(int32_t english) { SetLanguage(english != 0 ? TLanguage::English : TLanguage::Dutch); }

const char* kv_english_text(const char* dutch) {
  // Kept apart from the form's text, which the page reads after a commit.
  static std::string found;
  const std::string* english = EnglishText(dutch);
  // The returned pointer holds until the next kv_english_text; calls that go through Keep do not
  // disturb it.
  found = english != nullptr ? *english : std::string();
  return found.c_str();
}

const char* kv_open_filters(void) {
  std::string text;
  for (const TOpenFilter& filter : OpenFilters()) text += OpenFilterText(filter) + '\n';
  return Keep(std::move(text));
}

const char* kv_open_extensions(void) { return Keep(OpenDialogExtensions()); }

const char* kv_open_caption(void) { return Keep(OpenDialogCaption()); }

const char* kv_version_line(void) { return Keep(VersionLine()); }

const char* kv_licence_notice(void) { return Keep(LicenceNotice()); }

const char* kv_variable_choice_intro(int32_t usable, int32_t most) { return Keep(VariableChoiceIntro(usable, most)); }

const char* kv_variable_choice_count(int32_t count, int32_t most) { return Keep(VariableChoiceCount(count, most).text); }

// Verdict and text both come from VariableChoiceCount, so what the dialog says and what it allows
// cannot drift apart.
int32_t kv_variable_choice_fits(int32_t count, int32_t most) { return VariableChoiceCount(count, most).fits ? 1 : 0; }

const char* kv_save_filters(void) {
  std::string text;
  for (const TSaveFilter& filter : ChartSaveFilters()) text += SaveFilterText(filter) + '\n';
  return Keep(std::move(text));
}

// ---- Prepared exercises ----

namespace {

// Set by a reading and used by kv_exercise_apply once the population is loaded; the calls have to
// come in that order.
TExercise gExercise;
// Where the records of the exercise file read last begin, or -1.
double gExerciseAt = -1;
static_assert(KV_EXERCISE_SETTINGS_BYTES == kExerciseSettingsBytes);
// The three results of one kv_exercise_save have storage of their own, so they can be fetched in
// any order with other text calls in between.
std::string gSavedFile;
std::string gSavedLink;
std::string gSavedName;

}  // namespace

int32_t kv_exercise_from_link(const char* fragment) {
  gExerciseAt = -1;
  try {
    gExercise = ReadExerciseLink(fragment);
    // A link names an example: the page holds no other population by name.
    if (gExercise.example.empty()) throw TExerciseError(std::string(Tx("De link noemt geen voorbeeld (voorbeeld=stad.pop, klas.pop of groot.pop).")));
    return 1;
  } catch (const std::exception& error) {
    // The exercise may already have been stored when the missing example is noticed, so it is
    // emptied here; otherwise a refused link would stay held.
    gExercise = TExercise();
    KeepWebMessage(error.what());
    return 0;
  }
}

int32_t kv_exercise_from_file(const char* path, double fileSize) {
  gExerciseAt = -1;
  std::FILE* file = std::fopen(path, "rb");
  if (file == nullptr) {
    KeepWebMessage(std::string(Tx("Dit is geen oefening van Kavrund.")));
    return 0;
  }
  std::string bytes(kExerciseSettingsBytes, '\0');
  // Shrinks the buffer to what was really read: a 300-byte file gives 300 bytes, not 66560 with
  // zeros behind them.
  bytes.resize(std::fread(bytes.data(), 1, bytes.size(), file));
  std::fclose(file);
  if (!IsExerciseFile(bytes)) return -1;
  try {
    size_t at = 0;
    // The size given by the page is raised to at least the bytes read, so a 0 beside 300 bytes
    // counts as 300. The settings reader needs the full size because the records are not in this
    // buffer.
    gExercise = ReadExerciseSettings(bytes, static_cast<size_t>(std::max(fileSize, double(bytes.size()))), at);
    gExerciseAt = at == std::string_view::npos ? -1 : static_cast<double>(at);
    return 1;
  } catch (const std::exception& error) {
    gExercise = TExercise();
    KeepWebMessage(error.what());
    return 0;
  }
}

double kv_exercise_population_at(void) { return gExerciseAt; }
// This text, the title and the words point into gExercise itself: Keep leaves them alone, but
// reading another exercise replaces them.
const char* kv_exercise_example(void) { return gExercise.example.c_str(); }
const char* kv_exercise_title(void) { return gExercise.title.c_str(); }
const char* kv_exercise_text(void) { return gExercise.text.c_str(); }

const char* kv_exercise_apply(void) {
  // Without a population nothing is applied and the answer is empty, just as when nothing was
  // refused, so the page has to load first.
  if (!CoreState.DATAAVAILABLE) return Keep(std::string());
  return Keep(ApplyExercise(gForm, gExercise));
}

// File, link and name are made from one exercise, so they describe the same settings. The link
// stays empty without an example, as it has no way to carry records.
int32_t kv_exercise_save(const char* title, const char* text, const char* example) {
  const TExercise exercise = CurrentExercise(gForm, title, text, example);
  gSavedFile = ExerciseFileText(exercise);
  gSavedLink = exercise.example.empty() ? std::string() : ExerciseLink(exercise);
  gSavedName = ExerciseFileName(exercise.title);
  return static_cast<int32_t>(gSavedFile.size());
}

const char* kv_exercise_saved_file(void) { return gSavedFile.data(); }
const char* kv_exercise_saved_link(void) { return gSavedLink.c_str(); }
const char* kv_exercise_file_name(void) { return gSavedName.c_str(); }

const char* kv_exercise_settings(void) {
  // A link needs an example, and any will do, since its pair is cut off again:
  // "voorbeeld=stad.pop&n=200" leaves "n=200". This relies on the example being the link's first
  // pair.
  const std::string link = ExerciseLink(CurrentExercise(gForm, "", "", ExerciseExamples().front()));
  const size_t first = link.find('&');
  return Keep(first == std::string::npos ? std::string() : link.substr(first + 1));
}

const char* kv_main_menu(int32_t population, int32_t exercise, int32_t example) {
  // The page supplies these flags itself; nothing here looks them up in CoreState or gExercise, so
  // the menu is as current as the caller's knowledge.
  const TMainMenuState state{.populationLoaded = population != 0, .exerciseOpen = exercise != 0,
                             .exampleLoaded = example != 0};
  std::string text;
  for (const TMainMenuItem& item : MainMenuItemsOf(TFrontEnd::kPage))
    text += std::string(item.handler) + '\t' + (MainMenuEnabled(item, state) ? "1" : "0") + '\t' + item.caption + '\n';
  return Keep(std::move(text));
}

const char* kv_main_menu_name(void) { return MainMenuName(); }
