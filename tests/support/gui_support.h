// SPDX-FileCopyrightText: 2026 Kavrund developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Helpers for window tests: a desktop whose dialogs the test answers, and
// pixel access in the program's stored-colour numbers.
#pragma once

#include <QImage>
#include <QString>
#include <QStringList>
#include <deque>
#include <functional>
#include <filesystem>
#include <optional>
#include <vector>

#include "widgets/platform.h"

class QFileDialog;
class QPushButton;
class QWidget;

// Answers the program's dialogs from queues the test fills; records every
// request. Installed for its lifetime.
class TFakePlatform : public TPlatform {
 public:
  TFakePlatform();
  ~TFakePlatform() override;

  std::deque<std::optional<QString>> openAnswers;  // nullopt = cancel
  std::deque<std::optional<QString>> saveAnswers;
  std::vector<TOpenFileRequest> openRequests;
  std::vector<TSaveFileRequest> saveRequests;
  // Answers to the choice of a table's variables; when empty, the first
  // ones are chosen as the dialog offers them.
  std::deque<std::optional<std::vector<int>>> variableAnswers;
  std::vector<QStringList> variableRequests;
  QStringList errors;     // every message shown in an error box
  QStringList notices;    // every message shown in a notice
  QStringList documents;  // every document the program asked to open
  bool documentResult = true;
  std::deque<std::optional<uint32_t>> seedAnswers;  // "Opnieuw beginnen"; nullopt = cancel
  // Or the texts typed into its dialog in turn, read and refused as the
  // program does (cancelled when none is left); used before seedAnswers.
  std::deque<QString> seedTexts;
  int seedRequests = 0;
  // "Bewaar als oefening": the titles and instructions entered; nullopt = cancel.
  std::deque<std::optional<TExerciseEntry>> exerciseAnswers;
  std::vector<TExerciseEntry> exerciseRequests;

  // Answers the next save dialog with `target`; returns it as the dialog
  // would give it.
  QString AnswerSave(const std::filesystem::path& target);

  std::optional<QString> ChooseOpenFile(QWidget* parent, const TOpenFileRequest& request) override;
  std::optional<QString> ChooseSaveFile(QWidget* parent, const TSaveFileRequest& request) override;
  void ShowError(QWidget* parent, const QString& message) override;
  void ShowNotice(QWidget* parent, const QString& message) override;
  std::optional<std::vector<int>> ChooseVariables(QWidget* parent, const QStringList& names, int most) override;
  bool OpenDocument(const QString& path) override;
  std::optional<uint32_t> AskRestartSeed(QWidget* parent) override;
  std::optional<QString> AskSeedText(QWidget* parent) override;
  std::optional<TExerciseEntry> AskExercise(QWidget* parent, const TExerciseEntry& start) override;
};

// The stored colour number 0x00BBGGRR of a pixel.
uint32_t PixelBgr(const QImage& image, int x, int y);

// The push button of `window` with this caption, or nullptr.
QPushButton* FindButton(QWidget* window, const char* caption);

// Shows `window`, makes it active and lets the events settle, so that key
// clicks and focus changes behave as for a user. A window that does not
// become active within a generous bound fails the test.
void ShowActive(QWidget* window);

// Lets everything already posted (events, zero timers, and what they post in
// turn) be handled: waits for a marker posted behind them, twice, bounded by
// a generous time that only a hang reaches. False (and a test failure) then.
bool SettleEvents();

// The bound of every wait on a condition in the window tests: far beyond what
// any condition needs, so that only a fault reaches it.
inline constexpr int kWaitBoundMs = 10000;

// Runs `open`, which shows one of Qt's own file dialogs (no TFakePlatform
// installed), and lets `answer` handle that dialog once it is the active
// modal window. True when the dialog was seen.
bool WhileFileDialog(const std::function<void()>& open, const std::function<void(QFileDialog*)>& answer);

// Types `name` into the file dialog's name field and presses Return, as a
// user accepts a name.
void AcceptFileName(QFileDialog* dialog, const QString& name);
