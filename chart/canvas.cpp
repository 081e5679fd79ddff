// SPDX-FileCopyrightText: 2026 Kavrund developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "chart/canvas.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

TChartRect TChartRect::United(const TChartRect& other) const {
  if (other.Empty()) return *this;
  if (Empty()) return other;
  const int left = std::min(x, other.x), top = std::min(y, other.y);
  const int right = std::max(x + w, other.x + other.w);
  const int bottom = std::max(y + h, other.y + other.h);
  return {left, top, right - left, bottom - top};
}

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

TChartRect DeviceRect(const TChartRect& logical, double ratio) {
  const int left = DevicePixel(logical.x, ratio);
  const int top = DevicePixel(logical.y, ratio);
  return {left, top, DevicePixel(logical.x + logical.w, ratio) - left,
          DevicePixel(logical.y + logical.h, ratio) - top};
}

TChartRect LogicalRect(const TChartRect& device, double ratio) {
  if (device.Empty()) return {};
  if (ratio == 1) return device;
  const int left = static_cast<int>(std::floor(device.x / ratio));
  const int top = static_cast<int>(std::floor(device.y / ratio));
  const int right = static_cast<int>(std::ceil((device.x + device.w) / ratio));
  const int bottom = static_cast<int>(std::ceil((device.y + device.h) / ratio));
  return {left, top, right - left, bottom - top};
}

TChartFont ChartFont() { return TChartFont{"Arial", 11, false}; }

TChartCanvas::TChartCanvas(TChartBackEnd* backEnd) : backEnd_(nullptr) {
  // A canvas that owns its back end sets it once the back end is made.
  if (backEnd) SetBackEnd(backEnd);
}

void TChartCanvas::SetBackEnd(TChartBackEnd* backEnd) {
  backEnd_ = backEnd;
  ratio_ = backEnd->Ratio();
  deviceWidth_ = backEnd->DeviceWidth();
  deviceHeight_ = backEnd->DeviceHeight();
}

void TChartCanvas::FillDevice(int left, int top, int right, int bottom, uint32_t bgr) {
  left = std::max(left, 0);
  top = std::max(top, 0);
  right = std::min(right, deviceWidth_ - 1);
  bottom = std::min(bottom, deviceHeight_ - 1);
  if (left > right || top > bottom) return;
  backEnd_->Fill(left, top, right, bottom, bgr);
  if (dirtyRight_ < dirtyLeft_) {
    dirtyLeft_ = left;
    dirtyTop_ = top;
    dirtyRight_ = right;
    dirtyBottom_ = bottom;
    return;
  }
  dirtyLeft_ = std::min(dirtyLeft_, left);
  dirtyTop_ = std::min(dirtyTop_, top);
  dirtyRight_ = std::max(dirtyRight_, right);
  dirtyBottom_ = std::max(dirtyBottom_, bottom);
}

void TChartCanvas::Fill(int left, int top, int right, int bottom, uint32_t bgr) {
  if (ratio_ == 1) {
    FillDevice(left, top, right, bottom, bgr);
    return;
  }
  FillDevice(Dev(left), Dev(top), Dev(right + 1) - 1, Dev(bottom + 1) - 1, bgr);
}

void TChartCanvas::Rectangle(int x1, int y1, int x2, int y2) {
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

void TChartCanvas::MoveTo(int x, int y) {
  penX_ = x;
  penY_ = y;
}

void TChartCanvas::LineTo(int x, int y) {
  Line(penX_, penY_, x, y);
  MoveTo(x, y);
}

void TChartCanvas::Line(int x1, int y1, int x2, int y2) {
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

void TChartCanvas::DashedLine(int x1, int y1, int x2, int y2, int dash, int gap) {
  if ((x1 != x2 && y1 != y2) || dash <= 0 || gap < 0) return;
  const int length = std::abs(x2 - x1) + std::abs(y2 - y1);
  const int sx = x2 > x1 ? 1 : (x2 < x1 ? -1 : 0);
  const int sy = y2 > y1 ? 1 : (y2 < y1 ? -1 : 0);
  for (int start = 0; start < length; start += dash + gap) {
    const int end = std::min(start + dash, length);
    Line(x1 + sx * start, y1 + sy * start, x1 + sx * end, y1 + sy * end);
  }
}

int TChartCanvas::TextWidth(const std::string& text) const {
  return backEnd_->Measure(text, font_).width;
}

int TChartCanvas::TextHeight() const { return backEnd_->Measure(std::string(), font_).height; }

void TChartCanvas::TextOut(int x, int y, const std::string& text) {
  const TTextSize size = backEnd_->Measure(text, font_);
  Fill(x, y, x + size.width - 1, y + size.height - 1, brush_);
  // The glyphs at the device size; the pen position is snapped like every
  // other edge.
  backEnd_->Text(Dev(x), Dev(y + size.ascent), text, font_, fontColour_);
}

TChartRect TChartCanvas::TakeChartDirty() {
  TChartRect device;
  if (dirtyRight_ >= dirtyLeft_)
    device = {dirtyLeft_, dirtyTop_, dirtyRight_ - dirtyLeft_ + 1, dirtyBottom_ - dirtyTop_ + 1};
  dirtyRight_ = -1;
  dirtyLeft_ = 0;
  return LogicalRect(device, ratio_);
}
