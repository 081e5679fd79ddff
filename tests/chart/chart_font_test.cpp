// SPDX-FileCopyrightText: 2026 Kavrund developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The chart font's width table (chart/chart_font_widths.cpp) against Qt's
// measurement on this desktop: every character, every pair of characters,
// and every label the charts can draw over a wide range of numbers.
//
// When the font changes, KAVRUND_FONT_TABLE_RECORD=<file> (the source's
// chart/chart_font_widths.cpp) writes the table anew from Qt instead.
#include <gtest/gtest.h>

#include <QFontMetricsF>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "chart/chart_font.h"
#include "chart/chart_frame.h"
#include "chart/interval_plot.h"
#include "core/number_text.h"
#include "tests/support/gui_support.h"
#include "widgets/canvas.h"

namespace {

constexpr int kFirst = kChartFontFirstChar, kLast = kChartFontLastChar;

int QtAdvance(const QString& text) {
  return static_cast<int>(std::lround(QFontMetricsF(QtFont(ChartFont())).horizontalAdvance(text) * 64));
}

std::string Quoted(char c) {
  if (c == '\'' || c == '\\') return std::string("'\\") + c + "'";
  return std::string("'") + c + "'";
}

// The table's source as Qt gives it now.
std::string TableSource() {
  std::vector<int> advances;
  for (int c = kFirst; c <= kLast; ++c) advances.push_back(QtAdvance(QString(QChar(c))));
  std::string out =
      // The tags split in two, so that this file's own licence stays the one
      // its first lines state.
      "// SPDX-" "FileCopyrightText: 2026 Kavrund developers\n"
      "// SPDX-" "License-Identifier: GPL-3.0-or-later\n\n"
      "// Written by tests/chart/chart_font_test.cpp from Qt's measurement of the\n"
      "// chart font (see chart_font.h); not edited by hand.\n\n"
      "#include \"chart/chart_font.h\"\n\n"
      "const int kChartFontAdvances[kChartFontLastChar - kChartFontFirstChar + 1] = {";
  for (size_t i = 0; i < advances.size(); ++i)
    out += std::string(i % 12 == 0 ? "\n   " : "") + " " + std::to_string(advances[i]) + ",";
  out += "\n};\n\nconst TChartFontKerning kChartFontKerning[] = {\n";
  int pairs = 0;
  for (int a = kFirst; a <= kLast; ++a)
    for (int b = kFirst; b <= kLast; ++b) {
      const int adjust = QtAdvance(QString(QChar(a)) + QChar(b)) - advances[a - kFirst] - advances[b - kFirst];
      if (adjust == 0) continue;
      out += "    {" + Quoted(static_cast<char>(a)) + ", " + Quoted(static_cast<char>(b)) + ", " +
             std::to_string(adjust) + "},\n";
      ++pairs;
    }
  if (pairs == 0) out += "    {' ', ' ', 0},\n";
  const QFontMetrics metrics(QtFont(ChartFont()));
  out += "};\n\nconst int kChartFontKerningCount = " + std::to_string(pairs) + ";\n" +
         "const int kChartFontHeight = " + std::to_string(metrics.height()) + ";\n" +
         "const int kChartFontAscent = " + std::to_string(metrics.ascent()) + ";\n";
  return out;
}

// Every text a chart draws in the chart font: axis labels in both units over
// a wide range of values, midpoints, and the count of missed intervals.
std::vector<std::string> ChartTexts() {
  std::vector<std::string> texts;
  std::vector<double> values = {0, -0.0, 0.5, 0.05, 0.0005, 1e-9, 1e9, 123456789.125, -98765.4321,
                                1e15, -1e15, 1e300, -1e300, NAN, INFINITY};
  for (int i = -400; i <= 400; ++i) values.push_back(i * 0.137 + i * i * i * 0.731);
  for (int e = -6; e <= 12; ++e)
    for (const double m : {1.0, 1.11, 4.4449, 7.7777, 9.9995}) values.push_back(m * std::pow(10.0, e));
  for (const double v : values)
    for (const double sign : {1.0, -1.0}) {
      texts.push_back(FixedText(sign * v, 1, 3));
      texts.push_back(FixedText(sign * v * 100, 1, 1));
      texts.push_back(FixedText(sign * v * 0.5, 1, 3));
    }
  for (int high = 0; high <= 1000; high += high < 40 ? 1 : 37)
    for (int low = 0; low <= 1000; low += low < 40 ? 1 : 41) {
      TIntervalTally tally;
      tally.tooHigh = high;
      tally.tooLow = low;
      texts.push_back(MissesCountText(tally));
    }
  return texts;
}

TEST(ChartFontTable, MatchesQtForEveryCharacterPairAndChartText) {
  if (const char* path = std::getenv("KAVRUND_FONT_TABLE_RECORD"); path && *path) {
    std::ofstream(path) << TableSource();
    std::printf("recorded %s\n", path);
    return;
  }
  const TChartFontTable table;
  const TQtTextMeasure qt;
  const TChartFont font = ChartFont();
  int wrong = 0;
  auto check = [&](const std::string& text) {
    const TTextSize want = qt.Measure(text, font), got = table.Measure(text, font);
    if (want.width == got.width && want.height == got.height && want.ascent == got.ascent) return;
    if (++wrong <= 10)
      ADD_FAILURE() << "\"" << text << "\": Qt " << want.width << " x " << want.height << " (ascent "
                    << want.ascent << "), table " << got.width << " x " << got.height << " (ascent "
                    << got.ascent << ")";
  };
  for (int a = kFirst; a <= kLast; ++a) {
    check(std::string(1, static_cast<char>(a)));
    for (int b = kFirst; b <= kLast; ++b) check(std::string{static_cast<char>(a), static_cast<char>(b)});
  }
  for (const std::string& text : ChartTexts()) check(text);
  if (wrong > 0)
    ADD_FAILURE() << wrong << " texts measured otherwise; the table as Qt gives it now:\n" << TableSource();
}

}  // namespace
