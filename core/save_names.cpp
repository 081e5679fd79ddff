// SPDX-FileCopyrightText: 2026 Kavrund developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/save_names.h"

#include "core/core_state.h"
#include "core/designs.h"
#include "core/number_text.h"
#include "core/target_text.h"
#include "core/teaching_figures.h"
#include "core/text_bytes.h"
#include "core/texts.h"

namespace {

// Builds the extension-less name for a saved result out of the loaded population's file name and
// the settings in CoreState. The path kept at load time sits in a function-local static; its
// folder and extension are cut off only when a name is asked for. Names of files and variables,
// and the setting words, go through one filter that leaves lower case ASCII and single dashes, so
// the underscores between parts stay unambiguous.
std::string& FileName() {
  static std::string name;
  return name;
}

// The plain letter of a Latin-1 letter with an accent (U+00C0..U+00FF), or 0.
char PlainLetter(uint32_t code) {
  static const char kPlain[] =
      "aaaaaaaceeeeiiii"  // U+00C0..U+00CF (lower case already)
      "dnooooo-ouuuuyts"  // U+00D0..U+00DF
      "aaaaaaaceeeeiiii"  // U+00E0..U+00EF
      "dnooooo-ouuuuyty";  // U+00F0..U+00FF
  if (code < 0xC0 || code > 0xFF) return 0;
  const char c = kPlain[code - 0xC0];
  return c == '-' ? 0 : c;
}

std::string VariablePart(int32_t variable) {
  // Variables count from 1. A name with no usable characters falls back to the variable's number.
  if (variable < 1 || variable > MAXVAR) return "-";
  const std::string part = SafeNamePart(Tx(NameText(CoreState.VARNAME[variable])));
  return part.empty() ? IntegerText(variable) : part;
}

}  // namespace

void KeepPopulationFileName(std::string_view path) { FileName().assign(path); }

// The reference is to a static that the next call overwrites, so copy it to keep it.
const std::string& PopulationFileStem() {
  static std::string stem;
  std::string_view name = FileName();
  const size_t slash = name.find_last_of("/\\");
  if (slash != std::string_view::npos) name.remove_prefix(slash + 1);
  const size_t dot = name.find_last_of('.');
  // Only the last extension goes: "stad.v2.csv" gives "stad.v2". A leading dot is no extension, so
  // ".csv" stays whole.
  if (dot != std::string_view::npos && dot > 0) name = name.substr(0, dot);
  stem.assign(name);
  return stem;
}

std::string SafeNamePart(std::string_view text) {
  std::string out;
  bool gap = false;
  // A gap is only remembered, and written as one dash before the next kept character. "Größe (cm)"
  // becomes "grose-cm": the closing bracket leaves a gap that is never written.
  auto put = [&](char c) {
    if (gap && !out.empty()) out += '-';
    gap = false;
    out += c;
  };
  for (size_t k = 0; k < text.size();) {
    const unsigned char c = static_cast<unsigned char>(text[k]);
    if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) {
      put(static_cast<char>(c));
      ++k;
    } else if (c >= 'A' && c <= 'Z') {
      put(static_cast<char>(c - 'A' + 'a'));
      ++k;
    } else if (c == 0xC3 && k + 1 < text.size()) {
      // A two-byte UTF-8 letter of Latin-1.
      const char plain = PlainLetter(0xC0 + (static_cast<unsigned char>(text[k + 1]) & 0x3F));
      if (plain != 0)
        put(plain);
      else
        gap = true;
      k += 2;
    } else {
      gap = true;
      ++k;
    }
  }
  return out;
}

std::string SaveFileStem(uint32_t seed, int32_t run) {
  const TCoreState& s = CoreState;
  std::string population = SafeNamePart(PopulationFileStem());
  if (population.empty()) population = SafeNamePart(Tx("populatie"));
  std::string stem = population.substr(0, 60) + "_n" + IntegerText(s.MM);
  // Unequal probabilities with their size variable.
  if (UnequalDesign()) stem += '_' + SafeNamePart(Tx("ongelijk")) + '-' + VariablePart(s.SIZEVAR);
  if (s.INTERVAL) stem += '_' + SafeNamePart(Tx("intervallen"));
  if (s.NONRESP)
    stem += '_' + SafeNamePart(Tx("nonrespons")) + '-' + VariablePart(s.NRPVAR) + '-' +
            IntegerText(ResponsePercentOf(s.NR1)) + '-' + IntegerText(ResponsePercentOf(s.NR2));
  if (s.WEIGHTING) stem += '_' + SafeNamePart(Tx("weging")) + '-' + VariablePart(s.AUXVAR);
  // The ratio or regression estimator with its auxiliary (post-stratification
  // is the weighting above).
  const int32_t estimator = EstimatorInForce();
  if (estimator == RATIO || estimator == REGRES)
    stem += '_' + SafeNamePart(Tx(estimator == RATIO ? "ratio" : "regressie")) + '-' + VariablePart(s.HLPVAR);
  const std::string start = "_start" + std::to_string(seed) + "_run" + std::to_string(run);
  // Only the settings part is shortened, so seed and run survive whole. The start part takes at
  // most 31 characters, which leaves at least 89 for the rest. Separators left at the cut are then
  // stripped.
  if (stem.size() + start.size() > 120) stem.resize(120 - start.size());
  while (!stem.empty() && (stem.back() == '-' || stem.back() == '_')) stem.pop_back();
  return stem + start;
}
