// SPDX-FileCopyrightText: 2026 Kavrund developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The variable chooser: picks one population variable and shows its
// distribution.
#pragma once

#include <QDialog>

class QComboBox;
class QLabel;
class QPushButton;
class QWidget;

class TVariableForm : public QDialog {
  Q_OBJECT

 public:
  explicit TVariableForm(QWidget* parent = nullptr);
  ~TVariableForm() override;

  // Refills the list with the variables of the population loaded now and
  // selects the first.
  void FormActivate();
  void OKButtonClick();
  void CancelButtonClick();

  // The item chosen: the current item when the field shows its text, else the
  // item whose text was typed exactly; -1 when the text names no variable.
  int ChosenItem() const;

  QWidget* Panel2;
  QLabel* Label4;
  QComboBox* VarList;
  QPushButton* OKButton;
  QPushButton* CancelButton;

 protected:
  void showEvent(QShowEvent* event) override;
};

extern TVariableForm* VariableForm;
