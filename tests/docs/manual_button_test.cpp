// SPDX-FileCopyrightText: 2026 Kavrund developers
// SPDX-License-Identifier: GPL-3.0-or-later

// "Handleiding" with the real desktop: run under an X server (xvfb-run) with
// the xcb platform, where Qt opens documents with xdg-open found through PATH.
// A stand-in xdg-open first in PATH writes down what it was asked to open.
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QPushButton>
#include <QTest>
#include <QUrl>
#include <filesystem>
#include <gtest/gtest.h>

#include "app/startup.h"
#include "main_window/main_form.h"
#include "tests/support/core_support.h"
#include "tests/support/gui_support.h"

namespace {

class ManualButton : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb"))
        << "this test needs a real display: run it under xvfb-run with QT_QPA_PLATFORM=xcb";
    // One stand-in for the whole process: Qt keeps the opener it found first.
    static const bool installed = [] {
      static TTempDir folder;
      const QString bin = QString::fromStdString((folder.Path() / "bin").string());
      QDir().mkpath(bin);
      QFile opener(bin + QStringLiteral("/xdg-open"));
      if (!opener.open(QIODevice::WriteOnly)) return false;
      // Each call adds its line to the record, which appears whole.
      opener.write("#!/bin/sh\n{ cat \"$KAVRUND_OPENED_RECORD\" 2>/dev/null; printf '%s\\n' \"$@\"; } "
                   "> \"$KAVRUND_OPENED_RECORD.part.$$\"\n"
                   "mv \"$KAVRUND_OPENED_RECORD.part.$$\" \"$KAVRUND_OPENED_RECORD\"\n");
      opener.close();
      opener.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
      qputenv("PATH", (bin + QLatin1Char(':')).toLocal8Bit() + qgetenv("PATH"));
      return true;
    }();
    ASSERT_TRUE(installed) << "cannot write the stand-in xdg-open";
    record_ = QString::fromStdString((temp_.Path() / "opened").string());
    qputenv("KAVRUND_OPENED_RECORD", record_.toLocal8Bit());
    startFolder_ = QDir::currentPath();
  }

  void TearDown() override {
    DestroyForms();
    QDir::setCurrent(startFolder_);
  }

  void ClickManualInFolder(const QString& folder) {
    ASSERT_TRUE(QDir::setCurrent(folder));
    CreateForms();
    ShowActive(MainForm);
    ClickManual();
  }

  void ClickManual() {
    QPushButton* manual = nullptr;
    for (QPushButton* button : MainForm->findChildren<QPushButton*>())
      if (button->text() == QStringLiteral("Handleiding")) manual = button;
    ASSERT_NE(manual, nullptr) << "no button \"Handleiding\" in the main window";
    QTest::mouseClick(manual, Qt::LeftButton);
  }

  // What the stand-in was asked to open, once it has run (or empty).
  QString Opened(int waitMs) {
    QElapsedTimer timer;
    timer.start();
    while (!QFile::exists(record_) && timer.elapsed() < waitMs) QTest::qWait(50);
    QFile file(record_);
    if (!file.open(QIODevice::ReadOnly)) return QString();
    return QString::fromLocal8Bit(file.readAll()).trimmed();
  }

  TTempDir temp_;
  QString record_;
  QString startFolder_;
};

// The folder scripts/run.sh starts the program in, filled by the build.
TEST_F(ManualButton, OpensTheManualBesideTheProgramInTheRunFolder) {
  const QString stage = QStringLiteral(KAVRUND_STAGE_DIR);
  ASSERT_TRUE(QFile::exists(stage + QStringLiteral("/Kavrund-Manual.pdf")));
  ASSERT_NO_FATAL_FAILURE(ClickManualInFolder(stage));
  const QString expected = QUrl::fromLocalFile(QDir(stage).absoluteFilePath(QStringLiteral("Kavrund-Manual.pdf"))).toString();
  EXPECT_EQ(Opened(kWaitBoundMs).toStdString(), expected.toStdString());
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
  EXPECT_TRUE(MainForm->isVisible());
}

TEST_F(ManualButton, DoesNothingWithoutTheManualInTheWorkingFolder) {
  TTempDir empty;
  ASSERT_NO_FATAL_FAILURE(ClickManualInFolder(QString::fromStdString(empty.Path().string())));
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << "no message for a missing manual";
  EXPECT_TRUE(MainForm->isVisible());
  EXPECT_TRUE(MainForm->isEnabled());
  // Rather than wait a while for nothing: a second click, in the folder that
  // has the manual, must be the only one the stand-in writes down.
  const QString stage = QStringLiteral(KAVRUND_STAGE_DIR);
  ASSERT_TRUE(QDir::setCurrent(stage));
  ASSERT_NO_FATAL_FAILURE(ClickManual());
  const QString expected = QUrl::fromLocalFile(QDir(stage).absoluteFilePath(QStringLiteral("Kavrund-Manual.pdf"))).toString();
  EXPECT_EQ(Opened(kWaitBoundMs).toStdString(), expected.toStdString());
}

}  // namespace
