// SPDX-FileCopyrightText: 2026 Kavrund developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Colours and fonts shared by every window. Colours are kept as the stored
// number 0x00BBGGRR, the way the program's pictures are described.
#pragma once

#include <QColor>
#include <QFont>
#include <QPalette>
#include <QString>
#include <cstdint>

#include "chart/colours.h"

class QWidget;

QColor BgrColour(uint32_t bgr);

// Arial (Liberation Sans, same metrics) at a character height in pixels.
QFont ArialFont(int pixels, bool bold = false);

// Window background, fixed client size.
void SetWindowLook(QWidget* window, int clientWidth, int clientHeight);

// Centres `window` on the screen it is on (the primary screen when it has none).
void CentreOnScreen(QWidget* window);

// Background colour of a plain widget (panel, label) through its palette.
void SetBackground(QWidget* widget, uint32_t bgr);
void SetTextColour(QWidget* widget, uint32_t bgr);
// One colour of a widget's palette.
void SetColour(QWidget* widget, QPalette::ColorRole role, uint32_t bgr);

// Bytes in the 8-bit texts of a population file, shown as UTF-8 when they are
// valid UTF-8 and as Windows-1252 otherwise.
QString TextFromBytes(const std::string& bytes);
// A variable name's bytes as shown (NameText): a name cut inside a UTF-8
// character at its 20th byte loses the fragment.
QString NameFromBytes(const std::string& bytes);
