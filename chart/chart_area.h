// SPDX-FileCopyrightText: 2026 Kavrund developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Where a chart sits in its window and how its X axis is drawn: the same in
// both simulation windows and in the distribution window.
#pragma once

#include <string>

#include "chart/canvas.h"

// The chart area (a sunken bevel) and, in the simulation windows, the progress
// bar beside it.
inline constexpr int kChartLeft = 15, kChartTop = 15, kChartWidth = 480, kChartHeight = 295;
inline constexpr int kProgressLeft = 510, kProgressTop = 15, kProgressWidth = 15,
                     kProgressHeight = 295;
inline constexpr TChartRect kChartArea{kChartLeft, kChartTop, kChartWidth, kChartHeight};
inline constexpr TChartRect kProgressArea{kProgressLeft, kProgressTop, kProgressWidth, kProgressHeight};

// The sunken frame of a bevel around `device` (device pixels at `ratio`):
// the left and top edges in shadow, the right and bottom ones white, each
// one line's width thick.
inline constexpr uint32_t kBevelShadow = 0x00808080;  // RGB 128, 128, 128
void DrawSunkenFrame(TChartBackEnd& backEnd, const TChartRect& device, double ratio);

// The X axis within the chart area: its left end, its row and its length.
inline constexpr int kAxisLeft = 30, kAxisRow = 280, kAxisLength = 450;

// The most characters an axis label takes: three of them side by side under
// a 450-pixel axis, at most about 100 pixels each in ChartFont(), so that
// none reaches another or past the chart area. A value whose fixed form is
// longer is written in the shorter scientific form (FittedFixedText).
inline constexpr int kAxisLabelChars = 16;

// A value as an axis label: fixed text (1, decimals) within kAxisLabelChars.
std::string AxisNumberText(double value, int decimals);

// The X axis from (XM, YM) to (XM + LEN, YM), black, one pixel wide, with a
// tick `tick` pixels down at either end and at the middle XM + LEN / 2 (rounded
// half to even), and a label in ChartFont() at the foot of each tick: the left
// one starting at its tick, the middle one centred on it (half its width
// rounded half to even), the right one ending at it.
void DrawAxis(TChartCanvas& CV, int XM, int YM, int LEN, int tick, const std::string& left,
              const std::string& middle, const std::string& right);
