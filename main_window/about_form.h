// SPDX-FileCopyrightText: 2026 Kavrund developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The About window: the program's picture, its version and its title.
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
  void CloseButtonClick();

  QLabel* Image1;
  QFrame* Panel1;
  QLabel* Label1;
  QFrame* Panel2;
  QLabel* Label2;
  QWidget* Shape2;
  QPushButton* CloseButton;

 protected:
  void changeEvent(QEvent* event) override;
  void showEvent(QShowEvent* event) override;
};

extern TAboutForm* AboutForm;
