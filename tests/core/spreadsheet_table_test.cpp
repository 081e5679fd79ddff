// SPDX-FileCopyrightText: 2026 Kavrund developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Spreadsheets (.xlsx, .ods): a workbook loads to the population its table
// saved as CSV loads to; what each kind of cell is; hostile workbooks; and
// files of kinds no reader knows, refused with what they are and what to do.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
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

using namespace std::string_literals;
using namespace spreadsheet_fixture;

// Gives each test a fresh core state and a folder for its files. The tests write a workbook there,
// load it through the ordinary population loader and look at CoreState, the report or the error.
class SpreadsheetTest : public testing::Test {
 protected:
  void SetUp() override { FreshProcess(); }
  void TearDown() override {
    // The limits are static, so a value lowered by one test would still hold in the next and could
    // make a good workbook fail there. They go back to MAXFILEBYTES per part, 2097152 texts and
    // 134217728 cells.
    TSpreadsheetLimits::partBytes = MAXFILEBYTES;
    TSpreadsheetLimits::sharedStrings = int64_t{1} << 21;
    TSpreadsheetLimits::cells = int64_t{1} << 27;
  }

  // The name may hold a subfolder, which the test has to create first. The result is the path to
  // load.
  std::string Zip(const std::string& name, const TParts& parts, bool store = false) {
    return WriteZip((dir_.Path() / name).string(), parts, store);
  }

  // The load is refused with a message holding every part of `parts`, and
  // nothing changes.
  void ExpectRefused(const std::string& path, const std::vector<std::string>& parts) {
    // A known population is loaded first, so that a refused file which had already replaced or
    // cleared something would show as a difference.
    LoadPopulation(dir_.Write("eerst.csv", "a;b\n1;2\n3;4\n"));
    // The snapshot belongs between the two loads: it has to hold the small table, untouched by the
    // refused file.
    SnapshotCoreState();
    TLoadReport report;
    try {
      LoadPopulationFile(path, TAfterLoad::kReader, {}, report);
      // A load that succeeds is recorded as a failure without leaving the function, so the state
      // is still compared below. An exception of another type is not caught here and fails the
      // test too.
      ADD_FAILURE() << "loaded " << path;
    } catch (const TPopulationFileError& e) {
      for (const std::string& part : parts) EXPECT_NE(std::string(e.what()).find(part), std::string::npos) << e.what();
    }
    ExpectCoreStateEqualsSnapshot();
  }

  TTempDir dir_;
};

// A survey as a student keeps it: a name, an age with a gap, an income with
// decimals, a birth date, a 0/1 item; an empty row in between.
const char* const kSurveyCsv =
    "Naam;Leeftijd;Inkomen;Geboren;Werkt\n"
    "Jan;34;2345,5;12-3-1990;1\n"
    "Piet;51;3100;1-7-1973;0\n"
    ";;;;\n"
    "Kees;;1800,25;5-5-2001;1\n"
    "An;28;0,5;30-12-1999;1\n";

// The same table as kSurveyCsv, as sheet rows. Row 4 is absent where the CSV has a line of
// semicolons, and B5 is a cell with a style but no value, which is the missing age of Kees.
// Decimals have a point whatever the language. Day number 32944 in D2 is the birth date in Jan's
// CSV line.
std::string SurveyXlsxRows() {
  // Texts: 0-4 the names, 5-8 the people. Dates are day numbers in format 1.
  return "<row r=\"1\" spans=\"1:5\"><c r=\"A1\" t=\"s\"><v>0</v></c><c r=\"B1\" t=\"s\"><v>1</v></c>"
         "<c r=\"C1\" t=\"s\"><v>2</v></c><c r=\"D1\" t=\"s\"><v>3</v></c><c r=\"E1\" t=\"s\"><v>4</v></c></row>"
         "<row r=\"2\"><c r=\"A2\" t=\"s\"><v>5</v></c><c r=\"B2\"><v>34</v></c><c r=\"C2\"><v>2345.5</v></c>"
         "<c r=\"D2\" s=\"1\"><v>32944</v></c><c r=\"E2\"><v>1</v></c></row>"
         "<row r=\"3\"><c r=\"A3\" t=\"s\"><v>6</v></c><c r=\"B3\"><v>51</v></c><c r=\"C3\"><v>3100</v></c>"
         "<c r=\"D3\" s=\"1\"><v>26846</v></c><c r=\"E3\"><v>0</v></c></row>"
         "<row r=\"5\"><c r=\"A5\" t=\"s\"><v>7</v></c><c r=\"B5\" s=\"0\"/><c r=\"C5\"><v>1800.25</v></c>"
         "<c r=\"D5\" s=\"1\"><v>37016</v></c><c r=\"E5\"><v>1</v></c></row>"
         "<row r=\"6\"><c r=\"A6\" t=\"s\"><v>8</v></c><c r=\"B6\"><v>28</v></c><c r=\"C6\"><v>0.5</v></c>"
         "<c r=\"D6\" s=\"1\"><v>36524</v></c><c r=\"E6\"><v>1</v></c></row>";
}

// A date cell carries its value twice, as an ISO date in an attribute and as the text the sheet
// shows. The two are passed separately because they need not look alike.
std::string OdsDate(const std::string& iso, const std::string& shown) {
  return "<table:table-cell table:style-name=\"ce2\" office:value-type=\"date\" office:date-value=\"" + iso +
         "\" calcext:value-type=\"date\"><text:p>" + shown + "</text:p></table:table-cell>";
}

// The same table once more, for .ods. The value and the shown text differ, as in 2345.5 and
// "2.345,50", so the comparison with the CSV also tells which of them the reader used. OdsEmpty(5)
// is the blank line and OdsEmpty() the missing age.
std::string SurveyOdsRows() {
  return OdsRow(OdsText("Naam") + OdsText("Leeftijd") + OdsText("Inkomen") + OdsText("Geboren") + OdsText("Werkt")) +
         OdsRow(OdsText("Jan") + OdsNumber("34", "34") + OdsNumber("2345.5", "2.345,50") +
                OdsDate("1990-03-12", "12-03-90") + OdsNumber("1", "1")) +
         OdsRow(OdsText("Piet") + OdsNumber("51", "51") + OdsNumber("3100", "3.100,00") +
                OdsDate("1973-07-01", "01-07-73") + OdsNumber("0", "0")) +
         OdsRow(OdsEmpty(5)) +
         OdsRow(OdsText("Kees") + OdsEmpty() + OdsNumber("1800.25", "1.800,25") + OdsDate("2001-05-05", "05-05-01") +
                OdsNumber("1", "1")) +
         OdsRow(OdsText("An") + OdsNumber("28", "28") + OdsNumber("0.5", "0,50") + OdsDate("1999-12-30", "30-12-99") +
                OdsNumber("1", "1"));
}

TEST_F(SpreadsheetTest, AWorkbookLoadsAsItsTableSavedAsCsv) {
  TLoadReport csvReport;
  ASSERT_EQ(LoadPopulationFile(dir_.Write("enquete.csv", kSurveyCsv), TAfterLoad::kLoadAction, {}, csvReport),
            TLoadOutcome::kLoaded);
  // Of the five columns, the names and the birth dates are text, which leaves 3 variables. Of the
  // four people Kees has no age, which leaves 3 records.
  ASSERT_EQ(CoreState.P, 3);
  ASSERT_EQ(CoreState.N, 3);
  // The state from the CSV is kept before FreshProcess clears CoreState, and both workbooks are
  // compared with it.
  const TCoreState& fromCsv = SnapshotCoreState();
  // The order matters: the cells in SurveyXlsxRows refer to these texts by position, counted from
  // 0.
  const std::vector<std::string> texts = {"Naam", "Leeftijd", "Inkomen", "Geboren", "Werkt",
                                          "Jan",  "Piet",     "Kees",    "An"};
  // POPNAME comes from the file name, so the workbooks are called "enquete" like the CSV; another
  // name would make the states differ.
  const std::string xlsx = (std::filesystem::path("xlsx") / "enquete.xlsx").string();
  const std::string ods = (std::filesystem::path("ods") / "enquete.ods").string();
  std::filesystem::create_directories(dir_.Path() / "xlsx");
  std::filesystem::create_directories(dir_.Path() / "ods");
  for (const std::string& path : {Zip(xlsx, XlsxParts(SurveyXlsxRows(), texts)), Zip(ods, OdsParts(SurveyOdsRows()))}) {
    SCOPED_TRACE(path);
    // Starting afresh keeps the previous load from standing in for a result this one failed to
    // produce.
    FreshProcess();
    TLoadReport report;
    ASSERT_EQ(LoadPopulationFile(path, TAfterLoad::kLoadAction, {}, report), TLoadOutcome::kLoaded);
    // An empty result means that the states are equal; otherwise the failure message shows what
    // differs.
    EXPECT_EQ(kavrund_check::DifferentFields(fromCsv, CoreState), "");
    EXPECT_EQ(LoadReportText(report), LoadReportText(csvReport));
  }
  // The two workbooks gave the same text, so checking it once is enough. The blank line is not
  // counted as a record with a missing value: the 1 is Kees.
  EXPECT_EQ(LoadReportText(csvReport),
            "Niet alles uit het bestand is geladen.\n"
            "2 kolommen met tekst zijn weggelaten: \"Naam\" en \"Geboren\".\n"
            "1 record met een ontbrekende waarde is weggelaten.");
}

struct CellCase {
  const char* name;
  bool ods;
  std::string rows;                // the sheet's rows
  std::vector<std::string> texts;  // .xlsx: its table of texts
  std::vector<std::string> names;
  // Per variable. In these cases it is true for columns of yes/no cells and false for cells in a
  // percentage format, whose values stay fractions such as 0.25.
  std::vector<bool> percentage;
  // With the names a and b, {2, 3.5, 4, 12} is the record 2 and 3.5, then the record 4 and 12.
  std::vector<double> values;  // record by record
  // The columns that must be left out and reported as text. One cell can be enough: the error
  // value in "Quotient" makes the column text although its other cell is the number 1.
  std::vector<std::string> textColumns = {};
  // Where the workbook's first sheet is stored. One case uses another part name, to show that the
  // workbook's order decides and not the name.
  const char* firstSheetPart = "worksheets/sheet1.xml";
};

// The row and its cells have no reference, so their place follows from their order.
std::string XRow(const std::string& cells) { return "<row>" + cells + "</row>"; }
// Style 0 is written by leaving the attribute out. The cases use style 1 for a date and style 2
// for a percentage.
std::string XNum(const std::string& v, int style = 0) {
  return "<c" + (style ? " s=\"" + std::to_string(style) + "\"" : std::string()) + "><v>" + v + "</v></c>";
}
// The number is a position in the workbook's table of texts, counted from 0, and not the text
// itself.
std::string XText(int k) { return "<c t=\"s\"><v>" + std::to_string(k) + "</v></c>"; }

// In the first case the text "3,5" reads as 3.5 and the runs "1" and "2" join to 12. The last row
// has a formula without a stored value, so that record is incomplete and goes, leaving 2, 3.5, 4
// and 12. In the case with repeats, a cell 5 that counts twice and a cell 6, in a row that counts
// three times, give 5, 5, 6 three times over.
const std::vector<CellCase>& CellCases() {
  // Escapes are decoded once: in "_x005F_x0041_" the first one is an underscore, and the "_x0041_"
  // this forms stays as it is. D83D and DE00 are the halves of one character and are joined; DE00
  // alone becomes the replacement character. An escape in a number counts too, so "_x0033_,5" is
  // 3.5. In the case that starts at B3, column A has just a blank text and so gives no variable.
  static const std::vector<CellCase> cases = {
      {"cells without references, a formula's last value, inline and formula texts", false,
       XRow("<c t=\"inlineStr\"><is><t>a</t></is></c>" + XText(0)) +
           XRow("<c><f>1+1</f><v>2</v></c><c t=\"str\"><f>TEKST(3,5)</f><v>3,5</v></c>") +
           XRow(XNum("4") + "<c t=\"inlineStr\"><is><r><t>1</t></r><r><t>2</t></r></is></c>") +
           XRow("<c><f>A9</f></c>" + XNum("5")),
       {"b"}, {"a", "b"}, {false, false}, {2, 3.5, 4, 12}},
      {"yes/no cells are 1 and 0; a percentage cell is its fraction", false,
       XRow(XText(0) + XText(1)) + XRow("<c t=\"b\"><v>1</v></c>" + XNum("0.25", 2)) +
           XRow("<c t=\"b\"><v>0</v></c>" + XNum("1.5E-2", 2)),
       {"Stemt", "Rente"}, {"Stemt", "Rente"}, {true, false}, {1, 0.25, 0, 0.015}},
      {"a date column and an error value are text", false,
       XRow(XText(0) + XText(1) + XText(2)) + XRow(XNum("45000", 1) + "<c t=\"e\"><v>#DEEL/0!</v></c>" + XNum("7")) +
           XRow(XNum("45001", 1) + XNum("1") + XNum("8")),
       {"Datum", "Quotient", "x"}, {"x"}, {false}, {7, 8}, {"Datum", "Quotient"}},
      {"the names are the first row with a cell; empty rows are skipped", false,
       "<row r=\"3\"><c r=\"B3\" t=\"s\"><v>0</v></c><c r=\"C3\" t=\"s\"><v>1</v></c></row>"
       "<row r=\"4\"/><row r=\"5\"><c r=\"B5\"><v>1</v></c><c r=\"C5\"><v>2</v></c></row>"
       "<row r=\"9\"><c r=\"A9\" t=\"s\"><v>2</v></c><c r=\"B9\"><v>3</v></c><c r=\"C9\"><v>4</v></c></row>",
       {"x", "y", " "}, {"x", "y"}, {false, false}, {1, 2, 3, 4}, {}},
      {"the first sheet in the workbook's order, whatever its part is called", false,
       XRow(XText(0)) + XRow(XNum("3")) + XRow(XNum("5")), {"eerste"}, {"eerste"}, {false}, {3, 5}, {},
       "worksheets/sheet2.xml"},
      {"a text cell holding a number reads as one; a blank text is missing", false,
       XRow(XText(0) + XText(1)) + XRow(XText(2) + XNum("8")) + XRow(XText(3) + XNum("2")) + XRow(XText(4) + XNum("3")),
       {"a", "b", " 12,5 ", "   ", "7"}, {"a", "b"}, {false, false}, {12.5, 8, 7, 3}},
      {"repeated cells and rows stand for as many", true,
       OdsRow(OdsText("x") + OdsText("y") + OdsText("z")) +
           "<table:table-row table:number-rows-repeated=\"3\"><table:table-cell office:value-type=\"float\" "
           "office:value=\"5\" table:number-columns-repeated=\"2\"><text:p>5</text:p></table:table-cell>" +
           OdsNumber("6", "6") + "</table:table-row>",
       {}, {"x", "y", "z"}, {false, false, false}, {5, 5, 6, 5, 5, 6, 5, 5, 6}},
      {"a comment is no part of a cell; paragraphs and spaces of a name", true,
       OdsRow("<table:table-cell office:value-type=\"string\"><text:p>Uur<text:s/>per</text:p><text:p>week</text:p>"
              "</table:table-cell>" + OdsText("b")) +
           OdsRow("<table:table-cell office:value-type=\"string\"><office:annotation><text:p>let op"
                  "</text:p></office:annotation><text:p>7</text:p></table:table-cell>" + OdsNumber("1", "1")) +
           OdsRow(OdsNumber("8", "8") + OdsText("2")),
       {}, {"Uur per week", "b"}, {false, false}, {7, 1, 8, 2}},
      {"Excel's _xHHHH_ escapes are the characters they stand for; a control character is a space in a name", false,
       XRow(XText(0) + XText(1) + XText(2) + "<c t=\"inlineStr\"><is><t>c_x0009_d</t></is></c>" + XText(3)) +
           XRow(XText(4) + XNum("1") + XNum("2") + "<c t=\"str\"><v>_x0034_</v></c>" + XNum("5")) +
           XRow(XNum("6") + XNum("7") + XNum("8") + XNum("9") + XNum("10")),
       {"a_x0001_b", "_x005F_x0041_", "_xD83D__xDE00_", "_xDE00_x", "_x0033_,5"},
       {"a b", "_x0041_", "\xF0\x9F\x98\x80", "c d", "\xEF\xBF\xBDx"}, {false, false, false, false, false},
       {3.5, 1, 2, 4, 5, 6, 7, 8, 9, 10}},
      {"yes/no, percentage and currency cells; a date and a time are text", true,
       OdsRow(OdsText("Ja") + OdsText("Pct") + OdsText("Euro") + OdsText("Dag") + OdsText("Tijd")) +
           OdsRow("<table:table-cell office:value-type=\"boolean\" office:boolean-value=\"true\"><text:p>WAAR</text:p>"
                  "</table:table-cell><table:table-cell office:value-type=\"percentage\" office:value=\"0.25\">"
                  "<text:p>25%</text:p></table:table-cell><table:table-cell office:value-type=\"currency\" "
                  "office:currency=\"EUR\" office:value=\"12.5\"><text:p>€ 12,50</text:p></table:table-cell>" +
                  OdsDate("2024-01-31", "31-01-24") +
                  "<table:table-cell office:value-type=\"time\" office:time-value=\"PT12H\"><text:p>12:00</text:p>"
                  "</table:table-cell>") +
           OdsRow("<table:table-cell office:value-type=\"boolean\" office:boolean-value=\"false\"><text:p>ONWAAR"
                  "</text:p></table:table-cell>" + OdsNumber("1", "100%") + OdsNumber("-3", "-€ 3,00") +
                  OdsDate("2024-02-01", "01-02-24") + OdsText("x")),
       {}, {"Ja", "Pct", "Euro"}, {true, false, false}, {1, 0.25, 12.5, 0, 1, -3}, {"Dag", "Tijd"}},
  };
  return cases;
}

TEST_F(SpreadsheetTest, ReadsEveryKindOfCell) {
  for (const CellCase& c : CellCases()) {
    SCOPED_TRACE(c.name);
    FreshProcess();
    // The file is called "blad" in both formats because the population's name is checked below as
    // well.
    const std::string path = c.ods ? Zip("blad.ods", OdsParts(c.rows))
                                   : Zip("blad.xlsx", XlsxParts(c.rows, c.texts, c.firstSheetPart));
    TLoadReport report;
    ASSERT_EQ(LoadPopulationFile(path, TAfterLoad::kReader, {}, report), TLoadOutcome::kLoaded);
    // An ASSERT inside the helper ends just the helper. This wrapper ends the test as well, so
    // that the checks below do not run on a table that failed.
    ASSERT_NO_FATAL_FAILURE(ExpectLoadedTable(c.names, c.percentage, c.values));
    EXPECT_EQ(report.TEXTCOLUMNS, c.textColumns);
    EXPECT_EQ(CoreState.POPNAME, "blad");
  }
}

// An .xlsx workbook is written under the names .csv and .ods, and an .ods workbook under .xlsx.
// The three must load alike, so the bytes choose the reader and a wrong extension does not stand
// in the way.
TEST_F(SpreadsheetTest, AWorkbookIsKnownByItsContentNotItsName) {
  const std::string rows = XRow(XText(0)) + XRow(XNum("3")) + XRow(XNum("5"));
  for (const std::string& path : {Zip("werkmap.csv", XlsxParts(rows, {"a"})), Zip("werkmap.ods", XlsxParts(rows, {"a"})),
                                  Zip("rekenblad.xlsx", OdsParts(OdsRow(OdsText("a")) + OdsRow(OdsNumber("3", "3")) +
                                                                 OdsRow(OdsNumber("5", "5"))))}) {
    SCOPED_TRACE(path);
    FreshProcess();
    LoadPopulation(path);
    ASSERT_EQ(CoreState.N, 2);
    EXPECT_EQ(CoreState.VARNAME[1], "a");
    // Records and variables count from 1 and the row of names is no record, so this is the 5 in
    // the third row.
    EXPECT_EQ(CoreState.DATA[2][1], 5);
  }
}

// A sheet of the .xlsx test workbook with `rows`, the table of texts `texts`.
TParts Xlsx(const std::string& rows, const std::vector<std::string>& texts = {"a", "b"}) {
  return XlsxParts(rows, texts);
}

// Works on its own copy of the parts and keeps their order. A name that matches no part changes
// nothing and gives the ordinary workbook back, so the name has to be exact.
TParts WithPart(TParts parts, const std::string& name, const std::string& bytes) {
  for (auto& [partName, partBytes] : parts)
    if (partName == name) partBytes = bytes;
  return parts;
}

// Here too a name that is not found leaves the workbook whole, and the case that uses it would
// then load.
TParts WithoutPart(TParts parts, const std::string& name) {
  std::erase_if(parts, [&](const auto& part) { return part.first == name; });
  return parts;
}

// A sheet that loads by itself, so a refusal comes from what a case adds or removes. It fills rows
// 1 to 3, which is why added cells are placed in row 4. Its names are texts 0 and 1 of the default
// table, so text 2 does not exist.
const std::string kTwoColumns = XRow(XText(0) + XText(1)) + XRow(XNum("1") + XNum("2")) + XRow(XNum("3") + XNum("4"));

TEST_F(SpreadsheetTest, RefusesHostileWorkbooksAndChangesNothing) {
  struct HostileCase {
    const char* name;
    // The file is written when its case runs and not when the table is built: some of these
    // functions lower a limit first, which would otherwise apply to the cases before them too.
    std::function<std::string()> write;
    std::vector<std::string> message;
  };
  const std::vector<HostileCase> cases = {
      {"a part that unpacks beyond the limit (a zip bomb)",
       [&] {
         // The limit becomes 1 MB and the sheet gets 4 MB of spaces, which zip to very little. The
         // size that counts is the unpacked one.
         TSpreadsheetLimits::partBytes = 1 << 20;
         return Zip("bom.xlsx", Xlsx(kTwoColumns + std::string(4 << 20, ' ')));
       },
       {"pakt uit tot meer dan 1 MB", "xl/worksheets/sheet1.xml"}},
      {"more texts than the limit",
       [&] {
         // One text more than the limit. The sheet uses two of them, so the table is counted
         // whether or not cells refer to its texts.
         TSpreadsheetLimits::sharedStrings = 100;
         std::vector<std::string> texts(101, "t");
         return Zip("teksten.xlsx", Xlsx(kTwoColumns, texts));
       },
       {"meer dan 100 verschillende teksten"}},
      {"broken XML", [&] { return Zip("kapot.xlsx", Xlsx(kTwoColumns + "<row><c><v>1</c></row>")); },
       {"geen geldige XML", "mismatched tag"}},
      {"entities that unfold to gigabytes",
       [&] {
         // Each entity is ten times the one before, so &c; unfolds to just 1000 characters. That
         // is far below the size limits, and the message names the document type: declaring one is
         // enough to be refused.
         const std::string laughs = "<?xml version=\"1.0\"?><!DOCTYPE sst [<!ENTITY a \"hahahahaha\">"
                                    "<!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\"><!ENTITY c \"&b;&b;&b;&b;&b;&b;&b;&b;"
                                    "&b;&b;\">]><sst><si><t>&c;</t></si></sst>";
         return Zip("lach.xlsx", WithPart(Xlsx(kTwoColumns), "xl/sharedStrings.xml", laughs));
       },
       {"documenttype"}},
      {"elements nested beyond reason",
       [&] {
         // The elements are closed again, so the XML is well formed and the depth of over 256 is
         // the reason for refusing it.
         std::string deep;
         for (int k = 0; k < 300; ++k) deep += "<x>";
         for (int k = 0; k < 300; ++k) deep += "</x>";
         return Zip("diep.xlsx", Xlsx(kTwoColumns + XRow(deep)));
       },
       {"dieper dan 256 genest"}},
      {"a cell beyond the last column of a sheet",
       [&] { return Zip("ver.xlsx", Xlsx(kTwoColumns + "<row><c r=\"ZZZZ9\"><v>1</v></c></row>")); },
       {"buiten het werkblad"}},
      {"two cells in the same place",
       [&] { return Zip("dubbel.xlsx", Xlsx(kTwoColumns + "<row><c r=\"A4\"><v>1</v></c><c r=\"A4\"><v>2</v></c></row>")); },
       {"twee cellen op dezelfde plaats"}},
      {"a text that is not in the table of texts",
       [&] { return Zip("tekst.xlsx", Xlsx(kTwoColumns + XRow(XText(2) + XNum("1")))); },
       {"tekst die er niet is"}},
      {"a sheet the workbook names but does not hold",
       [&] { return Zip("leeg.xlsx", WithoutPart(Xlsx(kTwoColumns), "xl/worksheets/sheet1.xml")); },
       {"eerste werkblad", "ontbreekt"}},
      {"a row repeated a thousand million times",
       [&] {
         // The repeat count takes a few bytes in the file but stands for 1000000000 cells, so it
         // has to be checked against the limit as a number, before the rows are made.
         TSpreadsheetLimits::cells = 100000;
         return Zip("rijen.ods", OdsParts(OdsRow(OdsText("a")) + "<table:table-row table:number-rows-repeated="
                                          "\"1000000000\">" + OdsNumber("1", "1") + "</table:table-row>"));
       },
       {"meer dan 100000 cellen"}},
      {"a row of names repeated across every column",
       [&] {
         // One row of 16384 cells stays well within the default limit on cells, so the separate
         // limit of 10000 columns has to catch it.
         return Zip("breed.ods", OdsParts("<table:table-row><table:table-cell office:value-type=\"string\" "
                                          "table:number-columns-repeated=\"16384\"><text:p>a</text:p>"
                                          "</table:table-cell></table:table-row>" + OdsRow(OdsNumber("1", "1"))));
       },
       {"meer dan 10000 kolommen"}},
      {"text bytes named .xlsx", [&] { return dir_.Write("tekst.xlsx", "a;b\n1;2\n3;4\n"); },
       {"kan niet als Excel-werkmap (.xlsx) worden gelezen"}},
      {"an attribute of 64 MB, a few tens of kilobytes zipped",
       [&] {
         // The limit of 1 MB is on a single token, here one start tag with its attribute. The
         // reader has no use for the attribute x, but its length counts all the same.
         return Zip("lang.xlsx", Xlsx(kTwoColumns + "<row><c r=\"A4\" x=\"" + std::string(64 << 20, 'a') +
                                      "\"><v>1</v></c></row>"));
       },
       {"langer dan 1 MB aan een stuk", "xl/worksheets/sheet1.xml"}},
      {"a text between two tags of 2 MB",
       [&] { return Zip("tekst.xlsx", Xlsx(kTwoColumns + "<row><c><v>" + std::string(2 << 20, '7') + "</v></c></row>")); },
       {"langer dan 1 MB aan een stuk"}},
      {"a comment of 2 MB in the table of texts",
       [&] {
         // A comment gives no text, yet it is measured like a tag. The two texts after it are
         // those the sheet needs, so its length is what gets the workbook refused.
         return Zip("opmerking.xlsx", WithPart(Xlsx(kTwoColumns), "xl/sharedStrings.xml",
                                               std::string(kXmlStart) + "<sst><!--" + std::string(2 << 20, '\'') +
                                                   "--><si><t>a</t></si><si><t>b</t></si></sst>"));
       },
       {"langer dan 1 MB aan een stuk", "xl/sharedStrings.xml"}},
      {"a workbook cut in half",
       [&] {
         // A complete workbook is written first and read back in binary mode, so that no byte is
         // translated. A zip file has its directory at the end, and the first half lacks it.
         const std::string whole = Zip("heel.xlsx", Xlsx(kTwoColumns));
         std::ifstream in(whole, std::ios::binary);
         const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
         return dir_.Write("half.xlsx", bytes.substr(0, bytes.size() / 2));
       },
       {"kan niet als Excel-werkmap (.xlsx) worden gelezen"}},
      {"an .ods file without its content",
       [&] { return Zip("zonder.ods", WithoutPart(OdsParts(OdsRow(OdsText("a"))), "content.xml")); },
       {"mist het deel \"content.xml\""}},
  };
  for (const HostileCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The file is written before ExpectRefused starts, so a lowered limit is already in force when
    // the small CSV is loaded there.
    ExpectRefused(c.write(), c.message);
    // Called by hand to restore the limits between cases. The framework calls it again after the
    // test, which just sets the same values once more.
    TearDown();
  }
}

TEST_F(SpreadsheetTest, LongTextsAndQuotedAnglesUnderTheTokenLimitAreRead) {
  // A name of 600 KB (kept in part), a > and quotes within quoted values and
  // comments, texts with apostrophes, parts of several MB in short tokens:
  // the bound measures each token on its own.
  const std::string longName(600 << 10, 'n');
  // A > between quotes does not end a tag, and an apostrophe in a comment or a processing
  // instruction opens no quoted value. A scanner that mixed these up would take the rest of the
  // sheet for one long token.
  std::string rows = "<row><c t=\"s\" x=\"a>b'c\" y='d\"e>'><v>0</v></c>" + XText(1) + "</row><!-- it's > -->" +
                     XRow(XNum("1") + XNum("2")) + "<?pi it's?>" + XRow(XNum("3") + XNum("4"));
  std::vector<std::string> texts = {"it's", longName};
  // About 3 MB of texts, each 502 characters long. No cell refers to them; they make the table of
  // texts far longer than the token limit.
  for (int k = 0; k < 6000; ++k) texts.push_back("'" + std::string(500, 't') + "'");
  for (int k = 0; k < 20000; ++k) rows += "<row x='>'><c><v>5</v></c><c><v>6</v></c></row>";
  TLoadReport report;
  ASSERT_EQ(LoadPopulationFile(Zip("lang.xlsx", Xlsx(rows, texts)), TAfterLoad::kReader, {}, report),
            TLoadOutcome::kLoaded);
  EXPECT_EQ(CoreState.VARNAME[1], "it's");
  // How much of the long name is kept is left open, so just its start is compared.
  EXPECT_EQ(CoreState.VARNAME[2].substr(0, 5), "nnnnn");
  // This value comes after the comment and the processing instruction, so it shows that the rows
  // behind them were still read.
  EXPECT_EQ(CoreState.DATA[2][2], 4);
}

// The start of a file of Microsoft Office 97-2003 (a compound document).
const std::string kCompoundDocument = "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1"s + std::string(504, '\0');

// The same compound document gets three messages, depending on whether it is called .xls, .xlsx or
// .doc: the bytes tell the family and the name tells which member. For a PDF the bytes are enough,
// even under the name .pop.
TEST_F(SpreadsheetTest, RefusesFilesNoReaderKnowsWithWhatToDo) {
  struct ForeignCase {
    const char* name;
    std::function<std::string()> write;
    std::vector<std::string> message;
  };
  // The advice shared by the cases where saving the file again from its own program helps. The
  // password, plain zip and binary workbook cases check just what the file is said to be.
  const std::string saveAs = "sla het op als CSV of .xlsx";
  const std::vector<ForeignCase> cases = {
      {"an old Excel workbook", [&] { return dir_.Write("cijfers.xls", kCompoundDocument); },
       {"\"cijfers.xls\" is een Excel-werkmap van het oude soort (Excel 97-2003, .xls)", saveAs}},
      {"an .xls that a web site wrote as text", [&] { return dir_.Write("export.xls", "a\tb\n1\t2\n3\t4\n"); },
       {"volgens zijn naam een Excel-werkmap van het oude soort", saveAs}},
      {"a password-protected workbook", [&] { return dir_.Write("geheim.xlsx", kCompoundDocument); },
       {"met een wachtwoord beveiligd"}},
      {"a Word document",
       [&] { return Zip("verslag.docx", {{"word/document.xml", "<w:document/>"}, {"[Content_Types].xml", "<T/>"}}); },
       {"\"verslag.docx\" is een Word-document", saveAs}},
      {"an old Word document", [&] { return dir_.Write("verslag.doc", kCompoundDocument); },
       {"Word-document van het oude soort", saveAs}},
      {"a PDF", [&] { return dir_.Write("tabel.pdf", "%PDF-1.7\n%\xE2\xE3\xCF\xD3\n1 0 obj\n"); },
       {"is een PDF-document", saveAs}},
      {"a PDF named as a population", [&] { return dir_.Write("tabel.pop", "%PDF-1.4\n1 0 obj\n"); },
       {"is een PDF-document", saveAs}},
      {"a text document named .ods",
       [&] {
         // The mimetype entry says text document while the extension says spreadsheet, and the
         // message must follow the entry.
         return Zip("brief.ods", {{"mimetype", "application/vnd.oasis.opendocument.text"}, {"content.xml", "<x/>"}});
       },
       {"tekstdocument", saveAs}},
      {"a zip of other files", [&] { return Zip("map.csv", {{"a.txt", "x"}}); }, {"zip-archief zonder rekenblad"}},
      {"a binary workbook", [&] { return Zip("snel.xlsb", {{"xl/workbook.bin", "x"}}); }, {"binaire Excel-werkmap"}},
  };
  // These cases leave the limits alone, so nothing has to be restored between them.
  for (const ForeignCase& c : cases) {
    SCOPED_TRACE(c.name);
    ExpectRefused(c.write(), c.message);
  }
}

// The kind is taken from the path alone, so the files need not exist. Capitals make no difference,
// and .xlsm shares the kind of .xlsx.
TEST(SpreadsheetFileKind, FollowsTheExtension) {
  EXPECT_EQ(FileKindOf("/x/a.xlsx"), TFileKind::kXlsx);
  EXPECT_EQ(FileKindOf("/x/a.XLSM"), TFileKind::kXlsx);
  EXPECT_EQ(FileKindOf("/x/a.ods"), TFileKind::kOds);
}

}  // namespace
