// SPDX-FileCopyrightText: 2026 Kavrund developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The statistics window: the target variable, the sample size, the
// non-response and the theoretical beside the simulated mean and standard
// error of the estimator, for the run of the simulation window that opened it.
#pragma once

#include <vector>

#include <QDialog>
#include <QString>
#include <string>

class QLabel;
class QPushButton;
class QWidget;

class TStatisticsForm : public QDialog {
  Q_OBJECT

 public:
  explicit TStatisticsForm(QWidget* parent = nullptr);
  ~TStatisticsForm() override;

  // Shows the window modally for a run of which `samplesDrawn` samples have
  // been drawn so far (the opener's NUM).
  // `directEstimates`: the direct estimates of the same samples, shown with
  // the aid "Vergelijk met de directe schatter".
  void ShowForRun(QWidget* opener, int samplesDrawn, std::vector<double> directEstimates = {});
  // The window and the number of samples of the run last shown.
  QWidget* Opener() const { return opener_; }
  int SamplesDrawn() const { return samplesDrawn_; }

  // Recomputes every value and label; runs whenever the window becomes active.
  void FormActivate();
  void CloseButtonClick();

  QWidget* Panel1;
  QLabel* Lab1;
  QLabel* Lab2;
  QLabel* Lab3;
  QLabel* Lab4;
  QLabel* Lab5;
  QLabel* Lab6;
  QLabel* Lab7;
  QLabel* Lab8;
  QLabel* Lab11;
  QLabel* Lab12;
  QLabel* Lab13;
  QLabel* Lab14;
  QLabel* Lab15;
  QLabel* Lab16;
  QLabel* Lab17;
  QLabel* Lab18;
  // The rows of the teaching aid "Theorie onder het responsmodel", hidden
  // while it is off: the weighting, then the figures of the response model
  // (LabT1 ... LabT6 with their values LabT1V ... LabT6V).
  QLabel* LabW;
  QLabel* LabWV;
  QLabel* LabT[6];
  QLabel* LabTV[6];
  // The rows of "Vergelijk met de directe schatter" (LabD1 ... LabD3 with
  // LabD1V ... LabD3V), hidden while it is off.
  QLabel* LabD[3];
  QLabel* LabDV[3];
  QPushButton* CloseButton;

 protected:
  void showEvent(QShowEvent* event) override;
  bool event(QEvent* event) override;

 private:
  void FillValues();
  // The label of a row's name, or nullptr.
  QLabel* LabelNamed(const std::string& name) const;
  // Each value label is read out together with what it describes.
  void NameLabels();

  QString targetName_;  // the target variable's whole name, as read out
  QWidget* opener_ = nullptr;
  int samplesDrawn_ = 0;
  std::vector<double> directEstimates_;
};

extern TStatisticsForm* StatisticsForm;

// What "Statistics" in a simulation window does: shows StatisticsForm modally
// for the run of `opener`, of which `samplesDrawn` samples have been drawn so
// far, making the window first if there is none yet.
void ShowStatistics(QWidget* opener, int samplesDrawn, std::vector<double> directEstimates = {});
