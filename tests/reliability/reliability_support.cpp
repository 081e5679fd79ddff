// SPDX-FileCopyrightText: 2026 Kavrund developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "tests/reliability/reliability_support.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>

#include "app/startup.h"
#include "core/core_state.h"
#include "intervals/intervals_form.h"
#include "simulation/statistics_form.h"
#include "main_window/main_form.h"
#include "simulation/chart_window.h"
#include "simulation/simulation_form.h"

// Drives the program's real forms for a test: it builds them, fills in fields and lists, starts a
// run and reads the texts on screen. A click that opens a modal window does not return until that
// window closes, so StartRun and StatisticsTexts arm a timer first and do their work from within
// the nested event loop. StatisticsTexts needs an open run window, which makes StartRun's callback
// the place to call it.
TProgramWindows::TProgramWindows() {
  FreshProcess();
  CreateForms();
  ShowActive(MainForm);
}

TProgramWindows::~TProgramWindows() { DestroyForms(); }

void LoadThroughMainWindow(TFakePlatform& platform, const std::string& path) {
  platform.openAnswers.push_back(QString::fromStdString(path));
  QTest::mouseClick(MainForm->PopulationButton, Qt::LeftButton);
}

void TypeIntoField(TExitEdit* field, const QString& text) {
  field->setFocus();
  field->setText(text);
  // What leaving the field by Tab does, without depending on where Tab goes.
  if (field->onExit) field->onExit();
}

void PickFromList(QComboBox* list, int index) {
  list->setCurrentIndex(index);
  // setCurrentIndex does not emit activated, which Qt keeps for a choice by the user, so slots on
  // that signal would otherwise miss the pick.
  emit list->activated(index);
}

namespace {

// Waits until the modal window shows its first paint, as a user would see it.
void WaitForFirstPaint(TChartWindow& window) {
  EXPECT_TRUE(QTest::qWaitForWindowExposed(&window, kWaitBoundMs)) << "the run window was not shown";
  // repaint() paints at once, whereas update() would only queue it; `inside` must not step a run
  // whose first paint is still due.
  if (CoreState.FIRSTTIME) window.repaint();
  QApplication::processEvents();
}

}  // namespace

bool StartRun(const std::function<void(TChartWindow&)>& inside) {
  bool opened = false;
  // Runs inside the modal loop of the window that "Start simulatie" opens;
  // when none opens, the timer is stopped before it fires.
  QTimer timer;
  timer.setSingleShot(true);
  QObject::connect(&timer, &QTimer::timeout, [&] {
    auto* window = qobject_cast<TChartWindow*>(QApplication::activeModalWidget());
    if (!window) {
      // Not up yet: look again shortly.
      timer.start(10);
      return;
    }
    opened = true;
    WaitForFirstPaint(*window);
    inside(*window);
    // Ends the modal loop, so that the click on SimulationButton below returns. An ASSERT that
    // fails in `inside` leaves only that callback, and this line still runs.
    QTest::mouseClick(ButtonOf(window, QStringLiteral("OK")), Qt::LeftButton);
  });
  timer.start(0);
  QTest::mouseClick(MainForm->SimulationButton, Qt::LeftButton);
  timer.stop();
  return opened;
}

QPushButton* ButtonOf(QWidget* window, const QString& caption) {
  for (QPushButton* button : window->findChildren<QPushButton*>())
    if (button->text() == caption) return button;
  return nullptr;
}

QStringList StatisticsTexts(TChartWindow& window) {
  QStringList texts;
  QTimer timer;
  timer.setSingleShot(true);
  QObject::connect(&timer, &QTimer::timeout, [&] {
    // The run window is itself modal and stays the active one until the statistics window opens,
    // so a test for null would not do here.
    if (QApplication::activeModalWidget() != StatisticsForm) {
      timer.start(10);
      return;
    }
    EXPECT_TRUE(QTest::qWaitForWindowExposed(StatisticsForm, kWaitBoundMs)) << "the statistics window was not shown";
    QApplication::processEvents();
    // Read before closing: ShownTexts skips labels that are no longer visible.
    texts = ShownTexts(StatisticsForm);
    StatisticsForm->CloseButtonClick();
  });
  timer.start(0);
  QTest::mouseClick(ButtonOf(&window, QStringLiteral("Statistics")), Qt::LeftButton);
  timer.stop();
  return texts;
}

QStringList ShownTexts(QWidget* window) {
  QStringList texts;
  for (const QLabel* label : window->findChildren<QLabel*>())
    if (label->isVisible()) texts << label->text();
  for (const QLineEdit* edit : window->findChildren<QLineEdit*>())
    if (edit->isVisible()) texts << edit->text();
  return texts;
}

QStringList NotANumber(const QStringList& texts) {
  // The word boundaries let "-inf" match but not "informatie".
  static const QRegularExpression bad(QStringLiteral("\\b(nan|inf|infinity)\\b"),
                                      QRegularExpression::CaseInsensitiveOption);
  QStringList found;
  for (const QString& text : texts)
    if (bad.match(text).hasMatch()) found << text;
  return found;
}
