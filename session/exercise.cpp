// SPDX-FileCopyrightText: 2026 Kavrund developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "session/exercise.h"

#include <algorithm>

#include "chart/teaching_aids.h"
#include "core/core_state.h"
#include "core/designs.h"
#include "core/float_chars.h"
#include "core/number_parse.h"
#include "core/number_text.h"
#include "core/sampler.h"
#include "core/text_bytes.h"
#include "core/texts.h"

namespace {

// ---- Values of the keys that are no edit field ----

std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  // The result is a view into the caller's bytes and must not outlive them. Text of blanks alone
  // comes back empty.
  return text;
}

// Only A to Z change, whatever the locale; the bytes of accented UTF-8 letters pass through
// untouched.
std::string Lower(std::string_view text) {
  std::string lower(text);
  for (char& c : lower)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return lower;
}

// A variable as the lists show it (Dutch or, for an example, English too),
// or by its number: the list's index (0 for variable 1).
std::optional<int> VariableIndex(std::string_view value) {
  const TCoreState& s = CoreState;
  int32_t number = 0;
  // A number is tried before the names, so with five variables "3" gives index 2 even if another
  // variable is called "3". What is turned down here still gets its chance as a name.
  if (IsInteger(value, 1, s.P, number)) return number - 1;
  const std::string_view wanted = Trimmed(value);
  if (wanted.empty()) return std::nullopt;
  for (int v = 1; v <= s.P; ++v) {
    const std::string name = NameText(s.VARNAME[v]);
    // The first variable that matches wins where two share a name, which is why VariableValue
    // writes a number for such names.
    if (Trimmed(name) == wanted) return v - 1;
    const std::string* english = EnglishText(name);
    if (english != nullptr && Trimmed(*english) == wanted) return v - 1;
  }
  return std::nullopt;
}

// Variable v's name line in a population file: a percentage variable's
// marker "|D" must stand within the line's first MAXNAME bytes, so a longer
// name (a table's yes/no column) gives up its last bytes to it.
bool NameGivesWay(int32_t v) {
  // The 2 is the length of "|D": a percentage variable's name of exactly MAXNAME - 2 bytes still
  // fits whole.
  return CoreState.PERCENTAGE[v] && CoreState.VARNAME[v].size() > static_cast<size_t>(MAXNAME - 2);
}

// This is the name that PopulationFileText puts in the file. CoreState keeps the full one, so
// after saving and opening again the two can differ for a long percentage name.
std::string WrittenName(int32_t v) {
  const std::string& name = CoreState.VARNAME[v];
  return NameGivesWay(v) ? name.substr(0, static_cast<size_t>(MAXNAME - 2)) : name;
}

// How a saved exercise names variable v: its name where that names it alone
// (and reads as no number, and is written whole), else its number.
std::string VariableValue(int32_t v) {
  const TCoreState& s = CoreState;
  // A name that gives way is shortened in the saved population, so the full name would match
  // nothing when the exercise is opened; the number still does.
  if (v < 1 || v > s.P || NameGivesWay(v)) return IntegerText(v);
  // The copy is made within this expression, because Trimmed only returns a view of what NameText
  // gave.
  const std::string name(Trimmed(NameText(s.VARNAME[v])));
  int32_t number = 0;
  // The whole 32-bit range is tested here, not just 1 to P: VariableIndex reads numbers first, so
  // a variable called "2" written by name could come back as variable 2.
  if (name.empty() || IsInteger(name, INT32_MIN, INT32_MAX, number)) return IntegerText(v);
  // Names are compared trimmed, as VariableIndex compares them; two that differ only in blanks at
  // the ends would be the same to it.
  for (int w = 1; w <= s.P; ++w)
    if (w != v && Trimmed(NameText(s.VARNAME[w])) == name) return IntegerText(v);
  return name;
}

// Anything but the two words, empty text included, gives no value, so that callers can tell a
// wrong word from "nee".
std::optional<bool> YesNo(std::string_view value) {
  const std::string word = Lower(Trimmed(value));
  if (word == "ja") return true;
  if (word == "nee") return false;
  return std::nullopt;
}

std::string YesNoText(bool on) { return on ? "ja" : "nee"; }

// ---- The keys: one row each, in the main window's order ----

// Applies `value`; false with the reason in `refusal` when the control
// would not take it (the setting then keeps its value).
using TApply = bool (*)(TSettingsForm& form, std::string_view value, std::string& refusal);
// The value the setting has now, as a saved exercise writes it; empty when
// the exercise leaves it as the load sets it.
using TCurrent = std::string (*)(const TSettingsForm& form);

// One row holds both directions of a key: `apply` takes it from an exercise and `current` writes
// it into one. What `current` writes must be something `apply` accepts, or a saved exercise would
// be refused on opening.
struct TKeyRow {
  std::string_view key;
  // The control's caption, as the message names it (Dutch; Tx gives the English).
  std::string_view caption;
  TApply apply;
  TCurrent current;
};

template <TSettingsField field>
bool ApplyField(TSettingsForm& form, std::string_view value, std::string& refusal) {
  // Commit gets the text as it would be typed, so the field's own checks decide and its own reason
  // is what the message shows.
  const TFieldCommit commit = form.Commit(field, value);
  if (commit.accepted) return true;
  refusal = commit.refusal;
  // The field keeps its value and shows it: nothing is left half-typed.
  form.Restore(field);
  return false;
}

template <TSettingsField field>
std::string FieldText(const TSettingsForm& form) {
  return form.AcceptedText(field);
}

// A response percentage as a load leaves it (0.05 and 0.95 exactly) is not
// written: typed, 95 would give the 32-bit 0.050000011920928955 instead, and
// another run.
template <TSettingsField field>
std::string ResponseText(const TSettingsForm& form) {
  // The comparison is exact on purpose. A typed 95 gives 0.050000011920928955, which differs from
  // 0.05 and is therefore written; the empty string returned for an exact 0.05 makes
  // CurrentExercise leave the key out.
  const double probability = field == TSettingsField::kNrpLow ? CoreState.NR1 : CoreState.NR2;
  if (probability == (field == TSettingsField::kNrpLow ? 0.05 : 0.95)) return std::string();
  return form.AcceptedText(field);
}

std::string VariableRefusal() {
  return TxArgs("Ongeldige waarde: een variabele van deze populatie, met haar naam of een nummer van 1 tot en met %1",
                {IntegerText(CoreState.P)});
}

template <void (TSettingsForm::*choose)(int)>
bool ApplyList(TSettingsForm& form, std::string_view value, std::string& refusal) {
  // The index counts from 0, as the lists do. Once a variable is found nothing more can be
  // refused, since `choose` returns nothing; ApplyListVariable is for the lists that can still say
  // no.
  const std::optional<int> index = VariableIndex(value);
  if (!index) {
    refusal = VariableRefusal();
    return false;
  }
  (form.*choose)(*index);
  return true;
}

bool ApplyTarget(TSettingsForm& form, std::string_view value, std::string& refusal) {
  const std::optional<int> index = VariableIndex(value);
  if (!index) {
    refusal = VariableRefusal();
    return false;
  }
  // Another target is no outline to compare a run with, as in the list.
  if (CoreState.TRGVAR != *index + 1) PreviousRunNoLongerComparable();
  // The test above needs the target from before this choice, so it stays ahead of it. TRGVAR
  // counts from 1 and the index from 0: index 0 is target 1.
  form.ChooseTarget(*index);
  return true;
}

template <auto set>
bool ApplyYesNo(TSettingsForm& form, std::string_view value, std::string& refusal) {
  // `auto` lets the setters differ in their return type; whatever one returns is dropped below, as
  // only a word other than ja or nee counts as a refusal here.
  const std::optional<bool> on = YesNo(value);
  if (!on) {
    refusal = Tx("Ongeldige waarde: ja of nee");
    return false;
  }
  (void)(form.*set)(*on);
  return true;
}

bool ApplyMode(TSettingsForm& form, std::string_view value, std::string& refusal) {
  const std::string word = Lower(Trimmed(value));
  // The word is checked before the form is touched; without this, any misspelling would silently
  // count as "schattingen".
  if (word != "schattingen" && word != "intervallen") {
    refusal = Tx("Ongeldige waarde: schattingen of intervallen");
    return false;
  }
  form.SetIntervals(word == "intervallen");
  return true;
}

bool ApplyCompression(TSettingsForm& form, std::string_view value, std::string& refusal) {
  int32_t factor = 0;
  // The range alone would let 3, 5, 6 and 7 through, so the four factors are tested one by one.
  if (!IsInteger(value, 1, 8, factor) || (factor != 1 && factor != 2 && factor != 4 && factor != 8)) {
    refusal = Tx("Ongeldige waarde: 1, 2, 4 of 8");
    return false;
  }
  form.SetCompression(factor);
  return true;
}

// "Ontwerp en schatter": the size variable and the auxiliary by name or
// number, the design and the estimator by word.
template <TListChoice (TSettingsForm::*choose)(int)>
bool ApplyListVariable(TSettingsForm& form, std::string_view value, std::string& refusal) {
  const std::optional<int> index = VariableIndex(value);
  if (!index) {
    refusal = VariableRefusal();
    return false;
  }
  // A variable that exists may still be refused by the form, and then the form's own reason is
  // passed on.
  const TListChoice choice = (form.*choose)(*index);
  if (!choice.accepted) refusal = choice.refusal;
  return choice.accepted;
}

bool ApplyDesign(TSettingsForm& form, std::string_view value, std::string& refusal) {
  const std::string word = Lower(Trimmed(value));
  if (word != "gelijk" && word != "ongelijk") {
    refusal = Tx("Ongeldige waarde: gelijk of ongelijk");
    return false;
  }
  // The design list has equal probabilities at 0 and after that one entry for each variable, so
  // the index is the variable's number: "ongelijk" with SIZEVAR 3 chooses 3. Without a valid size
  // variable it is variable 1. The row "grootte" stands before "ontwerp" in kKeys, so a size
  // variable in the exercise is dealt with first.
  const int32_t size = CoreState.SIZEVAR >= 1 && CoreState.SIZEVAR <= CoreState.P ? CoreState.SIZEVAR : 1;
  const TListChoice choice = form.ChooseDesign(word == "gelijk" ? 0 : size);
  if (!choice.accepted) refusal = choice.refusal;
  return choice.accepted;
}

bool ApplyEstimator(TSettingsForm& form, std::string_view value, std::string& refusal) {
  const std::string word = Lower(Trimmed(value));
  const int32_t p = CoreState.P;
  // The word names only the kind of estimator; the variable is the auxiliary in force, or variable
  // 1 where there is none. That is why the row "hulpvar" must stay before "schatter" in kKeys.
  const int32_t x = CoreState.HLPVAR >= 1 && CoreState.HLPVAR <= p ? CoreState.HLPVAR : 1;
  int index = -1;
  if (word == "direct") index = 0;
  if (word == "poststratificatie") index = 1;
  // The list holds direct, poststratification, then a ratio for each variable, then a regression
  // for each. With P = 4 and x = 3, ratio is 1 + 3 = 4 (of 2 to 5) and regression is 1 + 4 + 3 = 8
  // (of 6 to 9).
  if (word == "ratio") index = 1 + x;
  if (word == "regressie") index = 1 + p + x;
  if (index < 0) {
    refusal = Tx("Ongeldige waarde: direct, ratio, regressie of poststratificatie");
    return false;
  }
  const TListChoice choice = form.ChooseEstimator(index);
  if (!choice.accepted) refusal = choice.refusal;
  return choice.accepted;
}

// "Vergelijk met de directe schatter", the teaching aid, as its menu item sets it.
bool ApplyCompare(TSettingsForm&, std::string_view value, std::string& refusal) {
  const std::optional<bool> on = YesNo(value);
  if (!on) {
    refusal = Tx("Ongeldige waarde: ja of nee");
    return false;
  }
  // This choice lives in the shared AidChoices, not in the form, so the form goes unused here.
  AidChoices().compareDirect = *on;
  return true;
}

// Decides whether "hulpvar" is written: with another estimator the variable plays no part, and the
// saved exercise leaves it out.
bool UsesAuxiliary() { return EstimatorInForce() == RATIO || EstimatorInForce() == REGRES; }

// "Opnieuw beginnen" with this seed, at once: the next run is the first from
// that start, as after a program start with it.
bool ApplyStart(TSettingsForm&, std::string_view value, std::string& refusal) {
  int32_t seed = 0;
  // The lower bound of 0 keeps the casts to uint32_t below from changing the seed.
  if (!IsInteger(value, 0, INT32_MAX, seed)) {
    refusal = TxArgs("Ongeldige waarde: een geheel getal van %1 tot en met %2", {"0", IntegerText(INT32_MAX)});
    return false;
  }
  // If a restart were left pending, StartText would go on reporting its seed instead of this one,
  // and the next saved exercise would carry the wrong start.
  AidChoices().restartPending = false;
  RestartGenerator(static_cast<uint32_t>(seed));
  GeneratorStart() = {static_cast<uint32_t>(seed), 0};
  return true;
}

std::string StartText(const TSettingsForm&) {
  const TAidChoices& aids = AidChoices();
  // A restart still waiting goes before the generator's present seed.
  return IntegerText(aids.restartPending ? aids.restartSeed : GeneratorSeed());
}

// The main window's order is the order of application: a key is one row.
const TKeyRow kKeys[] = {
    {"n", "Omvang steekproef", ApplyField<TSettingsField::kSampleSize>, FieldText<TSettingsField::kSampleSize>},
    {"doel", "Doelvariabele", ApplyTarget, [](const TSettingsForm&) { return VariableValue(CoreState.TRGVAR); }},
    {"nonrespons", "Genereer non-respons", ApplyYesNo<&TSettingsForm::SetNonResponse>,
     [](const TSettingsForm&) { return YesNoText(CoreState.NONRESP); }},
    {"nrvar", "Non-respons variabele", ApplyList<&TSettingsForm::ChooseNonResponseVariable>,
     [](const TSettingsForm&) { return VariableValue(CoreState.NRPVAR); }},
    {"nrlaag", "Responspercentage voor laagste waarde", ApplyField<TSettingsField::kNrpLow>,
     ResponseText<TSettingsField::kNrpLow>},
    {"nrhoog", "Responspercentage voor hoogste waarde", ApplyField<TSettingsField::kNrpUpp>,
     ResponseText<TSettingsField::kNrpUpp>},
    {"weging", "Voer weging uit", ApplyYesNo<&TSettingsForm::SetWeighting>,
     [](const TSettingsForm&) { return YesNoText(CoreState.WEIGHTING); }},
    {"weegvar", "Weegvariabele", ApplyList<&TSettingsForm::ChooseAuxiliaryVariable>,
     [](const TSettingsForm&) { return VariableValue(CoreState.AUXVAR); }},
    {"grootte", "Ontwerp", ApplyListVariable<&TSettingsForm::ChooseSizeVariable>,
     [](const TSettingsForm&) { return UnequalDesign() ? VariableValue(CoreState.SIZEVAR) : std::string(); }},
    {"ontwerp", "Ontwerp", ApplyDesign,
     [](const TSettingsForm&) { return UnequalDesign() ? std::string("ongelijk") : std::string(); }},
    {"hulpvar", "Schatter", ApplyListVariable<&TSettingsForm::ChooseEstimatorVariable>,
     [](const TSettingsForm&) { return UsesAuxiliary() ? VariableValue(CoreState.HLPVAR) : std::string(); }},
    {"schatter", "Schatter", ApplyEstimator,
     [](const TSettingsForm&) {
       return EstimatorInForce() == RATIO ? std::string("ratio")
                                          : EstimatorInForce() == REGRES ? std::string("regressie") : std::string();
     }},
    // The aid on at opening; written only when on, so that a link of
    // today's settings stays as it was.
    {"vergelijk", "Vergelijk met de directe schatter", ApplyCompare,
     [](const TSettingsForm&) { return AidChoices().compareDirect ? std::string("ja") : std::string(); }},
    {"simulaties", "Aantal simulaties", ApplyField<TSettingsField::kSim>, FieldText<TSettingsField::kSim>},
    {"modus", "Soort simulatie", ApplyMode,
     [](const TSettingsForm&) { return std::string(CoreState.INTERVAL ? "intervallen" : "schattingen"); }},
    {"xmin", "Ondergrens van de X-as", ApplyField<TSettingsField::kLowBound>, FieldText<TSettingsField::kLowBound>},
    {"xmax", "Bovengrens van de X-as", ApplyField<TSettingsField::kUppBound>, FieldText<TSettingsField::kUppBound>},
    {"compressie", "Verticale compressiefactor", ApplyCompression,
     [](const TSettingsForm&) { return IntegerText(CoreState.COMPRESSION); }},
    {"start", "Start van de generator", ApplyStart, StartText},
};

// Keys must match exactly, capitals included: "N" is not "n". A null result marks an unknown key,
// which Ordered puts last and ApplyExercise reports.
const TKeyRow* FindKey(std::string_view key) {
  for (const TKeyRow& row : kKeys)
    if (row.key == key) return &row;
  return nullptr;
}

// ---- Texts ----

// A title or instruction as shown: UTF-8 (other bytes read as Windows-1252),
// control characters other than line breaks and tabs made spaces, cut at
// `limit` bytes.
std::string PlainText(std::string_view bytes, size_t limit) {
  std::string text = DisplayText(bytes);
  std::string kept;
  kept.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    // As unsigned, the bytes of multi-byte UTF-8 characters are 128 or more; as a signed char they
    // could be negative and would be turned into spaces below.
    const unsigned char c = static_cast<unsigned char>(text[i]);
    if (c == '\r') {
      // Only the carriage return of a pair is dropped, its line feed follows in the next round; a
      // lone one becomes a line feed. "a\r\nb" and "a\rb" both end as "a\nb".
      if (i + 1 < text.size() && text[i + 1] == '\n') continue;
      kept += '\n';
    } else if (c < 32 && c != '\n' && c != '\t') {
      kept += ' ';
    } else if (c == 127) {
      kept += ' ';
    } else {
      kept += static_cast<char>(c);
    }
  }
  // The cut comes last, so that the limit counts the bytes kept and not the carriage returns
  // dropped on the way.
  return CutUtf8(kept, limit);
}

std::string CheckedExample(std::string_view value) {
  // Capitals and blanks around the name are forgiven: " Stad.pop" gives "stad.pop". The list's own
  // spelling is returned, so later code can compare it directly.
  const std::string name = Lower(Trimmed(value));
  for (const std::string& example : ExerciseExamples())
    if (example == name) return example;
  throw TExerciseError(TxArgs("De oefening noemt het voorbeeld %1, dat Kavrund niet heeft (stad.pop, klas.pop of groot.pop).",
                              {ShownText(value, 60)}));
}

// One key and value of a link or a file, decoded, put where it belongs.
void Take(TExercise& exercise, std::string_view key, std::string_view value) {
  // Decoding happens here, after the caller has split the text, so an encoded "&", "=" or line
  // break in a value cannot be taken for a separator. A repeated title, text or example replaces
  // the earlier one; repeated settings are all kept, in order.
  const std::string name = PercentDecoded(key);
  const std::string decoded = PercentDecoded(value);
  if (name == "voorbeeld")
    exercise.example = CheckedExample(decoded);
  else if (name == "titel")
    exercise.title = PlainText(decoded, kExerciseTitleBytes);
  else if (name == "tekst")
    exercise.text = PlainText(decoded, kExerciseTextBytes);
  else
    exercise.settings.emplace_back(name, decoded);
}

// A link or a file's settings longer than this is no exercise.
constexpr size_t kMostSettingsBytes = 64 * 1024;

// Both halves are encoded, so the "=" between them is the only bare one and the first "=" found on
// reading is the right one.
std::string Pair(std::string_view key, std::string_view value) {
  return PercentEncoded(key) + "=" + PercentEncoded(value);
}

// The settings in the order the link and the file write them: the keys in
// the main window's order, then any other key as given.
std::vector<std::pair<std::string, std::string>> Ordered(const TExercise& exercise) {
  std::vector<std::pair<std::string, std::string>> ordered;
  // With the rows in the outer loop the result follows kKeys, while a key given twice keeps its
  // own order, which matters because the later value is applied last.
  for (const TKeyRow& row : kKeys)
    for (const auto& [key, value] : exercise.settings)
      if (key == row.key) ordered.emplace_back(key, value);
  for (const auto& [key, value] : exercise.settings)
    if (FindKey(key) == nullptr) ordered.emplace_back(key, value);
  return ordered;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

const std::vector<std::string>& ExerciseExamples() {
  // These must be in lower case: CheckedExample lowers the name it is given before comparing.
  static const std::vector<std::string> examples = {"stad.pop", "klas.pop", "groot.pop"};
  return examples;
}

// Letters, digits and "-._~" stay, every other byte becomes "%" and two digits: "é" in UTF-8 gives
// "%C3%A9". A line break gives "%0A", which is how a text of several lines fits on one line of an
// exercise file.
std::string PercentEncoded(std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string encoded;
  for (const char c : text) {
    const unsigned char b = static_cast<unsigned char>(c);
    if ((b >= 'a' && b <= 'z') || (b >= 'A' && b <= 'Z') || (b >= '0' && b <= '9') || b == '-' || b == '.' ||
        b == '_' || b == '~') {
      encoded += c;
    } else {
      encoded += '%';
      encoded += kHex[b >> 4];
      encoded += kHex[b & 15];
    }
  }
  return encoded;
}

std::string PercentDecoded(std::string_view text) {
  std::string decoded;
  for (size_t i = 0; i < text.size(); ++i) {
    // A "%" without two hexadecimal digits after it stands for itself, so a hand-written "100%"
    // survives. A "+" stays a plus and does not become a space.
    if (text[i] == '%' && i + 2 < text.size() && HexDigit(text[i + 1]) >= 0 && HexDigit(text[i + 2]) >= 0) {
      decoded += static_cast<char>(HexDigit(text[i + 1]) * 16 + HexDigit(text[i + 2]));
      i += 2;
    } else {
      decoded += text[i];
    }
  }
  return decoded;
}

bool IsExerciseFile(std::string_view bytes) {
  // The byte after the mark must be a space, a line end or nothing at all, so a file whose first
  // word merely begins with the mark is not taken for an exercise.
  return bytes.substr(0, kExerciseMark.size()) == kExerciseMark &&
         (bytes.size() == kExerciseMark.size() || bytes[kExerciseMark.size()] == ' ' ||
          bytes[kExerciseMark.size()] == '\r' || bytes[kExerciseMark.size()] == '\n');
}

TExercise ReadExerciseLink(std::string_view fragment) {
  if (!fragment.empty() && fragment.front() == '#') fragment.remove_prefix(1);
  if (fragment.size() > kMostSettingsBytes) throw TExerciseError(std::string(Tx("De link van de oefening is te lang.")));
  TExercise exercise;
  while (!fragment.empty()) {
    // Without a further "&", find gives npos and the minimum makes it the rest of the fragment.
    // For "n=5&doel=2" `end` is first 3, then 6.
    const size_t end = std::min(fragment.find('&'), fragment.size());
    const std::string_view pair = fragment.substr(0, end);
    // The separator goes too, except after the last pair, where there is none: removing more than
    // the view holds is undefined.
    fragment.remove_prefix(std::min(end + 1, fragment.size()));
    if (pair.empty()) continue;
    // Only the first "=" separates; later ones belong to the value. A key without one gets an
    // empty value, which a yes/no setting, for instance, then refuses in ApplyExercise.
    const size_t equals = pair.find('=');
    if (equals == std::string_view::npos)
      Take(exercise, pair, {});
    else
      Take(exercise, pair.substr(0, equals), pair.substr(equals + 1));
  }
  return exercise;
}

// A link carries the example's name and never the population itself. `example` must be filled: an
// empty one gives "voorbeeld=", which ReadExerciseLink throws on.
std::string ExerciseLink(const TExercise& exercise) {
  std::string link = Pair("voorbeeld", exercise.example);
  for (const auto& [key, value] : Ordered(exercise)) link += "&" + Pair(key, value);
  if (!exercise.title.empty()) link += "&" + Pair("titel", exercise.title);
  if (!exercise.text.empty()) link += "&" + Pair("tekst", exercise.text);
  return link;
}

// `bytes` may be just the beginning of a file of `fileSize` bytes, so a large population need not
// be read to get at the settings. `populationAt` becomes the offset of the population's first
// byte, or npos when the exercise names an example.
TExercise ReadExerciseSettings(std::string_view bytes, size_t fileSize, size_t& populationAt) {
  if (!IsExerciseFile(bytes)) throw TExerciseError(std::string(Tx("Dit is geen oefening van Kavrund.")));
  populationAt = std::string_view::npos;
  TExercise exercise;
  size_t at = 0;
  int line = 0;
  bool records = false;
  while (at < bytes.size()) {
    size_t end = at;
    while (end < bytes.size() && bytes[end] != '\n' && bytes[end] != '\r') ++end;
    const std::string_view text = bytes.substr(at, end - at);
    // A line ends at a line feed, a carriage return, or both.
    size_t next = end;
    if (next < bytes.size() && bytes[next] == '\r') {
      ++next;
      if (next < bytes.size() && bytes[next] == '\n') ++next;
    } else if (next < bytes.size()) {
      ++next;
    }
    ++line;
    // `at` is still the start of this line, so the limit concerns where a line begins, not where
    // it ends.
    if (at > kMostSettingsBytes)
      throw TExerciseError(std::string(Tx("De oefening heeft te veel instellingen vóór de populatie.")));
    // Moved on before any `continue` or `break`: the loop always advances, and after the line
    // "populatie" `at` is already the first byte of the population.
    at = next;
    const std::string_view content = Trimmed(text);
    // IsExerciseFile has established that this line starts with the mark, so the rest is the
    // format's number. Only "1" is read; a mark with nothing behind it is refused as well.
    if (line == 1) {
      if (Trimmed(content.substr(kExerciseMark.size())) != "1")
        throw TExerciseError(TxArgs("Deze oefening is gemaakt voor een nieuwere versie van Kavrund (%1).",
                                    {ShownText(content, 60)}));
      continue;
    }
    // Blank lines and remarks are skipped but have been counted, so that the number in an error
    // message is the line an editor shows.
    if (content.empty() || content.front() == '#') continue;
    if (content == "populatie") {
      records = true;
      break;
    }
    const size_t equals = content.find('=');
    if (equals == std::string_view::npos)
      throw TExerciseError(TxArgs("Regel %1 van de oefening is geen instelling (sleutel=waarde): %2",
                                  {IntegerText(line), ShownText(content, 60)}));
    // Trimming comes before Take decodes, so blanks around "=" are free, while a blank written as
    // "%20" at the edge of a value is kept.
    Take(exercise, Trimmed(content.substr(0, equals)), Trimmed(content.substr(equals + 1)));
  }
  if (records) {
    if (!exercise.example.empty())
      throw TExerciseError(std::string(Tx("De oefening noemt een voorbeeld én heeft een eigen populatie.")));
    // Compared with the size of the file and not of `bytes`: the population may begin exactly
    // where the bytes given here stop.
    if (at >= fileSize) throw TExerciseError(std::string(Tx("Na de regel populatie staat geen populatie.")));
    populationAt = at;
  } else if (bytes.size() < fileSize) {
    // The first bytes end before the settings do.
    throw TExerciseError(std::string(Tx("De oefening heeft te veel instellingen vóór de populatie.")));
  } else if (exercise.example.empty()) {
    // Reached only when the whole file has been seen, so the population is truly absent and not
    // just further on.
    throw TExerciseError(std::string(Tx("De oefening noemt geen populatie: voorbeeld=... of een regel populatie met de populatie erna ontbreekt.")));
  }
  return exercise;
}

TExercise ReadExerciseFile(std::string_view bytes) {
  size_t at = 0;
  TExercise exercise = ReadExerciseSettings(bytes, bytes.size(), at);
  // The population is copied byte for byte, without percent-decoding, just as ExerciseFileText
  // writes it.
  if (at != std::string_view::npos) exercise.population = std::string(bytes.substr(at));
  return exercise;
}

std::string ExerciseFileText(const TExercise& exercise) {
  // The 1 is the format's number, which ReadExerciseSettings demands on the first line.
  std::string file = std::string(kExerciseMark) + " 1\n";
  file += "# " + std::string(Tx("Een oefening voor Kavrund: open haar met Lees populatie.")) + "\n";
  if (!exercise.title.empty()) file += Pair("titel", exercise.title) + "\n";
  if (!exercise.text.empty()) file += Pair("tekst", exercise.text) + "\n";
  for (const auto& [key, value] : Ordered(exercise)) file += Pair(key, value) + "\n";
  // An own population goes before an example: a file with both would be refused on reading. It
  // must come last, since reading takes everything after the line "populatie" as population.
  if (exercise.population.empty()) {
    file += Pair("voorbeeld", exercise.example) + "\n";
  } else {
    file += "populatie\n";
    file += exercise.population;
  }
  return file;
}

TExercise CurrentExercise(const TSettingsForm& form, std::string title, std::string text,
                          const std::string& example) {
  TExercise exercise;
  // The same cleaning and limits as when an exercise is read, so title and text come back from a
  // file or link as they are here.
  exercise.title = PlainText(title, kExerciseTitleBytes);
  exercise.text = PlainText(text, kExerciseTextBytes);
  exercise.example = example;
  // Either the example's name or the whole population is stored. The latter is built from
  // CoreState, so the population the settings belong to must still be loaded.
  if (example.empty()) exercise.population = PopulationFileText();
  for (const TKeyRow& row : kKeys) {
    std::string value = row.current(form);
    // An empty value means the setting is as a load leaves it, or does not apply; the key is then
    // left out altogether.
    if (!value.empty()) exercise.settings.emplace_back(std::string(row.key), std::move(value));
  }
  return exercise;
}

std::string PopulationFileText() {
  const TCoreState& s = CoreState;
  // The layout is a title line, a line with the records and variables, one name line for each
  // variable, then one line for each record. Variables and records count from 1.
  std::string text = s.POPNAME + "\n" + IntegerText(s.N) + " " + IntegerText(s.P) + "\n";
  for (int v = 1; v <= s.P; ++v) text += WrittenName(v) + (s.PERCENTAGE[v] ? "|D" : "") + "\n";
  char number[64];
  // Eight bytes a value is only an estimate to save reallocations. The casts come before the
  // multiplication because the product can exceed an int: a million records of 300 variables make
  // 2,400,000,000.
  text.reserve(text.size() + static_cast<size_t>(s.N) * static_cast<size_t>(s.P) * 8);
  for (int i = 1; i <= s.N; ++i) {
    for (int v = 1; v <= s.P; ++v) {
      // `end` marks where the digits stop; the text is appended up to there and needs no
      // terminating zero.
      char* end = float_chars::WriteShortest(number, number + sizeof number, s.DATA[i][v]);
      if (v > 1) text += ' ';
      text.append(number, end);
    }
    text += '\n';
  }
  return text;
}

std::string ApplyExercise(TSettingsForm& form, const TExercise& exercise) {
  std::vector<std::string> lines;
  // The rows set the order, not the exercise, so "schatter" finds the auxiliary that "hulpvar"
  // named even if the link has them the other way round. A refused setting does not stop the rest.
  // The result has one line for each refusal or unknown key and is empty when all went well.
  for (const TKeyRow& row : kKeys) {
    for (const auto& [key, value] : exercise.settings) {
      if (key != row.key) continue;
      std::string refusal;
      if (!row.apply(form, value, refusal))
        lines.push_back(TxArgs("De oefening zet %1 op %2: %3", {Tx(row.caption), ShownText(value, 60), refusal}));
    }
  }
  for (const auto& [key, value] : exercise.settings)
    if (FindKey(key) == nullptr)
      lines.push_back(TxArgs("De oefening noemt een onbekende instelling: %1", {ShownText(key, 60)}));
  std::string message;
  for (size_t k = 0; k < lines.size(); ++k) message += (k ? "\n" : "") + lines[k];
  return message;
}

std::string ExerciseFileName(std::string_view title) {
  std::string name;
  for (const char c : title) {
    const bool kept = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
                      c == '_' || c == ' ';
    if (!kept) continue;
    // Tested against what was kept, not against the title: in "a & b" the "&" disappears and the
    // second space with it, giving "a b". "Les 3: Non-respons!" becomes "Les 3 Non-respons".
    if (c == ' ' && (name.empty() || name.back() == ' ')) continue;
    name += c;
    // Only ASCII has been kept, so stopping at 60 bytes cannot split a character; a space left at
    // the end is removed below.
    if (name.size() >= 60) break;
  }
  while (!name.empty() && name.back() == ' ') name.pop_back();
  // A title without a single usable character, or no title, still gives a file name.
  return name.empty() ? std::string("oefening") : name;
}
