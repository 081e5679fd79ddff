// SPDX-FileCopyrightText: 2026 Kavrund developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "widgets/controls.h"

#include <QFont>
#include <QFrame>
#include <QLabel>
#include <QPushButton>

#include "widgets/look.h"

// Makes a window's plain controls at places in pixels that the caller gives. Each is created as a
// child of `parent`, which deletes it, so callers keep the returned pointer only to set it up
// further. Colours are set through the palette helpers.
QFrame* NewPanel(QWidget* parent, const QRect& geometry) {
  auto* panel = new QFrame(parent);
  panel->setFrameShape(QFrame::NoFrame);
  panel->setGeometry(geometry);
  SetBackground(panel, kPanelColour);
  SetTextColour(panel, kBlack);
  return panel;
}

QFrame* NewBevel(QWidget* parent, const QRect& geometry) {
  auto* bevel = new QFrame(parent);
  bevel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  bevel->setLineWidth(1);
  bevel->setGeometry(geometry);
  // The parent's background shows inside the bevel's edge.
  bevel->setAutoFillBackground(false);
  return bevel;
}

QLabel* NewLabel(QWidget* parent, const QString& caption, const QFont& font, const QRect& geometry,
                 Qt::Alignment alignment) {
  auto* label = new QLabel(caption, parent);
  label->setFont(font);
  label->setAlignment(alignment);
  // Nothing is measured here: a caption larger than `geometry` is cut off.
  label->setGeometry(geometry);
  return label;
}

QLabel* NewFittedLabel(QWidget* parent, const QString& caption, const QFont& font, int left,
                       int top, int wrapWidth) {
  auto* label = new QLabel(caption, parent);
  label->setFont(font);
  label->move(left, top);
  // The width is fixed before adjustSize, which then finds the height the wrapped text needs; with
  // 0 the label takes its width from the caption.
  if (wrapWidth > 0) {
    label->setWordWrap(true);
    label->setFixedWidth(wrapWidth);
  }
  label->adjustSize();
  return label;
}

void NameControls(std::initializer_list<std::pair<QObject*, const char*>> controls) {
  // Every pointer must be non-null, as it is dereferenced unchecked.
  for (const auto& [control, name] : controls) control->setObjectName(QString::fromLatin1(name));
}

QPushButton* NewButton(QWidget* parent, const QString& caption, const QRect& geometry,
                       const QString& accessibleName) {
  auto* button = new QPushButton(caption, parent);
  button->setGeometry(geometry);
  if (!accessibleName.isEmpty()) button->setAccessibleName(accessibleName);
  return button;
}
