// SPDX-FileCopyrightText: 2026 Kavrund developers
// SPDX-License-Identifier: GPL-3.0-or-later

// How a front end without Qt measures chart texts: a table of the chart
// font's advances and kerning as the desktop's Qt gives them.
//
// The desktop places every chart label by Qt's own measurement
// (TQtTextMeasure), so no desktop pixel depends on this table. Another front
// end (the browser, a Node test) has no Qt and no guarantee that its own text
// measurement matches Qt's to the pixel, yet a label's place (a centred
// middle label, a right-aligned right one) and the box behind it follow from
// its width. So it measures with this table instead: the advance of each
// printable ASCII character of the chart font in 1/64 pixel, and the kerning
// adjustment of each pair that has one, summed and rounded to the nearest
// pixel as Qt rounds its sum. Chart texts are numbers and a few Dutch words,
// all printable ASCII; any other character counts as "?". The table is
// generated from Qt (chart_font_widths.cpp; see tests/chart/chart_font_test.cpp
// for how to write it anew), and a desktop test checks it against Qt for
// every label the charts can produce and a wide range of numbers, so the
// browser's labels land where the desktop's do.
#pragma once

#include <string>

#include "chart/canvas.h"

// Printable ASCII: advances of the characters 32..126 of ChartFont(), in
// 1/64 pixel.
inline constexpr int kChartFontFirstChar = 32;
inline constexpr int kChartFontLastChar = 126;
extern const int kChartFontAdvances[kChartFontLastChar - kChartFontFirstChar + 1];

// A pair of neighbouring characters whose distance differs from the sum of
// their advances, by `adjust` 1/64 pixel.
struct TChartFontKerning {
  char first;
  char second;
  int adjust;
};
extern const TChartFontKerning kChartFontKerning[];
extern const int kChartFontKerningCount;
// The font's line height and ascent in whole pixels.
extern const int kChartFontHeight;
extern const int kChartFontAscent;

// Measures texts by the table. Only ChartFont() is in the table; another
// font is measured as the chart font scaled to its pixel size.
class TChartFontTable : public TTextMeasure {
 public:
  TTextSize Measure(const std::string& text, const TChartFont& font) const override;
};
