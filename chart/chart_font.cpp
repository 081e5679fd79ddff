// SPDX-FileCopyrightText: 2026 Kavrund developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "chart/chart_font.h"

#include <vector>

namespace {

// The table's index of each character of a UTF-8 text; a character outside
// the table (any byte sequence beyond ASCII counts once) as "?".
std::vector<int> TableCharacters(const std::string& text) {
  std::vector<int> characters;
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    // Continuation bytes belong to the character before them.
    if ((byte & 0xC0) == 0x80) continue;
    const bool inTable = byte >= kChartFontFirstChar && byte <= kChartFontLastChar;
    characters.push_back(inTable ? byte : '?');
  }
  return characters;
}

int Kerning(int first, int second) {
  for (int i = 0; i < kChartFontKerningCount; ++i)
    if (kChartFontKerning[i].first == first && kChartFontKerning[i].second == second)
      return kChartFontKerning[i].adjust;
  return 0;
}

// Rounded to the nearest pixel, a half upwards, as Qt rounds a text's width.
int Pixels(long long sixtyFourths, int pixelSize, int tablePixelSize) {
  const long long scaled = sixtyFourths * pixelSize;
  const long long whole = tablePixelSize * 64LL;
  return static_cast<int>((scaled + whole / 2) / whole);
}

}  // namespace

TTextSize TChartFontTable::Measure(const std::string& text, const TChartFont& font) const {
  const int tableSize = ChartFont().pixelSize;
  long long sum = 0;
  int previous = -1;
  for (const int c : TableCharacters(text)) {
    sum += kChartFontAdvances[c - kChartFontFirstChar];
    if (previous >= 0) sum += Kerning(previous, c);
    previous = c;
  }
  return {Pixels(sum < 0 ? 0 : sum, font.pixelSize, tableSize),
          Pixels(kChartFontHeight * 64LL, font.pixelSize, tableSize),
          Pixels(kChartFontAscent * 64LL, font.pixelSize, tableSize)};
}
