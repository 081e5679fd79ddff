// SPDX-FileCopyrightText: 2026 Kavrund developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "tests/support/gui_support.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWidget>

// Replaces the program's dialogs with scripted answers and drives real windows through Qt's event
// loop. The constructor installs the object as the platform and the destructor installs null, not
// the platform before it, so two of these must not overlap. A dialog call first records its
// request, then takes the front of its answer queue. The free functions wait by running events,
// bounded by kWaitBoundMs, so a hang becomes a test failure.
TFakePlatform::TFakePlatform() { SetPlatform(this); }
TFakePlatform::~TFakePlatform() { SetPlatform(nullptr); }

std::optional<QString> TFakePlatform::ChooseOpenFile(QWidget*, const TOpenFileRequest& request) {
  openRequests.push_back(request);
  // An empty queue means cancel, so a dialog the test did not foresee returns at once instead of
  // blocking.
  if (openAnswers.empty()) return std::nullopt;
  std::optional<QString> answer = std::move(openAnswers.front());
  openAnswers.pop_front();
  return answer;
}

QString TFakePlatform::AnswerSave(const std::filesystem::path& target) {
  const QString path = QString::fromStdString(target.string());
  // Goes behind answers already queued, so with one waiting this path serves the second save
  // dialog from now.
  saveAnswers.push_back(path);
  return path;
}

std::optional<QString> TFakePlatform::ChooseSaveFile(QWidget*, const TSaveFileRequest& request) {
  saveRequests.push_back(request);
  if (saveAnswers.empty()) return std::nullopt;
  std::optional<QString> answer = std::move(saveAnswers.front());
  saveAnswers.pop_front();
  return answer;
}

void TFakePlatform::ShowError(QWidget*, const QString& message) { errors << message; }

void TFakePlatform::ShowNotice(QWidget*, const QString& message) { notices << message; }

std::optional<std::vector<int>> TFakePlatform::ChooseVariables(QWidget*, const QStringList& names, int most) {
  variableRequests.push_back(names);
  if (variableAnswers.empty()) {
    std::vector<int> first;
    // Positions count from 0: three names with most = 2 give {0, 1}.
    for (int k = 0; k < most && k < names.size(); ++k) first.push_back(k);
    return first;
  }
  std::optional<std::vector<int>> answer = std::move(variableAnswers.front());
  variableAnswers.pop_front();
  return answer;
}

bool TFakePlatform::OpenDocument(const QString& path) {
  documents << path;
  return documentResult;
}

std::optional<uint32_t> TFakePlatform::AskRestartSeed(QWidget* parent) {
  ++seedRequests;
  // Queued texts go through the base class's own reading, and seedAnswers keeps its entries.
  if (!seedTexts.empty()) return TPlatform::AskRestartSeed(parent);
  if (seedAnswers.empty()) return std::nullopt;
  const std::optional<uint32_t> answer = seedAnswers.front();
  seedAnswers.pop_front();
  return answer;
}

std::optional<QString> TFakePlatform::AskSeedText(QWidget*) {
  if (seedTexts.empty()) return std::nullopt;
  const QString typed = seedTexts.front();
  seedTexts.pop_front();
  return typed;
}

std::optional<TExerciseEntry> TFakePlatform::AskExercise(QWidget*, const TExerciseEntry& start) {
  exerciseRequests.push_back(start);
  if (exerciseAnswers.empty()) return std::nullopt;
  const std::optional<TExerciseEntry> answer = exerciseAnswers.front();
  exerciseAnswers.pop_front();
  return answer;
}

uint32_t PixelBgr(const QImage& image, int x, int y) {
  const QRgb rgb = image.pixel(x, y);
  // Red lands in the lowest byte and alpha is dropped: red 0x12, green 0x34, blue 0x56 give
  // 0x00563412.
  return static_cast<uint32_t>(qRed(rgb)) | (static_cast<uint32_t>(qGreen(rgb)) << 8) |
         (static_cast<uint32_t>(qBlue(rgb)) << 16);
}

void ShowActive(QWidget* window) {
  window->show();
  QApplication::setActiveWindow(window);
  window->activateWindow();
  EXPECT_TRUE(QTest::qWaitForWindowActive(window, kWaitBoundMs))
      << "window \"" << window->windowTitle().toStdString() << "\" did not become active";
  SettleEvents();
}

bool SettleEvents() {
  for (int round = 0; round < 2; ++round) {
    bool reached = false;
    QTimer::singleShot(0, [&reached] { reached = true; });
    if (!QTest::qWaitFor([&reached] { return reached; }, kWaitBoundMs)) {
      ADD_FAILURE() << "posted events were not handled within " << kWaitBoundMs << " ms";
      return false;
    }
  }
  return true;
}

QPushButton* FindButton(QWidget* window, const char* caption) {
  for (QPushButton* button : window->findChildren<QPushButton*>())
    if (button->text() == QLatin1String(caption)) return button;
  return nullptr;
}

bool WhileFileDialog(const std::function<void()>& open, const std::function<void(QFileDialog*)>& answer) {
  bool seen = false;
  QTimer poll;
  poll.setInterval(10);
  // A modal dialog keeps open() from returning, so this timer, fired by the dialog's own event
  // loop, is what reaches it.
  QObject::connect(&poll, &QTimer::timeout, [&] {
    auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    if (!dialog || seen) return;
    // Set before answering, because key clicks in the answer can run events and fire the timer
    // again.
    seen = true;
    answer(dialog);
  });
  poll.start();
  open();
  poll.stop();
  return seen;
}

void AcceptFileName(QFileDialog* dialog, const QString& name) {
  auto* edit = dialog->findChild<QLineEdit*>("fileNameEdit");
  ASSERT_TRUE(edit);
  // The dialog may have filled in a name, and typed keys would be added to it.
  edit->clear();
  QTest::keyClicks(edit, name);
  QTest::keyClick(edit, Qt::Key_Return);
}
