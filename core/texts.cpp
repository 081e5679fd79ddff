// SPDX-FileCopyrightText: 2026 Kavrund developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/texts.h"

#include <atomic>
#include <unordered_map>

// The table's text, generated from texts_en.tsv by the build.
extern const char* const kEnglishTableText;

namespace {

std::atomic<TLanguage> chosen{TLanguage::Dutch};
std::atomic<bool> recording{false};

// A recorded text: its Dutch and its English between three separators that
// none of the program's own texts holds.
constexpr char kBothStart = '\x1c';
constexpr char kBothMiddle = '\x1d';
constexpr char kBothEnd = '\x1e';

std::string Both(std::string_view dutch, std::string_view english) {
  if (dutch == english) return std::string(dutch);
  std::string out;
  out.reserve(dutch.size() + english.size() + 3);
  out += kBothStart;
  out += dutch;
  out += kBothMiddle;
  out += english;
  out += kBothEnd;
  return out;
}

std::string Filled(std::string_view pattern, std::initializer_list<std::string_view> args) {
  std::string out;
  out.reserve(pattern.size() + 16);
  for (size_t k = 0; k < pattern.size(); ++k) {
    if (pattern[k] == '%' && k + 1 < pattern.size() && pattern[k + 1] >= '1' && pattern[k + 1] <= '9') {
      const size_t n = static_cast<size_t>(pattern[k + 1] - '1');
      if (n < args.size()) {
        out += *(args.begin() + n);
        ++k;
        continue;
      }
    }
    out += pattern[k];
  }
  return out;
}

// Appends one language of `text` from `k` on, up to the separator that ends
// the part begun before it (or the end); nested recorded texts (a recorded
// text among another's arguments) are taken apart in turn. Deeper than any
// message nests, separators count as text.
void AppendInLanguage(std::string_view text, size_t& k, TLanguage language, std::string& out, int depth) {
  while (k < text.size()) {
    const char c = text[k];
    if (depth > 0 && (c == kBothMiddle || c == kBothEnd)) return;
    ++k;
    if (c != kBothStart || depth >= 32) {
      if (depth == 0 && (c == kBothMiddle || c == kBothEnd)) continue;
      out += c;
      continue;
    }
    std::string dutch;
    std::string english;
    AppendInLanguage(text, k, language, dutch, depth + 1);
    if (k < text.size() && text[k] == kBothMiddle) {
      ++k;
      AppendInLanguage(text, k, language, english, depth + 1);
    } else {
      english = dutch;
    }
    if (k < text.size() && text[k] == kBothEnd) ++k;
    out += language == TLanguage::English ? english : dutch;
  }
}

// "\n", "\t" and "\\" in the table stand for a line break, a tab and a backslash.
std::string Unescaped(std::string_view field) {
  std::string out;
  out.reserve(field.size());
  for (size_t k = 0; k < field.size(); ++k) {
    if (field[k] == '\\' && k + 1 < field.size()) {
      const char next = field[++k];
      // An unknown escape loses its backslash and keeps the character after it; a lone backslash
      // at the end of a field is kept.
      out += next == 'n' ? '\n' : next == 't' ? '\t' : next;
    } else {
      out += field[k];
    }
  }
  return out;
}

struct TTable {
  std::vector<std::pair<std::string, std::string>> pairs;
  // The keys are views into the strings of pairs, so pairs must not change once this is filled,
  // and a copied TTable would still point into the original.
  std::unordered_map<std::string_view, size_t> index;

  TTable() {
    std::string_view text(kEnglishTableText);
    while (!text.empty()) {
      const size_t end = text.find('\n');
      std::string_view line = text.substr(0, end);
      text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
      if (line.empty() || line.front() == '#') continue;
      const size_t tab = line.find('\t');
      if (tab == std::string_view::npos) continue;
      pairs.emplace_back(Unescaped(line.substr(0, tab)), Unescaped(line.substr(tab + 1)));
    }
    // Runs only after pairs is complete, because growth of the vector can move its strings and
    // leave the views dangling. For a duplicate key, emplace keeps the first entry.
    for (size_t k = 0; k < pairs.size(); ++k) index.emplace(pairs[k].first, k);
  }
};

const TTable& Table() {
  // Built once, on first use; initialisation of a local static is thread-safe.
  static const TTable table;
  return table;
}

}  // namespace

TLanguage Language() { return chosen.load(std::memory_order_relaxed); }

void SetLanguage(TLanguage language) { chosen.store(language, std::memory_order_relaxed); }

const std::string* EnglishText(std::string_view dutch) {
  const TTable& table = Table();
  const auto found = table.index.find(dutch);
  return found == table.index.end() ? nullptr : &table.pairs[found->second].second;
}

std::string_view Tx(std::string_view dutch) {
  if (recording.load(std::memory_order_relaxed)) {
    const std::string* english = EnglishText(dutch);
    if (english == nullptr || *english == dutch) return dutch;
    // Kept for the program's life, as the table's own texts are: one for
    // each text of the table at most.
    static std::unordered_map<std::string, std::string> recorded;
    auto found = recorded.find(std::string(dutch));
    if (found == recorded.end()) found = recorded.emplace(std::string(dutch), Both(dutch, *english)).first;
    return found->second;
  }
  if (Language() == TLanguage::Dutch) return dutch;
  const std::string* english = EnglishText(dutch);
  return english != nullptr ? std::string_view(*english) : dutch;
}

std::string TxArgs(std::string_view dutch, std::initializer_list<std::string_view> args) {
  if (recording.load(std::memory_order_relaxed)) {
    const std::string* english = EnglishText(dutch);
    return Both(Filled(dutch, args), Filled(english != nullptr ? std::string_view(*english) : dutch, args));
  }
  return Filled(Tx(dutch), args);
}

void RecordBothLanguages(bool on) { recording.store(on, std::memory_order_relaxed); }

std::string TextInLanguage(std::string_view recorded, TLanguage language) {
  std::string out;
  out.reserve(recorded.size());
  size_t k = 0;
  AppendInLanguage(recorded, k, language, out, 0);
  return out;
}

const std::vector<std::pair<std::string, std::string>>& EnglishTable() { return Table().pairs; }
