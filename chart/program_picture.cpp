// SPDX-FileCopyrightText: 2026 Kavrund developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "chart/program_picture.h"

#include "chart/colours.h"

namespace {

constexpr uint32_t kGrey = 0x00C0C0C0;  // RGB 192, 192, 192
constexpr int kBaseRow = 29;
constexpr int kFirstBarColumn = 2;  // the first bar's left outline
// Heights of the maroon part of the bars, left to right; every bar ends on
// the row above the base line.
constexpr int kBarHeights[9] = {1, 5, 14, 21, 26, 21, 14, 5, 1};

}  // namespace

void DrawProgramPicture(TChartCanvas& canvas) {
  canvas.SetPenWidth(1);
  canvas.SetPenColour(kBlack);
  canvas.SetBrushColour(kGrey);
  canvas.Rectangle(0, 0, kProgramPictureSize, kProgramPictureSize);
  canvas.Line(kFirstBarColumn, kBaseRow, kFirstBarColumn + 28, kBaseRow);
  canvas.SetBrushColour(kMaroon);
  for (int bar = 0; bar < 9; ++bar) {
    const int left = kFirstBarColumn + 3 * bar;
    // Down to the base line, so the outline's bottom edge is the base line.
    canvas.Rectangle(left, kBaseRow - 1 - kBarHeights[bar], left + 4, kBaseRow + 1);
  }
}
