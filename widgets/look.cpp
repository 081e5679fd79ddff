// SPDX-FileCopyrightText: 2026 Kavrund developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "widgets/look.h"

#include <QGuiApplication>
#include <QPalette>
#include <QScreen>
#include <QWidget>

#include "core/text_bytes.h"

// Turns stored colour numbers into Qt colours and gives windows and widgets their colours, font,
// size and place. The colour setters change a copy of the widget's palette and set it back, so
// calls for different roles add up in any order.
QColor BgrColour(uint32_t bgr) {
  // Red is the lowest byte: 0x00FF8040 gives red 64, green 128, blue 255. The top byte is ignored.
  return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF);
}

QFont ArialFont(int pixels, bool bold) {
  QFont font(QStringLiteral("Arial"));
  font.setPixelSize(pixels);
  font.setBold(bold);
  return font;
}

void SetWindowLook(QWidget* window, int clientWidth, int clientHeight) {
  window->setFixedSize(clientWidth, clientHeight);
  SetBackground(window, kWindowColour);
}

void CentreOnScreen(QWidget* window) {
  QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
  if (!screen) return;
  // move() places the frame's corner, so the frame, title bar included, is what gets centred.
  QRect frame = window->frameGeometry();
  frame.moveCenter(screen->availableGeometry().center());
  window->move(frame.topLeft());
}

void SetBackground(QWidget* widget, uint32_t bgr) {
  QPalette palette = widget->palette();
  palette.setColor(QPalette::Window, BgrColour(bgr));
  widget->setPalette(palette);
  // Without this a plain child widget would not paint its Window colour.
  widget->setAutoFillBackground(true);
}

void SetTextColour(QWidget* widget, uint32_t bgr) {
  QPalette palette = widget->palette();
  palette.setColor(QPalette::WindowText, BgrColour(bgr));
  palette.setColor(QPalette::ButtonText, BgrColour(bgr));
  palette.setColor(QPalette::Text, BgrColour(bgr));
  widget->setPalette(palette);
}

// Auto-fill is left as it was, unlike in SetBackground.
void SetColour(QWidget* widget, QPalette::ColorRole role, uint32_t bgr) {
  QPalette palette = widget->palette();
  palette.setColor(role, BgrColour(bgr));
  widget->setPalette(palette);
}

QString TextFromBytes(const std::string& bytes) { return QString::fromStdString(DisplayText(bytes)); }

QString NameFromBytes(const std::string& bytes) { return QString::fromStdString(NameText(bytes)); }
