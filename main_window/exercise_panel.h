// SPDX-FileCopyrightText: 2026 Kavrund developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The panel of an opened exercise: its title and instruction beside the
// main window, as plain text (nothing in them is read as markup). The
// student closes it with "Sluiten" and opens it again from the main
// window's menu ("Toon oefening").
#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

class TExercisePanel : public QDialog {
  Q_OBJECT

 public:
  explicit TExercisePanel(QWidget* parent);

  // Shows `title` and `text` (UTF-8) beside the main window.
  void ShowExercise(const QString& title, const QString& text);
  bool HasExercise() const { return hasExercise_; }

  QLabel* Title;
  QLabel* Text;
  QPushButton* CloseButton;

 private:
  bool hasExercise_ = false;
};
