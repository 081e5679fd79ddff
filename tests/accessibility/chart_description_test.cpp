// SPDX-FileCopyrightText: 2026 Kavrund developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What a screen reader hears of the charts during a run: the numbers of the
// run itself (the core's own run, drawn from the same fresh generator), in the
// texts the window shows, and an announcement each time they change.
#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <memory>
#include <numeric>
#include <vector>


#include "core/number_text.h"
#include "inspection/distribution_form.h"
#include "intervals/intervals_form.h"
#include "simulation/simulation_form.h"
#include "tests/accessibility/accessibility_support.h"
#include "tests/simulation/run_fixture.h"
#include "tests/support/gui_support.h"
#include "tests/support/skip.h"

namespace {

QString Fixed(double value, int decimals) {
  return QString::fromStdString(FixedText(value, 1, decimals));
}

double Mean(const std::vector<double>& values) {
  return std::accumulate(values.begin(), values.end(), 0.0) / values.size();
}

// A variable of 0s and 1s with `ones` ones in 100 records.
std::vector<double> ZeroOne(int ones) {
  std::vector<double> values(100, 0.0);
  for (int i = 0; i < ones; ++i) values[i * 100 / ones] = 1;
  return values;
}

TEST(AccessibilityEvents, ReachTheRecorder) {
  TEventRecorder events;
  if (!events.Available()) KAVRUND_SKIP_TEST() << "Qt's private platform headers are not installed";
  QWidget widget;
  widget.setAccessibleDescription("eerste");
  widget.setAccessibleDescription("tweede");
  EXPECT_EQ(TEventRecorder::Count(&widget, QAccessible::DescriptionChanged), 2);
}

struct TRunCase {
  const char* title;
  std::vector<double> values;
  bool percentage;
  int sim;
  int steps;
};

const TRunCase kRuns[] = {
    {"SpreadAfterSevenSteps", Spread(), false, 20, 7},
    {"SpreadWholeRun", Spread(), false, 12, 12},
    {"PercentageAfterFourSteps", ZeroOne(30), true, 20, 4},
};

// The population value as the chart's axis shows it.
QString PopulationText(const TRunCase& c) {
  const double mean = Mean(c.values);
  return c.percentage ? Fixed(mean * 100, 1) : Fixed(mean, 3);
}
QString ValueText(const TRunCase& c, double value) {
  return c.percentage ? Fixed(value * 100, 1) : Fixed(value, 3);
}

class ChartDescriptionTest : public testing::TestWithParam<TRunCase> {
 protected:
  // The core's own run for these settings, then everything back as in a
  // fresh process, so the window draws the same samples.
  TCoreRun CoreRun() {
    const TRunCase& c = GetParam();
    FreshProcess();
    MakePopulation(c.values, 10, c.sim, 0, c.percentage ? 1 : 100, c.percentage);
    const TCoreRun run = CoreAloneRun(c.steps);
    FreshProcess();
    MakePopulation(c.values, 10, c.sim, 0, c.percentage ? 1 : 100, c.percentage);
    return run;
  }
  // The main window's part: a new run shown, stepped with "Volgende".
  static void Run(TChartWindow& form, int steps) {
    CoreState.FIRSTTIME = true;
    ShowActive(&form);
    form.FormPaint();
    QPushButton* next = nullptr;
    for (QPushButton* button : form.findChildren<QPushButton*>())
      if (button->text() == "Volgende") next = button;
    ASSERT_NE(next, nullptr);
    for (int k = 0; k < steps; ++k) next->click();
  }
};

TEST_P(ChartDescriptionTest, EstimatesChartTellsTheLastEstimateAgainstThePopulationValue) {
  const TRunCase& c = GetParam();
  const TCoreRun run = CoreRun();
  ASSERT_EQ(static_cast<int>(run.est.size()), c.steps);
  TEventRecorder events;
  TSimulationForm form;
  Run(form, c.steps);

  const double last = run.est.back();
  const double mean = Mean(c.values);
  const QString where = last < mean ? "onder" : last > mean ? "boven" : "gelijk aan";
  EXPECT_EQ(Description(form.ChartArea()),
            QString("%1 van %2 steekproeven. Laatste schatting %3, %4 de populatiewaarde %5.")
                .arg(c.steps)
                .arg(c.sim)
                .arg(ValueText(c, last), where, PopulationText(c)));
  EXPECT_EQ(Role(form.ChartArea()), QAccessible::Chart);
  EXPECT_EQ(Name(form.ChartArea()), "Histogram van de schattingen");
  if (events.Available()) {
    // One announcement for the empty chart and one for every step.
    EXPECT_EQ(TEventRecorder::Count(form.ChartArea(), QAccessible::DescriptionChanged),
              c.steps + 1);
  }
  form.hide();
}

TEST_P(ChartDescriptionTest, IntervalChartTellsTheLastIntervalAndTheCoverage) {
  const TRunCase& c = GetParam();
  const TCoreRun run = CoreRun();
  ASSERT_EQ(static_cast<int>(run.est.size()), c.steps);
  TEventRecorder events;
  TIntervalsForm form;
  Run(form, c.steps);

  const double mean = Mean(c.values);
  int correct = 0;
  double low = 0, upp = 0;
  for (int k = 0; k < c.steps; ++k) {
    low = run.est[k] - 1.96 * run.dev[k];
    upp = run.est[k] + 1.96 * run.dev[k];
    if (low <= mean && mean <= upp) ++correct;
  }
  const bool covers = low <= mean && mean <= upp;
  const QString coverage =
      QString::fromStdString(FixedTextSingle(correct * 100.0f / c.steps, 1, 1));
  EXPECT_EQ(Description(form.ChartArea()),
            QString("%1 van %2 steekproeven. Laatste interval van %3 tot %4, "
                    "bevat de populatiewaarde %5%6. Percentage correcte intervallen: %7.")
                .arg(c.steps)
                .arg(c.sim)
                .arg(ValueText(c, low), ValueText(c, upp), PopulationText(c),
                     covers ? "" : " niet", coverage));
  // The percentage is the one on screen beside the chart.
  EXPECT_EQ(Name(form.Label4), "Percentage correcte intervallen: " + coverage);
  if (events.Available()) {
    EXPECT_EQ(TEventRecorder::Count(form.ChartArea(), QAccessible::DescriptionChanged),
              c.steps + 1);
    EXPECT_GE(TEventRecorder::Count(form.Label4, QAccessible::NameChanged), 1);
  }
  form.hide();
}

INSTANTIATE_TEST_SUITE_P(Runs, ChartDescriptionTest, testing::ValuesIn(kRuns),
                         [](const testing::TestParamInfo<TRunCase>& info) {
                           return std::string(info.param.title);
                         });

TEST(ProgressDescription, CountsTheSamplesDrawn) {
  FreshProcess();
  MakePopulation(Spread(), 10, 20, 0, 100);
  TEventRecorder events;
  TSimulationForm form;
  CoreState.FIRSTTIME = true;
  form.FormPaint();
  for (int k = 0; k < 3; ++k) form.NextButtonClick();
  QAccessibleInterface* progress = nullptr;
  for (QAccessibleInterface* iface : Descendants(&form))
    if (iface->role() == QAccessible::ProgressBar) progress = iface;
  ASSERT_NE(progress, nullptr);
  EXPECT_EQ(progress->text(QAccessible::Description), "3 van 20 steekproeven getrokken");
  // The value a screen reader reads as a percentage.
  QAccessibleValueInterface* value = progress->valueInterface();
  ASSERT_NE(value, nullptr);
  EXPECT_EQ(value->currentValue().toInt(), 3);
  EXPECT_EQ(value->minimumValue().toInt(), 0);
  EXPECT_EQ(value->maximumValue().toInt(), 20);
  // Announced for the new run and after every step.
  if (events.Available()) {
    EXPECT_EQ(TEventRecorder::Count(progress->object(), QAccessible::ValueChanged), 4);
  }
}

// A run that finds no acceptable sample stops with a message; a screen
// reader hears it as an alert, and the chart's description starts with it.
TEST(StoppedRun, AlertsAndDescribesTheStop) {
  FreshProcess();
  MakePopulation(Spread(), 10, 20, 0, 100);
  CoreState.NONRESP = true;
  CoreState.NR1 = 1;  // nobody responds
  CoreState.NR2 = 1;
  TEventRecorder events;
  TSimulationForm form;
  CoreState.FIRSTTIME = true;
  form.FormPaint();
  form.NextButtonClick();
  ASSERT_TRUE(form.RunStopped());
  const QString message =
      "Gestopt: geen steekproef met minstens 2 respondenten gevonden.";
  EXPECT_EQ(Name(form.StopLabel()), "Melding: " + message);
  EXPECT_EQ(Description(form.ChartArea()),
            message + " 0 van 20 steekproeven. Populatiewaarde 49.500.");
  if (events.Available()) {
    EXPECT_EQ(TEventRecorder::Count(form.StopLabel(), QAccessible::Alert), 1);
  }
}

struct TDistributionCase {
  const char* title;
  std::vector<double> values;
  QString expected;
};

const TDistributionCase kDistributions[] = {
    // 60 zeros and 40 ones: the ends of the axis hold every record.
    {"ZeroOne",
     [] {
       std::vector<double> v(100, 0.0);
       for (int i = 0; i < 40; ++i) v[i] = 1;
       return v;
     }(),
     "Histogram van Inkomen in 50 klassen, van 0.000 tot 1.000; gemiddelde 0.400, "
     "standaardafwijking 0.492; meest gevuld: klasse 1 (0.000 tot 0.010): 60 records, "
     "klasse 50 (0.970 tot 1.000): 40 records."},
    // 1, 2, 3, 4: bins 1, 18 and 34 (2 and 3 lie at 16.67 and 33.33 widths), 50.
    {"OneToFour", {1, 2, 3, 4},
     "Histogram van Inkomen in 50 klassen, van 1.000 tot 4.000; gemiddelde 2.500, "
     "standaardafwijking 1.291; meest gevuld: klasse 1 (1.000 tot 1.030): 1 record, "
     "klasse 18 (1.990 tot 2.050): 1 record, klasse 34 (2.950 tot 3.010): 1 record."},
    {"Constant", {7, 7, 7},
     "Histogram van Inkomen in 50 klassen, van 7.000 tot 7.000; gemiddelde 7.000, "
     "standaardafwijking 0.000; meest gevuld: klasse 1 (7.000 tot 7.000): 3 records."},
};

class DistributionDescriptionTest : public testing::TestWithParam<TDistributionCase> {};

TEST_P(DistributionDescriptionTest, ChartTellsVariableRangeFiguresAndFullestBins) {
  const TDistributionCase& c = GetParam();
  FreshProcess();
  MakePopulation(c.values, 2, 10, 0, 1);
  CoreState.POPVAR = 1;
  TEventRecorder events;
  TDistributionForm form;
  ShowActive(&form);
  form.repaint();
  EXPECT_EQ(Role(form.Bevel1), QAccessible::Chart);
  EXPECT_EQ(Description(form.Bevel1), c.expected);
  if (events.Available()) {
    EXPECT_GE(TEventRecorder::Count(form.Bevel1, QAccessible::DescriptionChanged), 1);
  }
  // The figures read out beside the chart are the texts on screen.
  for (QLabel* value : {form.Label4, form.Label6, form.Label8, form.Label10})
    EXPECT_TRUE(Name(value).endsWith(value->text().trimmed())) << Name(value).toStdString();
  EXPECT_TRUE(c.expected.contains(form.Label8->text().trimmed()));
  EXPECT_TRUE(c.expected.contains(form.Label10->text().trimmed()));
  form.hide();
}

INSTANTIATE_TEST_SUITE_P(Variables, DistributionDescriptionTest,
                         testing::ValuesIn(kDistributions),
                         [](const testing::TestParamInfo<TDistributionCase>& info) {
                           return std::string(info.param.title);
                         });

}  // namespace
