// SPDX-FileCopyrightText: 2026 Kavrund developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The program's colours as the stored number 0x00BBGGRR, the way its pictures
// are described: the charts draw with them, the windows paint with them.
#pragma once

#include <cstdint>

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
inline constexpr uint32_t kExpectedOrange = 0x000078E6;  // RGB 230, 120, 0
// "Vergelijk met de directe schatter": the second estimator's outline.
inline constexpr uint32_t kCompareGreen = 0x003C8C00;  // RGB 0, 140, 60
// A full bar's top and the arrow at an outer bar holding estimates beyond the
// bars: bright on maroon, outlined in black on the light chart.
inline constexpr uint32_t kMarkYellow = 0x0000D7FF;   // RGB 255, 215, 0
inline constexpr uint32_t kStartButtonColour = 0x00631DAF;  // RGB 175, 29, 99
