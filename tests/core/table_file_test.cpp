// SPDX-FileCopyrightText: 2026 Kavrund developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Populations from tables: the reading rules of text tables (separators,
// decimal commas, quotes, encodings) and the rules every table shares (text
// columns, missing values, 0/1 and "|D" percentages, cut names, the 30000
// limit, the choice among more than ten variables), and the refusals.
#include "core/table_file.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/core_state.h"
#include "core/population_file.h"
#include "tests/core/population_test_support.h"
#include "tests/support/core_support.h"

namespace {

using namespace std::string_literals;

// Loads `path` with `choose`; the report is kept for the test.
TLoadOutcome LoadTable(const std::string& path, TLoadReport& report, const TVariableChoice& choose = {}) {
  TVariableChoice asked = choose;
  if (!asked) asked = [](const std::vector<std::string>&) -> std::optional<std::vector<int>> {
    ADD_FAILURE() << "asked to choose variables";
    return std::nullopt;
  };
  return LoadPopulationFile(path, TAfterLoad::kReader, asked, report);
}

// Each test starts from a fresh core state with a folder of its own. Tests that run several loads
// and must not see the previous one call FreshProcess again themselves.
class TableFileTest : public testing::Test {
 protected:
  void SetUp() override { FreshProcess(); }
  TTempDir dir_;
};

// `values` lists the variables of the first record, then of the second, without the columns and
// records that the load leaves out. `percentage` has one entry for each name.
struct TableCase {
  const char* name;
  const char* file;  // its name decides the reader
  std::string bytes;
  std::vector<std::string> names;
  std::vector<bool> percentage;
  std::vector<double> values;  // record by record
};

// Both names in the cutting case show the limit of 20 bytes: "Een heel lange naam " is exactly 20
// and keeps its closing space, while the second has 19 bytes before a two-byte character, which
// would end at 21 and is dropped whole. A column of zeros alone is marked as a percentage too, and
// "|D" marks one whatever its values, such as 2 and 3.
const std::vector<TableCase>& TableCases() {
  // The separator settles what a comma means: in "1.5,2" it parts two cells, in "1,5;2" it is the
  // decimal sign. Bytes that are not valid UTF-8 are read as Windows-1252, so a single E9 becomes
  // the two bytes of an accented e. A line of bare semicolons is skipped, but ";3" is a record
  // with a missing value and is left out.
  static const std::vector<TableCase> cases = {
      {"commas and decimal points", "a.csv", "a,b\n1.5,2\n3,-4e2\n", {"a", "b"}, {false, false}, {1.5, 2, 3, -400}},
      {"semicolons and decimal commas", "a.csv", "a;b\n1,5;2\n3;4,25\n", {"a", "b"}, {false, false},
       {1.5, 2, 3, 4.25}},
      {"semicolons take a decimal point too", "a.csv", "a;b\n1.5;2,5\n3;4\n", {"a", "b"}, {false, false},
       {1.5, 2.5, 3, 4}},
      {"tabs and decimal commas", "a.tsv", "a\tb\n1,5\t2.5\n3\t4\n", {"a", "b"}, {false, false}, {1.5, 2.5, 3, 4}},
      {"a comma in a quoted name does not decide the separator", "a.csv",
       "\"Bedrag (x1, euro)\";b\n\"1,5\";2\n3;\"4\"\n", {"Bedrag (x1, euro)", "b"}, {false, false},
       {1.5, 2, 3, 4}},
      {"quotes as in RFC 4180", "a.csv", "\"x \"\"y\"\"\",\"two\nlines\"\n\" 1 \",2\n3,4\n",
       {"x \"y\"", "two lines"}, {false, false}, {1, 2, 3, 4}},
      {"byte-order mark and CR LF", "a.csv", "\xEF\xBB\xBFnaam;b\r\n1;2\r\n3;4\r\n", {"naam", "b"},
       {false, false}, {1, 2, 3, 4}},
      {"UTF-8 names", "a.csv", "Caf\xC3\xA9;b\n1;2\n3;4\n", {"Caf\xC3\xA9", "b"}, {false, false}, {1, 2, 3, 4}},
      {"Windows-1252 names", "a.csv", "Caf\xE9;\x80-b\n1;2\n3;4\n", {"Caf\xC3\xA9", "\xE2\x82\xAC-b"},
       {false, false}, {1, 2, 3, 4}},
      {"blank lines and empty rows at the end", "a.csv", "a;b\n1;2\n3;4\n\n;\n;;\n\n", {"a", "b"},
       {false, false}, {1, 2, 3, 4}},
      {"no line end at the end", "a.txt", "a;b\n1;2\n3;4", {"a", "b"}, {false, false}, {1, 2, 3, 4}},
      {"a text column is left out", "a.csv", "naam;x\nJan;1\nPiet;2\n", {"x"}, {false}, {1, 2}},
      {"a record with a missing value is left out", "a.csv", "a;b\n1;2\n;3\n4;\n5;6\n", {"a", "b"},
       {false, false}, {1, 2, 5, 6}},
      {"a short row misses its last cells", "a.csv", "a;b\n1;2\n3\n5;6\n", {"a", "b"}, {false, false},
       {1, 2, 5, 6}},
      {"0/1 columns read as percentages", "a.csv", "ja;b;nul\n0;2;0\n1;1;0\n", {"ja", "b", "nul"},
       {true, false, true}, {0, 2, 0, 1, 1, 0}},
      {"a name ending in |D", "a.csv", "Stem|D;b|D\n0;2\n1;3\n", {"Stem", "b"}, {true, true}, {0, 2, 1, 3}},
      {"|D elsewhere is part of the name", "a.csv", "a|Db;b|d\n2;2\n3;3\n", {"a|Db", "b|d"}, {false, false},
       {2, 2, 3, 3}},
      {"names cut to 20 bytes on a character boundary", "a.csv",
       "Een heel lange naam van een variabele;Negentien letters x\xC3\xA9\n1;2\n3;4\n",
       {"Een heel lange naam ", "Negentien letters x"}, {false, false}, {1, 2, 3, 4}},
      {"an empty name gets the column's number", "a.csv", "a;\n1;2\n3;4\n", {"a", "Kolom 2"}, {false, false},
       {1, 2, 3, 4}},
      {"the extension in capitals", "A.CSV", "a;b\n1;2\n3;4\n", {"a", "b"}, {false, false}, {1, 2, 3, 4}},
  };
  return cases;
}

TEST_F(TableFileTest, ReadsEveryRuleOfTheTable) {
  for (const TableCase& c : TableCases()) {
    SCOPED_TRACE(c.name);
    // Without this, a load that did nothing could pass on the table of the previous case.
    FreshProcess();
    TLoadReport report;
    ASSERT_EQ(LoadTable(dir_.Write(c.file, c.bytes), report), TLoadOutcome::kLoaded);
    ASSERT_NO_FATAL_FAILURE(ExpectLoadedTable(c.names, c.percentage, c.values));
  }
}

TEST_F(TableFileTest, TitleIsTheFileNameAndSettingsResetAsForAPopulationFile) {
  // These settings get values unlike the ones expected after the load, so the checks below can
  // tell a reset from a field that was left alone.
  CoreState.INTERVAL = true;
  CoreState.COMPRESSION = 8;
  CoreState.SIM = 7;
  TLoadReport report;
  ASSERT_EQ(LoadTable(dir_.Write("Mijn data.v2.csv", "x;y\n18;1\n95;0\n40;1\n"), report), TLoadOutcome::kLoaded);
  const TCoreState& s = CoreState;
  // Only the last extension goes; the ".v2" before it stays in the title.
  EXPECT_EQ(s.POPNAME, "Mijn data.v2");
  // The bounds come from the data: x holds 18, 95 and 40, and y only 0 and 1.
  EXPECT_EQ(s.VMIN[1], 18);
  EXPECT_EQ(s.VMAX[1], 95);
  EXPECT_EQ(s.VMIN[2], 0);
  EXPECT_EQ(s.VMAX[2], 1);
  // The first variable becomes the target, and the bounds that follow are its smallest and largest
  // value, 18 and 95.
  EXPECT_EQ(s.TRGVAR, 1);
  EXPECT_EQ(s.LBOUND, 18);
  EXPECT_EQ(s.UBOUND, 95);
  EXPECT_EQ(s.MM, 3);
  EXPECT_EQ(s.SIM, 1000);
  EXPECT_EQ(s.COMPRESSION, 1);
  EXPECT_FALSE(s.INTERVAL);
  // Nothing was left out, so the report has no text at all, not even its opening sentence.
  EXPECT_EQ(LoadReportText(report), "");
}

TEST_F(TableFileTest, ReportsWhatWasLeftOut) {
  TLoadReport report;
  ASSERT_EQ(LoadTable(dir_.Write("a.csv", "naam;x;leeg;plaats\nJan;1;;A\nPiet;;;B\nKees;3;;C\nAn;4;;D\n"), report),
            TLoadOutcome::kLoaded);
  EXPECT_EQ(report.TEXTCOLUMNS, (std::vector<std::string>{"naam", "plaats"}));
  EXPECT_EQ(report.EMPTYCOLUMNS, (std::vector<std::string>{"leeg"}));
  // Only Piet counts, for his missing x. The empty column is dropped before records are judged,
  // otherwise all four would be incomplete.
  EXPECT_EQ(report.INCOMPLETE, 1);
  EXPECT_EQ(report.CUT, 0);
  EXPECT_EQ(LoadReportText(report),
            "Niet alles uit het bestand is geladen.\n"
            "2 kolommen met tekst zijn weggelaten: \"naam\" en \"plaats\".\n"
            "1 kolom zonder waarden is weggelaten: \"leeg\".\n"
            "1 record met een ontbrekende waarde is weggelaten.");
}

TEST_F(TableFileTest, KeepsTheFirst30000CompleteRecords) {
  std::string text = "a;b\n";
  // This record must not use up a place among the first 30000, so the first one kept is still the
  // row with 1.
  text += ";1\n";  // incomplete, before the limit
  // Column a holds the number of the complete record, so finding MAXREC in the last place shows
  // that none was skipped or doubled. The five rows beyond are the expected cut.
  for (int i = 1; i <= MAXREC + 5; ++i) text += std::to_string(i) + ";" + std::to_string(i % 7) + "\n";
  // The budget decides whether the table is kept in memory or the file read a second time; about
  // 60000 values fit in 4194304 but not in 1000. Both ways must give the same result.
  for (const int64_t budget : {int64_t{1} << 22, int64_t{1000}}) {
    TTableBuilder::storeBudget = budget;
    SCOPED_TRACE(TTableBuilder::storeBudget == 1000 ? "read twice" : "read once");
    FreshProcess();
    TLoadReport report;
    ASSERT_EQ(LoadTable(dir_.Write("groot.csv", text), report), TLoadOutcome::kLoaded);
    EXPECT_EQ(CoreState.N, MAXREC);
    EXPECT_EQ(CoreState.DATA[1][1], 1);
    EXPECT_EQ(CoreState.DATA[MAXREC][1], MAXREC);
    EXPECT_EQ(report.INCOMPLETE, 1);
    EXPECT_EQ(report.CUT, 5);
    EXPECT_NE(LoadReportText(report).find("5 records na de eerste 30000 volledige zijn weggelaten"),
              std::string::npos)
        << LoadReportText(report);
  }
  // The budget is static and would otherwise stay at 1000 for the tests that follow.
  TTableBuilder::storeBudget = int64_t{1} << 22;
}

// Twelve usable columns, a text column between them; v1 does not number
// the records (11, 12, 13, 4), or it would be left out as an identifier.
std::string TwelveVariables() {
  // The text column stands second, so from v2 on the place of a variable in the file is one
  // further than its place among the usable ones.
  std::string text = "v1;naam";
  for (int k = 2; k <= 12; ++k) text += ";v" + std::to_string(k);
  text += "\n";
  for (int i = 1; i <= 3; ++i) {
    text += std::to_string(10 + i) + ";x";
    // Each value tells where it came from: variable k of record i is 100 times k plus i, so v11 in
    // record 3 is 1103. A mix-up of columns shows at once.
    for (int k = 2; k <= 12; ++k) text += ";" + std::to_string(100 * k + i);
    text += "\n";
  }
  // Missing only in v12: kept when v12 is not chosen.
  text += "4;x;202;303;404;505;606;707;808;909;1010;1111;\n";
  return text;
}

TEST_F(TableFileTest, MoreThanTenVariablesAreChosenThroughTheParameter) {
  // Four records of twelve variables do not fit in a budget of 20, so the second pass reads the
  // file again after the choice was made.
  for (const int64_t budget : {int64_t{1} << 22, int64_t{20}}) {
    TTableBuilder::storeBudget = budget;
    FreshProcess();
    std::vector<std::string> offered;
    TLoadReport report;
    // Of the two extensions in "veel.sav.csv" the last one counts, so this is read as a text table
    // and not as an SPSS file.
    const auto outcome = LoadTable(dir_.Write("veel.sav.csv", TwelveVariables()), report,
                                   [&](const std::vector<std::string>& names) {
                                     offered = names;
                                     // The numbers are places in `names`, counted from 0, and are
                                     // given out of order on purpose: 10, 2, 0 means v11, v3 and
                                     // v1, which are loaded in the order of the file.
                                     return std::optional<std::vector<int>>({10, 2, 0});
                                   });
    ASSERT_EQ(outcome, TLoadOutcome::kLoaded);
    // The column "naam" is text and is not offered, so twelve of the thirteen columns remain.
    EXPECT_EQ(offered.size(), 12u);
    EXPECT_EQ(offered[0], "v1");
    EXPECT_EQ(offered[11], "v12");
    const TCoreState& s = CoreState;
    ASSERT_EQ(s.P, 3);
    EXPECT_EQ(s.VARNAME[1], "v1");
    EXPECT_EQ(s.VARNAME[2], "v3");
    EXPECT_EQ(s.VARNAME[3], "v11");
    // Record 4 lacks only v12, which was not chosen, so it stays and is not counted as incomplete.
    ASSERT_EQ(s.N, 4);
    EXPECT_EQ(s.DATA[4][1], 4);
    EXPECT_EQ(s.DATA[4][3], 1111);
    // Twelve offered less three chosen.
    EXPECT_EQ(report.UNCHOSEN.size(), 9u);
    EXPECT_EQ(report.INCOMPLETE, 0);
    EXPECT_NE(LoadReportText(report).find("9 variabelen zijn niet gekozen: \"v2\", \"v4\""), std::string::npos)
        << LoadReportText(report);
  }
  TTableBuilder::storeBudget = int64_t{1} << 22;
}

// LoadPopulation passes no choice and does not ask. v12 falls outside the first ten, so the record
// that misses it is kept and N is 4.
TEST_F(TableFileTest, TheDefaultLoadTakesTheFirstTen) {
  LoadPopulation(dir_.Write("veel.csv", TwelveVariables()));
  ASSERT_EQ(CoreState.P, MAXVAR);
  EXPECT_EQ(CoreState.VARNAME[10], "v10");
  EXPECT_EQ(CoreState.N, 4);
}

TEST_F(TableFileTest, ACancelledChoiceChangesNothing) {
  LoadPopulation(dir_.Write("eerst.csv", "a;b\n1;2\n3;4\n"));
  // The table is written before the snapshot, so that only the load itself lies between the
  // snapshot and the comparison.
  const std::string path = dir_.Write("veel.csv", TwelveVariables());
  SnapshotCoreState();
  TLoadReport report;
  // An empty optional means that the user backed out. That is an outcome of its own and not an
  // exception, unlike the choices in RefusesAChoiceOutsideOneToTen.
  EXPECT_EQ(LoadPopulationFile(path, TAfterLoad::kReader,
                               [](const std::vector<std::string>&) { return std::optional<std::vector<int>>(); },
                               report),
            TLoadOutcome::kCancelled);
  ExpectCoreStateEqualsSnapshot();
}

// `message` need only occur somewhere in the text of the refusal, which may say more, such as the
// name of the file.
struct RefusalCase {
  const char* name;
  const char* file;
  std::string bytes;
  const char* message;  // a part of it
};

TEST_F(TableFileTest, RefusesWithAReasonAndChangesNothing) {
  const std::vector<RefusalCase> cases = {
      {"an empty file", "a.csv", "", "Het bestand is leeg"},
      {"only text", "a.csv", "naam;plaats\nJan;A\nPiet;B\n",
       "geen bruikbare variabele: geen kolom bevat alleen getallen. Kolommen met tekst: \"naam\" en \"plaats\"."},
      {"names only", "a.csv", "a;b\n", "Onder de namen staat geen enkel record"},
      {"one complete record", "a.csv", "a;b\n1;2\n;3\n",
       "maar 1 volledig record (zonder ontbrekende waarde), en een steekproef heeft er minstens 2 nodig. 1 "
       "record mist een waarde."},
      {"a quote left open", "a.csv", "a;b\n1;2\n\"3;4\n5;6\n", "aanhalingsteken (\") wordt niet gesloten"},
      {"a quote inside a cell", "a.csv", "a;b\n1;2\n3;4 \"x\n", "Rij 3 van de tabel heeft een aanhalingsteken"},
      {"UTF-16", "a.txt", "\xFF\xFE" "a\0;\0b\0\n\0"s, "UTF-16"},
      {"too many columns", "a.csv", [] {
         std::string t;
         // The loop runs up to and including MAXCOLUMNS, which gives one name more than allowed,
         // and the last semicolon opens one more empty cell.
         for (int k = 0; k <= MAXCOLUMNS; ++k) t += "c;";
         return t + "\n";
       }(), "meer dan 10000 kolommen"},
      {"a cell of more than a megabyte", "a.csv", "a;b\n1;" + std::string(MAXCELLBYTES + 10, 'x') + "\n",
       "langer dan 1 MB"},
      {"a missing file", "weg/a.csv", "", "bestaat niet"},
  };
  // The refused loads must leave this population standing. It is loaded once, since each case
  // should hand it on untouched to the next.
  LoadPopulation(dir_.Write("eerst.csv", "a;b\n1;2\n3;4\n"));
  for (const RefusalCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The folder "weg" is not created and nothing is written for this case, so the path leads
    // nowhere.
    const std::string path = std::string(c.file).starts_with("weg/") ? (dir_.Path() / c.file).string()
                                                                      : dir_.Write(c.file, c.bytes);
    SnapshotCoreState();
    TLoadReport report;
    try {
      // If a load got as far as asking, this would cancel it, and a cancelled load returns without
      // an exception and so runs into the failure below.
      LoadPopulationFile(path, TAfterLoad::kReader,
                         [](const std::vector<std::string>&) { return std::optional<std::vector<int>>(); }, report);
      ADD_FAILURE() << "loaded";
    } catch (const TPopulationFileError& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
    ExpectCoreStateEqualsSnapshot();
  }
}

TEST_F(TableFileTest, RefusesAChoiceOutsideOneToTen) {
  const std::string path = dir_.Write("veel.csv", TwelveVariables());
  // No variable, eleven of them, place 12 where the last is 11, and one place twice: each breaks
  // another rule of a choice, and each must throw instead of being trimmed to something that fits.
  for (const std::vector<int>& choice :
       {std::vector<int>{}, std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, std::vector<int>{12},
        std::vector<int>{3, 3}}) {
    SnapshotCoreState();
    TLoadReport report;
    EXPECT_THROW(LoadPopulationFile(path, TAfterLoad::kReader,
                                    [&](const std::vector<std::string>&) { return std::optional(choice); }, report),
                 TPopulationFileError);
    ExpectCoreStateEqualsSnapshot();
  }
}

TEST(TableSeparator, IsFoundFromTheFile) {
  // The second argument says whether the text is the whole file or only a sample from its start.
  EXPECT_EQ(DetectSeparator("a,b\n1.5,2.5\n", true), ',');
  EXPECT_EQ(DetectSeparator("a;b\n1,5;2,5\n", true), ';');
  EXPECT_EQ(DetectSeparator("a\tb\n1,5\t2\n", true), '\t');
  // One column with decimal commas: the comma would split it unevenly.
  EXPECT_EQ(DetectSeparator("x\n1,5\n2\n", true), '\t');
  // An unfinished last line of a sample does not count.
  EXPECT_EQ(DetectSeparator("a;b\n1;2\n3,5;4,25,1", false), ';');
}

// An unknown extension such as .dat, or none at all, counts as a population file, so a new kind of
// table has to be recognised by name before that fallback.
TEST(TableFileKind, FollowsTheExtensionInAnyCase) {
  EXPECT_EQ(FileKindOf("/x/a.pop"), TFileKind::kPopulation);
  EXPECT_EQ(FileKindOf("/x/a"), TFileKind::kPopulation);
  EXPECT_EQ(FileKindOf("/x/a.dat"), TFileKind::kPopulation);
  EXPECT_EQ(FileKindOf("/x/a.CSV"), TFileKind::kTextTable);
  EXPECT_EQ(FileKindOf("/x/a.Tsv"), TFileKind::kTextTable);
  EXPECT_EQ(FileKindOf("/x/a.txt"), TFileKind::kTextTable);
  EXPECT_EQ(FileKindOf("/x/a.SAV"), TFileKind::kSpss);
  EXPECT_EQ(FileKindOf("/x/a.zsav"), TFileKind::kSpss);
  EXPECT_EQ(FileKindOf("/x/a.por"), TFileKind::kSpssPortable);
  EXPECT_EQ(FileKindOf("/x/a.dta"), TFileKind::kStata);
  EXPECT_EQ(FileKindOf("/x/a.sas7bdat"), TFileKind::kSas);
}

}  // namespace
