#include "docs/bell_picture.h"

#include <QPainter>
#include <cmath>

namespace {

// The About picture's bar heights, in its own pixels (rows 28 upwards).
constexpr int kBarHeights[9] = {1, 5, 14, 21, 26, 21, 14, 5, 1};

// Drawn on a 128-pixel grid and scaled down, so the small icons keep the
// proportions of the large one instead of losing their outlines one by one.
QImage DrawLarge() {
  constexpr int kSize = 128;
  constexpr int kMargin = 8;  // the white margin around the frame
  constexpr int kLine = 3;    // width of every black line at this size
  QImage image(kSize, kSize, QImage::Format_ARGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing, false);

  const QRect frame(kMargin, kMargin, kSize - 2 * kMargin, kSize - 2 * kMargin);
  painter.fillRect(frame, Qt::black);
  const QRect ground = frame.adjusted(kLine, kLine, -kLine, -kLine);
  painter.fillRect(ground, QColor(192, 192, 192));

  // Nine bars with shared black sides fill the ground between two gaps.
  const int gap = 5;
  const int barWidth = (ground.width() - 2 * gap - kLine) / 9 - kLine;  // maroon part
  const int pitch = barWidth + kLine;
  const int totalWidth = 9 * pitch + kLine;
  const int left = ground.left() + (ground.width() - totalWidth) / 2;
  const int baseTop = ground.bottom() - gap - kLine + 1;  // first row of the base line
  painter.fillRect(QRect(left, baseTop, totalWidth, kLine), Qt::black);

  // 26 units of the tallest bar span the ground above the base, less a gap.
  const double unit = double(baseTop - ground.top() - gap - kLine) / 26.0;
  for (int k = 0; k < 9; ++k) {
    const int height = std::max(1, int(std::lround(kBarHeights[k] * unit)));
    const int x = left + k * pitch;
    const int top = baseTop - height - kLine;  // top outline row
    painter.fillRect(QRect(x, top, pitch + kLine, baseTop - top), Qt::black);
    painter.fillRect(QRect(x + kLine, top + kLine, barWidth, height), QColor(128, 0, 0));
  }
  return image;
}

}  // namespace

QImage BellPicture(int size) {
  static const QImage large = DrawLarge();
  if (size == large.width()) return large;
  return large.scaled(size, size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}
