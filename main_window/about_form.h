// SPDX-FileCopyrightText: 2026 Kavrund developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The About window: the program's picture, its version, its title and the
// licence notice a free program shows its users.
#pragma once

#include <QDialog>

class QFrame;
class QLabel;
class QPushButton;

class TAboutForm : public QDialog {
  Q_OBJECT

 public:
  explicit TAboutForm(QWidget* parent = nullptr);

  // Each activation: the version line.
  void FormActivate();
  // The licence notice in the language chosen.
  void ShowNotice();
  void CloseButtonClick();
  void LanguageButtonClick();

  QLabel* Image1;
  QFrame* Panel1;
  QLabel* Label1;
  QFrame* Panel2;
  QLabel* Label2;
  QWidget* Shape2;
  // Under the title: copyright, the licence and where to read it, no warranty.
  QLabel* Notice;
  QPushButton* CloseButton;
  // Switches the whole program between Dutch and English.
  QPushButton* LanguageButton;

 protected:
  void changeEvent(QEvent* event) override;
  void showEvent(QShowEvent* event) override;
};

extern TAboutForm* AboutForm;
