// SPDX-FileCopyrightText: 2026 Kavrund developers
// SPDX-License-Identifier: GPL-3.0-or-later

// "Opnieuw beginnen": a standard dialog that asks for the seed the next
// run's generator starts from, 0 (the program's own start) offered.
#pragma once

#include <QDialog>
#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;

class TSeedDialog : public QDialog {
  Q_OBJECT

 public:
  explicit TSeedDialog(QWidget* parent);

  // The text typed, as it stands.
  QString Typed() const;

  QLabel* SeedLabel = nullptr;
  QLineEdit* SeedEdit = nullptr;
  QPushButton* RestartButton = nullptr;
  QPushButton* CancelButton = nullptr;

 protected:
  void showEvent(QShowEvent* event) override;
};
