// SPDX-FileCopyrightText: 2026 Kavrund developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "tests/main_window/main_window_support.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <cstdio>
#include <sstream>

#include "core/core_state.h"
#include "inspection/distribution_form.h"
#include "inspection/variable_form.h"
#include "intervals/intervals_form.h"
#include "main_window/about_form.h"
#include "main_window/main_form.h"
#include "simulation/simulation_form.h"

// Builds population files as text, sets up the main window with its child windows, and drives them
// with simulated mouse and keyboard input. LoadText writes a file and passes its path to Load,
// which clicks the load button. Enter and WhileModal settle queued events before they report, so a
// test reads the final state. The forms are reached through globals that the fixture fills and its
// destructor deletes.
std::string PopulationText1000() {
  std::ostringstream text;
  text << "Peiling 1000\n1000 3\nLeeftijd\nStemgedrag|D\nInkomen\n";
  // The default six significant digits are enough here: the last row, i = 999, is "81 1 3497.5".
  for (int i = 0; i < 1000; ++i) text << 18 + i % 78 << ' ' << i % 2 << ' ' << 1000 + i * 2.5 << '\n';
  return text.str();
}

std::string PopulationText40() {
  std::ostringstream text;
  text << "Klein\n40 2\nStemgedrag|D\nLeeftijd\n";
  for (int i = 0; i < 40; ++i) text << i % 2 << ' ' << 20 + i << '\n';
  return text.str();
}

TMainWindowFixture::TMainWindowFixture() {
  // Runs before any form is constructed, so the windows are built on fresh state.
  FreshProcess();
  form = new TMainForm();
  MainForm = form;
  VariableForm = new TVariableForm(form);
  DistributionForm = new TDistributionForm(form);
  AboutForm = new TAboutForm(form);
  IntervalsForm = new TIntervalsForm(form);
  SimulationForm = new TSimulationForm(form);
  ShowActive(form);
}

TMainWindowFixture::~TMainWindowFixture() {
  delete form;  // owns the other windows
  MainForm = nullptr;
  VariableForm = nullptr;
  AboutForm = nullptr;
  IntervalsForm = nullptr;
  SimulationForm = nullptr;
}

void TMainWindowFixture::Load(const std::optional<QString>& path) {
  // Queued before the click, because the click handler asks for the file while it runs.
  platform.openAnswers.push_back(path);
  QTest::mouseClick(form->PopulationButton, Qt::LeftButton);
  Settle();
}

void TMainWindowFixture::LoadText(const std::string& name, const std::string& text) {
  Load(QString::fromStdString(folder.Write(name, text)));
}

bool TMainWindowFixture::Enter(TExitEdit* edit, const QString& text) {
  QTest::mouseClick(edit, Qt::LeftButton);
  Settle();
  // Selecting all and deleting first means an empty `text` still leaves the field empty.
  edit->selectAll();
  QTest::keyClick(edit, Qt::Key_Delete);
  QTest::keyClicks(edit, text);
  QTest::keyClick(edit, Qt::Key_Tab);
  // A refused field takes the focus back through a queued event, so hasFocus() is only meaningful
  // after this.
  Settle();
  return edit->hasFocus();
}

QWidget* WhileModal(const std::function<void()>& action, const std::function<void(QWidget*)>& inside) {
  QWidget* seen = nullptr;
  QTimer poll;
  poll.setInterval(5);
  // A modal window blocks `action` in its own event loop, and the timer fires inside that loop.
  // Only the first modal window is handled.
  QObject::connect(&poll, &QTimer::timeout, [&] {
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal || seen) return;
    seen = modal;
    // Stopped before the waits below, which process events and could otherwise fire the timer
    // again.
    poll.stop();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(modal, kWaitBoundMs)) << "the modal window was not shown";
    SettleEvents();
    if (inside) inside(modal);
    // `inside` may already have closed the window.
    if (modal->isVisible())
      if (auto* dialog = qobject_cast<QDialog*>(modal)) dialog->done(QDialog::Rejected);
  });
  poll.start();
  action();
  poll.stop();
  Settle();
  return seen;
}

void Settle() { SettleEvents(); }

std::string Settings() {
  const TCoreState& s = CoreState;
  char text[512];
  // %.17g keeps doubles that differ by one bit distinct in the text.
  std::snprintf(text, sizeof text,
                "TRGVAR=%d MM=%d SIM=%d NONRESP=%d NRPVAR=%d NR1=%.17g NR2=%.17g WEIGHTING=%d AUXVAR=%d "
                "INTERVAL=%d LBOUND=%.17g UBOUND=%.17g COMPRESSION=%d DATAAVAILABLE=%d N=%d P=%d FIRSTTIME=%d",
                s.TRGVAR, s.MM, s.SIM, s.NONRESP, s.NRPVAR, s.NR1, s.NR2, s.WEIGHTING, s.AUXVAR, s.INTERVAL,
                s.LBOUND, s.UBOUND, s.COMPRESSION, s.DATAAVAILABLE, s.N, s.P, s.FIRSTTIME);
  // Appended outside the buffer, so a long name is not cut off.
  return text + std::string(" POPNAME=") + s.POPNAME;
}
