// SPDX-FileCopyrightText: 2026 Kavrund developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Driving the main window as a user would: populations written as files,
// typing into fields, and the modal windows the buttons open.
#pragma once

#include <QString>
#include <QStringList>
#include <ostream>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "tests/support/core_support.h"
#include "tests/support/gui_support.h"

// Readable texts in test failures.
inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }
inline void PrintTo(const QStringList& texts, std::ostream* out) {
  *out << '[' << texts.join(QStringLiteral(" | ")).toStdString() << ']';
}

class QWidget;
class TExitEdit;
class TMainForm;

// The population most tests load: 1000 persons, three variables.
//   1 "Leeftijd"   18..95
//   2 "Stemgedrag" a percentage (0/1) variable
//   3 "Inkomen"    1000..3497.5
std::string PopulationText1000();
// 40 persons whose first variable is a percentage variable "Stemgedrag".
std::string PopulationText40();

// Every setting the main window writes, the counts and the title, as one
// comparable text.
std::string Settings();

// A fresh CoreState and every window a main-window button can open, with
// MainForm shown and active; torn down again at the end of each test.
class TMainWindowFixture {
 public:
  TMainWindowFixture();
  ~TMainWindowFixture();
  TMainForm* form = nullptr;
  TFakePlatform platform;
  TTempDir folder;

  // Answers the open dialog with `path` (nothing = cancel) and clicks
  // "Lees populatie".
  void Load(const std::optional<QString>& path);
  void LoadText(const std::string& name, const std::string& text);

  // Clicks into `edit`, replaces its text by `text` as typed, and leaves it
  // with Tab. True when the field kept the focus (the text was refused).
  bool Enter(TExitEdit* edit, const QString& text);
};

// Performs `action`; when it opens a modal window, runs `inside` on it and
// closes it if it is still showing. Returns the modal window that opened, or
// nullptr when none did.
QWidget* WhileModal(const std::function<void()>& action, const std::function<void(QWidget*)>& inside = {});

// Lets queued events (a refused field taking the focus back) run.
void Settle();
