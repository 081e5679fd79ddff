// SPDX-FileCopyrightText: 2026 Kavrund developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The distribution window: a histogram of one population variable in 50
// bins, with its minimum, maximum, mean and standard deviation.
#pragma once

#include <QDialog>
#include <QImage>
#include <QPoint>
#include <QString>

#include "core/population_figures.h"

class QFrame;
class QMouseEvent;
class TFullScreen;
class QLabel;
class QPushButton;

class TDistributionForm : public QDialog {
  Q_OBJECT

 public:
  explicit TDistributionForm(QWidget* parent = nullptr);
  ~TDistributionForm() override;

  void FormCreate() {}
  // Computes the figures and the bins of the variable POPVAR, once per
  // showing, shows the figures and puts the bins in FRQ[1..50].
  void FormActivate();
  // Draws the histogram area and the figures area into Image() from the
  // figures FormActivate computed.
  void FormPaint();
  void OKButtonClick();

  // Full screen for the lecture hall (F11, or a double-click on the
  // histogram): the window's own area scaled to fill the screen, centred on
  // the window colour; F11 or Escape returns to the window.
  void SetFullScreen(bool on);
  bool FullScreen() const;
  // Where the window's own area (512 x 421) stands in the window: moved off
  // the corner only in full screen.
  QPoint ContentOffset() const;

  // The window's client area as last painted, at ChartRatio().
  const QImage& Image() const { return image_; }
  // The device pixel ratio the histogram is drawn at: the screen's, unless
  // set with SetChartRatio (0 follows the screen again).
  double ChartRatio() const;
  void SetChartRatio(double ratio) { ratioOverride_ = ratio; }

  QFrame* Bevel1;
  QFrame* Bevel2;
  QPushButton* OKButton;
  QLabel* Label1;
  QLabel* Label2;
  QLabel* Label3;
  QLabel* Label4;
  QLabel* Label5;
  QLabel* Label6;
  QLabel* Label7;
  QLabel* Label8;
  QLabel* Label9;
  QLabel* Label10;

 protected:
  void showEvent(QShowEvent* event) override;
  bool event(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;

 private:
  // What a screen reader says of the histogram area.
  QString ChartDescription() const;

  TVariableDistribution distribution_;
  QImage image_;
  double ratioOverride_ = 0;
  TFullScreen* fullScreen_ = nullptr;
};

extern TDistributionForm* DistributionForm;
