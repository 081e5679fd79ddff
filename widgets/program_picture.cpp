// SPDX-FileCopyrightText: 2026 Kavrund developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "widgets/program_picture.h"

#include <QPixmap>

#include "chart/program_picture.h"
#include "widgets/canvas.h"
#include "widgets/look.h"

// Draws the program's picture through a canvas and builds the window icon from its ratio 1 version
// by copying each pixel as a block.
constexpr int kSize = kProgramPictureSize;

QImage AboutPicture(double ratio) {
  QImage image = CanvasImage(kSize, kSize, ratio);
  TCanvas canvas(&image);
  DrawProgramPicture(canvas);
  return image.convertToFormat(QImage::Format_RGB888);
}

QImage ProgramIconImage() {
  constexpr int kIconSize = 128;
  constexpr int kScale = 3;
  // With the 32-pixel picture: (128 - 3 * 32) / 2 = 16, so pixel 31 ends at 111 and 16 pixels stay
  // free on each side.
  constexpr int kMargin = (kIconSize - kScale * kSize) / 2;
  // The picture's own pixels, each a block.
  const QImage picture = AboutPicture(1);
  QImage image(kIconSize, kIconSize, QImage::Format_ARGB32);
  // A new QImage holds undefined pixels, and the loops below write only the middle, so the margin
  // needs this fill.
  image.fill(BgrColour(kWhite));
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) {
      const QColor colour = picture.pixelColor(x, y);
      for (int dy = 0; dy < kScale; ++dy)
        for (int dx = 0; dx < kScale; ++dx)
          image.setPixelColor(kMargin + kScale * x + dx, kMargin + kScale * y + dy, colour);
    }
  return image;
}

QIcon ProgramIcon() { return QIcon(QPixmap::fromImage(ProgramIconImage())); }
