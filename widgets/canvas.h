// A drawing surface over an image with the conventions every chart relies on:
// a rectangle from two corners in either order covers min..max-1 on both axes
// (right and bottom edges excluded), outlined with the pen and filled with the
// brush; a line covers its start and every pixel up to its end, the end itself
// excluded; a text is placed by its top-left corner on a box of the brush
// colour. Colours are stored numbers 0x00BBGGRR. Nothing is antialiased.
#pragma once

#include <QFont>
#include <QImage>
#include <QRect>
#include <QString>
#include <cstdint>

class TCanvas {
 public:
  // Draws into `image` (Format_RGB32), which must outlive the canvas.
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
  // repaint just that part of the screen.
  QRect TakeDirty();

  QImage& Image() { return *image_; }

 private:
  void Fill(int left, int top, int right, int bottom, uint32_t bgr);  // inclusive
  void Plot(int x, int y, uint32_t bgr);

  QImage* image_;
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
