// SPDX-FileCopyrightText: 2026 Kavrund developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "widgets/canvas.h"

#include <QFontMetrics>
#include <QPainter>
#include <algorithm>

#include "widgets/look.h"

// Draws charts through Qt in device pixels while their layout stays logical. TCanvas gives its
// base class a back end that fills image rows directly and writes text with a QPainter; a second
// back end does both through a painter it is handed. Drawing and measuring take their font from
// the same QtFont, so a text fits the room reckoned for it. Colours arrive as BGR numbers and are
// converted at each call.
QRect ToQRect(const TChartRect& rect) {
  if (rect.Empty()) return QRect();
  return QRect(rect.x, rect.y, rect.w, rect.h);
}

TChartRect ToChartRect(const QRect& rect) {
  if (rect.isEmpty()) return {};
  return {rect.x(), rect.y(), rect.width(), rect.height()};
}

QRect DeviceRect(const QRect& logical, double ratio) {
  // Hands over to the overload for TChartRect, so edges are snapped by one rule.
  const TChartRect device = DeviceRect(TChartRect{logical.x(), logical.y(), logical.width(), logical.height()}, ratio);
  return QRect(device.x, device.y, device.w, device.h);
}

QRect LogicalRect(const QRect& device, double ratio) {
  // At ratio 1 device and logical pixels coincide, so the rectangle needs no conversion.
  if (ratio == 1 || device.isEmpty()) return device;
  return ToQRect(LogicalRect(ToChartRect(device), ratio));
}

QImage CanvasImage(int width, int height, double ratio, QImage::Format format) {
  if (ratio == 1) return QImage(width, height, format);
  // Whole device pixels up to the last logical edge.
  QImage image(DevicePixel(width, ratio), DevicePixel(height, ratio), format);
  // The constructor counts device pixels; the ratio makes painters scale logical coordinates to
  // them. At ratio 1.5, 200 x 100 logical pixels take an image of 300 x 150.
  image.setDevicePixelRatio(ratio);
  return image;
}

QFont QtFont(const TChartFont& font) {
  QFont qtFont = ArialFont(font.pixelSize, font.bold);
  if (font.family != "Arial") qtFont.setFamily(QString::fromStdString(font.family));
  qtFont.setStyleStrategy(QFont::NoAntialias);
  qtFont.setHintingPreference(QFont::PreferNoHinting);
  return qtFont;
}

TTextSize TQtTextMeasure::Measure(const std::string& text, const TChartFont& font) const {
  // known_ covers the first call: a font equal to the initial font_ would otherwise match while
  // qtFont_ was not yet made.
  if (!known_ || !(font == font_)) {
    font_ = font;
    qtFont_ = QtFont(font);
    known_ = true;
  }
  const QFontMetrics metrics(qtFont_);
  return {metrics.horizontalAdvance(QString::fromStdString(text)), metrics.height(),
          metrics.ascent()};
}

// The ratio is read once here, so set it on the image before making the back end.
TQtImageBackEnd::TQtImageBackEnd(QImage* image) : image_(image), ratio_(image->devicePixelRatio()) {}

void TQtImageBackEnd::Fill(int left, int top, int right, int bottom, uint32_t bgr) {
  const QRgb colour = BgrColour(bgr).rgb();
  // One look-up of the pixels, not one per row: at a high ratio the rows are
  // many and short.
  uchar* bits = image_->bits();
  // Rows may be padded, so they are stepped by bytes per line, not by width.
  const qsizetype stride = image_->bytesPerLine();
  for (int y = top; y <= bottom; ++y) {
    auto* row = reinterpret_cast<QRgb*>(bits + y * stride);
    // The right edge is included: left 2 and right 4 fill pixels 2, 3 and 4. Nothing is clipped
    // here, so the rectangle must lie inside the image.
    std::fill(row + left, row + right + 1, colour);
  }
}

void TQtImageBackEnd::Text(int x, int baseline, const std::string& text, const TChartFont& font,
                           uint32_t bgr) {
  QPainter painter(image_);
  painter.setRenderHint(QPainter::Antialiasing, false);
  painter.setRenderHint(QPainter::TextAntialiasing, false);
  painter.setFont(QtFont(font));
  painter.setPen(BgrColour(bgr));
  const QString qtText = QString::fromStdString(text);
  if (ratio_ == 1) {
    painter.drawText(x, baseline, qtText);
    return;
  }
  // The painter works in logical coordinates and draws the glyphs at the
  // device size.
  painter.drawText(QPointF(x / ratio_, baseline / ratio_), qtText);
}

TTextSize TQtImageBackEnd::Measure(const std::string& text, const TChartFont& font) const {
  return measure_.Measure(text, font);
}

// The base is built before backEnd_ exists, so it starts with null and gets the pointer
// afterwards.
TCanvas::TCanvas(QImage* image) : TChartCanvas(nullptr), backEnd_(image) { SetBackEnd(&backEnd_); }

// The copy must point at its own back end, or it would draw through one that ends with `other`.
// Both still draw into the same image.
TCanvas::TCanvas(const TCanvas& other) : TChartCanvas(other), backEnd_(other.backEnd_) {
  SetBackEnd(&backEnd_);
}

TCanvas& TCanvas::operator=(const TCanvas& other) {
  TChartCanvas::operator=(other);
  backEnd_ = other.backEnd_;
  // Points the base at this object's back end again, as in the copy constructor.
  SetBackEnd(&backEnd_);
  return *this;
}

void TQtPainterBackEnd::Fill(int left, int top, int right, int bottom, uint32_t bgr) {
  // A QRect made from two corners includes both, matching the inclusive right and bottom.
  painter_->fillRect(QRect(QPoint(left, top), QPoint(right, bottom)), BgrColour(bgr));
}

void TQtPainterBackEnd::Text(int x, int baseline, const std::string& text, const TChartFont& font,
                             uint32_t bgr) {
  // The painter belongs to the caller, so its font, pen and hints are put back afterwards.
  painter_->save();
  painter_->setRenderHint(QPainter::TextAntialiasing, false);
  painter_->setFont(QtFont(font));
  painter_->setPen(BgrColour(bgr));
  // The painter's coordinates are device pixels already, so nothing is divided by the ratio.
  painter_->drawText(x, baseline, QString::fromStdString(text));
  painter_->restore();
}

TTextSize TQtPainterBackEnd::Measure(const std::string& text, const TChartFont& font) const {
  return measure_.Measure(text, font);
}
