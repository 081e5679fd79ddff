#include "widgets/canvas.h"

#include <QFontMetrics>
#include <QPainter>
#include <algorithm>
#include <cstdlib>

#include "widgets/look.h"

namespace {

QRgb Rgb(uint32_t bgr) { return qRgb(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF); }

}  // namespace

TCanvas::TCanvas(QImage* image) : image_(image) {}

void TCanvas::Fill(int left, int top, int right, int bottom, uint32_t bgr) {
  left = std::max(left, 0);
  top = std::max(top, 0);
  right = std::min(right, image_->width() - 1);
  bottom = std::min(bottom, image_->height() - 1);
  if (left > right || top > bottom) return;
  const QRgb colour = Rgb(bgr);
  for (int y = top; y <= bottom; ++y) {
    auto* row = reinterpret_cast<QRgb*>(image_->scanLine(y));
    std::fill(row + left, row + right + 1, colour);
  }
  dirty_ |= QRect(QPoint(left, top), QPoint(right, bottom));
}

void TCanvas::Plot(int x, int y, uint32_t bgr) { Fill(x, y, x, y, bgr); }

void TCanvas::Rectangle(int x1, int y1, int x2, int y2) {
  const int left = std::min(x1, x2);
  const int right = std::max(x1, x2) - 1;
  const int top = std::min(y1, y2);
  const int bottom = std::max(y1, y2) - 1;
  if (left > right || top > bottom) return;
  Fill(left, top, right, bottom, brush_);
  if (penWidth_ <= 0) return;
  Fill(left, top, right, top, pen_);
  Fill(left, bottom, right, bottom, pen_);
  Fill(left, top, left, bottom, pen_);
  Fill(right, top, right, bottom, pen_);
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
  // (or the column left of) the 1-pixel line.
  const int extra = penWidth_ >= 2 ? 1 : 0;
  if (y1 == y2) {
    if (x1 == x2) return;
    const int last = x2 > x1 ? x2 - 1 : x2 + 1;
    Fill(std::min(x1, last), y1 - extra, std::max(x1, last), y1, pen_);
    return;
  }
  if (x1 == x2) {
    const int last = y2 > y1 ? y2 - 1 : y2 + 1;
    Fill(x1 - extra, std::min(y1, last), x1, std::max(y1, last), pen_);
    return;
  }
  // Any other direction: Bresenham, end point excluded.
  const int dx = std::abs(x2 - x1), sx = x1 < x2 ? 1 : -1;
  const int dy = -std::abs(y2 - y1), sy = y1 < y2 ? 1 : -1;
  int err = dx + dy;
  int x = x1, y = y1;
  while (!(x == x2 && y == y2)) {
    Plot(x, y, pen_);
    if (extra) Plot(x, y - 1, pen_);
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
  painter.drawText(x, y + metrics.ascent(), text);
}

QRect TCanvas::TakeDirty() {
  const QRect dirty = dirty_;
  dirty_ = QRect();
  return dirty;
}
