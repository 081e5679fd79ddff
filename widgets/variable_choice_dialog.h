// SPDX-FileCopyrightText: 2026 Kavrund developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The small dialog that asks which variables of a table to load when it has
// more than Kavrund takes: every usable variable with a check box, the first
// ones checked, and "Laad" only while 1 to the most allowed are checked.
#pragma once

#include <QDialog>
#include <QStringList>
#include <vector>

class QLabel;
class QListWidget;
class QPushButton;

class TVariableChoiceDialog : public QDialog {
  Q_OBJECT

 public:
  TVariableChoiceDialog(QWidget* parent, const QStringList& names, int most);

  // The checked variables, as indices into the names, ascending.
  std::vector<int> Chosen() const;

  QListWidget* List = nullptr;
  QLabel* CountLabel = nullptr;
  QPushButton* LoadButton = nullptr;
  QPushButton* CancelButton = nullptr;

 protected:
  // A switch of language says the question and the count again.
  void changeEvent(QEvent* event) override;

 private:
  void ShowTexts();
  void ShowCount();
  QLabel* intro_ = nullptr;
  int usable_;
  int most_;
};
