// SPDX-FileCopyrightText: 2026 Kavrund developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Two rules every table reader shares: names that are equal once cut to 20
// bytes are numbered apart, and a column that only numbers the records is
// left out as an identifier. Each is shown through a text table, an .xlsx
// and an .ods workbook and an SPSS file, all made from the same table.
#include <gtest/gtest.h>
#include <readstat.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <functional>
#include <string>
#include <vector>

#include "core/core_state.h"
#include "core/population_file.h"
#include "core/table_file.h"
#include "tests/core/population_test_support.h"
#include "tests/core/spreadsheet_fixtures.h"
#include "tests/support/core_state_compare.h"
#include "tests/support/core_support.h"

namespace {

using namespace spreadsheet_fixture;

// A table of numbers: NaN for an empty cell.
struct TTable {
  // The header cells in column order. The value under names[k] is rows[i][k], so a row may not be
  // longer than this list: Sav looks up variables[k] for each value it writes.
  std::vector<std::string> names;
  std::vector<std::vector<double>> rows;
};

// Turns the fixed six decimals of std::to_string into the shortest text: 20 becomes "20.000000",
// loses its zeros down to "20." and then the point. The zero loop stops at the point, so the zeros
// of a whole number survive and 0 stays "0". Anything beyond six decimals is rounded away.
std::string NumberText(double x, char point) {
  std::string text = std::to_string(x);
  while (text.back() == '0') text.pop_back();
  if (text.back() == '.') text.pop_back();
  for (char& c : text)
    if (c == '.') c = point;
  return text;
}

// Writes fields without quoting, so a name with a semicolon or a quote would not come through as
// one field. An empty cell leaves nothing between its separators: {4, 61, NaN} becomes "4;61;".
std::string Csv(const TTable& t) {
  std::string out;
  for (size_t k = 0; k < t.names.size(); ++k) out += (k ? ";" : "") + t.names[k];
  out += "\n";
  for (const auto& row : t.rows) {
    for (size_t k = 0; k < row.size(); ++k) out += (k ? ";" : "") + (std::isnan(row[k]) ? "" : NumberText(row[k], ','));
    out += "\n";
  }
  return out;
}

// Header cells of type "s" hold an index into the shared strings, not the text itself. Cell k
// therefore says k, and the names are handed to XlsxParts in that same order.
TParts Xlsx(const TTable& t) {
  std::string rows = "<row r=\"1\">";
  for (size_t k = 0; k < t.names.size(); ++k) rows += "<c t=\"s\"><v>" + std::to_string(k) + "</v></c>";
  rows += "</row>";
  for (size_t i = 0; i < t.rows.size(); ++i) {
    // Sheet rows count from 1 and the names take row 1, so the record at index 0 goes to row 2.
    rows += "<row r=\"" + std::to_string(i + 2) + "\">";
    for (size_t k = 0; k < t.rows[i].size(); ++k) {
      // One letter names the column, which holds for at most 26 columns.
      const std::string column(1, static_cast<char>('A' + k));
      // An empty cell is left out altogether, so the others need their own address to stay in
      // their column. A fourth record of {4, 61, NaN} gives A5 and B5 and no C5.
      if (!std::isnan(t.rows[i][k]))
        rows += "<c r=\"" + column + std::to_string(i + 2) + "\"><v>" + NumberText(t.rows[i][k], '.') + "</v></c>";
    }
    rows += "</row>";
  }
  return XlsxParts(rows, t.names);
}

TParts Ods(const TTable& t) {
  std::string cells;
  for (const std::string& name : t.names) cells += OdsText(name);
  std::string rows = OdsRow(cells);
  for (const auto& row : t.rows) {
    cells.clear();
    // Cells here carry no address, so an empty one must be written out or the values after it
    // would move one column to the left.
    for (double x : row) cells += std::isnan(x) ? OdsEmpty() : OdsNumber(NumberText(x, '.'), NumberText(x, ','));
    rows += OdsRow(cells);
  }
  return OdsParts(rows);
}

// ReadStat calls this for each block of output. The void pointer is the string that Sav passes to
// readstat_begin_writing_sav, and returning the full length tells the library that nothing was cut
// short.
ssize_t AppendBytes(const void* bytes, size_t length, void* out) {
  static_cast<std::string*>(out)->append(static_cast<const char*>(bytes), length);
  return static_cast<ssize_t>(length);
}

// SPSS names cannot hold spaces: every space becomes an underscore.
std::string SpssName(std::string name) {
  // One byte replaces one byte, so a name keeps its length and a cut at 20 bytes falls in the same
  // place as in the other kinds of file.
  for (char& c : name)
    if (c == ' ') c = '_';
  return name;
}

// Builds the whole SPSS file in a string. The first error is kept: all later write steps are
// skipped, the writer is freed either way, and the error is reported as a test failure at the end.
std::string Sav(const TTable& t) {
  std::string out;
  readstat_writer_t* writer = readstat_writer_init();
  readstat_set_data_writer(writer, AppendBytes);
  std::vector<readstat_variable_t*> variables;
  for (const std::string& name : t.names)
    variables.push_back(readstat_add_variable(writer, SpssName(name).c_str(), READSTAT_TYPE_DOUBLE, 0));
  // The variables have to be added before this call, and the number of records is fixed here,
  // ahead of the first row.
  readstat_error_t error = readstat_begin_writing_sav(writer, &out, static_cast<long>(t.rows.size()));
  for (const auto& row : t.rows) {
    if (error == READSTAT_OK) error = readstat_begin_row(writer);
    for (size_t k = 0; k < row.size() && error == READSTAT_OK; ++k)
      error = std::isnan(row[k]) ? readstat_insert_missing_value(writer, variables[k])
                                 : readstat_insert_double_value(writer, variables[k], row[k]);
    if (error == READSTAT_OK) error = readstat_end_row(writer);
  }
  if (error == READSTAT_OK) error = readstat_end_writing(writer);
  readstat_writer_free(writer);
  EXPECT_EQ(error, READSTAT_OK) << readstat_error_message(error);
  return out;
}

// The table in each kind of file; `spss` says the names are SPSS names.
struct TReaderFile {
  const char* reader;
  // Writes the table into the directory and returns the path to load.
  std::function<std::string(const TTempDir&, const TTable&)> write;
  bool spss = false;
};

// The four file names differ in extension, so one directory can hold them all at once, as the test
// that loads from memory needs.
const std::vector<TReaderFile>& Readers() {
  static const std::vector<TReaderFile> readers = {
      {"text table", [](const TTempDir& dir, const TTable& t) { return dir.Write("tabel.csv", Csv(t)); }},
      {"xlsx",
       [](const TTempDir& dir, const TTable& t) { return WriteZip((dir.Path() / "tabel.xlsx").string(), Xlsx(t)); }},
      {"ods", [](const TTempDir& dir, const TTable& t) { return WriteZip((dir.Path() / "tabel.ods").string(), Ods(t)); }},
      {"SPSS", [](const TTempDir& dir, const TTable& t) { return dir.Write("tabel.sav", Sav(t)); }, true},
  };
  return readers;
}

class TableNamesTest : public testing::Test {
 protected:
  void SetUp() override { FreshProcess(); }

  // Variables are numbered from 1 to P. A column that was left out has no number, so it is missing
  // from this list and the ones after it move up.
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (int j = 1; j <= CoreState.P; ++j) names.push_back(CoreState.VARNAME[j]);
    return names;
  }

  TTempDir dir_;
};

constexpr double kNone = NAN;

// Both long names start with the same 20 bytes, "Aantal uur per week ". The number needs two
// bytes, a space and a digit, so the stem is cut to 18: "Aantal uur per wee".
TEST_F(TableNamesTest, NamesEqualOnceCutAreNumberedApartByEveryReader) {
  const TTable table = {{"Aantal uur per week studie", "Leeftijd", "Aantal uur per week werk"},
                        {{12, 19, 8}, {20, 22, 0}, {6, 20, 16}}};
  for (const TReaderFile& reader : Readers()) {
    SCOPED_TRACE(reader.reader);
    FreshProcess();
    TLoadReport report;
    ASSERT_EQ(LoadPopulationFile(reader.write(dir_, table), TAfterLoad::kLoadAction, {}, report),
              TLoadOutcome::kLoaded);
    const std::string first = reader.spss ? "Aantal_uur_per_week_studie" : "Aantal uur per week studie";
    const std::string second = reader.spss ? "Aantal_uur_per_week_werk" : "Aantal uur per week werk";
    // The underscores belong to the names in the file, while the number is put on during the load,
    // so it follows a space for SPSS as well.
    const std::string stem = reader.spss ? "Aantal_uur_per_wee" : "Aantal uur per wee";
    EXPECT_EQ(Names(), (std::vector<std::string>{stem + " 1", "Leeftijd", stem + " 2"}));
    EXPECT_EQ(LoadReportText(report), "Namen die ingekort tot 20 bytes gelijk zijn, zijn genummerd: \"" + first +
                                          "\" heet \"" + stem + " 1\", \"" + second + "\" heet \"" + stem + " 2\".");
    // Record 3, variable 3, both counted from 1: numbering the names leaves the values in their
    // own columns.
    EXPECT_EQ(CoreState.DATA[3][3], 16);
  }
}

TEST_F(TableNamesTest, NumberedNamesStayDistinctAndWithinTwentyBytes) {
  struct NameCase {
    const char* name;
    std::vector<std::string> names;
    std::vector<std::string> expected;
  };
  // In the first case "Rapportcijfer x" takes 15 bytes and each accented letter 2, so byte 20 is
  // the first half of the third one. Room for " 1" leaves 18 bytes, which would split the second
  // letter, so the stem ends at 17 and the name has 19 bytes. In the second case the name ending
  // in 1 is a column of its own, so numbering goes on with 2 and 3.
  const std::vector<NameCase> cases = {
      {"the cut falls inside a character", {"Rapportcijfer x\xC3\xA9\xC3\xA9\xC3\xA9 A", "Rapportcijfer x\xC3\xA9\xC3\xA9\xC3\xA9 B"},
       {"Rapportcijfer x\xC3\xA9 1", "Rapportcijfer x\xC3\xA9 2"}},
      {"a numbered name that is taken already",
       {"Aantal uur per week studie", "Aantal uur per week werk", "Aantal uur per wee 1"},
       {"Aantal uur per wee 2", "Aantal uur per wee 3", "Aantal uur per wee 1"}},
      {"the same short name twice", {"x", "y", "x"}, {"x 1", "y", "x 2"}},
      {"names that differ within 20 bytes stay as they are", {"Aantal uur studie", "Aantal uur werk"},
       {"Aantal uur studie", "Aantal uur werk"}},
  };
  for (const NameCase& c : cases) {
    SCOPED_TRACE(c.name);
    FreshProcess();
    TTable table{c.names, {}};
    // Every column gets 5, 6, 7. Starting at 1 would make each of them a count of the records, and
    // they would be left out.
    for (int i = 0; i < 3; ++i) table.rows.push_back(std::vector<double>(c.names.size(), 5.0 + i));
    LoadPopulation(dir_.Write("namen.csv", Csv(table)));
    EXPECT_EQ(Names(), c.expected);
    for (const std::string& name : Names()) EXPECT_LE(name.size(), 20u) << name;
  }
}

TEST_F(TableNamesTest, AColumnNumberingTheRecordsIsLeftOutByEveryReader) {
  // The fourth record lacks a value outside "Nr", so it still counts in the numbering 1 to 4
  // although it is dropped afterwards, which leaves three records.
  const TTable table = {{"Nr", "Leeftijd", "Stemt"}, {{1, 19, 1}, {2, 45, 0}, {3, 33, 1}, {4, 61, kNone}}};
  for (const TReaderFile& reader : Readers()) {
    SCOPED_TRACE(reader.reader);
    FreshProcess();
    TLoadReport report;
    ASSERT_EQ(LoadPopulationFile(reader.write(dir_, table), TAfterLoad::kLoadAction, {}, report),
              TLoadOutcome::kLoaded);
    EXPECT_EQ(Names(), (std::vector<std::string>{"Leeftijd", "Stemt"}));
    EXPECT_EQ(CoreState.TRGVAR, 1);
    EXPECT_EQ(CoreState.N, 3);
    EXPECT_EQ(LoadReportText(report),
              "Niet alles uit het bestand is geladen.\n"
              "1 kolom die de records nummert (1, 2, 3, ...) is weggelaten: \"Nr\".\n"
              "1 record met een ontbrekende waarde is weggelaten.");
  }
}

TEST_F(TableNamesTest, OnlyAnUnbrokenCountFromOneIsAnIdentifier) {
  struct IdentifierCase {
    const char* name;
    std::string csv;
    std::vector<std::string> names;
  };
  // Three records are enough for a count, two are not. An empty line or a line with only
  // separators does not break the count, but a record whose number is missing does.
  const std::vector<IdentifierCase> cases = {
      {"empty rows between the records are no records", "Nr;x\n1;5\n;\n2;7\n\n3;6\n", {"x"}},
      {"decimal ones and twos count too", "Nr;x\n1,0;5\n2;7\n3;6\n", {"x"}},
      {"a gap in the count", "Nr;x\n1;5\n2;7\n4;6\n", {"Nr", "x"}},
      {"counting from 0", "Nr;x\n0;5\n1;7\n2;6\n", {"Nr", "x"}},
      {"out of order", "Nr;x\n1;5\n3;7\n2;6\n", {"Nr", "x"}},
      {"a record without its number", "Nr;x\n1;5\n2;7\n;6\n4;6\n", {"Nr", "x"}},
      {"two records only: 1 and 2 are as likely a variable", "Nr;x\n1;5\n2;7\n", {"Nr", "x"}},
  };
  for (const IdentifierCase& c : cases) {
    SCOPED_TRACE(c.name);
    FreshProcess();
    LoadPopulation(dir_.Write("nr.csv", c.csv));
    EXPECT_EQ(Names(), c.names);
  }
}

TEST_F(TableNamesTest, ATableOfOnlyAnIdentifierAndTextIsRefusedNamingBoth) {
  // A population has to be loaded first, so that the comparison after the refusal can show it is
  // still there.
  LoadPopulation(dir_.Write("eerst.csv", "a;b\n1;2\n3;4\n"));
  SnapshotCoreState();
  try {
    // Three records make "Nr" an identifier and "Naam" is text, so no column is left to load. The
    // message has to account for both.
    LoadPopulation(dir_.Write("nr.csv", "Nr;Naam\n1;Jan\n2;Piet\n3;An\n"));
    ADD_FAILURE() << "loaded";
  } catch (const TPopulationFileError& e) {
    EXPECT_NE(std::string(e.what()).find("Kolommen met tekst: \"Naam\". Kolom die de records alleen nummert "
                                         "(1, 2, 3, ...): \"Nr\"."),
              std::string::npos)
        << e.what();
  }
  ExpectCoreStateEqualsSnapshot();
}

TEST_F(TableNamesTest, BytesInMemoryLoadAsTheFileTheyCameFrom) {
  // This table brings names to number, an identifier and a missing value together, so the report
  // texts being compared have something to say.
  const TTable table = {{"Nr", "Aantal uur per week studie", "Aantal uur per week werk"},
                        {{1, 12, 8}, {2, 20, kNone}, {3, 6, 16}, {4, 7, 1}}};
  std::vector<std::pair<std::string, std::string>> files;  // name, bytes
  for (const TReaderFile& reader : Readers()) files.emplace_back(reader.reader, reader.write(dir_, table));
  files.emplace_back("population file", dir_.Write("klas.pop", "Klas\n3 2\nLengte\nGewicht\n170 60\n180 75\n165 58\n"));
  files.emplace_back("refused", dir_.Write("brief.pdf", "%PDF-1.4\n"));
  files.emplace_back("refused table", dir_.Write("leeg.csv", "a;b\n"));
  for (const auto& file : files) {
    // Named apart: the lambda below captures the path, which clang 14 does
    // not allow for a structured binding.
    const std::string& what = file.first;
    const std::string& path = file.second;
    SCOPED_TRACE(what);
    std::ifstream in(path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Returns the error message and the report joined by a bar. A successful load leaves the part
    // before the bar empty, so a refusal on one route cannot pass for a load on the other.
    auto load = [&](bool fromMemory) {
      FreshProcess();
      TLoadReport report;
      std::string message;
      try {
        if (fromMemory)
          LoadPopulationBytes(bytes, path, TAfterLoad::kLoadAction, {}, report);
        else
          LoadPopulationFile(path, TAfterLoad::kLoadAction, {}, report);
      } catch (const TPopulationFileError& e) {
        message = e.what();
      }
      return message + "|" + LoadReportText(report);
    };
    const std::string fromFile = load(false);
    // The snapshot must be taken between the two loads, because the second one starts with
    // FreshProcess and fills the same CoreState again.
    const TCoreState& loaded = SnapshotCoreState();
    EXPECT_EQ(load(true), fromFile);
    EXPECT_EQ(kavrund_check::DifferentFields(loaded, CoreState), "");
  }
}

}  // namespace
