// SPDX-FileCopyrightText: 2026 Kavrund developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/population_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <locale>
#include <random>
#include <string>
#include <vector>

#include "core/core_state.h"
#include "core/number_parse.h"
#include "core/population_parse.h"
#include "core/run_checks.h"
#include "core/population_figures.h"
#include "tests/core/population_test_support.h"
#include "tests/support/core_support.h"

namespace {

using namespace std::string_literals;

// Tests the loading of population files by writing small files to a temporary folder, loading them
// and comparing the global CoreState with literal values. Most tests go through LoadPopulation; a
// few call ParsePopulationFile and CommitPopulation separately, to reach populations that a full
// load refuses. Tables of cases cover the reading rules and the failures, and for a failure a
// snapshot of CoreState taken before the load must still match afterwards. CoreState outlives a
// test, so SetUp starts each one with FreshProcess, and loops repeat that where leftovers could
// hide an error.
class PopulationFileTest : public testing::Test {
 protected:
  void SetUp() override { FreshProcess(); }
  TTempDir dir_;
};

// ---------------------------------------------------------------------------
// Reading rules: each fixture loads, and gives these counts, names and values.

struct ReadCase {
  const char* name;
  // Contents with a NUL byte need a literal with the s suffix; built from a plain literal, the
  // string would end at the first NUL.
  std::string bytes;
  std::string title;
  int n;
  int p;
  std::vector<std::string> names;
  std::vector<bool> percentage;
  // Holds n x p numbers, with the variables of one record next to each other.
  std::vector<double> values;  // record by record
};

// The names case shows the order of the rules: a name is first cut to 20 bytes and then searched
// for the marker. "NegentienLettersxyz|D" has 21 bytes, so the cut takes the D and the variable is
// no percentage. The marker is a capital D only, and the first one ends the name: "A|DB|D" gives
// "A".
const std::vector<ReadCase>& ReadCases() {
  // In "1\0002" the octal escape takes at most three digits, so the bytes are 1, NUL and 2. The
  // NUL separates, which makes 1 and 2 the first record and leaves the 7 as the unread rest of its
  // line.
  static const std::vector<ReadCase> cases = {
      {"line feeds", "Titel\n3 2\nA\nB|D\n1 0\n2 1\n3.5 0\n", "Titel", 3, 2, {"A", "B"}, {false, true},
       {1, 0, 2, 1, 3.5, 0}},
      {"carriage return and line feed", "Titel\r\n3 2\r\nA\r\nB|D\r\n1 0\r\n2 1\r\n3.5 0\r\n", "Titel", 3, 2,
       {"A", "B"}, {false, true}, {1, 0, 2, 1, 3.5, 0}},
      {"bare carriage returns", "Titel\r3 2\rA\rB|D\r1 0\r2 1\r3.5 0\r", "Titel", 3, 2, {"A", "B"},
       {false, true}, {1, 0, 2, 1, 3.5, 0}},
      {"mixed line ends, no final line end", "Titel\r3 2\nA\r\nB|D\r1 0\n2 1\r\n3.5 0", "Titel", 3, 2,
       {"A", "B"}, {false, true}, {1, 0, 2, 1, 3.5, 0}},
      {"percentage markers and cut names",
       "T\n2 7\nStemgedrag|D\n|D\nLeeftijd\nEen naam van 25 tekens.\nNegentienLettersxyz|D\nKlein|d\nA|DB|D\n"
       "1 2 3 4 5 6 7\n8 9 10 11 12 13 14\n",
       "T", 2, 7,
       {"Stemgedrag", "", "Leeftijd", "Een naam van 25 teke", "NegentienLettersxyz|", "Klein|d", "A"},
       {true, true, false, false, false, false, true},
       {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14}},
      {"names taken as they stand, a tab a space", "T\n2 3\n  met spaties  \n\n\ttab\n1 2 3\n4 5 6\n", "T", 2, 3,
       {"  met spaties  ", "", " tab"}, {false, false, false}, {1, 2, 3, 4, 5, 6}},
      {"numbers beyond the P-th are ignored", "T\n2 3\na\nb\nc\n1 2 3 4\n5 6 7\n", "T", 2, 3, {"a", "b", "c"},
       {false, false, false}, {1, 2, 3, 5, 6, 7}},
      {"a record spread over two lines, rest of its last line skipped", "T\n2 3\na\nb\nc\n1 2\n3 9\n4 5 6\n", "T",
       2, 3, {"a", "b", "c"}, {false, false, false}, {1, 2, 3, 4, 5, 6}},
      {"blank lines before numbers and rest of the counts line", "T\n\n  2\n\n 1 rest of line 7 8\nNaam\n\n\n5\n\n6\n",
       "T", 2, 1, {"Naam"}, {false}, {5, 6}},
      {"separators are the bytes 0 to 32", "T\n2\t2\nx\ny\n1\0\x01\x1F\f\v2\n\t3   4\n"s, "T", 2, 2, {"x", "y"},
       {false, false}, {1, 2, 3, 4}},
      {"counts in other bases and with a sign", "T\n$2 %10\nx\ny\n1 2\n3 4\n", "T", 2, 2, {"x", "y"}, {false, false},
       {1, 2, 3, 4}},
      {"counts in hexadecimal and octal", "T\n0x2 &2\nx\ny\n1 2\n3 4\n", "T", 2, 2, {"x", "y"}, {false, false},
       {1, 2, 3, 4}},
      {"signed counts", "T\n+2 X1\nx\n1\n3\n", "T", 2, 1, {"x"}, {false}, {1, 3}},
      {"decimal notations", "T\n5 1\nx\n2.5\n-3\n+4\n1e3\n0.25E-1\n", "T", 5, 1, {"x"}, {false},
       {2.5, -3, 4, 1000, 0.025}},
      {"byte 26 ends the file", "T\n2 1\nx\n1\n2\x1A\n3 junk , that is never read\n", "T", 2, 1, {"x"}, {false},
       {1, 2}},
      {"title of bytes kept whole, control bytes as spaces", "Bev\xF6lking \xE2\x82\xAC\0 \x01 \x7F\x1B end\n2 1\nx\n1\n2\n"s,
       "Bev\xF6lking \xE2\x82\xAC       end"s, 2, 1, {"x"}, {false}, {1, 2}},
      {"names in UTF-8, Windows-1252, with NUL", "T\n2 3\nG\xC3\xA9\xC3\xA9n\nG\xE9\xE9n|D\nN\0l\n1 2 3\n4 5 6\n"s,
       "T", 2, 3, {"G\xC3\xA9\xC3\xA9n", "G\xE9\xE9n", "N l"}, {false, true, false}, {1, 2, 3, 4, 5, 6}},
      {"NUL inside a value separates", "T\n2 2\nx\ny\n1\0002 7\n3 4\n"s, "T", 2, 2, {"x", "y"}, {false, false},
       {1, 2, 3, 4}},
      {"nothing read beyond the last record", "T\n2 1\nx\n1\n2 this line, and 2,5 below, are not read\n2,5\n",
       "T", 2, 1, {"x"}, {false}, {1, 2}},
  };
  return cases;
}

TEST_F(PopulationFileTest, ReadsEveryRuleOfTheFormat) {
  for (const ReadCase& c : ReadCases()) {
    SCOPED_TRACE(c.name);
    // SetUp runs once for the whole test, not per case. Without this, a value left by the previous
    // case could pass for one that was read.
    FreshProcess();
    ASSERT_NO_THROW(LoadPopulation(dir_.Write("case.pop", c.bytes)));
    const TCoreState& s = CoreState;
    EXPECT_EQ(s.POPNAME, c.title);
    // N and P are asserted because the loops below index the expected vectors by the case's own
    // counts.
    ASSERT_EQ(s.N, c.n);
    ASSERT_EQ(s.P, c.p);
    for (int j = 1; j <= c.p; ++j) {
      EXPECT_EQ(s.VARNAME[j], c.names[j - 1]) << "variable " << j;
      EXPECT_EQ(s.PERCENTAGE[j], c.percentage[j - 1]) << "variable " << j;
    }
    // CoreState counts records and variables from 1, the flat list from 0: with two variables,
    // record 2 variable 1 is values[(2 - 1) * 2 + 0], the third number.
    for (int i = 1; i <= c.n; ++i)
      for (int j = 1; j <= c.p; ++j)
        EXPECT_EQ(s.DATA[i][j], c.values[(i - 1) * c.p + (j - 1)]) << "record " << i << " variable " << j;
  }
}

TEST_F(PopulationFileTest, ValuesIgnoreTheLocale) {
  struct CommaPunct : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
  };
  const std::locale previous = std::locale::global(std::locale(std::locale::classic(), new CommaPunct));
  // The checks up to the restoring line are EXPECT and not ASSERT, so a failure cannot leave the
  // comma locale behind for later tests.
  EXPECT_NO_THROW(LoadPopulation(dir_.Write("a.pop", "T\n2 1\nx\n2.5\n0.125\n")));
  EXPECT_EQ(CoreState.DATA[1][1], 2.5);
  EXPECT_EQ(CoreState.DATA[2][1], 0.125);
  // Even where the locale itself writes a comma, a comma in the file makes the load fail.
  EXPECT_THROW(LoadPopulation(dir_.Write("b.pop", "T\n2 1\nx\n2,5\n1\n")), TPopulationFileError);
  std::locale::global(previous);
}

// The loader reads values in one pass of its own; it must accept exactly the
// tokens that ParseDecimal accepts and give the same double, bit for bit.
std::string RandomDecimal(std::mt19937& random) {
  // Gives 0 to n - 1; n must be above zero.
  auto pick = [&](int n) { return static_cast<int>(random() % static_cast<uint32_t>(n)); };
  // Three times out of four the length is 1 to 6 digits, otherwise 1 to `most`. Leading zeros are
  // allowed, so the text can be longer than its significant digits.
  auto digits = [&](int most) {
    std::string text;
    const int count = 1 + (pick(4) == 0 ? pick(most) : pick(6));
    for (int k = 0; k < count; ++k) text += static_cast<char>('0' + pick(10));
    return text;
  };
  // Two of the four letters are spaces, which stand for no sign, so about half of the tokens are
  // unsigned.
  std::string text = std::string(1, "  -+"[pick(4)]);
  if (text == " ") text.clear();
  text += digits(25);
  if (pick(2) == 0) text += "." + digits(25);
  // About one token in four gets an exponent. It can have up to six digits, whatever `most` is, so
  // some tokens lie far beyond the range of a double; the caller keeps only those that
  // ParseDecimal accepts.
  if (pick(4) == 0) text += std::string(1, "eE"[pick(2)]) + std::string(pick(3) == 0 ? "" : pick(2) ? "-" : "+") +
                            digits(pick(5) == 0 ? 4 : 2);
  return text;
}

TEST_F(PopulationFileTest, ValuesAreReadExactlyAsParseDecimalReadsThem) {
  // A fixed seed makes the same tokens on each run, so a failure can be repeated.
  std::mt19937 random(7);
  // Values at which a fast conversion easily goes astray: 9007199254740993 is 2^53 + 1 and has no
  // double of its own, 1e22 is the largest power of ten that a double holds exactly, and others
  // lie at the ends of the range or have more digits than 64 bits can hold.
  std::vector<std::string> tokens = {"0", "-0", "+0", "9007199254740993", "9007199254740992", "123456789012345678",
                                     "1234567890123456789", "12345678901234567890", "0.1", "0.3", "2.675",
                                     "1e22", "1e23", "1e-22", "1e-23", "4.9e-324", "2.2250738585072014e-308",
                                     "1.7976931348623157e308", "179769313486231580793728971405301e276",
                                     "0.000000000000000000000000000001", "00000000000000000000000000001.5",
                                     "123.456e-7", "9999999999999999999e-22"};
  // Stops at 30000, the largest number of records a load reads; further tokens would not be
  // compared.
  while (tokens.size() < 30000) {
    std::string token = RandomDecimal(random);
    double ignored;
    if (ParseDecimal(token, ignored)) tokens.push_back(token);
  }
  std::string text = "T\n" + std::to_string(tokens.size()) + " 1\nx\n";
  for (const std::string& token : tokens) text += token + "\n";
  LoadPopulation(dir_.Write("a.pop", text));
  ASSERT_EQ(CoreState.N, static_cast<int>(tokens.size()));
  for (size_t i = 0; i < tokens.size(); ++i) {
    double expected = 0;
    ASSERT_TRUE(ParseDecimal(tokens[i], expected));
    const double actual = CoreState.DATA[i + 1][1];
    // Comparing the bytes also tells -0 from 0, which == treats as equal.
    ASSERT_EQ(std::memcmp(&actual, &expected, sizeof actual), 0) << tokens[i] << " read as " << actual;
  }

  // Tokens near the grammar, valid or not: the same verdict as ParseDecimal.
  const std::string near[] = {"1.", ".5", "-.5", "1e", "1e+", "1E-", "+-1", "--1", "1..2", "1.2.3", "1e2e3", "1e2.5",
                              "0x1A", "1,5", "1_000", "inf", "-nan", "1f", "5-", "+", "-", "e5", "1e99999999999",
                              "1e-99999999999", "1e400", "-1e400", "1e-400", "0e999999", "1" + std::string(350, '0')};
  for (const std::string& token : near) {
    SCOPED_TRACE(token);
    double expected = 0;
    const bool valid = ParseDecimal(token, expected);
    bool loaded = true;
    try {
      // The token is record 1; the second record is there because a load refuses a population of
      // one.
      LoadPopulation(dir_.Write("b.pop", "T\n2 1\nx\n" + token + "\n1\n"));
    } catch (const TPopulationFileError&) {
      loaded = false;
    }
    EXPECT_EQ(loaded, valid);
    // After a refused load CoreState still holds an earlier population, so the value is compared
    // only where both sides accepted the token.
    if (valid && loaded) {
      EXPECT_EQ(std::memcmp(&CoreState.DATA[1][1], &expected, sizeof expected), 0);
    }
  }
}

// A value too small for a double is stored as the nearest one, as the fields
// read it; only a value beyond the largest double makes the load fail.
TEST_F(PopulationFileTest, ValuesTooSmallForADoubleReadAsTheNearestOne) {
  LoadPopulation(dir_.Write("klein.pop", "Klein\n5 1\nx\n1e-400\n-1e-400\n1e-320\n"
                                         "0.000000000000000000001e-310\n2\n"));
  ASSERT_EQ(CoreState.N, 5);
  EXPECT_EQ(CoreState.DATA[1][1], 0);
  EXPECT_EQ(CoreState.DATA[2][1], 0);
  // -0 compares equal to 0, so the line above cannot show that the sign survived.
  EXPECT_TRUE(std::signbit(CoreState.DATA[2][1]));
  EXPECT_EQ(CoreState.DATA[3][1], 1e-320);
  // Digits and exponent have to be taken together: 1e-310 alone is still a subnormal double, but
  // the leading zeros bring this value below the smallest one.
  EXPECT_EQ(CoreState.DATA[4][1], 0);
  EXPECT_EQ(CoreState.VMIN[1], 0);
  EXPECT_EQ(CoreState.VMAX[1], 2);
}

TEST_F(PopulationFileTest, RecordCountAboveTheMaximumReadsTheFirst30000) {
  std::string text = "Veertigduizend\n40000 3\na\nb\nc\n";
  for (int i = 1; i <= 40000; ++i) {
    // Record 30001 is not a number at all: it must never be read.
    text += i == 30001 ? "x y z\n" : std::to_string(i) + " " + std::to_string(-i) + " 0.5\n";
  }
  LoadPopulation(dir_.Write("groot.pop", text));
  EXPECT_EQ(CoreState.N, 30000);
  // Every record, also those whose numbers straddle two reads of the buffer.
  for (int i = 1; i <= 30000; ++i) {
    // ASSERT stops at the first difference instead of reporting up to 30000 of them.
    ASSERT_EQ(CoreState.DATA[i][1], i);
    ASSERT_EQ(CoreState.DATA[i][2], -i);
    ASSERT_EQ(CoreState.DATA[i][3], 0.5);
  }
  EXPECT_EQ(CoreState.VMIN[1], 1);
  // The range covers the records that were read: 30000, not the 40000 at the end of the file.
  EXPECT_EQ(CoreState.VMAX[1], 30000);
  EXPECT_EQ(CoreState.VMIN[2], -30000);
  EXPECT_EQ(CoreState.VMAX[2], -1);
}

TEST_F(PopulationFileTest, MinimaAndMaximaAreTheTrueExtremesBeyondTenToTheTen) {
  LoadPopulation(dir_.Write("a.pop", "T\n3 3\nhoog\nlaag\ngewoon\n2e10 -3e10 5\n5e10 -2e10 -7\n3e10 -4e10 6\n"));
  EXPECT_EQ(CoreState.VMIN[1], 2e10);  // every value above 1e10
  EXPECT_EQ(CoreState.VMAX[1], 5e10);
  EXPECT_EQ(CoreState.VMIN[2], -4e10);
  EXPECT_EQ(CoreState.VMAX[2], -2e10);  // every value below -1e10
  EXPECT_EQ(CoreState.VMIN[3], -7);
  EXPECT_EQ(CoreState.VMAX[3], 6);
  // After a load variable 1 is the target, so these four take its minimum and maximum, not those
  // of the other columns.
  EXPECT_EQ(CoreState.YLOW, 2e10);
  EXPECT_EQ(CoreState.YUP, 5e10);
  EXPECT_EQ(CoreState.LBOUND, 2e10);
  EXPECT_EQ(CoreState.UBOUND, 5e10);
}

TEST_F(PopulationFileTest, ResponseModelDoesNotDependOnTheScale) {
  // The same data once as 2e10..6e10 and once divided by 1e10: the response
  // chances run from the lowest value to the highest either way.
  struct TModel {
    double vmin, percentage;
    std::vector<double> chances;
  };
  // Loads the five values with the given exponent attached and returns the figures of the response
  // model. Loading resets the non-response settings, so they are filled in after it and before
  // ComputeResponseModel.
  auto model = [this](const std::string& scale) {
    std::string text = "T\n5 1\nwaarde\n";
    // The values are deliberately not sorted: the highest, 6, is the fourth record, hence
    // chances[3] below.
    for (const char* digit : {"2", "3", "4", "6", "5"}) text += digit + scale + "\n";
    LoadPopulation(dir_.Write("s.pop", text));
    TCoreState& s = CoreState;
    s.NONRESP = true;
    s.NRPVAR = 1;
    s.NR1 = 0.05;
    s.NR2 = 0.95;
    ComputeResponseModel();
    TModel m{s.VMIN[1], ExpectedResponse(1, 0.05, 0.95, 1, 0).percentage, {}};
    // The chance is linear in the value. For 2 to 6 the slope is 0.9 / 4 = 0.225 and the constant
    // 0.05 - 2 x 0.225 = -0.4, so the value 4 gets a chance of 0.5.
    for (int i = 1; i <= s.N; ++i) m.chances.push_back(s.DATA[i][1] * s.NRB + s.NRA);
    return m;
  };
  const TModel scaled = model("e10");
  const TModel plain = model("");
  EXPECT_EQ(scaled.vmin, 2e10);
  EXPECT_EQ(plain.vmin, 2);
  EXPECT_NEAR(scaled.percentage, plain.percentage, 1e-9);
  EXPECT_NEAR(plain.percentage, 50, 1e-9);  // 5% + 90% x the mean of (x - 2) / 4, 1/2
  // With values near 1e10 the slope is tiny and the rounding differs, so the chances are compared
  // within a margin and not exactly.
  for (size_t i = 0; i < plain.chances.size(); ++i) EXPECT_NEAR(scaled.chances[i], plain.chances[i], 1e-12) << i;
  EXPECT_NEAR(plain.chances.front(), 0.05, 1e-12);  // the lowest value, 2
  EXPECT_NEAR(plain.chances[3], 0.95, 1e-12);       // the highest, 6
}

TEST_F(PopulationFileTest, SuccessResetsTheSettingsAndKeepsWhatLiesBeyondTheNewPopulation) {
  MakeBusyCoreState();  // 4 x 3 loaded, settings changed, DATAAVAILABLE true
  // A recognisable value in column 3, which the new population of two variables does not use; it
  // has to be there still at the end.
  CoreState.DATA[3][3] = 33;
  LoadPopulation(dir_.Write("a.pop", "Nieuwe titel\n3 2\nEen\nTwee|D\n-1 0\n4 1\n2.5 1\n"));
  const TCoreState& s = CoreState;
  EXPECT_EQ(s.POPNAME, "Nieuwe titel");
  EXPECT_EQ(s.ESTIMATOR, DIRECT);
  EXPECT_EQ(s.DESIGN, EQUAL);
  EXPECT_EQ(s.SIM, 1000);
  EXPECT_EQ(s.TRGVAR, 1);
  // The bounds come from the first column of the new file, whose values are -1, 4 and 2.5.
  EXPECT_EQ(s.YLOW, -1);
  EXPECT_EQ(s.YUP, 4);
  EXPECT_EQ(s.LBOUND, -1);
  EXPECT_EQ(s.UBOUND, 4);
  EXPECT_EQ(s.AUXVAR, 0);
  EXPECT_EQ(s.MM, 3);  // N, below 10
  EXPECT_FALSE(s.INTERVAL);
  EXPECT_FALSE(s.NONRESP);
  EXPECT_FALSE(s.WEIGHTING);
  EXPECT_EQ(s.NR1, 0);
  EXPECT_EQ(s.NR2, 0);
  EXPECT_EQ(s.NRPVAR, 0);
  EXPECT_EQ(s.COMPRESSION, 1);
  EXPECT_EQ(s.VMIN[2], 0);
  EXPECT_EQ(s.VMAX[2], 1);
  // Not the loader's business: the main window sets it, the chooser sets POPVAR.
  EXPECT_TRUE(s.DATAAVAILABLE);
  EXPECT_EQ(s.POPVAR, 2);
  // Rows beyond N and columns beyond P keep what they held; nothing reads them.
  EXPECT_EQ(s.DATA[4][1], 1);
  EXPECT_EQ(s.DATA[4][2], 40);
  EXPECT_EQ(s.DATA[3][3], 33);
  EXPECT_EQ(s.VARNAME[3], "Gamma");
  EXPECT_EQ(s.VMIN[3], -2.5);

  LoadPopulation(dir_.Write("b.pop", "Twaalf\n12 1\nx\n1\n2\n3\n4\n5\n6\n7\n8\n9\n10\n11\n12\n"));
  // The sample size after a load is N, but at most 10: 3 for the population above, 10 for these
  // twelve records.
  EXPECT_EQ(CoreState.MM, 10);
}

TEST_F(PopulationFileTest, CarriageReturnAndLineFeedSplitBetweenTwoReads) {
  // The reader takes the file in pieces of 64 KiB: put the CR of a CR LF at
  // the last byte of the first piece, in each kind of line, and check that
  // the LF after it does not count as a line of its own.
  constexpr size_t kPiece = 64 * 1024;
  // Fills the line with spaces so that its CR lands at index crAt, counted from the start of the
  // line. The line may not be longer than crAt, or the unsigned subtraction wraps.
  auto padded = [](std::string line, size_t crAt) { return line + std::string(crAt - line.size(), ' ') + "\r\n"; };
  struct Case {
    const char* name;
    std::string head;  // up to and including the name line
  };
  // The subtracted numbers are the bytes ahead of the padded part: "T" with its line end is 3, "2
  // 1" with its own makes 8, and "Naam" makes 14. A change to one of these lines changes the
  // numbers with it.
  const Case cases[] = {
      {"title line", padded("T", kPiece - 1) + "2 1\r\nNaam\r\n"},
      {"rest of the counts line", "T\r\n" + padded("2 1", kPiece - 1 - 3) + "Naam\r\n"},
      {"name line", "T\r\n2 1\r\n" + padded("Naam", kPiece - 1 - 8)},
      {"separators before a value", "T\r\n2 1\r\nNaam\r\n" + std::string(kPiece - 1 - 14, ' ') + "\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Checks the fixture itself: the CR must be the last byte of the first piece and the LF the
    // first of the second, or the case tests nothing.
    ASSERT_EQ(c.head.find("\r\n", kPiece - 2), kPiece - 1);
    LoadPopulation(dir_.Write("a.pop", c.head + "1\r\n2\r\n"));
    // The padded name keeps spaces up to the 20-byte cut, so only its first four letters are
    // compared.
    EXPECT_EQ(CoreState.VARNAME[1].substr(0, 4), "Naam");
    EXPECT_EQ(CoreState.DATA[1][1], 1);
    EXPECT_EQ(CoreState.DATA[2][1], 2);
    try {
      LoadPopulation(dir_.Write("b.pop", c.head + "1\r\nq\r\n"));
      ADD_FAILURE();
    } catch (const TPopulationFileError& error) {
      // The line of "q" is the number of line ends in the head, plus one for the record "1", plus
      // one. For the title case that is 3 + 1 + 1 = 5; an LF counted twice would give 6.
      const int line = 1 + static_cast<int>(std::count(c.head.begin(), c.head.end(), '\n')) + 1;
      EXPECT_NE(std::string(error.what()).find("Regel " + std::to_string(line) + ":"), std::string::npos)
          << error.what();
    }
  }
}

// ---------------------------------------------------------------------------
// Below the commit step: populations that parse but on which no run can start.

TEST_F(PopulationFileTest, ParsingKeepsPopulationsThatCannotBeSimulated) {
  struct Case {
    const char* name;
    std::string bytes;
    int n, p;
    // True only where no byte comes before the end of the file or byte 26; a file with just a
    // title is not empty.
    bool empty;
    std::vector<std::string> names;
  };
  const Case cases[] = {
      {"empty file", "", 0, 0, true, {}},
      {"only byte 26", "\x1A rest", 0, 0, true, {}},
      {"title only", "Alleen een titel\n", 0, 0, false, {}},
      {"missing P reads as 0", "T\n5", 5, 0, false, {}},
      {"no records, missing name line reads empty", "T\n0 2\nEerste", 0, 2, false, {"Eerste", ""}},
      {"one record", "T\n1 1\nx\n4\n", 1, 1, false, {"x"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The parse step accepts these files. The refusal of populations with too few records or no
    // variables shows only in LoadPopulation, as the failure cases further on check.
    const TPopulationScratch& s = ParsePopulationFile(dir_.Write("a.pop", c.bytes));
    EXPECT_EQ(s.N, c.n);
    EXPECT_EQ(s.P, c.p);
    EXPECT_EQ(s.EMPTY, c.empty);
    for (int j = 1; j <= c.p; ++j) {
      EXPECT_EQ(s.VARNAME[j], c.names[j - 1]);
      // Without records the minimum is 1e10 and the maximum -1e10, so the range is inverted and
      // must not be used as a real one.
      if (c.n == 0) {
        EXPECT_EQ(s.VMIN[j], 1e10);
        EXPECT_EQ(s.VMAX[j], -1e10);
      }
    }
  }
}

TEST_F(PopulationFileTest, CommittingAPopulationWithoutRecordsOrVariables) {
  // Parsing and committing separately goes around the refusal in LoadPopulation, which would throw
  // on a file with N = 0.
  TPopulationScratch& none = ParsePopulationFile(dir_.Write("a.pop", "T\n0 2\nA|D\nB\n"));
  CommitPopulation(none);
  EXPECT_EQ(CoreState.N, 0);
  EXPECT_EQ(CoreState.P, 2);
  EXPECT_EQ(CoreState.VARNAME[1], "A");
  EXPECT_TRUE(CoreState.PERCENTAGE[1]);
  EXPECT_EQ(CoreState.VMIN[1], 1e10);
  EXPECT_EQ(CoreState.VMIN[2], 1e10);
  EXPECT_EQ(CoreState.VMAX[1], -1e10);
  EXPECT_EQ(CoreState.VMAX[2], -1e10);
  EXPECT_EQ(CoreState.TRGVAR, 1);
  // The bounds copy the range of target variable 1, inverted as it is when there are no records.
  EXPECT_EQ(CoreState.LBOUND, 1e10);
  EXPECT_EQ(CoreState.UBOUND, -1e10);
  EXPECT_EQ(CoreState.MM, 0);

  // A value that neither file can produce, so the 0 expected below has to be written by the second
  // commit.
  CoreState.LBOUND = 5;
  TPopulationScratch& empty = ParsePopulationFile(dir_.Write("b.pop", ""));
  CommitPopulation(empty);
  EXPECT_EQ(CoreState.POPNAME, "");
  EXPECT_EQ(CoreState.N, 0);
  EXPECT_EQ(CoreState.P, 0);
  // With no variables there is no target to take a range from: the target and all four bounds
  // become 0.
  EXPECT_EQ(CoreState.TRGVAR, 0);
  EXPECT_EQ(CoreState.YLOW, 0);
  EXPECT_EQ(CoreState.YUP, 0);
  EXPECT_EQ(CoreState.LBOUND, 0);
  EXPECT_EQ(CoreState.UBOUND, 0);
  EXPECT_EQ(CoreState.MM, 0);
  EXPECT_EQ(CoreState.SIM, 1000);
  EXPECT_EQ(CoreState.COMPRESSION, 1);
}

TEST_F(PopulationFileTest, LongTitleKeepsItsFirstBytesWithoutAPartialCharacter) {
  const std::string latin(MAXTITLE + 500, 'a');
  // Plain ASCII: every byte is a whole character, so the cut falls exactly at MAXTITLE.
  EXPECT_EQ(ParsePopulationFile(dir_.Write("a.pop", latin + "\n0 0\n")).TITLE, latin.substr(0, MAXTITLE));
  // "é" is two bytes in UTF-8; with an odd prefix the cut falls inside one.
  std::string utf8 = "x";
  while (utf8.size() < MAXTITLE + 10) utf8 += "\xC3\xA9";
  // After the single "x" each pair starts at an odd index. With an even MAXTITLE the last byte
  // that fits is the first half of a pair; it is dropped, which leaves MAXTITLE - 1 bytes.
  EXPECT_EQ(ParsePopulationFile(dir_.Write("b.pop", utf8 + "\n")).TITLE, utf8.substr(0, MAXTITLE - 1));
  // In Windows-1252 every byte is a character: nothing is dropped.
  std::string cp1252 = "\xE9";
  while (cp1252.size() < MAXTITLE + 10) cp1252 += "\xC3";
  // \xE9 followed by \xC3 is not valid UTF-8, so the title counts as single-byte text, and a final
  // \xC3 stays although it looks like the start of a pair.
  EXPECT_EQ(ParsePopulationFile(dir_.Write("c.pop", cp1252 + "\n")).TITLE, cp1252.substr(0, MAXTITLE));
  const std::string exact(MAXTITLE, 'b');
  // The line end does not count towards the length, so a title of exactly MAXTITLE bytes stays
  // whole.
  EXPECT_EQ(ParsePopulationFile(dir_.Write("d.pop", exact + "\r\n")).TITLE, exact);
}

// ---------------------------------------------------------------------------
// Failures: the message says what and where, and CoreState is left exactly as
// it was, both in a fresh process and with a population loaded before.

struct FailCase {
  const char* name;
  std::string bytes;
  std::vector<std::string> message;  // parts the message must contain
};

// Line numbers in the messages count from 1, and CR, LF and CR LF each end one line. A long token
// is quoted up to 30 bytes and closed with an ellipsis, the bytes E2 80 A6. Where a digit follows
// byte 26 the literal is split in two, because a hexadecimal escape would otherwise take in that
// digit.
const std::vector<FailCase>& FailCases() {
  static const std::vector<FailCase> cases = {
      {"decimal comma", "T\n2 1\nx\n1\n2,5\n", {"Regel 5", "\"2,5\"", "record 2, variabele 1", "geen geldig getal",
                                                  "punt als decimaalteken"}},
      {"letter in a value", "T\n2 2\nx\ny\n1 2\n3 b\n", {"Regel 6", "\"b\"", "record 2, variabele 2"}},
      {"value after CR line ends counts lines", "T\r2 1\rx\r\r\n\r1\rq\r", {"Regel 7", "\"q\""}},
      {"value in hexadecimal", "T\n2 1\nx\n0x10\n1\n", {"Regel 4", "\"0x10\""}},
      {"value too large for a double", "T\n2 1\nx\n1e400\n1\n", {"Regel 4", "\"1e400\"", "geen geldig getal"}},
      {"value too small for a double", "T\n2 1\nx\n1\n-1e400\n", {"Regel 5", "\"-1e400\""}},
      {"infinity", "T\n2 1\nx\n1\ninf\n", {"\"inf\""}},
      {"record count not a number", "T\nvier 1\nx\n", {"Regel 2", "het aantal records", "\"vier\"",
                                                         "geen geldig getal"}},
      {"variable count not a number", "T\n\n4\n2.5\n", {"Regel 4", "het aantal variabelen", "\"2.5\""}},
      {"count outside 32 bits", "T\n3000000000 1\nx\n", {"Regel 2", "\"3000000000\"", "32 bits"}},
      {"count of 40 digits", "T\n1234567890123456789012345678901234567890 1\n",
       {"Regel 2", "\"123456789012345678901234567890\xE2\x80\xA6\""}},
      {"file ends inside the records", "T\n3 2\nA\nB\n1 2\n3\n", {"eindigt te vroeg", "van de 3 records zijn er 1"}},
      {"record count 2147483647 with three records", "T\n2147483647 1\nx\n1\n2\n3\n",
       {"eindigt te vroeg", "van de 30000 records zijn er 3 gelezen", "noemt 2147483647 records"}},
      {"file ends before the records", "T\n2 1\nx\n", {"eindigt te vroeg", "van de 2 records zijn er 0"}},
      {"byte 26 inside a value ends the file", "T\n3 1\nx\n1\n2\x1A" "3\n", {"van de 3 records zijn er 2"}},
      {"byte 26 inside a name ends the file", "T\n2 2\nNa\x1Am\ny\n1 2\n3 4\n", {"van de 2 records zijn er 0"}},
      {"too many variables", "T\n5 11\n", {"Regel 2", "11 variabelen", "maximum is 10"}},
      {"negative record count", "T\n-4 2\n", {"Regel 2", "aantal records is negatief (-4)"}},
      {"negative variable count", "T\n4\n-1\n", {"Regel 3", "aantal variabelen is negatief (-1)"}},
      {"empty file", "", {"leeg"}},
      {"only byte 26", "\x1A" "T\n2 1\nx\n1\n2\n", {"leeg"}},
      {"title only", "Titel", {"kan niet worden gesimuleerd", "geen variabelen (P = 0)"}},
      {"no variables", "T\n5 0\n", {"kan niet worden gesimuleerd", "geen variabelen (P = 0)"}},
      {"no records", "T\n0 2\nA\nB\n", {"kan niet worden gesimuleerd", "geen records (N = 0)", "minstens 2"}},
      {"one record", "T\n1 1\nx\n4\n", {"kan niet worden gesimuleerd", "maar 1 record (N = 1)"}},
  };
  return cases;
}

// Requires a TPopulationFileError whose message contains each of the parts, in whatever order.
// Another type of exception is not caught here, and GoogleTest reports it as a failure.
void ExpectFailure(const std::string& path, const std::vector<std::string>& parts) {
  try {
    LoadPopulation(path);
    ADD_FAILURE() << "the load succeeded";
  } catch (const TPopulationFileError& error) {
    const std::string message = error.what();
    for (const std::string& part : parts) EXPECT_NE(message.find(part), std::string::npos) << message;
  }
}

TEST_F(PopulationFileTest, EveryFailureSaysWhatAndWhereAndChangesNothing) {
  // Both starting points are needed: in a fresh process a wrongly cleared field could look
  // untouched, while after a load it differs from the snapshot.
  for (const bool loadedBefore : {false, true}) {
    for (const FailCase& c : FailCases()) {
      SCOPED_TRACE(std::string(c.name) + (loadedBefore ? ", after a load" : ", fresh"));
      if (loadedBefore) {
        MakeBusyCoreState();
      } else {
        FreshProcess();
        CoreState.SIM = 1000;
        CoreState.COMPRESSION = 1;
      }
      const std::string path = dir_.Write("bad.pop", c.bytes);
      // The snapshot has to follow the setup above and precede the load, or the comparison would
      // report the setup itself.
      SnapshotCoreState();
      ExpectFailure(path, c.message);
      ExpectCoreStateEqualsSnapshot();
    }
  }
}

TEST_F(PopulationFileTest, FilesThatCannotBeOpened) {
  struct Case {
    const char* name;
    std::string path;
    std::vector<std::string> message;
  };
  const std::string missing = (dir_.Path() / "weg.pop").string();
  const std::string inMissingFolder = (dir_.Path() / "nergens" / "x.pop").string();
  const std::string folder = dir_.Path().string();
  // The folder and the device do exist, so their messages must give a reason other than a missing
  // file.
  const Case cases[] = {
      {"missing file", missing, {"Het bestand \"" + missing + "\" kan niet worden geopend", "bestaat niet"}},
      {"missing folder", inMissingFolder, {"\"" + inMissingFolder + "\"", "bestaat niet"}},
      {"a folder", folder, {"\"" + folder + "\"", "is een map"}},
      {"a device", "/dev/null", {"\"/dev/null\"", "geen gewoon bestand"}},
      {"empty path", "", {"kan niet worden geopend"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Runs again for each path, so that a change made by one case does not end up in the snapshot
    // of the next.
    MakeBusyCoreState();
    SnapshotCoreState();
    ExpectFailure(c.path, c.message);
    ExpectCoreStateEqualsSnapshot();
  }
}

TEST_F(PopulationFileTest, MessagesShowFileBytesAsReadableUtf8) {
  // Bytes that are not UTF-8 become "?", so the message is valid UTF-8.
  try {
    LoadPopulation(dir_.Write("a.pop", "T\n2 1\nx\n1\n\xE9t\xC3\xA9\x7F\n"));
    ADD_FAILURE();
  } catch (const TPopulationFileError& error) {
    // \xE9 followed by "t" is not a valid sequence and becomes "?", while the pair \xC3\xA9 is
    // kept. \x7F is valid UTF-8 but a control character, and is replaced too.
    EXPECT_NE(std::string(error.what()).find("\"?t\xC3\xA9?\""), std::string::npos) << error.what();
  }
}

}  // namespace
