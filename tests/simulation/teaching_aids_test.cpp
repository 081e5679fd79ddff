// SPDX-FileCopyrightText: 2026 Kavrund developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "chart/teaching_aids.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QHelpEvent>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QToolTip>
#include <cmath>

#include "core/number_text.h"
#include "core/sampler.h"
#include "core/teaching_figures.h"
#include "session/aid_place.h"
#include "simulation/aid_windows.h"
#include "chart/histogram.h"
#include "simulation/simulation_form.h"
#include "tests/simulation/run_fixture.h"
#include "tests/support/gui_support.h"
#include "widgets/look.h"

namespace {

class TeachingAidsTest : public testing::Test {
 protected:
  TeachingAidsTest() {
    FreshProcess();
    AidChoices() = TAidChoices();
    MakePopulation(Spread(), 10, 50, 0, 100);
  }
  ~TeachingAidsTest() override { AidChoices() = TAidChoices(); }
  void StartRun() {
    CoreState.FIRSTTIME = true;
    form_.FormPaint();
  }
  void Steps(int count) {
    for (int k = 0; k < count; ++k) form_.NextButtonClick();
  }
  QAction* MenuItem(const QString& text) {
    for (QAction* action : form_.AidMenu()->actions())
      if (action->text() == text) return action;
    return nullptr;
  }
  // The user's choice in the menu, as a click on the item gives it.
  void Choose(const QString& text) {
    QAction* action = MenuItem(text);
    ASSERT_NE(action, nullptr) << text.toStdString();
    action->trigger();
  }
  TSimulationForm form_;
};

// The column of a value on the axis as a reader of the chart finds it.
int32_t ColumnOf(const TChartState& chart, double value) {
  return RoundHalfEven(chart.XM + (value - chart.MI) * chart.LEN / chart.RA);
}

TEST_F(TeachingAidsTest, AidsSwitchedOffAgainLeaveTheChartAsWithout) {
  StartRun();
  Steps(20);  // a previous run to outline
  StartRun();
  Steps(30);
  const QImage plain = form_.ChartAreaImage();
  for (const char* aid : {"Gemiddelde van de schattingen", "Vorige run tonen", "Normale kromme"}) {
    Choose(QString::fromUtf8(aid));
    EXPECT_NE(DifferentPixels(form_.ChartAreaImage(), plain), 0) << aid;
    Choose(QString::fromUtf8(aid));
    EXPECT_EQ(DifferentPixels(form_.ChartAreaImage(), plain), 0) << aid;
  }
}

TEST_F(TeachingAidsTest, MeanLineLiesAtTheMeanOfTheEstimates) {
  CoreState.NONRESP = true;
  StartRun();
  Choose(QStringLiteral("Gemiddelde van de schattingen"));
  Steps(40);
  double sum = 0;
  for (int k = 1; k <= 40; ++k) sum += CoreState.RES[k];
  const int32_t x = ColumnOf(form_.chart, sum / 40);
  ASSERT_NE(x, form_.chart.XMEAN);
  const QImage& image = form_.Image();
  // Dashes of 4 with gaps of 3 from the top of the plot area.
  for (int y = 40; y < 44; ++y) EXPECT_EQ(PixelBgr(image, x, y), kBlack) << y;
  for (int y = 44; y < 47; ++y) EXPECT_NE(PixelBgr(image, x, y), kBlack) << y;
  EXPECT_EQ(PixelBgr(image, x, 47), kBlack);
  // Two pixels wide: its column and the one left of it.
  for (int y = 40; y < 44; ++y) {
    EXPECT_EQ(PixelBgr(image, x - 1, y), kBlack);
    EXPECT_NE(PixelBgr(image, x - 2, y), kBlack);
    EXPECT_NE(PixelBgr(image, x + 1, y), kBlack);
  }
  // The saved bitmap shows it.
  TFakePlatform platform;
  TTempDir folder;
  const QString path = platform.AnswerSave(folder.Path() / "gemiddelde.bmp");
  form_.SaveButtonClick();
  const QImage saved(path);
  ASSERT_EQ(saved.size(), QSize(480, 295));
  EXPECT_EQ(PixelBgr(saved, x - 15, 40 - 15), kBlack);
  EXPECT_EQ(PixelBgr(saved, x - 15, 44 - 15), PixelBgr(image, x, 44));
}

TEST_F(TeachingAidsTest, OutlineIsThePreviousRunsBars) {
  CoreState.COMPRESSION = 2;
  StartRun();
  form_.AutoButtonClick();
  int32_t previous[51] = {};
  for (int bin = 1; bin <= 50; ++bin) previous[bin] = CoreState.FRQ[bin];
  const QImage previousImage = form_.Image().copy();

  Choose(QStringLiteral("Vorige run tonen"));
  StartRun();
  const TChartState& chart = form_.chart;
  auto checkOutline = [&](const QImage& image) -> int {
    int outlined = 0;
    int wrong = 0;
    for (int bin = 1; bin <= 50; ++bin) {
      const int32_t z1 = BarLeft(chart, bin), z2 = BarRight(chart, bin);
      const int32_t top = chart.YM - previous[bin] * chart.DY2;
      const int32_t current = chart.YM - CoreState.FRQ[bin] * chart.DY2;
      for (int x = z1; x < z2; ++x)
        for (int y = chart.YM - 30 * chart.DY; y < chart.YM; ++y) {
          if (x == chart.XMEAN || y >= current) continue;  // the line and today's bars
          // The previous run's bar, as it was drawn, becomes its outline.
          const bool inBar = previousImage.pixel(x, y) == BgrColour(kMaroon).rgb();
          const bool edge = inBar && (x == z1 || x == z2 - 1 || y == top || y == chart.YM - 1);
          const uint32_t expected = edge ? kOutlineGrey : kPanelColour;
          if (PixelBgr(image, x, y) != expected && wrong++ < 5)
            ADD_FAILURE() << "bin " << bin << " at " << x << "," << y << " has " << std::hex
                          << PixelBgr(image, x, y) << " for " << expected << std::dec << " count "
                          << previous[bin];
          outlined += edge;
        }
    }
    return outlined;
  };
  EXPECT_GT(checkOutline(form_.Image()), 100);
  // Behind the bars of the new run, still there where they are lower.
  Steps(20);
  EXPECT_GT(checkOutline(form_.Image()), 50);
}

TEST_F(TeachingAidsTest, NormalCurvePeaksAtTheTheoreticalMean) {
  CoreState.SIM = 200;
  StartRun();
  Choose(QStringLiteral("Normale kromme"));
  form_.AutoButtonClick();
  ComputeParameters();
  const TChartState& chart = form_.chart;
  const QImage& image = form_.Image();
  std::vector<int> topOf(481, 1000);
  for (int x = chart.XM; x < chart.XM + chart.LEN; ++x)
    for (int y = 40; y < chart.YM; ++y)
      if (PixelBgr(image, x, y) == kCurveBlue) {
        topOf[x] = y;
        break;
      }
  const int32_t peak = ColumnOf(chart, CoreState.TMEAN);
  const int highest = *std::min_element(topOf.begin(), topOf.end());
  EXPECT_EQ(topOf[peak], highest);
  const double height = 200 * (chart.RA / 50) / (CoreState.TERROR * std::sqrt(2 * M_PI)) * chart.DY2;
  EXPECT_EQ(highest, chart.YM - RoundHalfEven(height));
  // Symmetric about the peak, one standard error out at about 0.61 of its height.
  const int32_t sigma = RoundHalfEven(CoreState.TERROR * chart.LEN / chart.RA);
  EXPECT_NEAR(topOf[peak - sigma], topOf[peak + sigma], 1);
  EXPECT_NEAR(chart.YM - topOf[peak + sigma], height * std::exp(-0.5), 2);
}

TEST_F(TeachingAidsTest, MenuByKeyboardMouseAndTooltip) {
  StartRun();
  ShowActive(&form_);
  QMenu* menu = form_.AidMenu();
  EXPECT_EQ(menu->accessibleName(), "Leerhulp");
  QStringList texts;
  for (QAction* action : menu->actions())
    if (!action->isSeparator()) texts << action->text();
  EXPECT_EQ(texts, QStringList({"Gemiddelde van de schattingen", "Vorige run tonen", "Normale kromme",
                                "Automatische compressie", "Theorie onder het responsmodel", "Details",
                                "Laatste steekproef", "Opnieuw beginnen...", "Weergave",
                                "Vergelijk met de directe schatter"}));

  // The Menu key, then Return on the first item.
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Menu);
  ASSERT_TRUE(QTest::qWaitFor([menu] { return menu->isVisible(); }, 2000));
  QTest::keyClick(menu, Qt::Key_Return);
  ASSERT_TRUE(QTest::qWaitFor([menu] { return !menu->isVisible(); }, 2000));
  EXPECT_TRUE(AidChoices().meanLine);

  // Shift+F10: the item shows its check mark; Down twice and Return.
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_F10, Qt::ShiftModifier);
  ASSERT_TRUE(QTest::qWaitFor([menu] { return menu->isVisible(); }, 2000));
  EXPECT_TRUE(MenuItem("Gemiddelde van de schattingen")->isChecked());
  QTest::keyClick(menu, Qt::Key_Down);
  QTest::keyClick(menu, Qt::Key_Down);
  QTest::keyClick(menu, Qt::Key_Return);
  ASSERT_TRUE(QTest::qWaitFor([menu] { return !menu->isVisible(); }, 2000));
  EXPECT_TRUE(AidChoices().normalCurve);

  // A right click on the chart; Escape closes the menu without a choice.
  // Through the window, as the platform delivers a click, so that Qt turns it
  // into a context-menu request.
  QTest::mouseClick(form_.windowHandle(), Qt::RightButton, Qt::NoModifier, form_.mapTo(form_.window(), QPoint(200, 150)));
  ASSERT_TRUE(QTest::qWaitFor([menu] { return menu->isVisible(); }, 2000));
  QTest::keyClick(menu, Qt::Key_Escape);
  ASSERT_TRUE(QTest::qWaitFor([menu] { return !menu->isVisible(); }, 2000));
  // Not over the buttons.
  QContextMenuEvent onButton(QContextMenuEvent::Mouse, QPoint(480, 360), form_.mapToGlobal(QPoint(480, 360)));
  QApplication::sendEvent(&form_, &onButton);
  EXPECT_FALSE(menu->isVisible());

  QHelpEvent help(QEvent::ToolTip, QPoint(200, 150), form_.mapToGlobal(QPoint(200, 150)));
  QApplication::sendEvent(&form_, &help);
  EXPECT_EQ(QToolTip::text(), TChartWindow::MenuHint());
  QToolTip::hideText();
  form_.hide();
}

TEST_F(TeachingAidsTest, ChoicesHoldForTheNextRun) {
  StartRun();
  Choose(QStringLiteral("Normale kromme"));
  Steps(5);
  form_.CloseButtonClick();
  StartRun();
  Steps(5);
  EXPECT_TRUE(AidChoices().normalCurve);
  QImage curve = form_.Image();
  bool found = false;
  for (int x = 30; x < 480 && !found; ++x)
    for (int y = 40; y < 280 && !found; ++y) found = PixelBgr(curve, x, y) == kCurveBlue;
  EXPECT_TRUE(found);
  emit form_.AidMenu()->aboutToShow();
  EXPECT_TRUE(MenuItem("Normale kromme")->isChecked());
}

TEST_F(TeachingAidsTest, DetailsFollowTheRunAndMatchTheCore) {
  CoreState.NONRESP = true;
  CoreState.WEIGHTING = true;
  StartRun();
  ShowActive(&form_);
  Choose(QStringLiteral("Details"));
  TAidWindow* details = form_.DetailsWindow();
  ASSERT_TRUE(details->isVisible());
  Steps(30);
  QApplication::processEvents();

  const TRunDetails d = ComputeRunDetails(30, form_.chart.MEAN);
  auto fixed = [](double v) { return QString::fromStdString(FixedText(v, 1, 3)); };
  const QString text = details->Text->toPlainText();
  for (const QString& line :
       {QStringLiteral("Steekproeven: 30 van 50"),
        QStringLiteral("Populatiewaarde: ") + fixed(d.populationValue),
        QStringLiteral("Gemiddelde van de schattingen: ") + fixed(d.meanOfEstimates),
        // The simulation error with a decimal more than the bias it goes with.
        QStringLiteral("Geschatte vertekening: %1 (simulatiefout %2)")
            .arg(fixed(d.bias), QString::fromStdString(FixedText(d.biasError, 1, 4))),
        QStringLiteral("Standaardfout (theoretisch): ") + fixed(d.theoreticalError),
        QStringLiteral("Standaardfout (gesimuleerd): ") + fixed(d.simulatedError),
        QStringLiteral("Wortel gemiddelde kwadratische fout: ") + fixed(d.rootMeanSquaredError),
        QStringLiteral("Weging: ja, naar Regio"),
        QStringLiteral("Non-respons: ja, naar Regio (respons 95% bij de laagste, 5% bij de hoogste waarde)"),
        QStringLiteral("Waargenomen respons: %1%").arg(QString::fromStdString(FixedText(d.responsePercentage, 1, 1)))})
    EXPECT_TRUE(text.split('\n').contains(line)) << line.toStdString() << "\n" << text.toStdString();
  EXPECT_EQ(d.meanOfEstimates, MeanOfEstimates(30));

  details->CopyButtonClick();
  EXPECT_EQ(QApplication::clipboard()->text(), text);
  EXPECT_FALSE(details->Text->accessibleName().isEmpty());
  EXPECT_TRUE(details->Text->isReadOnly());

  // Closing it by its own button takes the check mark away.
  details->CloseButton->click();
  EXPECT_FALSE(AidChoices().details);
  EXPECT_FALSE(details->isVisible());
  form_.hide();
}

// Opened beside the simulation window where session/ places them, one after
// the other: on the screen, over neither it nor each other (the test screens
// are too small for a side at first, so the simulation window docks; the
// second opens beside the docked window, or both share its rooms, cut).
TEST_F(TeachingAidsTest, AidWindowsStandWhereTheSessionPlacesThem) {
  StartRun();
  ShowActive(&form_);
  const QRect before = form_.frameGeometry();
  const QRect area = form_.screen()->availableGeometry();
  Choose(QStringLiteral("Details"));
  Choose(QStringLiteral("Laatste steekproef"));
  QApplication::processEvents();
  const auto rect = [](const QRect& r) { return TPlaceRect{r.x(), r.y(), r.width(), r.height()}; };
  const QSize margins = before.size() - form_.size();
  const TAidRequest details{TAidWindowKind::kDetails, 520 + margins.width(), 330 + margins.height()};
  const TAidRequest sample{TAidWindowKind::kLastSample, 640 + margins.width(), 540 + margins.height()};
  const TAidPlacement first = PlaceAidWindows(rect(area), rect(before), {details});
  ASSERT_TRUE(first.docked);
  const TAidPlacement placed = PlaceAidWindows(rect(area), first.owner, {details, sample});
  EXPECT_EQ(rect(form_.frameGeometry()), placed.owner);
  const QRect shown[] = {form_.DetailsWindow()->frameGeometry(), form_.LastSampleWindow()->frameGeometry()};
  for (int k = 0; k < 2; ++k) {
    EXPECT_EQ(rect(shown[k]), placed.windows[k]) << k;
    EXPECT_TRUE(area.contains(shown[k])) << k;
    EXPECT_FALSE(shown[k].intersects(form_.frameGeometry())) << k;
  }
  EXPECT_FALSE(shown[0].intersects(shown[1]));
  // Cut short, the sample's controls still lie inside it.
  TAidWindow* window = form_.LastSampleWindow();
  for (QWidget* part : {static_cast<QWidget*>(window->Text), static_cast<QWidget*>(window->CloseButton)})
    EXPECT_TRUE(window->rect().contains(part->geometry())) << part->objectName().toStdString();
  form_.CloseButtonClick();
}

TEST_F(TeachingAidsTest, PercentageTargetShowsPercentages) {
  std::vector<double> values;
  for (int i = 0; i < 200; ++i) values.push_back(i % 4 == 0 ? 1 : 0);
  MakePopulation(values, 20, 10, 0, 1, true);
  StartRun();
  Steps(10);
  const QStringList lines = form_.DetailsText().split('\n');
  EXPECT_TRUE(lines.contains("Populatiewaarde: 25.0")) << form_.DetailsText().toStdString();
  const TRunDetails d = ComputeRunDetails(10, 0.25);
  EXPECT_TRUE(lines.contains(QStringLiteral("Standaardfout (gesimuleerd): ") +
                             QString::fromStdString(FixedText(100 * d.simulatedError, 1, 1))));
}

TEST_F(TeachingAidsTest, LastSampleListsTheRecordsAndTheStrata) {
  CoreState.NONRESP = true;
  CoreState.WEIGHTING = true;
  StartRun();
  Choose(QStringLiteral("Laatste steekproef"));
  TAidWindow* window = form_.LastSampleWindow();
  Steps(17);
  form_.RefreshAidWindows();

  const TCoreState& s = CoreState;
  const std::vector<int32_t> records = LastSampleRecords();
  const QStringList lines = window->Text->toPlainText().split('\n');
  ASSERT_EQ(lines.size(), s.MM + 1);
  int responded = 0;
  for (int i = 1; i <= s.MM; ++i) {
    const QStringList cells = lines[i].simplified().split(' ');
    ASSERT_EQ(cells.size(), 4);
    EXPECT_EQ(cells[0].toInt(), i);
    EXPECT_EQ(cells[1].toInt(), records[i - 1]);
    EXPECT_EQ(cells[2].toDouble(), s.DATA[records[i - 1]][1]);
    const bool yes = cells[3] == "ja";
    EXPECT_EQ(yes, s.SAM[i] == records[i - 1]);
    responded += yes;
  }
  EXPECT_EQ(responded, s.M);
  EXPECT_TRUE(window->Summary->text().contains(
      QString::fromStdString(FixedText(s.RES[17], 1, 3))));

  // The strata: contributions as the core gives them, adding up to the estimate.
  const std::vector<TStratumRow> strata = LastSampleStrata();
  QTableWidget* table = window->Table;
  ASSERT_FALSE(table->isHidden());
  ASSERT_EQ(table->rowCount(), static_cast<int>(strata.size()) + 1);
  double sum = 0;
  for (size_t r = 0; r < strata.size(); ++r) {
    sum = strata[r].contribution + sum;
    EXPECT_EQ(table->item(static_cast<int>(r), 6)->text().toStdString(),
              FixedText(strata[r].contribution, 1, 4));
    EXPECT_EQ(table->item(static_cast<int>(r), 2)->text().toInt(), strata[r].respondents);
  }
  EXPECT_EQ(sum, s.RES[17]);
  EXPECT_EQ(table->item(table->rowCount() - 1, 6)->text().toStdString(), FixedText(s.RES[17], 1, 4));
  EXPECT_EQ(table->accessibleName(), "Lagen van de weging");
  // The line on top, the strata above the buttons, the records between, as
  // the page arranges them.
  EXPECT_EQ(window->Summary->geometry(), QRect(12, 12, 616, 36));
  EXPECT_EQ(table->geometry(), QRect(12, 295, 616, 200));
  EXPECT_EQ(window->Text->geometry(), QRect(12, 52, 616, 235));

  // Without weighting there is no table.
  form_.CloseButtonClick();
  CoreState.WEIGHTING = false;
  StartRun();
  Steps(1);
  form_.RefreshAidWindows();
  EXPECT_TRUE(table->isHidden());
}

TEST_F(TeachingAidsTest, RestartThenTheSameRunTwiceGivesTheSameEstimates) {
  TFakePlatform platform;
  CoreState.NONRESP = true;
  auto run = [this] {
    StartRun();
    form_.AutoButtonClick();
    std::vector<double> est(CoreState.RES + 1, CoreState.RES + 51);
    return est;
  };
  const std::vector<double> fresh = run();  // the program's first run
  // Chosen in the middle of a run: the next run starts from the restart.
  StartRun();
  Steps(3);
  platform.seedAnswers.push_back(0u);
  Choose(QStringLiteral("Opnieuw beginnen..."));
  EXPECT_EQ(platform.seedRequests, 1);
  Steps(2);
  EXPECT_EQ(run(), fresh);
  // Chosen before a run's first sample: that run starts from it.
  StartRun();
  platform.seedAnswers.push_back(0u);
  form_.RestartClick();
  form_.AutoButtonClick();
  EXPECT_EQ(std::vector<double>(CoreState.RES + 1, CoreState.RES + 51), fresh);
  // Another seed, twice.
  platform.seedAnswers.push_back(777u);
  form_.RestartClick();
  const std::vector<double> other = run();
  EXPECT_NE(other, fresh);
  platform.seedAnswers.push_back(777u);
  form_.RestartClick();
  EXPECT_EQ(run(), other);
  // Cancelled: nothing restarts.
  platform.seedAnswers.push_back(std::nullopt);
  form_.RestartClick();
  EXPECT_NE(run(), other);
}

// ----- Lines a projector shows: two pixels at ratio 1, as thick at every ratio -----

class AidLineWidthTest : public TeachingAidsTest, public testing::WithParamInterface<double> {};

// Lengths of the runs of `bgr` along row `y` (or column `x` when `y` < 0)
// of `image`, between `from` and `to`.
std::vector<int> Runs(const QImage& image, int x, int y, int from, int to, uint32_t bgr) {
  std::vector<int> runs;
  int run = 0;
  for (int i = from; i < to; ++i) {
    const bool on = (y >= 0 ? PixelBgr(image, i, y) : PixelBgr(image, x, i)) == bgr;
    if (on) ++run;
    if ((!on || i + 1 == to) && run > 0) {
      runs.push_back(run);
      run = 0;
    }
  }
  return runs;
}

TEST_P(AidLineWidthTest, MeanLineAndNormalCurveAreTwoPixelsThickAtEveryRatio) {
  const double ratio = GetParam();
  const int thick = DeviceLineWidth(2, ratio);
  CoreState.SIM = 200;
  // Response by region: the mean of the estimates stands apart from the
  // population line on an axis that spreads them.
  CoreState.NONRESP = true;
  CoreState.LBOUND = 30;
  CoreState.UBOUND = 70;
  form_.SetChartRatio(ratio);
  StartRun();
  Choose(QStringLiteral("Gemiddelde van de schattingen"));
  Choose(QStringLiteral("Normale kromme"));
  form_.AutoButtonClick();
  form_.FormPaint();
  const QImage& image = form_.Image();
  ASSERT_EQ(image.width(), qRound(550 * ratio));
  const TChartState& chart = form_.chart;
  auto dev = [ratio](int logical) { return DevicePixel(logical, ratio); };

  // The mean line's first dash, across: one band of black `thick` wide,
  // ending with its column.
  const int32_t x = PlotColumn(chart, MeanOfEstimates(200));
  ASSERT_GE(std::abs(x - chart.XMEAN), 3);
  const int top = chart.YM - 30 * chart.DY;
  const int row = dev(top) + 1;
  const int band = dev(x - 1);
  for (int c = band; c < band + thick; ++c) EXPECT_EQ(PixelBgr(image, c, row), kBlack) << c;
  for (const int c : {band - 1, band + thick}) EXPECT_NE(PixelBgr(image, c, row), kBlack) << c;
  EXPECT_EQ(band + thick, dev(x + 1));

  // The curve: every column high enough above the axis has at least `thick`
  // blue pixels, and every row it crosses above its tails at least `thick`
  // in each crossing, wherever it is steep or flat.
  ComputeParameters();
  const int32_t peak = PlotColumn(chart, CoreState.TMEAN);
  const int32_t sigma = RoundHalfEven(CoreState.TERROR * chart.LEN / chart.RA);
  int columns = 0;
  for (int c = dev(peak - 2 * sigma); c < dev(peak + 2 * sigma); ++c) {
    int blue = 0;
    for (int y = dev(top); y < dev(chart.YM); ++y) blue += PixelBgr(image, c, y) == kCurveBlue;
    EXPECT_GE(blue, thick) << "device column " << c;
    ++columns;
  }
  EXPECT_GT(columns, 0);
  const std::vector<int32_t> rows = NormalCurveRows(chart, CoreState.TMEAN, CoreState.TERROR, 200);
  const int highest = *std::min_element(rows.begin(), rows.end());
  const int lowRow = chart.YM - (chart.YM - highest) / 5;  // above the tails
  for (int y = dev(highest) + thick; y < dev(lowRow); ++y) {
    const std::vector<int> runs = Runs(image, -1, y, dev(chart.XM), dev(chart.XM + chart.LEN), kCurveBlue);
    ASSERT_FALSE(runs.empty()) << "device row " << y;
    for (const int run : runs) EXPECT_GE(run, thick) << "device row " << y;
  }
}

INSTANTIATE_TEST_SUITE_P(TeachingAidsTest, AidLineWidthTest, testing::Values(1.0, 1.5, 2.0),
                         [](const testing::TestParamInfo<double>& info) {
                           return "Ratio" + std::to_string(static_cast<int>(info.param * 100));
                         });

}  // namespace
