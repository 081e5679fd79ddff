// SPDX-FileCopyrightText: 2026 Kavrund developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/table_file.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <limits>

#include "core/population_parse.h"
#include "core/text_bytes.h"
#include "core/texts.h"

namespace {

// Turns a table, handed over cell by cell by a format reader, into a population in the shared
// scratch record. ParseTableFile runs a reader against a TTableBuilder that classifies the columns
// and stores the rows; the variables are then picked, through `choose` if there are too many, and
// the complete records copied from the stored rows. If those outgrew their budget, a second
// builder reads the source again and writes straight to the scratch record. NaN stands for a
// missing value throughout. What was left out or renamed is gathered in the report, which
// LoadReportText puts into words.
constexpr double kMissing = std::numeric_limits<double>::quiet_NaN();
constexpr size_t kKeptNameBytes = 256;

[[noreturn]] void Fail(const std::string& message) { throw TPopulationFileError(message); }

// A list of names for a message: at most ten, quoted, then how many more.
std::string NameList(const std::vector<std::string>& names) {
  std::string out;
  const size_t shown = std::min<size_t>(names.size(), 10);
  for (size_t k = 0; k < shown; ++k) {
    // " en " comes before the last name only when the list is whole; of 12 names ten are joined by
    // commas and " en nog 2" closes the list.
    if (k > 0) out += k + 1 == shown && names.size() == shown ? std::string(Tx(" en ")) : ", ";
    out += "\"" + names[k] + "\"";
  }
  if (names.size() > shown) out += TxArgs(" en nog %1", {std::to_string(names.size() - shown)});
  return out;
}

// The singular form is for exactly 1, so 0 takes the plural.
std::string Count(int64_t n, const char* one, const char* many) {
  return std::to_string(n) + " " + std::string(Tx(n == 1 ? one : many));
}

// Records a column must number before it counts as an identifier: two
// values 1 and 2 are as likely a variable.
constexpr int64_t kLeastIdentifierRecords = 3;

// The names cut to MAXNAME bytes; names that are then equal (a question and
// its variants, "Aantal uur per week studie" and "... werk") end in a number
// instead, " 1", " 2", ..., cut on a character boundary to make room, so
// that every name in the lists is a different one. `renamed` gets each
// full name with the name it got.
std::vector<std::string> DistinctNames(const std::vector<std::string>& full,
                                       std::vector<std::pair<std::string, std::string>>& renamed) {
  std::vector<std::string> cut;
  for (const std::string& name : full) cut.push_back(CutUtf8(name, MAXNAME));
  std::vector<bool> clash(cut.size(), false);
  // Every member of a group of equal names is marked, the first one too, so none of them keeps the
  // bare cut name.
  for (size_t a = 0; a < cut.size(); ++a)
    for (size_t b = a + 1; b < cut.size(); ++b)
      if (cut[a] == cut[b]) clash[a] = clash[b] = true;
  std::vector<std::string> out = cut;
  // A clashing name further on still holds its provisional cut form and will be replaced, so it
  // takes nothing. Names without a clash are final from the start, and clashing ones before `self`
  // already have their number.
  auto taken = [&](const std::string& name, size_t self) {
    for (size_t k = 0; k < out.size(); ++k)
      if (k != self && out[k] == name && (!clash[k] || k < self)) return true;
    return false;
  };
  for (size_t k = 0; k < cut.size(); ++k) {
    if (!clash[k]) continue;
    // The number of this name among the names it clashed with.
    int number = 1;
    // The third of three equal names starts at 3; the loop below counts on from there only when
    // that name is already in use.
    for (size_t j = 0; j < k; ++j) number += clash[j] && cut[j] == cut[k];
    for (;; ++number) {
      const std::string suffix = " " + std::to_string(number);
      // The stem is cut again from the full name on each try, because the suffix grows with the
      // number: " 9" takes 2 bytes and " 10" takes 3.
      std::string stem = CutUtf8(full[k], MAXNAME - suffix.size());
      while (!stem.empty() && stem.back() == ' ') stem.pop_back();
      out[k] = stem + suffix;
      if (!taken(out[k], k)) break;
    }
    renamed.emplace_back(full[k], out[k]);
  }
  return out;
}

}  // namespace

std::string LowerExtension(const std::string& path) {
  std::string extension = std::filesystem::path(path).extension().string();
  // Only ASCII letters change, so the result does not depend on the locale and the bytes of a
  // multibyte character stay as they are.
  for (char& c : extension)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return extension;
}

TFileKind FileKindOf(const std::string& path) {
  const std::string extension = LowerExtension(path);
  if (extension == ".csv" || extension == ".tsv" || extension == ".txt") return TFileKind::kTextTable;
  if (extension == ".sav" || extension == ".zsav") return TFileKind::kSpss;
  if (extension == ".por") return TFileKind::kSpssPortable;
  if (extension == ".dta") return TFileKind::kStata;
  if (extension == ".sas7bdat") return TFileKind::kSas;
  if (extension == ".xlsx" || extension == ".xlsm") return TFileKind::kXlsx;
  if (extension == ".ods") return TFileKind::kOds;
  return TFileKind::kPopulation;
}

// 4,194,304 cells of 8 bytes are 32 MB; a table of 10 columns reaches that after some 419,000
// records.
int64_t TTableBuilder::storeBudget = int64_t{1} << 22;

namespace {
// Every builder refers to this one buffer, so two first readings must not run at the same time.
std::vector<double> gStoredRows;
constexpr size_t kKeptStoreCells = size_t{1} << 19;  // 4 MB, a table of 30000 x 10 and more
}  // namespace

TTableBuilder::TTableBuilder(const std::vector<int>* chosen) : chosen_(chosen), stored_(gStoredRows) {
  // Only a first reading empties the buffer, and clear() keeps its capacity for reuse. A second
  // reading stores nothing here.
  if (chosen_ == nullptr) stored_.clear();
}

bool TTableBuilder::Columns(std::vector<std::string> names) {
  if (names.size() > static_cast<size_t>(MAXCOLUMNS)) {
    SetError(TxArgs("De tabel heeft meer dan %1 kolommen; zoveel kan Kavrund niet lezen.", {std::to_string(MAXCOLUMNS)}));
    return false;
  }
  columns_.resize(names.size());
  for (size_t k = 0; k < names.size(); ++k) {
    std::string& name = names[k];
    // A line end or other control byte in a name (a quoted name over two
    // lines) becomes a space.
    for (char& c : name)
      if (static_cast<unsigned char>(c) < 32 || c == 127) c = ' ';
    while (!name.empty() && name.back() == ' ') name.pop_back();
    TColumn& column = columns_[k];
    // The marker is looked for after the trailing spaces are gone and before the name is
    // shortened; a long name would otherwise lose its "|D" in the cut.
    column.endsInMarker = name.size() >= 2 && name.compare(name.size() - 2, 2, "|D") == 0;
    if (column.endsInMarker) name.resize(name.size() - 2);
    // This cut counts bytes and may split a character; shownName in ParseTableFile drops the
    // broken end.
    if (name.size() > kKeptNameBytes) name.resize(kKeptNameBytes);
    column.name = std::move(name);
  }
  row_.assign(columns_.size(), kMissing);
  // Every column starts as a possible numbering of the records, as `counts` is true by default.
  countingColumns_ = static_cast<int64_t>(columns_.size());
  return true;
}

// Takes what Cell does not handle in line: missing and text cells, and numbers beyond the last
// column or after an error. Cells beyond the last column are dropped without marking the row as a
// record.
void TTableBuilder::OtherCell(size_t column, TCell kind) {
  if (column >= columns_.size() || kind == TCell::kMissing || !error_.empty()) return;
  rowHasCell_ = true;
  TColumn& c = columns_[column];
  if (chosen_ != nullptr) {
    // A chosen column held no text in the first reading, so text in it now means that the file is
    // different. The search relies on `chosen` being ascending. Text in other columns does not
    // matter here.
    if (std::binary_search(chosen_->begin(), chosen_->end(), static_cast<int>(column)))
      SetError(std::string(Tx("Het bestand is tijdens het lezen veranderd.")));
    return;
  }
  if (!c.text) {
    c.text = true;
    ++textColumns_;
    // A number before it in this row no longer counts towards completeness.
    if (!std::isnan(row_[column])) --rowNumbers_;
  }
}

// Closes the current row: counts it as a record, then stores it (first reading) or tests and keeps
// it (second reading), and clears the row for the next one. After an error it does nothing.
void TTableBuilder::EndRow() {
  if (!error_.empty()) return;
  // A row without a single cell (as spreadsheets write below the table) is
  // no record at all.
  if (!rowHasCell_) return;
  rowHasCell_ = false;
  // Raised only now, because Cell compares a number with rows_ + 1, the number of the record being
  // read.
  ++rows_;
  if (chosen_ == nullptr) {
    // A column that numbers the records has a value in every one of them.
    if (countingColumns_ > 0) {
      countingColumns_ = 0;
      for (size_t k = 0; k < columns_.size(); ++k) {
        TColumn& c = columns_[k];
        if (c.counts && std::isnan(row_[k])) c.counts = false;
        countingColumns_ += c.counts;
      }
    }
    if (storing_) {
      stored_.insert(stored_.end(), row_.begin(), row_.end());
      ++storedRows_;
      // Complete in every column that can still be a variable; a column
      // that turns to text later only makes more rows complete.
      if (rowNumbers_ == static_cast<int64_t>(columns_.size()) - textColumns_) ++completeRows_;
      // Once MAXREC rows are complete in every column that can still be a
      // variable, every choice finds its records among the stored rows.
      if (completeRows_ >= MAXREC) {
        // The stored rows stay in use; later rows are still counted and still decide what kind of
        // column each one is.
        storing_ = false;
      } else if (static_cast<int64_t>(stored_.size()) >= storeBudget) {
        // A part of the table is no use for choosing records, so the memory is given back at once
        // and overBudget_ asks for the second reading.
        storing_ = false;
        overBudget_ = true;
        std::vector<double>().swap(stored_);
      }
    }
    rowNumbers_ = 0;
    std::fill(row_.begin(), row_.end(), kMissing);
    return;
  }
  const std::vector<int>& chosen = *chosen_;
  // After MAXREC kept records the rest is only counted, complete or not.
  if (kept_ >= MAXREC) {
    ++cut_;
  } else {
    bool complete = true;
    for (int column : chosen) complete = complete && !std::isnan(row_[column]);
    if (complete) {
      ++kept_;
      // The record and variable indices of DATA start at 1, hence the increment before this line
      // and the j + 1 below.
      double* record = PopulationScratch().DATA[kept_];
      for (size_t j = 0; j < chosen.size(); ++j) record[j + 1] = row_[chosen[j]];
    } else {
      ++incomplete_;
    }
  }
  rowNumbers_ = 0;
  // Only the chosen slots are read in this reading, so only they need clearing; the others may
  // keep old values.
  for (int column : chosen) row_[column] = kMissing;
}

bool ParseTableFile(const TSource& source, TFileKind kind, const TVariableChoice& choose,
                    TLoadReport& report) {
  // The builder leaves a refusal in Error() instead of throwing, since a C library may be calling
  // it. It becomes an exception here, after the reader has returned.
  auto read = [&](TTableBuilder& builder) {
    if (kind == TFileKind::kTextTable)
      ReadTextTable(source, builder);
    else if (kind == TFileKind::kXlsx || kind == TFileKind::kOds)
      ReadSpreadsheet(source, kind, builder);
    else
      ReadStatTable(source, kind, builder);
    if (!builder.Error().empty()) Fail(builder.Error());
  };
  TTableBuilder first(nullptr);
  // Frees an oversized buffer on every way out, including a cancelled choice and an exception,
  // while a small one is kept for the next load.
  struct TRelease {
    ~TRelease() {
      if (gStoredRows.capacity() > kKeptStoreCells) std::vector<double>().swap(gStoredRows);
    }
  } release;
  read(first);
  if (first.columns_.empty()) Fail(std::string(Tx("Het bestand is leeg: er staat geen tabel in.")));

  // The name for reports, the choice and the variables. It can be called only after the first
  // reading, as namesWindows1252 may be set as late as its end. A column without a name is called
  // after its place counted from 1: index 2 gives "Kolom 3".
  auto shownName = [&](size_t k) {
    std::string name = first.columns_[k].name;
    if (first.namesWindows1252) {
      name = Windows1252ToUtf8(name);
    } else {
      // A name kept in part may end inside a character.
      for (int drop = 0; drop < 3 && !IsUtf8(name); ++drop) name.pop_back();
      if (!IsUtf8(name)) name = ShownText(name, 0);
    }
    if (name.empty()) name = "Kolom " + std::to_string(k + 1);
    return name;
  };

  // Holds column indices in file order. The tests below go by precedence: one text cell makes a
  // column text even if it also has numbers, and a column 1, 2 in a table of two records stays a
  // variable.
  std::vector<int> usable;
  for (size_t k = 0; k < first.columns_.size(); ++k) {
    const auto& column = first.columns_[k];
    if (column.text)
      report.TEXTCOLUMNS.push_back(shownName(k));
    else if (!column.hasValue)
      report.EMPTYCOLUMNS.push_back(shownName(k));
    else if (column.counts && first.rows_ >= kLeastIdentifierRecords)
      report.IDENTIFIERS.push_back(shownName(k));
    else
      usable.push_back(static_cast<int>(k));
  }
  if (usable.empty()) {
    std::string message(Tx("Het bestand heeft geen bruikbare variabele: geen kolom bevat alleen getallen."));
    if (!report.TEXTCOLUMNS.empty()) message += TxArgs(" Kolommen met tekst: %1.", {NameList(report.TEXTCOLUMNS)});
    if (!report.IDENTIFIERS.empty())
      message += report.IDENTIFIERS.size() == 1
                     ? TxArgs(" Kolom die de records alleen nummert (1, 2, 3, ...): %1.", {NameList(report.IDENTIFIERS)})
                     : TxArgs(" Kolommen die de records alleen nummeren (1, 2, 3, ...): %1.",
                              {NameList(report.IDENTIFIERS)});
    // Without records every column counts as empty, so this sentence gives the real cause.
    if (first.rows_ == 0) message += Tx(" Onder de namen staat geen enkel record.");
    Fail(message);
  }

  std::vector<int> chosen = usable;
  if (usable.size() > static_cast<size_t>(MAXVAR)) {
    std::vector<std::string> names;
    for (int k : usable) names.push_back(shownName(k));
    // The answer holds positions in `names`, thus in `usable`, and not column indices of the file.
    // No answer means cancelled, which returns false without an error.
    const std::optional<std::vector<int>> answer = choose(names);
    if (!answer) return false;
    std::vector<int> picked = *answer;
    std::sort(picked.begin(), picked.end());
    // Sorting first makes the range check a matter of the two ends and puts duplicates side by
    // side.
    const bool valid = !picked.empty() && picked.size() <= static_cast<size_t>(MAXVAR) && picked.front() >= 0 &&
                       picked.back() < static_cast<int>(usable.size()) &&
                       std::adjacent_find(picked.begin(), picked.end()) == picked.end();
    if (!valid)
      Fail(TxArgs("Kies 1 tot %1 verschillende variabelen uit de %2 bruikbare.",
                  {std::to_string(MAXVAR), std::to_string(usable.size())}));
    chosen.clear();
    size_t next = 0;
    // Walks both ascending lists together. With usable 0, 2, 5, 6 and picked 1, 3, columns 2 and 6
    // are chosen and 0 and 5 are reported as unchosen. `chosen` stays ascending, as the second
    // reading requires.
    for (size_t k = 0; k < usable.size(); ++k) {
      if (next < picked.size() && picked[next] == static_cast<int>(k)) {
        chosen.push_back(usable[k]);
        ++next;
      } else {
        report.UNCHOSEN.push_back(names[k]);
      }
    }
  }

  TPopulationScratch& s = PopulationScratch();
  const int P = static_cast<int>(chosen.size());
  int32_t kept = 0;
  int64_t incomplete = 0;
  int64_t cut = 0;
  if (!first.overBudget_) {
    const size_t stride = first.columns_.size();
    int64_t r = 0;
    // If fewer than MAXREC records are found here, every record of the file was stored: storing
    // stops early only at MAXREC complete rows, and those are complete for any choice.
    for (; r < first.storedRows_ && kept < MAXREC; ++r) {
      const double* row = first.stored_.data() + r * stride;
      bool complete = true;
      // Only the chosen columns count, so a gap in a column left out does not cost the record.
      for (int column : chosen) complete = complete && !std::isnan(row[column]);
      if (!complete) {
        ++incomplete;
        continue;
      }
      ++kept;
      double* record = s.DATA[kept];
      for (int j = 0; j < P; ++j) record[j + 1] = row[chosen[j]];
    }
    // r is now the first record not looked at, and rows_ includes those that were never stored.
    // With 5000 records and r at 4200, 800 are cut.
    if (kept == MAXREC) cut = first.rows_ - r;
  } else {
    TTableBuilder second(&chosen);
    read(second);
    // The chosen indices come from the first reading and mean the same columns only if the table
    // still has the same width.
    if (second.columns_.size() != first.columns_.size()) Fail(std::string(Tx("Het bestand is tijdens het lezen veranderd.")));
    kept = second.kept_;
    incomplete = second.incomplete_;
    cut = second.cut_;
  }

  // DATA may already have been overwritten when this refuses the table.
  if (kept < 2) {
    std::string message = TxArgs(
        "Met deze tabel kan niet worden gesimuleerd: ze heeft %1 (zonder ontbrekende waarde), en een steekproef "
        "heeft er minstens 2 nodig.",
        {kept == 0 ? Tx("geen enkel volledig record") : Tx("maar 1 volledig record")});
    if (incomplete > 0)
      message += TxArgs(" %1 een waarde.", {Count(incomplete, "record mist", "records missen")});
    Fail(message);
  }

  s.TITLE = CutUtf8(std::filesystem::path(source.path).stem().string(), MAXTITLE);
  s.N = kept;
  s.P = P;
  s.DECLAREDN = kept;
  s.EMPTY = false;
  std::vector<std::string> fullNames;
  // Full names go in, so that DistinctNames can recut them to make room for a number.
  for (int j = 1; j <= P; ++j) fullNames.push_back(shownName(static_cast<size_t>(chosen[j - 1])));
  const std::vector<std::string> names = DistinctNames(fullNames, report.RENAMED);
  for (int j = 1; j <= P; ++j) {
    const size_t column = static_cast<size_t>(chosen[j - 1]);
    s.VARNAME[j] = names[j - 1];
    // A yes/no item (every value 0 or 1) reads as a percentage, as the
    // marker "|D" says it for any column.
    bool zeroOne = true;
    // Stops at the first other value. Only kept records are looked at, so a 2 in an incomplete
    // record does not prevent a percentage.
    for (int i = 1; i <= kept && zeroOne; ++i) zeroOne = s.DATA[i][j] == 0 || s.DATA[i][j] == 1;
    s.PERCENTAGE[j] = first.columns_[column].endsInMarker || zeroOne;
  }
  ComputeRanges(s);
  // Counts the incomplete records met before the limit was reached; those after it fall under CUT.
  report.INCOMPLETE = incomplete;
  report.CUT = cut;
  return true;
}

// Builds one line for each kind of loss that occurred; the result is empty when nothing was left
// out or renamed.
std::string LoadReportText(const TLoadReport& report) {
  std::string out;
  auto line = [&](const std::string& text) { out += (out.empty() ? "" : "\n") + text; };
  const auto& text = report.TEXTCOLUMNS;
  if (!text.empty())
    line(TxArgs("%1 weggelaten: %2.", {Count(static_cast<int64_t>(text.size()), "kolom met tekst is",
                                             "kolommen met tekst zijn"),
                                       NameList(text)}));
  const auto& empty = report.EMPTYCOLUMNS;
  if (!empty.empty())
    line(TxArgs("%1 weggelaten: %2.", {Count(static_cast<int64_t>(empty.size()), "kolom zonder waarden is",
                                             "kolommen zonder waarden zijn"),
                                       NameList(empty)}));
  const auto& identifiers = report.IDENTIFIERS;
  if (!identifiers.empty())
    line(TxArgs("%1 weggelaten: %2.",
                {Count(static_cast<int64_t>(identifiers.size()), "kolom die de records nummert (1, 2, 3, ...) is",
                       "kolommen die de records nummeren (1, 2, 3, ...) zijn"),
                 NameList(identifiers)}));
  const auto& unchosen = report.UNCHOSEN;
  if (!unchosen.empty())
    line(TxArgs("%1 niet gekozen: %2.",
                {Count(static_cast<int64_t>(unchosen.size()), "variabele is", "variabelen zijn"), NameList(unchosen)}));
  if (report.INCOMPLETE > 0)
    line(TxArgs("%1 weggelaten.", {Count(report.INCOMPLETE, "record met een ontbrekende waarde is",
                                         "records met een ontbrekende waarde zijn")}));
  if (report.CUT > 0)
    line(report.CUT == 1 ? TxArgs("%1 na de eerste %2 volledige is weggelaten: Kavrund leest er hoogstens %2.",
                                  {Count(report.CUT, "record", "records"), std::to_string(MAXREC)})
                         : TxArgs("%1 na de eerste %2 volledige zijn weggelaten: Kavrund leest er hoogstens %2.",
                                  {Count(report.CUT, "record", "records"), std::to_string(MAXREC)}));
  // The heading is added before the renamed names are handled, because renaming loses no data: a
  // report with only renamed names has no heading.
  if (!out.empty()) out = std::string(Tx("Niet alles uit het bestand is geladen.\n")) + out;
  if (!report.RENAMED.empty()) {
    std::string renamed;
    for (const auto& [full, name] : report.RENAMED)
      renamed += std::string(renamed.empty() ? "" : ", ") + TxArgs("\"%1\" heet \"%2\"", {full, name});
    line(TxArgs("Namen die ingekort tot %1 bytes gelijk zijn, zijn genummerd: %2.", {std::to_string(MAXNAME), renamed}));
  }
  return out;
}
