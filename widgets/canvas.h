// SPDX-FileCopyrightText: 2026 Kavrund developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A drawing surface over an image with the conventions every chart relies on:
// a rectangle from two corners in either order covers min..max-1 on both axes
// (right and bottom edges excluded), outlined with the pen and filled with the
// brush; a line covers its start and every pixel up to its end, the end itself
// excluded; a text is placed by its top-left corner on a box of the brush
// colour. Colours are stored numbers 0x00BBGGRR. Nothing is antialiased.
//
// The image may have a device pixel ratio (QImage::devicePixelRatio), for a
// screen or projector that scales the desktop: the chart code keeps drawing in
// the same logical coordinates and the canvas draws at full resolution. Every
// logical edge x is snapped to the whole device pixel DevicePixel(x, ratio), so
// rectangles and text boxes end on whole device pixels and neighbours meet
// without gaps; a line is a band of DeviceLineWidth(pen width, ratio) whole
// device pixels from where its first logical row (or column) begins, so every
// line of one pen is equally thick; text is drawn at the device size. At ratio
// 1 all of this is the drawing described above, pixel for pixel.
#pragma once

#include <QFont>
#include <QImage>
#include <QRect>
#include <QString>
#include <cstdint>

// The device pixel where logical coordinate `logical` begins: rounded to the
// nearest, a half upwards.
int DevicePixel(int logical, double ratio);
// The thickness in device pixels of a line drawn with a pen of `width` logical
// pixels: the nearest whole number, at least 1.
int DeviceLineWidth(int width, double ratio);
// The device pixels covered by a logical rectangle, its edges snapped.
QRect DeviceRect(const QRect& logical, double ratio);
// The smallest logical rectangle that covers the device rectangle `device`.
QRect LogicalRect(const QRect& device, double ratio);
// An image for `width` x `height` logical pixels at `ratio`, its device
// pixel ratio set (at ratio 1 a plain image of that size).
QImage CanvasImage(int width, int height, double ratio,
                   QImage::Format format = QImage::Format_RGB32);

class TCanvas {
 public:
  // Draws into `image` (Format_RGB32), which must outlive the canvas, at the
  // image's device pixel ratio.
  explicit TCanvas(QImage* image);

  void SetPenColour(uint32_t bgr) { pen_ = bgr; }
  void SetPenWidth(int width) { penWidth_ = width; }
  void SetBrushColour(uint32_t bgr) { brush_ = bgr; }
  void SetFont(const QFont& font) { font_ = font; }
  void SetFontColour(uint32_t bgr) { fontColour_ = bgr; }
  uint32_t PenColour() const { return pen_; }
  uint32_t BrushColour() const { return brush_; }
  int PenWidth() const { return penWidth_; }
  const QFont& Font() const { return font_; }

  void Rectangle(int x1, int y1, int x2, int y2);
  void MoveTo(int x, int y);
  void LineTo(int x, int y);  // from the current position; it becomes (x, y)
  void Line(int x1, int y1, int x2, int y2);
  // A horizontal or vertical line in dashes of `dash` pixels with gaps of
  // `gap`, starting with a dash at (x1, y1); the end point excluded as in Line.
  void DashedLine(int x1, int y1, int x2, int y2, int dash, int gap);
  void TextOut(int x, int y, const QString& text);
  int TextWidth(const QString& text) const;
  int TextHeight() const;

  // Bounding box of everything drawn since the last call, so a window can
  // repaint just that part of the screen (in logical coordinates).
  QRect TakeDirty();

  QImage& Image() { return *image_; }
  // Device pixels per logical pixel, the image's ratio when the canvas was made.
  double Ratio() const { return ratio_; }

 private:
  void Fill(int left, int top, int right, int bottom, uint32_t bgr);  // inclusive
  void FillDevice(int left, int top, int right, int bottom, uint32_t bgr);  // inclusive
  int Dev(int logical) const { return ratio_ == 1 ? logical : DevicePixel(logical, ratio_); }

  QImage* image_;
  double ratio_ = 1;
  uint32_t pen_ = kBlackPen;
  int penWidth_ = 1;
  uint32_t brush_ = 0x00FFFFFF;
  uint32_t fontColour_ = kBlackPen;
  QFont font_;
  int penX_ = 0;
  int penY_ = 0;
  QRect dirty_;

  static constexpr uint32_t kBlackPen = 0;
};
