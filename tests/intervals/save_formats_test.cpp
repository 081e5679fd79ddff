// SPDX-FileCopyrightText: 2026 Kavrund developers
// SPDX-License-Identifier: GPL-3.0-or-later

// "Bewaar" in three formats: the 480 x 295 bitmap, a PNG with exactly its
// pixels, and the run's estimates as a text table that the program's own
// table reader reads back to the run, bit for bit.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <cmath>
#include <optional>

#include "core/estimates_table.h"
#include "core/population_file.h"
#include "core/texts.h"
#include "core/sampler.h"
#include "intervals/intervals_form.h"
#include "simulation/simulation_form.h"
#include "tests/simulation/run_fixture.h"
#include "tests/support/core_state_compare.h"
#include "tests/support/gui_support.h"

namespace {

using kavrund_check::SameBits;

class SaveFormatsTest : public testing::Test {
 protected:
  SaveFormatsTest() { Settings(false); }
  static void Settings(bool percentage) {
    FreshProcess();
    std::vector<double> values = Spread();
    if (percentage)
      for (double& v : values) v = v < 40 ? 1 : 0;
    MakePopulation(values, 10, 60, percentage ? 0 : 20, percentage ? 1 : 80, percentage);
    CoreState.NONRESP = true;
  }
  QString Save(TChartWindow& form, const std::string& name) {
    const QString path = platform_.AnswerSave(folder_.Path() / name);
    form.SaveButtonClick();
    return path;
  }
  // Reads a saved table back with the program's reader, as a population,
  // with the first `columns` of its numeric columns as the variables.
  void ReadBack(const QString& path, int columns) {
    TLoadReport report;
    const TVariableChoice first = [columns](const std::vector<std::string>&) {
      std::vector<int> picked;
      for (int k = 0; k < columns; ++k) picked.push_back(k);
      return std::optional<std::vector<int>>(picked);
    };
    ASSERT_EQ(LoadPopulationFile(QFile::encodeName(path).toStdString(), TAfterLoad::kReader, first, report),
              TLoadOutcome::kLoaded);
  }
  TFakePlatform platform_;
  TTempDir folder_;
};

TEST_F(SaveFormatsTest, TheDialogOffersBitmapFirstThenPngAndCsv) {
  TSimulationForm form;
  CoreState.FIRSTTIME = true;
  form.FormPaint();
  Save(form, "x.bmp");
  ASSERT_EQ(platform_.saveRequests.size(), 1u);
  EXPECT_EQ(platform_.saveRequests[0].defaultSuffix, "bmp");
  EXPECT_EQ(platform_.saveRequests[0].filter,
            "Bitmap file (*.bmp);;PNG-afbeelding (*.png);;Schattingen als CSV (*.csv)");
}

TEST_F(SaveFormatsTest, PngHoldsExactlyTheBitmapsPixels) {
  TIntervalsForm form;
  CoreState.INTERVAL = true;
  CoreState.FIRSTTIME = true;
  form.FormPaint();
  for (int k = 0; k < 12; ++k) form.NextButtonClick();
  const QString bmp = Save(form, "x.bmp");
  const QString png = Save(form, "x.PNG");
  QImage fromBmp, fromPng;
  ASSERT_TRUE(fromBmp.load(bmp, "BMP"));
  ASSERT_TRUE(fromPng.load(png, "PNG"));  // the content is PNG, whatever the case of the name
  // The chart, then the caption strip under it.
  EXPECT_EQ(fromPng.width(), 480);
  EXPECT_GT(fromPng.height(), 295);
  EXPECT_EQ(DifferentPixels(fromPng.copy(0, 0, 480, 295).convertToFormat(QImage::Format_RGB32),
                            fromBmp.convertToFormat(QImage::Format_RGB32)),
            0);
  EXPECT_TRUE(platform_.errors.isEmpty());
}

TEST_F(SaveFormatsTest, IntervalCsvReadsBackToTheRunBitForBit) {
  TIntervalsForm form;
  CoreState.INTERVAL = true;
  CoreState.FIRSTTIME = true;
  form.FormPaint();
  for (int k = 0; k < 60; ++k) form.NextButtonClick();
  ASSERT_EQ(form.chart.NUM, 60);
  double res[61], se[61];
  for (int k = 1; k <= 60; ++k) res[k] = CoreState.RES[k], se[k] = form.chart.SE[k];
  const double mean = form.chart.MEAN;
  const int correct = form.chart.CORRECT;
  const QString path = Save(form, "schattingen.csv");

  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QByteArray text = file.readAll();
  EXPECT_TRUE(text.startsWith("steekproef;schatting;stdfout;ondergrens;bovengrens;correct;respondenten;"))
      << text.left(80).data();
  EXPECT_FALSE(text.contains('.'));  // decimal commas only

  // Read back as a table, the sample number (1, 2, ..., 60) is an identifier
  // and left out; the first five columns left are the interval's.
  ReadBack(path, 5);
  const TCoreState& s = CoreState;
  ASSERT_EQ(s.N, 60);
  ASSERT_EQ(s.P, 5);
  int covered = 0;
  for (int k = 1; k <= 60; ++k) {
    EXPECT_TRUE(SameBits(s.DATA[k][1], res[k])) << k;
    EXPECT_TRUE(SameBits(s.DATA[k][2], se[k])) << k;
    EXPECT_TRUE(SameBits(s.DATA[k][3], res[k] - 1.96 * se[k])) << k;
    EXPECT_TRUE(SameBits(s.DATA[k][4], res[k] + 1.96 * se[k])) << k;
    EXPECT_EQ(s.DATA[k][5], s.DATA[k][3] <= mean && mean <= s.DATA[k][4] ? 1 : 0) << k;
    covered += static_cast<int>(s.DATA[k][5]);
  }
  EXPECT_EQ(covered, correct);
  EXPECT_TRUE(s.PERCENTAGE[5]);  // the 0/1 column reads as a percentage: its mean is the coverage
}

TEST_F(SaveFormatsTest, EstimatesCsvOfAPercentageSaysPercent) {
  Settings(true);
  TSimulationForm form;
  CoreState.FIRSTTIME = true;
  form.FormPaint();
  for (int k = 0; k < 25; ++k) form.NextButtonClick();
  double res[26];
  for (int k = 1; k <= 25; ++k) res[k] = CoreState.RES[k];
  const QString path = Save(form, "p.csv");
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QList<QByteArray> lines = file.readAll().split('\n');
  EXPECT_TRUE(lines[0].startsWith("steekproef;schatting_procent;respondenten;")) << lines[0].data();
  ReadBack(path, 2);
  ASSERT_EQ(CoreState.N, 25);
  // The numbers of the row; the texts are left out, and so is the sample
  // number, an identifier.
  ASSERT_EQ(CoreState.P, 9);
  EXPECT_EQ(CoreState.VARNAME[1], "schatting_procent");
  for (int k = 1; k <= 25; ++k) {
    SCOPED_TRACE(k);
    const double percent = CoreState.DATA[k][1];
    // In percent as on screen, as close to 100 x the estimate as a double
    // allows, and written as the shortest text of the value read back.
    EXPECT_NEAR(percent, 100 * res[k], 1e-12);
    const QByteArray cell = lines[k].split(';')[1];
    EXPECT_EQ(cell.toStdString(), ShortestCommaText(percent));
    // A whole percentage (some samples give 30%, 50% ...) is written whole.
    if (std::round(100 * res[k]) == 100 * res[k]) {
      EXPECT_FALSE(cell.contains(',')) << cell.data();
    }
  }
}

TEST_F(SaveFormatsTest, EstimatesCsvCarriesTheRunsSettingsInEveryRow) {
  // Two runs with different settings, saved one after the other, so that
  // their files can be stacked and told apart.
  FreshProcess();
  MakePopulation(Spread(), 12, 40, 0, 100);
  CoreState.POPNAME = "Stad; wijk \"Noord\"";
  CoreState.NONRESP = true;
  CoreState.NR1 = 0.1;   // 90% response at the lowest value
  CoreState.NR2 = 0.6;   // 40% at the highest
  CoreState.WEIGHTING = true;
  TSimulationForm form;
  form.RestartWith(17);  // "Opnieuw beginnen" before the run
  CoreState.FIRSTTIME = true;
  form.FormPaint();
  for (int k = 0; k < 40; ++k) form.NextButtonClick();
  const uint64_t afterFirst = GeneratorOutputs();
  int32_t respondents[41], redrawn[41];
  for (int k = 1; k <= 40; ++k) respondents[k] = CoreState.RESM[k], redrawn[k] = CoreState.REDRAWN[k];
  const QString first = Save(form, "run1.csv");

  CoreState.WEIGHTING = false;
  CoreState.NONRESP = false;
  CoreState.MM = 30;
  CoreState.FIRSTTIME = true;
  form.FormPaint();
  for (int k = 0; k < 40; ++k) form.NextButtonClick();
  const QString second = Save(form, "run2.csv");

  const auto Rows = [](const QString& path) {
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    QList<QByteArray> lines = file.readAll().split('\n');
    if (!lines.isEmpty() && lines.back().isEmpty()) lines.removeLast();
    return lines;
  };
  const QList<QByteArray> a = Rows(first), b = Rows(second);
  ASSERT_EQ(a.size(), 41);
  ASSERT_EQ(b.size(), 41);
  EXPECT_EQ(a[0], b[0]);  // one header: the files stack
  EXPECT_EQ(a[0],
            "steekproef;schatting;respondenten;opnieuw_getrokken;populatie;doelvariabele;steekproefomvang;"
            "simulaties;modus;nonrespons;nonrespons_variabele;respons_laag_procent;respons_hoog_procent;"
            "weging;weging_variabele;ontwerp;grootte_variabele;schatter;hulp_variabele;startgetal;getallen_voor_run");
  for (int k = 1; k <= 40; ++k) {
    SCOPED_TRACE(k);
    const QByteArray head = QByteArray::number(k) + ';';
    ASSERT_TRUE(a[k].startsWith(head));
    // The title's semicolon and quotes are quoted, so that the row keeps its cells.
    EXPECT_TRUE(a[k].endsWith(";" + QByteArray::number(respondents[k]) + ";" + QByteArray::number(redrawn[k]) +
                              ";\"Stad; wijk \"\"Noord\"\"\";Inkomen;12;40;schattingen;ja;Regio;90;40;ja;Regio;gelijk;-;"
                              "poststratificatie;Regio;17;0"))
        << a[k].data();
    EXPECT_TRUE(b[k].endsWith(";\"Stad; wijk \"\"Noord\"\"\";Inkomen;30;40;schattingen;nee;-;-;-;nee;-;gelijk;-;direct;-;17;" +
                              QByteArray::number(static_cast<qulonglong>(afterFirst))))
        << b[k].data();
  }

  // The program's own reader takes the numbers back: respondents and the
  // samples drawn again, per sample.
  ReadBack(first, 10);
  ASSERT_EQ(CoreState.N, 40);
  EXPECT_EQ(CoreState.VARNAME[2], "respondenten");
  EXPECT_EQ(CoreState.VARNAME[3], "opnieuw_getrokken");
  for (int k = 1; k <= 40; ++k) {
    EXPECT_EQ(CoreState.DATA[k][2], respondents[k]) << k;
    EXPECT_EQ(CoreState.DATA[k][3], redrawn[k]) << k;
    EXPECT_EQ(CoreState.DATA[k][4], 12);
  }
}

TEST_F(SaveFormatsTest, TextsThatASpreadsheetWouldRunAreWrittenAsText) {
  // A title or name that starts as a formula gets a leading apostrophe (and
  // quotes where it needs them anyway); one that only holds an = elsewhere,
  // and every number, is written as it stands.
  struct TCase {
    const char* title;
    const char* cell;
  } const cases[] = {
      {"=1+1", "'=1+1"},
      {"=HYPERLINK(\"http://x\";\"y\")", "\"'=HYPERLINK(\"\"http://x\"\";\"\"y\"\")\""},
      {"+31 6 1234", "'+31 6 1234"},
      {"-5", "'-5"},
      {"@SUM(A1)", "'@SUM(A1)"},
      {"\t=1+1", "'\t=1+1"},
      {"a=b", "a=b"},
  };
  FreshProcess();
  MakePopulation(Spread(), 12, 5, 0, 100);
  CoreState.VARNAME[1] = "-Inkomen";
  TSimulationForm form;
  CoreState.FIRSTTIME = true;
  form.FormPaint();
  for (int k = 0; k < 5; ++k) form.NextButtonClick();
  const std::string estimate = ShortestCommaText(CoreState.RES[1]);
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.title);
    CoreState.POPNAME = c.title;
    const std::string table = EstimatesTableText(form.chart.NUM, nullptr, form.chart.MEAN);
    const std::string row = table.substr(table.find('\n') + 1);
    EXPECT_EQ(row.rfind("1;" + estimate + ";", 0), 0u) << row;  // numbers stay numbers
    EXPECT_NE(row.find(";" + std::string(c.cell) + ";'-Inkomen;12;5;"), std::string::npos) << row;
  }
  // The English table the same way, with its commas.
  SetLanguage(TLanguage::English);
  CoreState.POPNAME = "=1+1";
  const std::string english = EstimatesTableText(form.chart.NUM, nullptr, form.chart.MEAN);
  SetLanguage(TLanguage::Dutch);
  EXPECT_NE(english.find(",'=1+1,'-Inkomen,12,5,"), std::string::npos) << english.substr(0, 400);
  EXPECT_EQ(english.find(",=1+1"), std::string::npos);

  // Saved with the title =1+1 and read back by the program's own reader: the
  // numbers as they were, the text column left out as text.
  CoreState.POPNAME = "=1+1";
  const double first = CoreState.RES[1];
  const QString path = Save(form, "formule.csv");
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QByteArray text = file.readAll();
  EXPECT_TRUE(text.contains(";'=1+1;'-Inkomen;")) << text.left(300).data();
  EXPECT_FALSE(text.contains(";=1+1"));
  ReadBack(path, 2);
  ASSERT_EQ(CoreState.N, 5);
  EXPECT_EQ(CoreState.VARNAME[1], "schatting");
  EXPECT_TRUE(SameBits(CoreState.DATA[1][1], first));
}

TEST_F(SaveFormatsTest, AFailedCsvWriteIsReportedAsForTheBitmap) {
  TSimulationForm form;
  CoreState.FIRSTTIME = true;
  form.FormPaint();
  const QString path = Save(form, "weg/schattingen.csv");
  ASSERT_EQ(platform_.errors.size(), 1);
  EXPECT_TRUE(platform_.errors[0].startsWith("De schattingen konden niet worden bewaard in")) << platform_.errors[0].toStdString();
  EXPECT_FALSE(QFile::exists(path));
}

TEST(SaveFormat, FollowsTheExtensionAndTheSelectedFilter) {
  EXPECT_EQ(SaveFormatOf("/a/x.png"), TSaveFormat::kPng);
  EXPECT_EQ(SaveFormatOf("/a/x.CSV"), TSaveFormat::kCsv);
  EXPECT_EQ(SaveFormatOf("/a/x.bmp"), TSaveFormat::kBmp);
  const QString filters = "Bitmap file (*.bmp);;PNG-afbeelding (*.png);;Schattingen als CSV (*.csv)";
  EXPECT_EQ(WithFilterSuffix("/a/x", filters, "PNG-afbeelding (*.png)"), "/a/x.png");
  EXPECT_EQ(WithFilterSuffix("/a/x.v2", filters, "Schattingen als CSV (*.csv)"), "/a/x.v2.csv");
  EXPECT_EQ(WithFilterSuffix("/a/x.bmp", filters, "PNG-afbeelding (*.png)"), "/a/x.bmp");
  EXPECT_EQ(WithFilterSuffix("/a/x.Png", filters, "Bitmap file (*.bmp)"), "/a/x.Png");
}

TEST(SaveFormatDialog, ANameWithoutExtensionGetsTheSelectedFilters) {
  SetPlatform(nullptr);  // the real save dialog (Qt's own widget dialog offscreen)
  FreshProcess();
  MakePopulation(Spread(), 10, 60, 20, 80);
  TTempDir folder;
  const QString dir = QString::fromStdString(folder.Path().string());
  TSimulationForm form;
  CoreState.FIRSTTIME = true;
  form.FormPaint();
  ShowActive(&form);
  const bool answered = WhileFileDialog([&] { form.SaveButtonClick(); }, [&](QFileDialog* dialog) {
    dialog->setDirectory(dir);
    // The type chosen as a user does: Down on the closed list of types.
    auto* types = dialog->findChild<QComboBox*>("fileTypeCombo");
    ASSERT_TRUE(types);
    types->setFocus();
    QTest::keyClick(types, Qt::Key_Down);
    ASSERT_EQ(dialog->selectedNameFilter(), "PNG-afbeelding (*.png)");
    AcceptFileName(dialog, "grafiek");
  });
  EXPECT_TRUE(answered);
  QImage saved;
  EXPECT_TRUE(saved.load(dir + "/grafiek.png", "PNG"));
  EXPECT_FALSE(QFile::exists(dir + "/grafiek.bmp"));
  form.hide();
}

}  // namespace
