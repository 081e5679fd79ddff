// SPDX-FileCopyrightText: 2026 Kavrund developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <QPainter>
#include <set>

#include "tests/support/gui_support.h"
#include "widgets/canvas.h"
#include "widgets/look.h"

namespace {

constexpr uint32_t kWhiteBgr = 0x00FFFFFF;

class CanvasTest : public testing::Test {
 protected:
  CanvasTest() : image_(60, 40, QImage::Format_RGB32), canvas_(&image_) {
    image_.fill(Qt::white);
  }
  // Bounding box of the pixels that are not white.
  QRect Painted() const {
    QRect box;
    for (int y = 0; y < image_.height(); ++y)
      for (int x = 0; x < image_.width(); ++x)
        if (PixelBgr(image_, x, y) != kWhiteBgr) box |= QRect(x, y, 1, 1);
    return box;
  }
  QImage image_;
  TCanvas canvas_;
};

TEST_F(CanvasTest, RectangleExcludesRightAndBottomInEitherCornerOrder) {
  for (const bool reversed : {false, true}) {
    image_.fill(Qt::white);
    canvas_.SetPenColour(kBlack);
    canvas_.SetBrushColour(kMaroon);
    if (reversed)
      canvas_.Rectangle(20, 15, 10, 5);
    else
      canvas_.Rectangle(10, 5, 20, 15);
    EXPECT_EQ(Painted(), QRect(QPoint(10, 5), QPoint(19, 14)));
    EXPECT_EQ(PixelBgr(image_, 10, 5), kBlack);    // outline
    EXPECT_EQ(PixelBgr(image_, 19, 14), kBlack);   // outline
    EXPECT_EQ(PixelBgr(image_, 15, 10), kMaroon);  // fill
  }
}

TEST_F(CanvasTest, EmptyRectangleCoversNothing) {
  canvas_.SetBrushColour(kMaroon);
  canvas_.Rectangle(11, 9, 24, 9);
  EXPECT_TRUE(Painted().isNull());
}

TEST_F(CanvasTest, LineExcludesItsEndPoint) {
  canvas_.SetPenColour(kBlack);
  canvas_.Line(30 - 25, 20, 40 - 25, 20);
  EXPECT_EQ(Painted(), QRect(QPoint(5, 20), QPoint(14, 20)));
  image_.fill(Qt::white);
  canvas_.MoveTo(7, 3);
  canvas_.LineTo(7, 11);
  EXPECT_EQ(Painted(), QRect(QPoint(7, 3), QPoint(7, 10)));
  image_.fill(Qt::white);
  canvas_.Line(14, 8, 4, 8);  // right to left: 14 down to 5
  EXPECT_EQ(Painted(), QRect(QPoint(5, 8), QPoint(14, 8)));
}

TEST_F(CanvasTest, TwoPixelLineCoversTheRowAbove) {
  canvas_.SetPenColour(kMaroon);
  canvas_.SetPenWidth(2);
  canvas_.Line(12, 20, 45, 20);
  EXPECT_EQ(Painted(), QRect(QPoint(12, 19), QPoint(44, 20)));
}

TEST_F(CanvasTest, TextSitsOnABoxOfTheBrushColour) {
  canvas_.SetFont(ChartFont());
  canvas_.SetBrushColour(kPanelColour);
  canvas_.SetFontColour(kBlack);
  const QString text = QStringLiteral("5.000");
  const int width = canvas_.TextWidth(text);
  ASSERT_GT(width, 10);
  canvas_.TextOut(3, 4, text);
  EXPECT_EQ(Painted(), QRect(3, 4, width, canvas_.TextHeight()));
  bool black = false;
  for (int y = 4; y < 4 + canvas_.TextHeight(); ++y)
    for (int x = 3; x < 3 + width; ++x) black |= PixelBgr(image_, x, y) == kBlack;
  EXPECT_TRUE(black);
}

TEST_F(CanvasTest, DrawingOutsideTheImageIsClipped) {
  canvas_.SetBrushColour(kMaroon);
  canvas_.Rectangle(-100, -100, 1000, 5);
  canvas_.Line(-5000, 30, 5000, 30);
  canvas_.Line(INT32_MIN / 2, 35, INT32_MAX / 2, 35);
  EXPECT_EQ(PixelBgr(image_, 0, 0), kMaroon);
  EXPECT_EQ(PixelBgr(image_, 0, 35), kBlack);
  EXPECT_EQ(PixelBgr(image_, 59, 30), 0u);
}

TEST_F(CanvasTest, DirtyAreaCoversWhatWasDrawn) {
  canvas_.SetBrushColour(kMaroon);
  canvas_.Rectangle(10, 5, 20, 15);
  canvas_.Line(30, 30, 35, 30);
  EXPECT_EQ(canvas_.TakeDirty(), QRect(QPoint(10, 5), QPoint(34, 30)));
  EXPECT_TRUE(canvas_.TakeDirty().isNull());
}

// The same drawing at any density: rectangles with outlines, lines of both
// pens in all four directions, at odd and even coordinates.
void DrawScene(TCanvas& canvas) {
  canvas.SetPenWidth(1);
  canvas.SetPenColour(kBlack);
  canvas.SetBrushColour(kMaroon);
  canvas.Rectangle(3, 3, 14, 10);
  canvas.Rectangle(26, 17, 18, 12);  // corners reversed
  canvas.SetBrushColour(kPanelColour);
  canvas.Rectangle(5, 13, 6, 25);  // one pixel wide
  for (int y = 26; y <= 34; y += 2) canvas.Line(8, y, 40, y);
  for (int x = 41; x <= 50; x += 3) canvas.Line(x, 2, x, 20);
  canvas.SetPenWidth(2);
  canvas.SetPenColour(kMaroon);
  canvas.Line(50, 36, 22, 36);
  canvas.Line(55, 3, 55, 30);
  canvas.Line(25, 5, 37, 20);  // slanting
}

QImage SceneImage(double ratio) {
  QImage image = CanvasImage(60, 40, ratio);
  image.fill(Qt::white);
  TCanvas canvas(&image);
  DrawScene(canvas);
  return image;
}

// The length of the run of `bgr` through device pixel (x, y), along y or x.
int RunThrough(const QImage& image, int x, int y, bool vertical, uint32_t bgr) {
  if (PixelBgr(image, x, y) != bgr) return 0;
  const int dx = vertical ? 0 : 1, dy = vertical ? 1 : 0;
  int a = 0, b = 0;
  while (PixelBgr(image, x - (a + 1) * dx, y - (a + 1) * dy) == bgr) ++a;
  while (PixelBgr(image, x + (b + 1) * dx, y + (b + 1) * dy) == bgr) ++b;
  return a + b + 1;
}

TEST(CanvasDensityTest, AtRatioOneTheImageIsPlainAndUnchanged) {
  const QImage image = CanvasImage(60, 40, 1);
  EXPECT_EQ(image.size(), QSize(60, 40));
  EXPECT_EQ(image.devicePixelRatio(), 1.0);
  EXPECT_EQ(DevicePixel(17, 1), 17);
  EXPECT_EQ(DeviceLineWidth(2, 1), 2);
}

TEST(CanvasDensityTest, AtRatioTwoShapesAreTheExactDouble) {
  const QImage single = SceneImage(1);
  const QImage twice = SceneImage(2);
  ASSERT_EQ(twice.size(), QSize(120, 80));
  EXPECT_EQ(twice.devicePixelRatio(), 2.0);
  // Rectangles and axis-parallel lines double exactly; the slanting line is
  // drawn at full resolution, so it is left out of the comparison.
  const QImage doubled = single.scaled(120, 80, Qt::IgnoreAspectRatio, Qt::FastTransformation);
  int different = 0;
  for (int y = 0; y < 80; ++y)
    for (int x = 0; x < 120; ++x) {
      if (x >= 2 * 24 && x < 2 * 38 && y >= 2 * 3 && y < 2 * 21) continue;
      different += PixelBgr(twice, x, y) != PixelBgr(doubled, x, y);
    }
  EXPECT_EQ(different, 0);
}

TEST(CanvasDensityTest, FractionalRatiosKeepEdgesWholeAndLinesEven) {
  for (const double ratio : {1.25, 1.5, 1.75, 2.0}) {
    SCOPED_TRACE(ratio);
    const QImage image = SceneImage(ratio);
    const auto D = [ratio](int x) { return DevicePixel(x, ratio); };
    const int one = DeviceLineWidth(1, ratio), two = DeviceLineWidth(2, ratio);
    EXPECT_EQ(image.size(), QSize(D(60), D(40)));
    // Nothing but the colours drawn: no blended, half-covered pixels.
    const std::set<uint32_t> drawn = {kWhiteBgr, kBlack, kMaroon, kPanelColour};
    int other = 0;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x) other += !drawn.count(PixelBgr(image, x, y));
    EXPECT_EQ(other, 0);
    // The rectangle (3, 3)-(14, 10) covers exactly its snapped edges, its
    // outline one line thick on every side.
    EXPECT_EQ(PixelBgr(image, D(3), D(3)), kBlack);
    EXPECT_EQ(PixelBgr(image, D(3) - 1, D(5)), kWhiteBgr);
    EXPECT_EQ(PixelBgr(image, D(14) - 1, D(10) - 1), kBlack);
    EXPECT_EQ(PixelBgr(image, D(14), D(5)), kWhiteBgr);
    EXPECT_EQ(PixelBgr(image, D(8), D(10)), kWhiteBgr);
    EXPECT_EQ(RunThrough(image, D(3), D(6), false, kBlack), one);
    EXPECT_EQ(RunThrough(image, D(14) - 1, D(6), false, kBlack), one);
    EXPECT_EQ(RunThrough(image, D(8), D(3), true, kBlack), one);
    EXPECT_EQ(RunThrough(image, D(8), D(10) - 1, true, kBlack), one);
    EXPECT_EQ(RunThrough(image, D(8), D(6), true, kMaroon), D(10) - D(3) - 2 * one);
    // The one-pixel-wide rectangle: its outline fills it.
    EXPECT_EQ(RunThrough(image, D(5), D(20), false, kBlack), D(6) - D(5));
    // Every horizontal line of one pen is equally thick wherever it lies,
    // and starts on its snapped row.
    for (int y = 26; y <= 34; y += 2) {
      EXPECT_EQ(RunThrough(image, D(20), D(y), true, kBlack), one) << y;
      EXPECT_EQ(PixelBgr(image, D(20), D(y) - 1), kWhiteBgr) << y;
      EXPECT_EQ(RunThrough(image, D(20), D(y), false, kBlack), D(40) - D(8)) << y;
    }
    for (int x = 41; x <= 50; x += 3) {
      EXPECT_EQ(RunThrough(image, D(x), D(5), false, kBlack), one) << x;
      EXPECT_EQ(RunThrough(image, D(x), D(5), true, kBlack), D(20) - D(2)) << x;
    }
    // The two-pixel pen: the row above (the column left of) the line.
    EXPECT_EQ(RunThrough(image, D(30), D(35), true, kMaroon), two);
    EXPECT_EQ(RunThrough(image, D(54), D(10), false, kMaroon), two);
  }
}

TEST(CanvasDensityTest, TextAtRatioTwoIsDrawnAtFullResolution) {
  const QString text = QStringLiteral("50.0");
  QImage twice = CanvasImage(60, 40, 2);
  twice.fill(Qt::white);
  TCanvas canvas(&twice);
  canvas.SetFont(ChartFont());
  canvas.SetBrushColour(kPanelColour);
  canvas.SetFontColour(kBlack);
  canvas.TextOut(3, 4, text);
  const int width = canvas.TextWidth(text), height = canvas.TextHeight();
  // The box in logical terms, as at ratio 1, covers whole device pixels.
  EXPECT_EQ(canvas.TakeDirty(), QRect(3, 4, width, height));
  EXPECT_EQ(PixelBgr(twice, 6, 8), kPanelColour);
  EXPECT_EQ(PixelBgr(twice, 2 * (3 + width) - 1, 2 * (4 + height) - 1), kPanelColour);
  EXPECT_EQ(PixelBgr(twice, 2 * (3 + width), 8), kWhiteBgr);
  // Glyph edges fall inside 2 x 2 blocks: not a pixel-doubled picture.
  int detailed = 0, black = 0;
  for (int y = 8; y < 2 * (4 + height); y += 2)
    for (int x = 6; x < 2 * (3 + width); x += 2) {
      const uint32_t a = PixelBgr(twice, x, y);
      black += a == kBlack;
      detailed += a != PixelBgr(twice, x + 1, y) || a != PixelBgr(twice, x, y + 1) ||
                  a != PixelBgr(twice, x + 1, y + 1);
    }
  EXPECT_GT(black, 0);
  EXPECT_GT(detailed, 0);
}

TEST(CanvasDensityTest, DirtyAreaIsLogicalAndCoversTheDevicePixels) {
  for (const double ratio : {1.25, 1.5, 2.0}) {
    SCOPED_TRACE(ratio);
    QImage image = CanvasImage(60, 40, ratio);
    image.fill(Qt::white);
    TCanvas canvas(&image);
    canvas.SetBrushColour(kMaroon);
    canvas.Rectangle(11, 5, 21, 15);
    canvas.Line(30, 33, 37, 33);
    const QRect dirty = canvas.TakeDirty();
    // The drawn logical pixels, and at most one more on each side where a
    // device pixel is shared between two logical ones.
    EXPECT_TRUE(dirty.contains(QRect(QPoint(11, 5), QPoint(36, 33))));
    EXPECT_TRUE(QRect(QPoint(10, 4), QPoint(37, 34)).contains(dirty));
    // Every changed device pixel lies inside the device rectangle of it.
    const QRect device = DeviceRect(dirty, ratio);
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x)
        if (PixelBgr(image, x, y) != kWhiteBgr) {
          EXPECT_TRUE(device.contains(x, y)) << x << "," << y;
        }
  }
}

TEST(LookTest, StoredColourNumbersMapToRgb) {
  EXPECT_EQ(BgrColour(kWindowColour), QColor(74, 86, 102));
  EXPECT_EQ(BgrColour(kPanelColour), QColor(186, 210, 234));
  EXPECT_EQ(BgrColour(kProgressColour), QColor(226, 173, 4));
  EXPECT_EQ(BgrColour(kStartButtonColour), QColor(175, 29, 99));
}

TEST(LookTest, TitleBytesShownAsUtf8OrWindows1252) {
  EXPECT_EQ(TextFromBytes("Gemeente K\xc3\xa9rk"), QString::fromUtf8("Gemeente K\xc3\xa9rk"));
  EXPECT_EQ(TextFromBytes("Gemeente K\xe9rk \x80"), QString::fromUtf8("Gemeente K\xc3\xa9rk \xe2\x82\xac"));
}

}  // namespace
