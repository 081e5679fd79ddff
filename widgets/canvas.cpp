// SPDX-FileCopyrightText: 2026 Kavrund developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "widgets/canvas.h"

#include <QFontMetrics>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "widgets/look.h"

namespace {

QRgb Rgb(uint32_t bgr) { return BgrColour(bgr).rgb(); }

}  // namespace

int DevicePixel(int logical, double ratio) {
  if (ratio == 1) return logical;
  // Far outside any image either way; kept to numbers an int holds.
  const double device = std::clamp(std::floor(logical * ratio + 0.5), -1e9, 1e9);
  return static_cast<int>(device);
}

int DeviceLineWidth(int width, double ratio) {
  if (ratio == 1) return width;
  return std::max(1, static_cast<int>(std::floor(width * ratio + 0.5)));
}

QRect DeviceRect(const QRect& logical, double ratio) {
  const int left = DevicePixel(logical.left(), ratio);
  const int top = DevicePixel(logical.top(), ratio);
  return QRect(left, top, DevicePixel(logical.left() + logical.width(), ratio) - left,
               DevicePixel(logical.top() + logical.height(), ratio) - top);
}

QRect LogicalRect(const QRect& device, double ratio) {
  if (ratio == 1 || device.isEmpty()) return device;
  const int left = static_cast<int>(std::floor(device.left() / ratio));
  const int top = static_cast<int>(std::floor(device.top() / ratio));
  const int right = static_cast<int>(std::ceil((device.left() + device.width()) / ratio));
  const int bottom = static_cast<int>(std::ceil((device.top() + device.height()) / ratio));
  return QRect(left, top, right - left, bottom - top);
}

QImage CanvasImage(int width, int height, double ratio, QImage::Format format) {
  if (ratio == 1) return QImage(width, height, format);
  // Whole device pixels up to the last logical edge.
  QImage image(DevicePixel(width, ratio), DevicePixel(height, ratio), format);
  image.setDevicePixelRatio(ratio);
  return image;
}

TCanvas::TCanvas(QImage* image) : image_(image), ratio_(image->devicePixelRatio()) {}

void TCanvas::FillDevice(int left, int top, int right, int bottom, uint32_t bgr) {
  left = std::max(left, 0);
  top = std::max(top, 0);
  right = std::min(right, image_->width() - 1);
  bottom = std::min(bottom, image_->height() - 1);
  if (left > right || top > bottom) return;
  const QRgb colour = Rgb(bgr);
  // One look-up of the pixels, not one per row: at a high ratio the rows are
  // many and short.
  uchar* bits = image_->bits();
  const qsizetype stride = image_->bytesPerLine();
  for (int y = top; y <= bottom; ++y) {
    auto* row = reinterpret_cast<QRgb*>(bits + y * stride);
    std::fill(row + left, row + right + 1, colour);
  }
  dirty_ |= QRect(QPoint(left, top), QPoint(right, bottom));
}

void TCanvas::Fill(int left, int top, int right, int bottom, uint32_t bgr) {
  if (ratio_ == 1) {
    FillDevice(left, top, right, bottom, bgr);
    return;
  }
  FillDevice(Dev(left), Dev(top), Dev(right + 1) - 1, Dev(bottom + 1) - 1, bgr);
}

void TCanvas::Rectangle(int x1, int y1, int x2, int y2) {
  const int left = std::min(x1, x2);
  const int right = std::max(x1, x2) - 1;
  const int top = std::min(y1, y2);
  const int bottom = std::max(y1, y2) - 1;
  if (left > right || top > bottom) return;
  Fill(left, top, right, bottom, brush_);
  if (penWidth_ <= 0) return;
  // The outline is one pen's band inside each edge, in device pixels.
  const int dl = Dev(left), dt = Dev(top), dr = Dev(right + 1) - 1, db = Dev(bottom + 1) - 1;
  const int w = DeviceLineWidth(1, ratio_);
  // A rectangle thinner than two bands is outline all through.
  FillDevice(dl, dt, dr, std::min(dt + w - 1, db), pen_);
  FillDevice(dl, std::max(db - w + 1, dt), dr, db, pen_);
  FillDevice(dl, dt, std::min(dl + w - 1, dr), db, pen_);
  FillDevice(std::max(dr - w + 1, dl), dt, dr, db, pen_);
}

void TCanvas::MoveTo(int x, int y) {
  penX_ = x;
  penY_ = y;
}

void TCanvas::LineTo(int x, int y) {
  Line(penX_, penY_, x, y);
  MoveTo(x, y);
}

void TCanvas::Line(int x1, int y1, int x2, int y2) {
  // Axis-parallel lines are filled as spans; a 2-pixel pen adds the row above
  // (or the column left of) the 1-pixel line. Across the line, the band is
  // as thick as the pen at this ratio wherever the line lies.
  const int extra = penWidth_ >= 2 ? 1 : 0;
  const int thick = DeviceLineWidth(1 + extra, ratio_);
  if (y1 == y2) {
    if (x1 == x2) return;
    const int last = x2 > x1 ? x2 - 1 : x2 + 1;
    const int band = Dev(y1 - extra);
    FillDevice(Dev(std::min(x1, last)), band, Dev(std::max(x1, last) + 1) - 1, band + thick - 1,
               pen_);
    return;
  }
  if (x1 == x2) {
    const int last = y2 > y1 ? y2 - 1 : y2 + 1;
    const int band = Dev(x1 - extra);
    FillDevice(band, Dev(std::min(y1, last)), band + thick - 1, Dev(std::max(y1, last) + 1) - 1,
               pen_);
    return;
  }
  // Any other direction: Bresenham between the snapped ends in device
  // pixels, end point excluded; each point a block of the pen's thickness
  // reaching up from the 1-pixel line's block.
  const int one = DeviceLineWidth(1, ratio_);
  const int up = thick - one;
  const int X2 = Dev(x2), Y2 = Dev(y2);
  int x = Dev(x1), y = Dev(y1);
  const int dx = std::abs(X2 - x), sx = x < X2 ? 1 : -1;
  const int dy = -std::abs(Y2 - y), sy = y < Y2 ? 1 : -1;
  int err = dx + dy;
  while (!(x == X2 && y == Y2)) {
    FillDevice(x, y - up, x + one - 1, y + one - 1, pen_);
    const int e2 = 2 * err;
    if (e2 >= dy) {
      err += dy;
      x += sx;
    }
    if (e2 <= dx) {
      err += dx;
      y += sy;
    }
  }
}

void TCanvas::DashedLine(int x1, int y1, int x2, int y2, int dash, int gap) {
  if ((x1 != x2 && y1 != y2) || dash <= 0 || gap < 0) return;
  const int length = std::abs(x2 - x1) + std::abs(y2 - y1);
  const int sx = x2 > x1 ? 1 : (x2 < x1 ? -1 : 0);
  const int sy = y2 > y1 ? 1 : (y2 < y1 ? -1 : 0);
  for (int start = 0; start < length; start += dash + gap) {
    const int end = std::min(start + dash, length);
    Line(x1 + sx * start, y1 + sy * start, x1 + sx * end, y1 + sy * end);
  }
}

int TCanvas::TextWidth(const QString& text) const {
  return QFontMetrics(font_).horizontalAdvance(text);
}

int TCanvas::TextHeight() const { return QFontMetrics(font_).height(); }

void TCanvas::TextOut(int x, int y, const QString& text) {
  const QFontMetrics metrics(font_);
  const int width = metrics.horizontalAdvance(text);
  const int height = metrics.height();
  Fill(x, y, x + width - 1, y + height - 1, brush_);
  QPainter painter(image_);
  painter.setRenderHint(QPainter::Antialiasing, false);
  painter.setRenderHint(QPainter::TextAntialiasing, false);
  painter.setFont(font_);
  painter.setPen(BgrColour(fontColour_));
  if (ratio_ == 1) {
    painter.drawText(x, y + metrics.ascent(), text);
    return;
  }
  // The painter draws the glyphs at the device size; the pen position is
  // snapped like every other edge.
  painter.drawText(QPointF(Dev(x) / ratio_, Dev(y + metrics.ascent()) / ratio_), text);
}

QRect TCanvas::TakeDirty() {
  const QRect dirty = LogicalRect(dirty_, ratio_);
  dirty_ = QRect();
  return dirty;
}
