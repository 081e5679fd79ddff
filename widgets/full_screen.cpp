// SPDX-FileCopyrightText: 2026 Kavrund developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "widgets/full_screen.h"

#include <QEvent>
#include <QHideEvent>
#include <QKeyEvent>
#include <QTimer>
#include <QWidget>
#include <algorithm>

#include "widgets/zoom.h"

TFullScreen::TFullScreen(QWidget* window, QSize content) : QObject(window), window_(window), content_(content) {
  window_->installEventFilter(this);
}

void TFullScreen::Set(bool on) {
  if (on == on_) return;
  on_ = on;
  if (on) {
    homePlaces_.clear();
    for (QWidget* child : window_->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
      if (!child->isWindow()) homePlaces_.emplace_back(child, child->pos());
    // Its fixed size would keep the window from filling the screen.
    window_->setMinimumSize(0, 0);
    window_->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    // Full screen first, so that the desktop keeps the window's size as it
    // was for the return; then the scaling that fills the screen.
    window_->showFullScreen();
    TZoom::Instance().BeginFullScreen(window_, content_);
  } else {
    // The zoom back first, while the window is still full screen, so that
    // the desktop gives back the size it kept from before at that zoom; then
    // the window's own size, centred, once the desktop has left full screen.
    TZoom::Instance().EndFullScreen();
    placeAfter_ = true;
    window_->showNormal();
    window_->setFixedSize(content_);
  }
  PlaceContent();
  window_->update();
}

void TFullScreen::PlaceContent() {
  const QPoint offset = on_ ? QPoint(std::max(0, (window_->width() - content_.width()) / 2),
                                     std::max(0, (window_->height() - content_.height()) / 2))
                            : QPoint();
  if (offset == offset_) return;
  offset_ = offset;
  for (const auto& [child, home] : homePlaces_) child->move(home + offset_);
  window_->update();
}

bool TFullScreen::eventFilter(QObject* watched, QEvent* event) {
  if (watched != window_) return false;
  switch (event->type()) {
    case QEvent::KeyPress: {
      const auto* key = static_cast<QKeyEvent*>(event);
      if (key->key() == Qt::Key_F11 && key->modifiers() == Qt::NoModifier) {
        Set(!on_);
        return true;
      }
      // Escape in full screen returns to the window; it does not close it.
      if (key->key() == Qt::Key_Escape && on_) {
        Set(false);
        return true;
      }
      return false;
    }
    case QEvent::Resize:
      // Sent once the window has its new size.
      PlaceContent();
      // Back from full screen, the desktop may still send the size it kept
      // from before: the window's own size is put back.
      if (!on_ && !window_->isFullScreen() && window_->isVisible() && window_->size() != content_)
        QTimer::singleShot(0, window_, [this] {
          if (!on_ && !window_->isFullScreen() && window_->size() != content_) TZoom::PlaceWindow(window_);
        });
      return false;
    case QEvent::WindowStateChange:
      if (placeAfter_ && !window_->isFullScreen()) {
        placeAfter_ = false;
        QTimer::singleShot(0, window_, [this] {
          if (!on_) TZoom::PlaceWindow(window_);
        });
      }
      return false;
    case QEvent::Hide:
      // Closed in full screen: it opens next time in its window, at the zoom.
      if (on_ && !event->spontaneous()) {
        on_ = false;
        window_->setWindowState(window_->windowState() & ~Qt::WindowFullScreen);
        window_->setFixedSize(content_);
        TZoom::Instance().EndFullScreen();
        PlaceContent();
      }
      return false;
    default:
      return false;
  }
}
