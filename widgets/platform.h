// SPDX-FileCopyrightText: 2026 Kavrund developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The few places where the program asks the desktop for something: file
// dialogs, error boxes and opening a document. Tests install their own
// TPlatform to answer them without a person at the screen.
#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>
#include <vector>

class QWidget;

struct TOpenFileRequest {
  QString title;   // "Read population file"
  QString filter;  // "Population file (*.pop)"
};

// The title and instruction of an exercise, as the lecturer enters them.
struct TExerciseEntry {
  QString title;
  QString text;
};

struct TSaveFileRequest {
  QString defaultSuffix;  // "bmp": the first filter's, for a name typed without extension
  QString filter;         // "Bitmap file (*.bmp);;PNG-afbeelding (*.png);;...", the first the default
  QString lastName;       // offered again: the name chosen at the last save
};

class TPlatform {
 public:
  virtual ~TPlatform() = default;
  // The chosen path, or nothing when the user cancels.
  virtual std::optional<QString> ChooseOpenFile(QWidget* parent, const TOpenFileRequest& request);
  // The chosen path, or nothing. A name that ends in none of the filters'
  // extensions gets the selected filter's.
  virtual std::optional<QString> ChooseSaveFile(QWidget* parent, const TSaveFileRequest& request);
  virtual void ShowError(QWidget* parent, const QString& message);
  // A message that only informs (what a load left out).
  virtual void ShowNotice(QWidget* parent, const QString& message);
  // Which of a table's usable variables to load, when there are more than
  // `most`: indices into `names`, ascending, 1 to `most` of them; nothing
  // when the user cancels.
  virtual std::optional<std::vector<int>> ChooseVariables(QWidget* parent, const QStringList& names, int most);
  // Asks the desktop to open a document; false when that failed.
  virtual bool OpenDocument(const QString& path);
  // "Opnieuw beginnen": the seed to restart the random generator with (0
  // offered, the program's own start), or nothing when the user cancels.
  virtual std::optional<uint32_t> AskRestartSeed(QWidget* parent);
  // The seed question's dialog alone: the text typed at its OK, nullopt at
  // its cancel. AskRestartSeed asks it until a seed is typed or it is cancelled,
  // refusing what is no seed with an error box.
  virtual std::optional<QString> AskSeedText(QWidget* parent);
  // "Bewaar als oefening": the title and instruction (`start` offered), or
  // nothing when the user cancels.
  virtual std::optional<TExerciseEntry> AskExercise(QWidget* parent, const TExerciseEntry& start);
};

// `path` as a save dialog returns it, with the suffix of `selectedFilter`
// added when its name ends in none of the extensions that `filters` lists
// (case ignored).
QString WithFilterSuffix(const QString& path, const QString& filters, const QString& selectedFilter);

// The platform in use; the real desktop unless a test installed another.
TPlatform& Platform();
// Installs `platform` (not owned); nullptr brings back the real desktop.
void SetPlatform(TPlatform* platform);
