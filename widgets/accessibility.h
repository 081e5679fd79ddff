// SPDX-FileCopyrightText: 2026 Kavrund developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What a screen reader is told about areas the windows paint themselves: the
// chart areas and the progress bars are plain widgets to the toolkit, which
// would announce them as an anonymous client area or a border.
#pragma once

#include <QAccessible>

class QComboBox;
class QWidget;

// From now on `widget` is reported to assistive technology with `role`,
// keeping its accessible name and description. Call it before the widget is
// first announced; an interface handed out earlier is replaced.
void SetAccessibleRole(QWidget* widget, QAccessible::Role role);

// The value a painted progress bar (role ProgressBar) reports, from 0 to
// `maximum`; a change is announced.
void SetAccessibleProgress(QWidget* widget, int value, int maximum);

// From now on `list` is announced by its own accessible name, and the item it
// shows (or the text typed into it while it is editable) is its value. On the
// desktop's accessibility bus the toolkit otherwise names a combo box after
// its current text, so that lists showing the same variable sound alike.
void KeepListName(QComboBox* list);
