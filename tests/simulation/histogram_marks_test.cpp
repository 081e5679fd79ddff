// SPDX-FileCopyrightText: 2026 Kavrund developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What the estimates window must not hide: bars over the values they count,
// the marks of a full bar and of estimates beyond the outer bars, the
// automatic compression, and the samples drawn again under weighting.
#include <gtest/gtest.h>

#include <QLabel>
#include <QAction>
#include <QMenu>
#include <QPlainTextEdit>
#include <cmath>

#include "chart/histogram.h"
#include "chart/teaching_aids.h"
#include "core/population_file.h"
#include "core/sampler.h"
#include "core/teaching_figures.h"
#include "chart/chart_frame.h"
#include "simulation/aid_windows.h"
#include "simulation/simulation_form.h"
#include "tests/simulation/run_fixture.h"
#include "tests/support/gui_support.h"
#include "widgets/look.h"

namespace {

class HistogramMarksTest : public testing::Test {
 protected:
  HistogramMarksTest() {
    FreshProcess();
    AidChoices() = TAidChoices();
  }
  ~HistogramMarksTest() override { AidChoices() = TAidChoices(); }
  void StartRun() {
    CoreState.FIRSTTIME = true;
    form_.FormPaint();
  }
  void Steps(int count) {
    for (int k = 0; k < count; ++k) form_.NextButtonClick();
  }
  // The picture of the run drawn anew from its state, as a repaint does.
  QImage Repainted() {
    form_.FormPaint();
    return form_.Image().copy();
  }
  static int CountColour(const QImage& image, uint32_t bgr, const QRect& area) {
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
      for (int x = area.left(); x <= area.right(); ++x) count += PixelBgr(image, x, y) == bgr;
    return count;
  }
  QString Description() const { return form_.ChartArea()->accessibleDescription(); }
  TSimulationForm form_;
};

TEST_F(HistogramMarksTest, RunsOnValuesNearTheLargestDoubleDrawAndCountEverySample) {
  // Sums and squares of these values go past the largest double: the run
  // still draws, every sample counted in a bin or marked beyond it, the
  // population line on the axis, the labels in their short form.
  for (const bool nonresponse : {false, true}) {
    SCOPED_TRACE(nonresponse ? "non-response" : "full response");
    FreshProcess();
    MakePopulation({0, 5e306, 1e307, 0, 5e306, 1e307}, 3, 40, 0, 1e307);
    CoreState.NONRESP = nonresponse;
    CoreState.NR1 = 0.1;
    CoreState.NR2 = 0.5;
    TSimulationForm form;
    CoreState.FIRSTTIME = true;
    form.FormPaint();
    form.AutoButtonClick();
    const TChartState& chart = form.chart;
    ASSERT_EQ(chart.NUM, 40);
    EXPECT_GE(chart.XMEAN, chart.XM);
    EXPECT_LE(chart.XMEAN, chart.XM + chart.LEN);
    const THistogramOverflow overflow = HistogramOverflow(chart);
    int32_t counted = overflow.notShownTotal;
    for (int X = 1; X <= 50; ++X) counted += CoreState.FRQ[X];
    EXPECT_EQ(counted, 40);
    EXPECT_EQ(AxisValueText(chart.MA), "1.0000000000e307");
    EXPECT_LT(form.ChartArea()->accessibleDescription().size(), 300)
        << form.ChartArea()->accessibleDescription().toStdString();
  }
}

TEST_F(HistogramMarksTest, WholeClassGivesOneBarCentredOnThePopulationLine) {
  // klas.pop at n = N: every sample is the class, every estimate exactly the
  // population value 70%.
  LoadPopulationFile(SourcePath("examples/klas.pop"), TAfterLoad::kLoadAction);
  ASSERT_TRUE(CoreState.PERCENTAGE[1]);
  CoreState.MM = CoreState.N;
  CoreState.SIM = 12;
  CoreState.LBOUND = 0;
  CoreState.UBOUND = 1;
  CoreState.COMPRESSION = 1;
  StartRun();
  Steps(12);
  const TChartState& chart = form_.chart;
  ASSERT_EQ(chart.XMEAN, 345);  // 30 + 0.7 x 450
  const int bin = HistogramBin(chart, 0.7);
  EXPECT_EQ(CoreState.FRQ[bin], 12);
  for (const QImage& image : {form_.Image().copy(), Repainted()}) {
    const int row = chart.YM - 1;
    EXPECT_EQ(PixelBgr(image, chart.XMEAN, row), kBlack);  // the line over the bar's middle
    for (int dx = 1; dx <= 4; ++dx) {
      EXPECT_EQ(PixelBgr(image, chart.XMEAN - dx, row), kMaroon) << dx;
      EXPECT_EQ(PixelBgr(image, chart.XMEAN + dx, row), kMaroon) << dx;
    }
    EXPECT_EQ(PixelBgr(image, chart.XMEAN - 5, row), kPanelColour);
    EXPECT_EQ(PixelBgr(image, chart.XMEAN + 5, row), kPanelColour);
  }
}

TEST_F(HistogramMarksTest, FullAndOuterBarsCarryAMarkAndNothingElseDoes) {
  // Every record holds `value`, so every estimate is `value`: at compression
  // 1 a bar holds 30 estimates.
  struct {
    const char* name;
    double value, lbound, ubound;
    int samples;
    int notShown, left, right;
  } const cases[] = {
      {"inside, room to spare", 25, 0, 50, 30, 0, 0, 0},
      {"half a bin below the axis's start still belongs to bar 1", -0.4, 0, 50, 5, 0, 0, 0},
      {"a full bar", 25, 0, 50, 33, 3, 0, 0},
      {"below the axis", -7, 0, 50, 4, 0, 4, 0},
      {"above the axis", 70, 0, 50, 4, 0, 0, 4},
      {"at the axis's end, beyond bar 50", 50, 0, 50, 2, 0, 0, 2},
      {"full and beyond", 70, 0, 50, 35, 5, 0, 35},
      {"reversed axis: the lower bound stays left", 70, 60, 10, 3, 0, 3, 0},
  };
  const QRect leftArrow(17, 264, 8, 15), rightArrow(477, 264, 8, 15);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    FreshProcess();
    MakePopulation(std::vector<double>(20, c.value), 5, c.samples, c.lbound, c.ubound);
    CoreState.COMPRESSION = 1;
    StartRun();
    Steps(c.samples);
    const QImage stepped = form_.Image().copy();
    const TChartState& chart = form_.chart;
    const THistogramOverflow overflow = HistogramOverflow(chart);
    EXPECT_EQ(overflow.notShownTotal, c.notShown);
    EXPECT_EQ(overflow.beyondLeft, c.left);
    EXPECT_EQ(overflow.beyondRight, c.right);

    const int bin = HistogramBin(chart, c.value);
    const QRect band(BarLeft(chart, bin), chart.YM - CoreState.FRQ[bin] * chart.DY2, 9, 6);
    const QRect plot(15, 15, 480, 295);
    const int yellowInBand = CountColour(stepped, kMarkYellow, band);
    const int yellowInArrows =
        CountColour(stepped, kMarkYellow, leftArrow) + CountColour(stepped, kMarkYellow, rightArrow);
    if (c.notShown > 0) {
      // The top rows of the full bar, under the population line where it crosses.
      EXPECT_GE(yellowInBand, 6 * 8);
      EXPECT_EQ(PixelBgr(stepped, band.left(), band.bottom() + 1), kMaroon);
    }
    if (c.left > 0) {
      EXPECT_EQ(PixelBgr(stepped, 17, 271), kBlack);  // the tip, pointing away
      EXPECT_EQ(PixelBgr(stepped, 22, 271), kMarkYellow);
    }
    if (c.right > 0) {
      EXPECT_EQ(PixelBgr(stepped, 484, 271), kBlack);
      EXPECT_EQ(PixelBgr(stepped, 479, 271), kMarkYellow);
    }
    // Nothing yellow but the marks the case calls for.
    EXPECT_EQ(CountColour(stepped, kMarkYellow, plot), yellowInBand * (c.notShown > 0) + yellowInArrows);
    if (c.left == 0) {
      EXPECT_EQ(CountColour(stepped, kBlack, leftArrow), 0);
    }
    if (c.right == 0) {
      EXPECT_EQ(CountColour(stepped, kBlack, rightArrow), 0);
    }
    if (c.notShown == 0 && c.left == 0 && c.right == 0) {
      EXPECT_EQ(CountColour(stepped, kMarkYellow, plot), 0);
      EXPECT_FALSE(Description().contains("Schattingen:")) << Description().toStdString();
    }
    // A repaint draws the same marks.
    EXPECT_EQ(DifferentPixels(Repainted(), stepped), 0);

    // The numbers, for whoever cannot see the marks.
    const QString details = form_.DetailsText();
    EXPECT_TRUE(details.contains(QStringLiteral("Schattingen niet getoond (staaf vol): %1").arg(c.notShown)))
        << details.toStdString();
    EXPECT_TRUE(details.contains(
        QStringLiteral("Schattingen buiten de staven, in de buitenste staaf geteld: %1 links, %2 rechts")
            .arg(c.left)
            .arg(c.right)));
    if (c.notShown > 0) {
      EXPECT_TRUE(Description().contains(QStringLiteral("%1 niet getoond omdat hun staaf vol is").arg(c.notShown)));
    }
    if (c.right > 0) {
      EXPECT_TRUE(Description().contains(QStringLiteral("%1 rechts buiten de staven").arg(c.right)));
    }
    if (c.left > 0) {
      EXPECT_TRUE(Description().contains(QStringLiteral("%1 links buiten de staven").arg(c.left)));
    }
  }
}

TEST_F(HistogramMarksTest, AutomaticCompressionDoublesTheFactorBeforeABarOverflows) {
  MakePopulation(std::vector<double>(20, 25), 5, 250, 0, 50);
  CoreState.COMPRESSION = 1;
  EXPECT_FALSE(AidChoices().autoCompression);  // off at start, as every aid
  AidChoices().autoCompression = true;
  StartRun();
  struct {
    int samples, DY2, count, notShown;
  } const stages[] = {{30, 8, 30, 0}, {31, 4, 31, 0}, {60, 4, 60, 0}, {61, 2, 61, 0},
                      {120, 2, 120, 0}, {121, 1, 121, 0}, {240, 1, 240, 0}, {250, 1, 240, 10}};
  const int bin = 26;
  for (const auto& stage : stages) {
    SCOPED_TRACE(stage.samples);
    Steps(stage.samples - form_.chart.NUM);
    ASSERT_EQ(form_.chart.NUM, stage.samples);
    EXPECT_EQ(form_.chart.DY2, stage.DY2);
    EXPECT_EQ(CoreState.FRQ[bin], stage.count);
    const QImage stepped = form_.Image().copy();
    const int top = form_.chart.YM - stage.count * stage.DY2;
    EXPECT_EQ(PixelBgr(stepped, 252, top), stage.notShown > 0 ? kMarkYellow : kMaroon);
    EXPECT_EQ(PixelBgr(stepped, 252, top - 1), kPanelColour);
    EXPECT_EQ(DifferentPixels(Repainted(), stepped), 0);
    EXPECT_EQ(HistogramOverflow(form_.chart).notShownTotal, stage.notShown);
    EXPECT_TRUE(form_.DetailsText().contains(QStringLiteral("Schattingen niet getoond (staaf vol): %1\n").arg(stage.notShown)));
  }
  EXPECT_TRUE(form_.DetailsText().contains("Compressie: 8 (automatisch verhoogd van 1)"))
      << form_.DetailsText().toStdString();
  EXPECT_TRUE(Description().contains("Compressie automatisch verhoogd tot 8."));

  // The next run starts from the setting again.
  StartRun();
  EXPECT_EQ(form_.chart.DY2, 8);
  EXPECT_TRUE(form_.DetailsText().contains("Compressie: 1\n"));
}

TEST_F(HistogramMarksTest, AutomaticCompressionChosenDuringARunFitsTheBarsAtOnce) {
  MakePopulation(std::vector<double>(20, 25), 5, 100, 0, 50);
  CoreState.COMPRESSION = 2;  // 60 a bar
  StartRun();
  Steps(100);
  EXPECT_EQ(CoreState.FRQ[26], 60);  // without the aid the bar is full
  QAction* item = nullptr;
  for (QAction* action : form_.AidMenu()->actions())
    if (action->text() == "Automatische compressie") item = action;
  ASSERT_NE(item, nullptr);
  EXPECT_FALSE(item->isChecked());
  item->trigger();
  EXPECT_EQ(form_.chart.DY2, 2);  // factor 4: room for 120
  EXPECT_EQ(CoreState.FRQ[26], 100);
  EXPECT_EQ(HistogramOverflow(form_.chart).notShownTotal, 0);
  EXPECT_TRUE(form_.DetailsText().contains("Schattingen niet getoond (staaf vol): 0\n"));
  EXPECT_EQ(CountColour(form_.Image(), kMarkYellow, QRect(15, 15, 480, 295)), 0);
}

TEST_F(HistogramMarksTest, WeightedRunDrawsAgainInsteadOfLosingASmallStratum) {
  // 200 persons; stratum 3 holds only records 1..5, all with the value 100.
  // A sample of 20 misses it more often than not; leaving it out with its
  // weight 0.025 would lower the estimate by 2.5 each time.
  // The others lie between 40 and 65, so that the simulation error of the
  // mean is small beside the shortfall.
  std::vector<double> values = Spread();
  for (double& v : values) v = 40 + v / 4;
  for (int i = 0; i < 5; ++i) values[i] = 100;
  MakePopulation(values, 20, 1000, 0, 100);
  for (int i = 1; i <= CoreState.N; ++i) CoreState.DATA[i][2] = i <= 5 ? 3 : 1 + i % 2;
  SetRangesAsLoaded();
  CoreState.WEIGHTING = true;
  StartRun();
  const uint64_t start = GeneratorOutputs();
  ASSERT_EQ(CoreState.RUNOUTPUTS, start);
  for (int k = 1; k <= 1000; ++k) {
    form_.NextButtonClick();
    ASSERT_EQ(form_.chart.NUM, k);
    // The accepted sample's weights add up to 1: every stratum answered.
    double weights = 0;
    for (const TStratumRow& row : LastSampleStrata())
      if (row.respondents > 0) weights += row.W;
    ASSERT_NEAR(weights, 1.0, 1e-12) << "sample " << k;
  }
  // Without non-response a sample takes exactly MM outputs of the generator:
  // the samples drawn again are the draws beyond the 1000 kept.
  const int64_t drawn = static_cast<int64_t>(GeneratorOutputs() - start) / CoreState.MM;
  const TCoreState& s = CoreState;
  EXPECT_EQ(s.REDRAWEMPTY, drawn - 1000);
  EXPECT_EQ(s.REDRAWFEW, 0);
  EXPECT_EQ(s.REDRAWSINGLE, 0);
  int64_t perSample = 0;
  for (int k = 1; k <= 1000; ++k) perSample += s.REDRAWN[k];
  EXPECT_EQ(perSample, s.REDRAWEMPTY);
  // P(no record of stratum 3 among 20 of 200) = C(195, 20) / C(200, 20) ~ 0.59:
  // about 1.4 draws again per sample kept.
  EXPECT_GT(s.REDRAWEMPTY, 1000);
  EXPECT_TRUE(form_.DetailsText().contains(
      QStringLiteral("%1 steekproeven opnieuw getrokken: %1 met een stratum zonder respondenten").arg(s.REDRAWEMPTY)))
      << form_.DetailsText().toStdString();
  EXPECT_TRUE(Description().contains(QStringLiteral("%1 steekproeven opnieuw getrokken").arg(s.REDRAWEMPTY)));

  // The mean of the estimates lies on the population value within its
  // simulation error, no longer some 0.59 x 2.5 = 1.5 below it.
  const double mean = MeanOfEstimates(1000);
  const double simulationError = ErrorOfEstimates(1000, mean) / std::sqrt(1000.0);
  double missing = 1;
  for (int i = 0; i < 20; ++i) missing *= (195.0 - i) / (200.0 - i);
  const double oldShortfall = missing * 0.025 * 100;
  ASSERT_GT(oldShortfall, 8 * simulationError);  // the run can tell the two apart
  EXPECT_LT(std::fabs(mean - form_.chart.MEAN), 3 * simulationError)
      << mean << " against " << form_.chart.MEAN;
}

}  // namespace
