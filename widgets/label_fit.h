// SPDX-FileCopyrightText: 2026 Kavrund developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A label the description fits to its text (TLabelWidth::kFitted) keeps its
// width or grows to its text.
#pragma once

#include <QFontMetrics>
#include <QLabel>
#include <algorithm>

// A label keeps the width the layout gives it; where the installed Arial
// (Liberation Sans) runs a pixel or two wider, it grows rather than cutting
// its text.
inline int FittingWidth(const QLabel* label, int width) {
  const QFontMetrics metrics = label->fontMetrics();
  const QString text = label->text();
  return std::max({width, metrics.horizontalAdvance(text), metrics.boundingRect(text).right() + 1});
}
