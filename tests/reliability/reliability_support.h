// SPDX-FileCopyrightText: 2026 Kavrund developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The whole program's windows for the reliability tests: a population loaded
// through the main window, settings typed into its fields, and a run started
// with "Start simulatie" and driven inside the modal simulation window.
#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <string>

#include "tests/support/core_support.h"
#include "tests/support/gui_support.h"

class QComboBox;
class QPushButton;
class QWidget;
class TChartWindow;
class TExitEdit;

// Creates every window as the program does, and removes them again.
class TProgramWindows {
 public:
  TProgramWindows();
  ~TProgramWindows();
  TProgramWindows(const TProgramWindows&) = delete;
  TProgramWindows& operator=(const TProgramWindows&) = delete;
};

// Loads the file through "Lees populatie" with the open dialog answered.
void LoadThroughMainWindow(TFakePlatform& platform, const std::string& path);

// Puts `text` into a main-window field and leaves it, as Tab would.
void TypeIntoField(TExitEdit* field, const QString& text);

// Picks item `index` of a main-window list as the user would.
void PickFromList(QComboBox* list, int index);

// Clicks "Start simulatie"; when a simulation window opens, `inside` runs in
// it (after its first paint) and the window is closed with "OK" afterwards.
// Returns whether a window opened.
bool StartRun(const std::function<void(TChartWindow&)>& inside);

// The push button of `window` with this caption.
QPushButton* ButtonOf(QWidget* window, const QString& caption);

// Opens the statistics window from the simulation window and returns the
// texts of its labels, read while it is shown.
QStringList StatisticsTexts(TChartWindow& window);

// Every text a window shows in its labels and fields.
QStringList ShownTexts(QWidget* window);

// Texts among `texts` that show a number that is not one ("nan", "inf").
QStringList NotANumber(const QStringList& texts);
