// SPDX-FileCopyrightText: 2026 Kavrund developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The teaching aid "Theorie onder het responsmodel" in the desktop's windows:
// the statistics window's added rows and the histogram's line appear only
// while it is chosen, and with it off the window is as it always was, to the
// pixel. The town of exercise 2 expects 43.0% under non-response.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QTimer>
#include <string>
#include <utility>

#include "chart/teaching_aids.h"
#include "core/core_state.h"
#include "core/population_file.h"
#include "core/response_theory.h"
#include "simulation/simulation_form.h"
#include "simulation/statistics_form.h"
#include "tests/support/core_support.h"
#include "tests/support/gui_support.h"
#include "tests/support/run_settings.h"

namespace {

class ResponseTheoryWindowTest : public testing::Test {
 protected:
  ResponseTheoryWindowTest() {
    FreshProcess();
    AidChoices() = TAidChoices();
    // stad.pop with exercise 2's settings: Stemt Zeelicht, n = 100,
    // non-response on Leeftijd, 95% response at the youngest, 5% at the oldest.
    LoadPopulationFile(SourcePath("examples/stad.pop"));
    ApplyRunSettings({.TRGVAR = 1, .MM = 100, .SIM = 100, .NONRESP = true, .NRPVAR = 2, .NR1 = 0.05,
                      .NR2 = 0.95, .AUXVAR = 3, .LBOUND = 0.10, .UBOUND = 0.60, .COMPRESSION = 4});
  }
  ~ResponseTheoryWindowTest() override { AidChoices() = TAidChoices(); }

  void Choose(const QString& text) {
    for (QAction* action : form_.AidMenu()->actions())
      if (action->text() == text) return action->trigger();
    ADD_FAILURE() << "no menu item " << text.toStdString();
  }
  void Run() {
    CoreState.FIRSTTIME = true;
    form_.FormPaint();
    for (int k = 0; k < CoreState.SIM; ++k) form_.NextButtonClick();
  }

  struct TSeen {
    QImage picture;
    QSize size;
    std::map<std::string, std::string> texts;  // visible labels by name
  };
  // The statistics window as "Statistics" shows it, read while it is open.
  TSeen Statistics() {
    TSeen seen;
    QTimer::singleShot(0, [&seen] {
      TStatisticsForm* f = StatisticsForm;
      seen.picture = f->grab().toImage();
      seen.size = f->size();
      for (QLabel* label : f->findChildren<QLabel*>())
        if (label->isVisible()) seen.texts[label->objectName().toStdString()] = label->text().toStdString();
      f->CloseButtonClick();
    });
    form_.StatisticsButtonClick();
    return seen;
  }
  // The chart's pixels in the expected value's orange.
  int OrangePixels() {
    const QImage image = form_.Image().convertToFormat(QImage::Format_RGB32);
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x) count += image.pixel(x, y) == qRgb(230, 120, 0);
    return count;
  }

  TSimulationForm form_;
};

TEST_F(ResponseTheoryWindowTest, RowsAndLineOnlyWhileChosen) {
  Run();
  const TSeen off = Statistics();
  EXPECT_EQ(off.size, QSize(317, 266));
  EXPECT_EQ(off.texts.size(), 16u);  // the window's own 8 rows
  EXPECT_EQ(off.texts.count("LabT1"), 0u);
  EXPECT_EQ(off.texts.at("Lab7"), "Standaardfout (theoretisch):");
  EXPECT_EQ(OrangePixels(), 0);

  Choose(QStringLiteral("Theorie onder het responsmodel"));
  EXPECT_TRUE(AidChoices().responseTheory);
  const TSeen on = Statistics();
  EXPECT_EQ(on.size, QSize(437, 404));
  EXPECT_EQ(on.texts.at("LabT1"), "Verwachting onder non-respons");
  EXPECT_EQ(on.texts.at("LabT1V"), "43.0");
  EXPECT_EQ(on.texts.at("LabT2"), "Vertekening (verwacht)");
  EXPECT_EQ(on.texts.at("LabT2V"), "7.3");
  EXPECT_EQ(on.texts.at("LabW"), "Weging:");
  EXPECT_EQ(on.texts.at("LabWV"), "nee");
  EXPECT_EQ(on.texts.at("Lab7"), "Standaardfout (theoretisch, volledige respons):");
  for (const char* name : {"LabT3", "LabT4", "LabT5", "LabT6"}) EXPECT_EQ(on.texts.count(name), 1u) << name;
  EXPECT_EQ(on.texts.at("LabT4V"), "1.000");
  // The line stands at the expected value, beside the population line.
  const TResponseTheory t = ComputeResponseTheory();
  const int x = PlotColumn(form_.chart, t.expectedValue);
  EXPECT_NE(x, form_.chart.XMEAN);
  EXPECT_GT(OrangePixels(), 0);
  const QImage image = form_.Image().convertToFormat(QImage::Format_RGB32);
  int inColumn = 0;
  for (int y = 0; y < image.height(); ++y) inColumn += image.pixel(x, y) == qRgb(230, 120, 0);
  EXPECT_GT(inColumn, 100);

  // Off again: the window as before, to the pixel, and no line.
  Choose(QStringLiteral("Theorie onder het responsmodel"));
  const TSeen again = Statistics();
  EXPECT_EQ(again.size, off.size);
  EXPECT_EQ(again.texts, off.texts);
  EXPECT_EQ(again.picture, off.picture);
  EXPECT_EQ(OrangePixels(), 0);
}

TEST_F(ResponseTheoryWindowTest, WeightingRowNamesTheVariable) {
  CoreState.WEIGHTING = true;
  Choose(QStringLiteral("Theorie onder het responsmodel"));
  Run();
  const TSeen on = Statistics();
  EXPECT_EQ(on.texts.at("LabWV"), "Leeftijdsklasse");
  EXPECT_EQ(on.texts.at("LabT1V"), "35.9");
}

// "Vergelijk met de directe schatter": the direct estimator's rows below the
// run's, from the same samples as "Details", in either window; without it
// the window is as before.
TEST_F(ResponseTheoryWindowTest, TheComparisonsRowsOnlyWhileChosen) {
  CoreState.WEIGHTING = true;
  Run();
  const TSeen off = Statistics();
  Choose(QStringLiteral("Vergelijk met de directe schatter"));
  ASSERT_TRUE(AidChoices().compareDirect);
  Run();
  const TSeen on = Statistics();
  EXPECT_EQ(on.size, QSize(437, 332));
  EXPECT_EQ(on.texts.size(), 22u);
  EXPECT_EQ(on.texts.at("LabD1"), "Gemiddelde van de directe schattingen:");
  // The figures "Details" gives for the same samples.
  const std::string details = form_.DetailsText().toStdString();
  for (const auto& [name, line] : {std::pair{"LabD1V", "Gemiddelde van de directe schattingen: "},
                                   std::pair{"LabD2V", "Standaardfout van de directe schatter (theoretisch): "},
                                   std::pair{"LabD3V", "Standaardfout van de directe schatter (gesimuleerd): "}})
    EXPECT_NE(details.find(line + on.texts.at(name) + "\n"), std::string::npos) << name << "\n" << details;
  EXPECT_NE(on.texts.at("LabD1V"), on.texts.at("Lab16"));  // weighted against direct under non-response
  EXPECT_EQ(on.texts.at("LabD2"), "Standaardfout directe schatter (theoretisch):");
  EXPECT_EQ(on.texts.at("LabD3"), "Standaardfout directe schatter (gesimuleerd):");
  EXPECT_NE(on.texts.at("LabD3V"), "-");
  // With the response model's rows too, below them.
  Choose(QStringLiteral("Theorie onder het responsmodel"));
  const TSeen both = Statistics();
  EXPECT_EQ(both.size, QSize(437, 470));
  EXPECT_EQ(both.texts.at("LabD1V"), on.texts.at("LabD1V"));
  EXPECT_EQ(both.texts.count("LabT6"), 1u);
  Choose(QStringLiteral("Theorie onder het responsmodel"));
  Choose(QStringLiteral("Vergelijk met de directe schatter"));
  // Off again: the window's own rows of the same run, in the window's own size.
  const TSeen again = Statistics();
  EXPECT_EQ(again.size, off.size);
  std::map<std::string, std::string> own = on.texts;
  for (const char* name : {"LabD1", "LabD1V", "LabD2", "LabD2V", "LabD3", "LabD3V"}) own.erase(name);
  EXPECT_EQ(again.texts, own);
}

}  // namespace
