// SPDX-FileCopyrightText: 2026 Kavrund developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The plain controls every window makes: panels, labels, bevels and buttons.
// Each window adds what is its own (fonts of buttons, wrapping, names).
#pragma once

#include <QRect>
#include <QString>
#include <initializer_list>
#include <utility>

class QFont;
class QFrame;
class QLabel;
class QObject;
class QPushButton;
class QWidget;

// A frameless panel in the panel colour whose texts are black.
QFrame* NewPanel(QWidget* parent, const QRect& geometry);

// A sunken one-pixel bevel with no background of its own.
QFrame* NewBevel(QWidget* parent, const QRect& geometry);

// A label in `font` at `geometry`, its text placed by `alignment`.
QLabel* NewLabel(QWidget* parent, const QString& caption, const QFont& font, const QRect& geometry,
                 Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignTop);

// A label in `font` with its top left at (left, top), sized to its text. With
// a wrapWidth the text wraps within that width and the label grows downwards.
QLabel* NewFittedLabel(QWidget* parent, const QString& caption, const QFont& font, int left,
                       int top, int wrapWidth = 0);

// Gives each control the name it has in its window's layout, so that tools and
// tests find it by that name.
void NameControls(std::initializer_list<std::pair<QObject*, const char*>> controls);

// A push button at `geometry`, read out as `accessibleName` when one is given
// (else as its caption).
QPushButton* NewButton(QWidget* parent, const QString& caption, const QRect& geometry,
                       const QString& accessibleName = QString());
