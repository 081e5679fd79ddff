// SPDX-FileCopyrightText: 2026 Kavrund developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Full screen for a window of fixed size, for the lecture hall: the window
// fills its screen, its own area (chart, labels and buttons) scaled together
// by the program's zoom as large as the screen allows, aspect kept, centred
// on the window colour. F11 switches, Escape in full screen only returns
// (it never closes the window), and closing in full screen leaves full
// screen, so that the window opens next time as it was.
#pragma once

#include <QObject>
#include <QPoint>
#include <QSize>
#include <utility>
#include <vector>

class QWidget;

class TFullScreen : public QObject {
  Q_OBJECT

 public:
  // `window` of fixed size `content`; the keys are caught on it.
  TFullScreen(QWidget* window, QSize content);

  void Set(bool on);
  bool On() const { return on_; }
  // Where the window's own area stands in the window: moved off the corner
  // only in full screen.
  QPoint Offset() const { return offset_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void PlaceContent();
  QWidget* window_;
  QSize content_;
  bool on_ = false;
  bool placeAfter_ = false;
  QPoint offset_;
  // The children's places without the offset.
  std::vector<std::pair<QWidget*, QPoint>> homePlaces_;
};
