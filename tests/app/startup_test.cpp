// SPDX-FileCopyrightText: 2026 Kavrund developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "app/startup.h"
#include "core/core_state.h"
#include "inspection/distribution_form.h"
#include "inspection/variable_form.h"
#include "intervals/intervals_form.h"
#include "simulation/statistics_form.h"
#include "main_window/about_form.h"
#include "main_window/main_form.h"
#include "simulation/simulation_form.h"
#include "tests/support/core_support.h"
#include "tests/support/gui_support.h"

namespace {

// The order is read back from the main window's child list, to which Qt appends each new child, so
// it shows the order of creation as long as no dialog has been raised or lowered.
TEST(StartupTest, CreatesTheMainWindowFirstAndTheOthersHiddenInOrder) {
  FreshProcess();
  CreateForms();
  ASSERT_NE(MainForm, nullptr);
  EXPECT_EQ(CoreState.SIM, 1000);  // the main window's creation has run
  EXPECT_EQ(CoreState.COMPRESSION, 1);
  QList<QObject*> windows;
  // The cast keeps the dialogs and drops the main window's other children, such as its controls.
  for (QObject* child : MainForm->children())
    if (qobject_cast<QDialog*>(child)) windows << child;
  const QList<QObject*> expected = {VariableForm, DistributionForm, StatisticsForm,
                                    AboutForm,    IntervalsForm,    SimulationForm};
  EXPECT_EQ(windows, expected);
  for (QObject* window : expected) EXPECT_FALSE(static_cast<QWidget*>(window)->isVisible());
  EXPECT_FALSE(QApplication::windowIcon().isNull());
  // With no sizes at all, value(0) gives an invalid QSize, so the comparison fails instead of
  // reading past the list.
  EXPECT_EQ(QApplication::windowIcon().availableSizes().value(0), QSize(128, 128));
  DestroyForms();
  EXPECT_EQ(MainForm, nullptr);
  EXPECT_EQ(SimulationForm, nullptr);
}

TEST(StartupTest, StopEndsTheEventLoop) {
  FreshProcess();
  CreateForms();
  ShowActive(MainForm);
  bool timedOut = false;
  // The zero timer fires only once exec() runs; a quit requested before that would have no effect
  // on the loop.
  QTimer::singleShot(0, [] { QTest::mouseClick(MainForm->ExitButton, Qt::LeftButton); });
  QTimer guard;
  guard.setSingleShot(true);
  // If the click does not end the loop, this does after 10 seconds with result 1, so the test
  // fails rather than hangs.
  QObject::connect(&guard, &QTimer::timeout, [&] {
    timedOut = true;
    QApplication::exit(1);
  });
  guard.start(10000);
  const int result = QApplication::exec();
  guard.stop();
  EXPECT_FALSE(timedOut);
  EXPECT_EQ(result, 0);
  EXPECT_FALSE(MainForm->isVisible());
  DestroyForms();
}

TEST(StartupTest, WithoutADisplayTheProgramSaysSoInDutchAndStops) {
  QProcess program;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  // An inherited QT_QPA_PLATFORM such as "offscreen" would let the program start without a
  // display.
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) environment.remove(name);
  program.setProcessEnvironment(environment);
  program.start(QStringLiteral(KAVRUND_PROGRAM), {});
  ASSERT_TRUE(program.waitForFinished(30000));
  // Qt's own abort for a missing platform would count as CrashExit, so this requires an orderly
  // end.
  EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(program.exitCode(), 1);
  EXPECT_TRUE(QString::fromUtf8(program.readAllStandardError()).contains(QStringLiteral("beeldscherm")));
}

}  // namespace
