// SPDX-FileCopyrightText: 2026 Kavrund developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "widgets/program_picture.h"

#include <QPixmap>

#include "widgets/canvas.h"
#include "widgets/look.h"

namespace {

constexpr int kSize = 32;
constexpr uint32_t kGrey = 0x00C0C0C0;  // RGB 192, 192, 192
constexpr int kBaseRow = 29;
constexpr int kFirstBarColumn = 2;  // the first bar's left outline
// Heights of the maroon part of the bars, left to right; every bar ends on
// the row above the base line.
constexpr int kBarHeights[9] = {1, 5, 14, 21, 26, 21, 14, 5, 1};

// The picture as stored colours, row by row.
void DrawHistogram(uint32_t (&pixels)[kSize][kSize]) {
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) {
      const bool frame = x == 0 || y == 0 || x == kSize - 1 || y == kSize - 1;
      pixels[y][x] = frame ? kBlack : kGrey;
    }
  for (int x = kFirstBarColumn; x <= kFirstBarColumn + 27; ++x) pixels[kBaseRow][x] = kBlack;
  for (int bar = 0; bar < 9; ++bar) {
    const int left = kFirstBarColumn + 3 * bar;  // outline columns left and left + 3
    const int top = kBaseRow - 1 - kBarHeights[bar];  // the closing line
    for (int x = left; x <= left + 3; ++x) pixels[top][x] = kBlack;
    for (int y = top; y < kBaseRow; ++y) {
      pixels[y][left] = kBlack;
      pixels[y][left + 3] = kBlack;
      if (y > top) pixels[y][left + 1] = pixels[y][left + 2] = kMaroon;
    }
  }
}

}  // namespace

QImage AboutPicture(double ratio) {
  // The same picture as DrawHistogram, in the chart canvas's strokes, so that
  // it is as sharp as the charts on any screen.
  QImage image = CanvasImage(kSize, kSize, ratio);
  TCanvas canvas(&image);
  canvas.SetPenWidth(1);
  canvas.SetPenColour(kBlack);
  canvas.SetBrushColour(kGrey);
  canvas.Rectangle(0, 0, kSize, kSize);
  canvas.Line(kFirstBarColumn, kBaseRow, kFirstBarColumn + 28, kBaseRow);
  canvas.SetBrushColour(kMaroon);
  for (int bar = 0; bar < 9; ++bar) {
    const int left = kFirstBarColumn + 3 * bar;
    // Down to the base line, so the outline's bottom edge is the base line.
    canvas.Rectangle(left, kBaseRow - 1 - kBarHeights[bar], left + 4, kBaseRow + 1);
  }
  return image.convertToFormat(QImage::Format_RGB888);
}

QImage ProgramIconImage() {
  constexpr int kIconSize = 128;
  constexpr int kScale = 3;
  constexpr int kMargin = (kIconSize - kScale * kSize) / 2;
  uint32_t pixels[kSize][kSize];
  DrawHistogram(pixels);
  QImage image(kIconSize, kIconSize, QImage::Format_ARGB32);
  image.fill(BgrColour(kWhite));
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) {
      const QColor colour = BgrColour(pixels[y][x]);
      for (int dy = 0; dy < kScale; ++dy)
        for (int dx = 0; dx < kScale; ++dx)
          image.setPixelColor(kMargin + kScale * x + dx, kMargin + kScale * y + dy, colour);
    }
  return image;
}

QIcon ProgramIcon() { return QIcon(QPixmap::fromImage(ProgramIconImage())); }
