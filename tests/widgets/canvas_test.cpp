/*
 * Draws on a small white image through the canvas and checks which pixels change, pinning down
 * edge rules that are easy to get wrong by one pixel. The drawing tests share a fixture that
 * measures the box of non-white pixels, so what they draw must not be white. The last two tests
 * need no canvas: they check the conversion of stored colour numbers and of title bytes.
 */
#include <gtest/gtest.h>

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
    // Starts null, and uniting a null rectangle with a pixel gives that pixel, so an untouched
    // image returns null.
    QRect box;
    for (int y = 0; y < image_.height(); ++y)
      for (int x = 0; x < image_.width(); ++x)
        if (PixelBgr(image_, x, y) != kWhiteBgr) box |= QRect(x, y, 1, 1);
    return box;
  }
  // Must stay declared before canvas_, which is constructed with its address.
  QImage image_;
  TCanvas canvas_;
};

TEST_F(CanvasTest, RectangleExcludesRightAndBottomInEitherCornerOrder) {
  for (const bool reversed : {false, true}) {
    // Without this the second pass could succeed on the pixels of the first.
    image_.fill(Qt::white);
    canvas_.SetPenColour(kBlack);
    canvas_.SetBrushColour(kMaroon);
    if (reversed)
      canvas_.Rectangle(20, 15, 10, 5);
    else
      canvas_.Rectangle(10, 5, 20, 15);
    // QRect's two-point form includes both corners: right 20 and bottom 15 are excluded, so the
    // last pixel is (19, 14).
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
  // Width 2 at y = 20 paints rows 19 and 20; the end, x = 45, stays excluded.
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
  // Halved so that the length, 2147483647, still just fits in 32 bits.
  canvas_.Line(INT32_MIN / 2, 35, INT32_MAX / 2, 35);
  EXPECT_EQ(PixelBgr(image_, 0, 0), kMaroon);
  EXPECT_EQ(PixelBgr(image_, 0, 35), kBlack);
  EXPECT_EQ(PixelBgr(image_, 59, 30), 0u);
}

TEST_F(CanvasTest, DirtyAreaCoversWhatWasDrawn) {
  canvas_.SetBrushColour(kMaroon);
  canvas_.Rectangle(10, 5, 20, 15);
  canvas_.Line(30, 30, 35, 30);
  // One box round both shapes: x from 10 to 34, y from 5 to 30. Taking it also clears it, so the
  // second call returns null.
  EXPECT_EQ(canvas_.TakeDirty(), QRect(QPoint(10, 5), QPoint(34, 30)));
  EXPECT_TRUE(canvas_.TakeDirty().isNull());
}

TEST(LookTest, StoredColourNumbersMapToRgb) {
  EXPECT_EQ(BgrColour(kWindowColour), QColor(74, 86, 102));
  EXPECT_EQ(BgrColour(kPanelColour), QColor(186, 210, 234));
  EXPECT_EQ(BgrColour(kProgressColour), QColor(226, 173, 4));
  EXPECT_EQ(BgrColour(kStartButtonColour), QColor(175, 29, 99));
}

TEST(LookTest, TitleBytesShownAsUtf8OrWindows1252) {
  EXPECT_EQ(TextFromBytes("Gemeente K\xc3\xa9rk"), QString::fromUtf8("Gemeente K\xc3\xa9rk"));
  // A lone E9 before "r" is not valid UTF-8, so the bytes are read as Windows-1252, where 80 is
  // the euro sign.
  EXPECT_EQ(TextFromBytes("Gemeente K\xe9rk \x80"), QString::fromUtf8("Gemeente K\xc3\xa9rk \xe2\x82\xac"));
}

}  // namespace
