// SPDX-FileCopyrightText: 2026 Kavrund developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A student doing the manual's exercise 2 by hand, from a fresh start: every
// step typed, clicked and picked as a user does it. The statistics window
// must then show the very figures the manual's text quotes, so the replay
// that the build makes of the exercises stands for what a student sees.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTest>

#include "core/core_state.h"
#include "simulation/statistics_form.h"
#include "main_window/main_form.h"
#include "tests/main_window/main_window_support.h"

namespace {

// The figure the manual quotes under `name` (<!--VAL name-->text<!--/VAL-->).
QString ManualFigure(const QString& name) {
  QFile source(QString::fromStdString(SourcePath("docs/handleiding.html")));
  if (!source.open(QIODevice::ReadOnly)) return QString();
  const QString html = QString::fromUtf8(source.readAll());
  const QRegularExpression value(QStringLiteral("<!--VAL %1-->(.*?)<!--/VAL-->").arg(QRegularExpression::escape(name)),
                                 QRegularExpression::DotMatchesEverythingOption);
  return value.match(html).captured(1);
}

class ManualExerciseTest : public testing::Test, public TMainWindowFixture {
 protected:
  ManualExerciseTest() { StatisticsForm = new TStatisticsForm(form); }
  ~ManualExerciseTest() override { StatisticsForm = nullptr; }  // the main window owns it

  struct TShown {
    QString mean, error, response;
  };
  // "Start simulatie", "Snel", "Statistics": what the statistics window shows.
  TShown RunAndReadStatistics() {
    TShown shown;
    WhileModal([&] { QTest::mouseClick(form->SimulationButton, Qt::LeftButton); },
               [&](QWidget* window) {
                 QPushButton* fast = FindButton(window, "Snel");
                 QPushButton* statistics = FindButton(window, "Statistics");
                 ASSERT_NE(fast, nullptr);
                 ASSERT_NE(statistics, nullptr);
                 QTest::mouseClick(fast, Qt::LeftButton);
                 WhileModal([&] { QTest::mouseClick(statistics, Qt::LeftButton); },
                            [&](QWidget*) {
                              shown.mean = StatisticsForm->Lab16->text().trimmed();
                              shown.error = StatisticsForm->Lab18->text().trimmed();
                              shown.response = StatisticsForm->Lab13->text().trimmed();
                            });
               });
    ShowActive(form);
    return shown;
  }
};

TEST_F(ManualExerciseTest, ExerciseTwoByHandShowsTheManualsFigures) {
  const QString mean = ManualFigure(QStringLiteral("oef2.n100.gem"));
  const QString error = ManualFigure(QStringLiteral("oef2.n100.se"));
  const QString response = ManualFigure(QStringLiteral("oef2.n100.respons"));
  ASSERT_FALSE(mean.isEmpty());
  ASSERT_FALSE(error.isEmpty());

  // 1. stad.pop; the axis 10 to 60; compression 4.
  Load(QString::fromStdString(SourcePath("examples/stad.pop")));
  ASSERT_TRUE(CoreState.DATAAVAILABLE);
  EXPECT_FALSE(Enter(form->EditLowBound, QStringLiteral("10")));
  EXPECT_FALSE(Enter(form->EditUppBound, QStringLiteral("60")));
  QTest::mouseClick(form->C4Button, Qt::LeftButton);
  // 2. Non-response "Ja" on Leeftijd (the second variable), 95 and 5 as they are.
  QTest::mouseClick(form->YesButton, Qt::LeftButton);
  form->NrpList->setFocus();
  QTest::keyClick(form->NrpList, Qt::Key_Down);
  Settle();
  ASSERT_EQ(form->NrpList->currentText(), QStringLiteral("Leeftijd"));
  ASSERT_EQ(CoreState.NRPVAR, 2);
  // 3. A run with "Snel", then "Statistics".
  const TShown shown = RunAndReadStatistics();
  EXPECT_EQ(shown.mean, mean);
  EXPECT_EQ(shown.error, error);
  // The window pads the percentage to five places: "Ja ( 56.8)".
  EXPECT_EQ(QString(shown.response).remove(QLatin1Char(' ')), QStringLiteral("Ja(%1)").arg(response));
}

}  // namespace
