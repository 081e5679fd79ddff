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

class QWidget;

inline constexpr uint32_t kWindowColour = 0x0066564A;  // RGB 74, 86, 102
inline constexpr uint32_t kPanelColour = 0x00EAD2BA;   // RGB 186, 210, 234
inline constexpr uint32_t kMaroon = 0x00000080;        // RGB 128, 0, 0
inline constexpr uint32_t kBlack = 0x00000000;
inline constexpr uint32_t kWhite = 0x00FFFFFF;
inline constexpr uint32_t kProgressColour = 0x0004ADE2;  // RGB 226, 173, 4
// Teaching aids: a missed interval, the previous run's outline, the normal curve.
inline constexpr uint32_t kMissRed = 0x002828FF;      // RGB 255, 40, 40
inline constexpr uint32_t kOutlineGrey = 0x00707070;  // RGB 112, 112, 112
inline constexpr uint32_t kCurveBlue = 0x00C84600;    // RGB 0, 70, 200
// A full bar's top and the arrow at an outer bar holding estimates beyond the
// bars: bright on maroon, outlined in black on the light chart.
inline constexpr uint32_t kMarkYellow = 0x0000D7FF;   // RGB 255, 215, 0
inline constexpr uint32_t kStartButtonColour = 0x00631DAF;  // RGB 175, 29, 99

QColor BgrColour(uint32_t bgr);

// Arial (Liberation Sans, same metrics) at a character height in pixels.
QFont ArialFont(int pixels, bool bold = false);

// The default user-interface font at 8 points, for chart texts: unsmoothed, so
// charts stay pixel-exact.
QFont ChartFont();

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
