// SPDX-FileCopyrightText: 2026 Kavrund developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/texts.h"

#include <atomic>
#include <unordered_map>

// The table's text, generated from texts_en.tsv by the build.
extern const char* const kEnglishTableText;

namespace {

// Relaxed ordering is enough for this value, since no other data is published through it.
std::atomic<TLanguage> chosen{TLanguage::Dutch};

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
  if (Language() == TLanguage::Dutch) return dutch;
  const std::string* english = EnglishText(dutch);
  // Untranslated text falls back to the Dutch argument itself, so the caller must keep that
  // storage alive while using the view.
  return english != nullptr ? std::string_view(*english) : dutch;
}

std::string TxArgs(std::string_view dutch, std::initializer_list<std::string_view> args) {
  const std::string_view pattern = Tx(dutch);
  std::string out;
  out.reserve(pattern.size() + 16);
  for (size_t k = 0; k < pattern.size(); ++k) {
    if (pattern[k] == '%' && k + 1 < pattern.size() && pattern[k + 1] >= '1' && pattern[k + 1] <= '9') {
      const size_t n = static_cast<size_t>(pattern[k + 1] - '1');
      // "%1" selects args[0]; a number without an argument stays in the text as written. Only one
      // digit is read, so "%12" is argument 1 followed by "2". Inserted arguments are not scanned
      // again.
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

const std::vector<std::pair<std::string, std::string>>& EnglishTable() { return Table().pairs; }
