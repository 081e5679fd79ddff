// SPDX-FileCopyrightText: 2026 Kavrund developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The drawing surface every chart draws on, with the conventions the charts
// rely on: a rectangle from two corners in either order covers min..max-1 on
// both axes (right and bottom edges excluded), outlined with the pen and
// filled with the brush; a line covers its start and every pixel up to its
// end, the end itself excluded; a text is placed by its top-left corner on a
// box of the brush colour. Colours are stored numbers 0x00BBGGRR. Nothing is
// antialiased.
//
// The surface may have a device pixel ratio, for a screen or projector that
// scales the desktop: the chart code keeps drawing in the same logical
// coordinates and the canvas draws at full resolution. Every logical edge x is
// snapped to the whole device pixel DevicePixel(x, ratio), so rectangles and
// text boxes end on whole device pixels and neighbours meet without gaps; a
// line is a band of DeviceLineWidth(pen width, ratio) whole device pixels from
// where its first logical row (or column) begins, so every line of one pen is
// equally thick; text is drawn at the device size. At ratio 1 all of this is
// the drawing described above, pixel for pixel.
//
// The canvas works all of this out itself, clips to the surface and keeps the
// dirty area; it hands its back end nothing but device rectangles to fill and
// texts to draw at a device position. So every front end (the desktop's
// images, a display list for another screen) draws the same pixels by the
// same rules, which live here once.
#pragma once

#include <cstdint>
#include <string>

// A rectangle of whole pixels: left, top, width, height. Empty when it has no
// width or height; two empty rectangles are alike whatever their corner.
struct TChartRect {
  int x = 0, y = 0, w = 0, h = 0;

  bool Empty() const { return w <= 0 || h <= 0; }
  int Right() const { return x + w - 1; }   // last column inside
  int Bottom() const { return y + h - 1; }  // last row inside
  // The smallest rectangle holding both (an empty one adds nothing).
  TChartRect United(const TChartRect& other) const;
  bool operator==(const TChartRect& other) const {
    return (Empty() && other.Empty()) ||
           (x == other.x && y == other.y && w == other.w && h == other.h);
  }
};

// The device pixel where logical coordinate `logical` begins: rounded to the
// nearest, a half upwards.
int DevicePixel(int logical, double ratio);
// The thickness in device pixels of a line drawn with a pen of `width` logical
// pixels: the nearest whole number, at least 1.
int DeviceLineWidth(int width, double ratio);
// The device pixels covered by a logical rectangle, its edges snapped.
TChartRect DeviceRect(const TChartRect& logical, double ratio);
// The smallest logical rectangle that covers the device rectangle `device`.
TChartRect LogicalRect(const TChartRect& device, double ratio);

// A chart text's font: the family at a character height in pixels. Chart
// texts are drawn without antialiasing and without hinting, so that every
// pixel of a chart is exactly the ink or the colour beneath and the small
// glyphs keep their shape.
struct TChartFont {
  std::string family = "Arial";
  int pixelSize = 11;
  bool bold = false;

  bool operator==(const TChartFont& other) const {
    return family == other.family && pixelSize == other.pixelSize && bold == other.bold;
  }
};

// The font of every chart text: 8 points at 96 dots per inch is 10.67
// pixels, an 11-pixel font, fixed in pixels so that a chart's texts have the
// same size on every screen.
TChartFont ChartFont();

// What a text takes up in logical pixels: its advance, the font's line height
// and the baseline's distance from the top.
struct TTextSize {
  int width = 0;
  int height = 0;
  int ascent = 0;
};

// What tells the size of a chart text. Texts are UTF-8.
class TTextMeasure {
 public:
  virtual ~TTextMeasure() = default;
  // The size of `text` in `font`, in logical pixels.
  virtual TTextSize Measure(const std::string& text, const TChartFont& font) const = 0;
};

// Where the canvas draws: a surface of device pixels.
class TChartBackEnd : public TTextMeasure {
 public:
  // The surface in device pixels, and device pixels per logical pixel.
  virtual int DeviceWidth() const = 0;
  virtual int DeviceHeight() const = 0;
  virtual double Ratio() const = 0;
  // Fills the device pixels left..right x top..bottom (inclusive, within the
  // surface) with `bgr`.
  virtual void Fill(int left, int top, int right, int bottom, uint32_t bgr) = 0;
  // Draws `text` in `font` and colour `bgr` with its baseline starting at the
  // device pixel (x, baseline); the glyphs at the device size, clipped to the
  // surface. The box beneath is the canvas's fill.
  virtual void Text(int x, int baseline, const std::string& text, const TChartFont& font,
                    uint32_t bgr) = 0;
};

class TChartCanvas {
 public:
  // Draws through `backEnd`, which must outlive the canvas (or be replaced
  // with SetBackEnd first).
  explicit TChartCanvas(TChartBackEnd* backEnd);

  void SetPenColour(uint32_t bgr) { pen_ = bgr; }
  void SetPenWidth(int width) { penWidth_ = width; }
  void SetBrushColour(uint32_t bgr) { brush_ = bgr; }
  void SetFont(const TChartFont& font) { font_ = font; }
  void SetFontColour(uint32_t bgr) { fontColour_ = bgr; }
  uint32_t PenColour() const { return pen_; }
  uint32_t BrushColour() const { return brush_; }
  int PenWidth() const { return penWidth_; }
  const TChartFont& Font() const { return font_; }

  void Rectangle(int x1, int y1, int x2, int y2);
  void MoveTo(int x, int y);
  void LineTo(int x, int y);  // from the current position; it becomes (x, y)
  void Line(int x1, int y1, int x2, int y2);
  // A horizontal or vertical line in dashes of `dash` pixels with gaps of
  // `gap`, starting with a dash at (x1, y1); the end point excluded as in Line.
  void DashedLine(int x1, int y1, int x2, int y2, int dash, int gap);
  void TextOut(int x, int y, const std::string& text);
  int TextWidth(const std::string& text) const;
  int TextHeight() const;

  // Bounding box of everything drawn since the last call, so a window can
  // repaint just that part of the screen (in logical coordinates).
  TChartRect TakeChartDirty();

  // Device pixels per logical pixel, the back end's when the canvas was made.
  double Ratio() const { return ratio_; }
  TChartBackEnd* BackEnd() const { return backEnd_; }

 protected:
  // Another surface (of the same ratio and size, or a new one): the drawing
  // state and the dirty area stay.
  void SetBackEnd(TChartBackEnd* backEnd);

 private:
  void Fill(int left, int top, int right, int bottom, uint32_t bgr);  // inclusive
  void FillDevice(int left, int top, int right, int bottom, uint32_t bgr);  // inclusive
  int Dev(int logical) const { return ratio_ == 1 ? logical : DevicePixel(logical, ratio_); }

  TChartBackEnd* backEnd_;
  double ratio_ = 1;
  int deviceWidth_ = 0;
  int deviceHeight_ = 0;
  uint32_t pen_ = kBlackPen;
  int penWidth_ = 1;
  uint32_t brush_ = 0x00FFFFFF;
  uint32_t fontColour_ = kBlackPen;
  TChartFont font_;
  int penX_ = 0;
  int penY_ = 0;
  // Device pixels, inclusive; empty while right < left.
  int dirtyLeft_ = 0, dirtyTop_ = 0, dirtyRight_ = -1, dirtyBottom_ = -1;

  static constexpr uint32_t kBlackPen = 0;
};
