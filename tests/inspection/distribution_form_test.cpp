// SPDX-FileCopyrightText: 2026 Kavrund developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The distribution window's figures and histogram, painted without a screen.
#include <QFontMetrics>
#include <QTest>
#include <QLabel>
#include <QPushButton>
#include <QFrame>
#include <array>
#include <gtest/gtest.h>
#include <memory>

#include "core/number_text.h"
#include "inspection/distribution_form.h"
#include "tests/inspection/inspection_test_support.h"
#include "tests/support/core_support.h"
#include "tests/support/gui_support.h"
#include "widgets/canvas.h"
#include "widgets/look.h"

namespace {

// Checks the distribution window by giving it small populations and reading back its bin counts,
// label texts and single pixels. Show runs the path to a picture: the values go into the shared
// CoreState, POPVAR picks the variable, then FormActivate and FormPaint follow, and the form's
// image comes back. Bin counts are read from CoreState.FRQ, shared scratch space, so they have to
// be read before something else writes there. The expected pixels follow from one geometry: the
// axis runs from x 30 to 480 on row 280, and bars 9 pixels wide stand on row 279, the fullest 250
// high.
constexpr uint32_t kPanel = 0x00EAD2BA;
constexpr uint32_t kBar = 0x00000080;
constexpr uint32_t kInk = 0;

class DistributionFormTest : public testing::Test {
 protected:
  // The form is held by pointer so that it can be built here, after FreshProcess has reset the
  // shared state, and not before.
  void SetUp() override {
    FreshProcess();
    form_ = std::make_unique<TDistributionForm>();
  }

  // Shows variable 1 as the chooser would, and paints it.
  const QImage& Show(std::initializer_list<TVariable> variables, int popvar = 1) {
    SetPopulation(variables);
    // POPVAR is an index from 1 in the order of the list. It has to be set before FormActivate,
    // which works on the chosen variable.
    CoreState.POPVAR = popvar;
    form_->FormActivate();
    form_->FormPaint();
    // The result refers to the form's own image, so a later Show or FormPaint can change it. A
    // test that compares two paints keeps a QImage copy of the first.
    return form_->Image();
  }

  // Copies the counts with the bin number as index; element 0 stays 0, so whole arrays can be
  // compared with an expected one.
  static std::array<int, 51> Bins() {
    std::array<int, 51> bins{};
    for (int i = 1; i <= 50; ++i) bins[i] = CoreState.FRQ[i];
    return bins;
  }

  std::string Bevel1Description() const { return form_->Bevel1->accessibleDescription().toStdString(); }

  std::unique_ptr<TDistributionForm> form_;
};

// With a range of 100 and 50 bins, the cases fit bin = v / 2 rounded half to even, plus 1, at most
// 50. So 3 gives 1.5, rounded to 2, bin 3; 5 gives 2.5, also rounded to 2, bin 3; 99 gives 49.5,
// rounded to 50, and 51 is held at 50.
TEST_F(DistributionFormTest, BinsOfAVariableFromZeroToHundred) {
  struct Case {
    double value;
    int bin;
  };
  const Case cases[] = {
      {0, 1}, {1, 1}, {3, 3}, {5, 3}, {97, 49}, {99, 50}, {100, 50}, {50, 26}, {49, 25},
  };
  for (const Case& c : cases) {
    // 0 and 100 fix the range; the value under test adds one count.
    Show({{"score", {0, 100, c.value}}});
    std::array<int, 51> expected{};
    expected[1] = 1;
    expected[50] = 1;
    // An increment and not an assignment: for the values 0, 1, 99 and 100 the bin already holds an
    // end value, and the count becomes 2.
    ++expected[c.bin];
    EXPECT_EQ(Bins(), expected) << "value " << c.value;
  }
}

TEST_F(DistributionFormTest, TickTextsAreMeasuredAndPlaced) {
  std::vector<double> values;
  for (int v = 0; v <= 100; ++v) values.push_back(v);
  const QImage& image = Show({{"score", values}});

  // Ticks of 8 pixels (2% of the client height 421) below the axis.
  for (int x : {30, 255, 480}) {
    for (int y = 280; y <= 287; ++y) EXPECT_EQ(PixelBgr(image, x, y), kInk) << x << "," << y;
  }
  for (int x = 30; x < 480; ++x) ASSERT_EQ(PixelBgr(image, x, 280), kInk) << x;
  // Just outside both ends the panel colour must show, so the axis covers columns 30 to 480 and no
  // more.
  EXPECT_EQ(PixelBgr(image, 29, 280), kPanel);
  EXPECT_EQ(PixelBgr(image, 481, 280), kPanel);

  // The three texts where their measured widths put them, and nothing else
  // in their row band.
  const QFontMetrics metrics(QtFont(ChartFont()));
  const int wMiddle = metrics.horizontalAdvance("50.000");
  const int wRight = metrics.horizontalAdvance("100.000");
  // The expected texts are drawn with the same font on an empty panel, so the comparison holds for
  // whichever font and glyph widths the machine supplies.
  QImage expected(image.size(), QImage::Format_RGB32);
  expected.fill(BgrColour(kPanel));
  TCanvas canvas(&expected);
  canvas.SetFont(ChartFont());
  canvas.SetBrushColour(kPanel);
  canvas.TextOut(30, 288, "0.000");
  // Centred on 255, the middle of 30 and 480. A text 37 pixels wide has a half width of 18.5,
  // rounded to the even 18, and starts at 237. The right text instead ends at the axis end, 480.
  canvas.TextOut(255 - RoundHalfEven(wMiddle / 2.0), 288, "50.000");
  canvas.TextOut(480 - wRight, 288, "100.000");
  for (int y = 288; y < 288 + metrics.height(); ++y)
    for (int x = 16; x < 494; ++x)
      ASSERT_EQ(PixelBgr(image, x, y), PixelBgr(expected, x, y)) << x << "," << y;
}

TEST_F(DistributionFormTest, EachBarIsCentredOnTheValueItCounts) {
  // Values 0 and 100 fix the range (one unit = half a bin); the value v
  // falls in bin v / 2 + 1, whose bar spans 26 + 9 (k - 1) to 34 + 9 (k - 1)
  // with its middle on the value's pixel 30 + 4.5 v.
  for (const int bin : {3, 13, 26, 48}) {
    SCOPED_TRACE(bin);
    // The inverse of the binning for even values: bin 13 gives the value 24, whose bar spans 134
    // to 142 with its middle at 138 = 30 + 4.5 x 24.
    const double value = 2.0 * (bin - 1);
    // The value is given twice so that its bin is the fullest and its count differs from the
    // single 0 and 100 at the ends.
    const QImage& image = Show({{"score", {0, 100, value, value}}});
    ASSERT_EQ(Bins()[bin], 2);
    const int left = 26 + 9 * (bin - 1), right = 34 + 9 * (bin - 1);
    EXPECT_EQ((left + right) / 2, 30 + RoundHalfEven(4.5 * value));
    for (int x = left; x <= right; ++x) EXPECT_EQ(PixelBgr(image, x, 279), kBar) << x;
    // Bars of adjacent bins touch, so a panel pixel here also depends on the neighbouring bins
    // being empty. The chosen bins keep away from 1 and 50, which hold the end values.
    EXPECT_EQ(PixelBgr(image, left - 1, 279), kPanel);
    EXPECT_EQ(PixelBgr(image, right + 1, 279), kPanel);
  }
}

// The fuller bin gets the full 250 pixels and the other is scaled to it: 250 x 4 / 6 = 166.7,
// rounded to 167, which puts its top row at 279 - 166 = 113.
TEST_F(DistributionFormTest, ZeroOneVariableDrawsTwoBars) {
  const QImage& image = Show({{"stemt ja", {0, 1, 0, 0, 1, 0, 1, 0, 0, 1}}});
  std::array<int, 51> expected{};
  expected[1] = 6;
  expected[50] = 4;
  EXPECT_EQ(Bins(), expected);

  // Bin 1 centred on the minimum: x 26..34, 250 high (rows 30..279); bin 50
  // centred on its value at 471: x 467..475, 167 high.
  int bars = 0;
  // Counting the bar colour over the whole chart area catches a stray bar or a wrong size that the
  // edge checks below would miss.
  for (int y = 15; y < 310; ++y)
    for (int x = 15; x < 495; ++x) bars += PixelBgr(image, x, y) == kBar;
  EXPECT_EQ(bars, 9 * 250 + 9 * 167);
  for (int x = 26; x <= 34; ++x) {
    EXPECT_EQ(PixelBgr(image, x, 30), kBar);
    EXPECT_EQ(PixelBgr(image, x, 279), kBar);
    EXPECT_EQ(PixelBgr(image, x, 29), kPanel);
  }
  for (int x = 467; x <= 475; ++x) {
    EXPECT_EQ(PixelBgr(image, x, 113), kBar);
    EXPECT_EQ(PixelBgr(image, x, 279), kBar);
    EXPECT_EQ(PixelBgr(image, x, 112), kPanel);
  }
  EXPECT_EQ(PixelBgr(image, 25, 279), kPanel);
  EXPECT_EQ(PixelBgr(image, 35, 279), kPanel);
  EXPECT_EQ(PixelBgr(image, 466, 279), kPanel);
  EXPECT_EQ(PixelBgr(image, 476, 279), kPanel);
  EXPECT_EQ(PixelBgr(image, 34, 280), kInk);  // the axis stays visible

  // Both areas are filled with the panel colour, the rest is window colour.
  EXPECT_EQ(PixelBgr(image, 15, 15), kPanel);
  // The last pixel inside the area of Bevel1, which starts at 15,15 and is 480 by 295; one column
  // further the window colour begins. Bevel2 is checked the same way at 348,402.
  EXPECT_EQ(PixelBgr(image, 494, 309), kPanel);
  EXPECT_EQ(PixelBgr(image, 495, 309), kWindowColour);
  EXPECT_EQ(PixelBgr(image, 12, 330), kPanel);
  EXPECT_EQ(PixelBgr(image, 348, 402), kPanel);
  EXPECT_EQ(PixelBgr(image, 349, 402), kWindowColour);
  EXPECT_EQ(PixelBgr(image, 5, 5), kWindowColour);

  // Classes are centred on multiples of 0.02 here, so the first is cut off at the minimum and runs
  // from 0 to 0.010. The last has its centre at 0.980, starts at 0.970 and reaches to the maximum.
  const QString description = form_->Bevel1->accessibleDescription();
  EXPECT_TRUE(description.startsWith("Histogram van stemt ja in 50 klassen, van 0.000 tot 1.000"))
      << description.toStdString();
  EXPECT_TRUE(description.contains("gemiddelde 0.400, standaardafwijking 0.516"))
      << description.toStdString();
  EXPECT_TRUE(description.contains(
      "meest gevuld: klasse 1 (0.000 tot 0.010): 6 records, klasse 50 (0.970 tot 1.000): 4 records."))
      << description.toStdString();
}

// The first variable is constant at 9, so a figure taken from the wrong column would show at once.
TEST_F(DistributionFormTest, FiguresAreRightAlignedTwelveCharacterTexts) {
  Show({{"leeftijd", {9, 9, 9, 9}}, {"aantal", {3, 1, 4, 2}}}, 2);
  EXPECT_EQ(form_->Label2->text(), "aantal");
  EXPECT_EQ(form_->Label4->text(), "       1.000");
  EXPECT_EQ(form_->Label6->text(), "       4.000");
  EXPECT_EQ(form_->Label8->text(), "       2.500");
  // The squared deviations from 2.5 add up to 5; 5 / 3 = 1.667, with root 1.291. Dividing by 4
  // would give 1.118.
  EXPECT_EQ(form_->Label10->text(), "       1.291");  // divisor N - 1
  for (QLabel* label : {form_->Label4, form_->Label6, form_->Label8, form_->Label10})
    EXPECT_TRUE(label->alignment() & Qt::AlignRight);
  // The accessible names carry the figure without the padding spaces, after the full word for it.
  EXPECT_EQ(form_->Label2->accessibleName(), "Variabele: aantal");
  EXPECT_EQ(form_->Label4->accessibleName(), "Minimum: 1.000");
  EXPECT_EQ(form_->Label6->accessibleName(), "Maximum: 4.000");
  EXPECT_EQ(form_->Label8->accessibleName(), "Gemiddelde: 2.500");
  EXPECT_EQ(form_->Label10->accessibleName(), "Standaardafwijking: 1.291");
}

TEST_F(DistributionFormTest, ValuesNearTheLargestDoubleStayInTheirBinsAndBoxes) {
  // 50 x 1e307 overflows: the bins must still be those of the three values.
  const QImage& image = Show({{"groot", {0, 5e306, 1e307}}});
  std::array<int, 51> expected{};
  expected[1] = expected[26] = expected[50] = 1;
  EXPECT_EQ(Bins(), expected);
  // Each figure within its label.
  for (QLabel* label : {form_->Label4, form_->Label6, form_->Label8, form_->Label10}) {
    // Measured with each label's own font, since a text wider than its label would be cut off.
    const int width = QFontMetrics(label->font()).horizontalAdvance(label->text());
    EXPECT_LE(width, label->width()) << label->objectName().toStdString() << ": " << label->text().toStdString();
  }
  EXPECT_EQ(form_->Label6->text(), "1.00000e307");
  EXPECT_EQ(form_->Label8->text(), "5.0000e306");
  // The three axis labels side by side under the axis, within the chart area.
  const QFontMetrics metrics(QtFont(ChartFont()));
  const int wLeft = metrics.horizontalAdvance("0.000");
  const int wMiddle = metrics.horizontalAdvance("5.0000000000e306");
  const int wRight = metrics.horizontalAdvance("1.0000000000e307");
  // The left text starts at 30, the middle one is centred on 255 and the right one ends at 480;
  // strict comparisons keep at least one pixel between neighbours.
  EXPECT_LT(30 + wLeft, 255 - RoundHalfEven(wMiddle / 2.0));
  EXPECT_LT(255 - RoundHalfEven(wMiddle / 2.0) + wMiddle, 480 - wRight);
  // Drawn there: ink at both ends of the right label's box, none beyond it.
  bool inkLeftOfRight = false;
  for (int y = 288; y < 288 + metrics.height(); ++y) {
    for (int x = 481; x < 495; ++x) ASSERT_EQ(PixelBgr(image, x, y), kPanel) << x << "," << y;
    for (int x = 480 - wRight; x < 480 - wRight + 4; ++x) inkLeftOfRight |= PixelBgr(image, x, y) == kInk;
  }
  EXPECT_TRUE(inkLeftOfRight);
  EXPECT_NE(Bevel1Description().find("van 0.000 tot 1.0000000000e307"), std::string::npos) << Bevel1Description();
}

// Minimum equals maximum, so there is no range to divide by: the three records go to bin 1, which
// as the fullest bin gets the full height, rows 30 to 279.
TEST_F(DistributionFormTest, ConstantVariableDrawsOneFullBar) {
  const QImage& image = Show({{"klasse", {5, 5, 5}}});
  std::array<int, 51> expected{};
  expected[1] = 3;
  EXPECT_EQ(Bins(), expected);
  // Bin 1, centred on the single value's pixel 30.
  for (int x = 26; x <= 34; ++x) {
    EXPECT_EQ(PixelBgr(image, x, 30), kBar);
    EXPECT_EQ(PixelBgr(image, x, 29), kPanel);
  }
  EXPECT_EQ(PixelBgr(image, 35, 279), kPanel);
  EXPECT_EQ(PixelBgr(image, 25, 279), kPanel);
  EXPECT_EQ(form_->Label4->text(), "       5.000");
  EXPECT_EQ(form_->Label8->text(), "       5.000");
  EXPECT_EQ(form_->Label10->text(), "       0.000");
}

// With one record the divisor N - 1 is 0, so the deviation is shown as a dash and spoken as not
// computable, while the mean and the bin count still hold.
TEST_F(DistributionFormTest, SingleRecordHasNoStandardDeviation) {
  Show({{"enkel", {2.5}}});
  EXPECT_EQ(form_->Label8->text(), "       2.500");
  EXPECT_EQ(form_->Label10->text(), "-");
  EXPECT_EQ(form_->Label10->accessibleName(), "Standaardafwijking: niet te berekenen");
  EXPECT_EQ(CoreState.FRQ[1], 1);
}

TEST_F(DistributionFormTest, RepaintGivesTheSamePictureOnScreen) {
  std::vector<double> values;
  for (int i = 0; i < 1000; ++i) values.push_back((i * 7919) % 613 * 0.37);
  // A copy, which keeps its pixels when the form paints again. The values spread over many bins,
  // so a wrong count would be likely to show.
  const QImage first = Show({{"inkomen", values}});
  // Another window's use of the scratch bins must not matter.
  for (int i = 1; i <= 50; ++i) CoreState.FRQ[i] = 12345;
  // Painted without FormActivate: FormPaint alone has to arrive at the same picture whatever FRQ
  // held before.
  form_->FormPaint();
  EXPECT_EQ(form_->Image(), first);

  // The window shows the painted image: inside the histogram's one-pixel
  // sunken frame the screen equals the picture.
  ShowActive(form_.get());
  const QImage screen = form_->grab().toImage().convertToFormat(QImage::Format_RGB32);
  int differing = 0;
  for (int y = 16; y < 309; ++y)
    for (int x = 16; x < 494; ++x) differing += PixelBgr(screen, x, y) != PixelBgr(first, x, y);
  EXPECT_EQ(differing, 0);
  form_->hide();
}

TEST_F(DistributionFormTest, OKClosesTheWindow) {
  Show({{"aantal", {1, 2}}});
  ShowActive(form_.get());
  QTest::mouseClick(form_->OKButton, Qt::LeftButton);
  EXPECT_FALSE(form_->isVisible());
  EXPECT_EQ(form_->result(), QDialog::Accepted);
}

TEST_F(DistributionFormTest, Layout) {
  TDistributionForm& f = *form_;
  EXPECT_EQ(f.windowTitle(), "Verdeling in de populatie");
  EXPECT_EQ(f.size(), QSize(512, 421));
  // No close box is offered in the title bar; the OK button is the way out tested above.
  EXPECT_FALSE(f.windowFlags() & Qt::WindowCloseButtonHint);
  EXPECT_EQ(f.Bevel1->geometry(), QRect(15, 15, 480, 295));
  EXPECT_EQ(f.Bevel2->geometry(), QRect(12, 330, 337, 73));
  EXPECT_EQ(f.OKButton->geometry(), QRect(420, 378, 75, 25));
  const std::pair<QLabel*, QRect> places[] = {
      {f.Label2, {84, 342, 238, 17}}, {f.Label4, {90, 361, 80, 17}}, {f.Label6, {90, 378, 80, 17}},
      {f.Label8, {264, 360, 75, 17}}, {f.Label10, {264, 378, 75, 17}}};
  for (const auto& [label, place] : places) EXPECT_EQ(label->geometry(), place);
  EXPECT_EQ(f.Label1->pos(), QPoint(24, 341));
  EXPECT_EQ(f.Label3->pos(), QPoint(24, 360));
  EXPECT_EQ(f.Label5->pos(), QPoint(24, 378));
  EXPECT_EQ(f.Label7->pos(), QPoint(198, 360));
  EXPECT_EQ(f.Label9->pos(), QPoint(198, 378));
  EXPECT_EQ(f.Label9->text(), "Std.afwijking:");
  for (QLabel* label : {f.Label1, f.Label2, f.Label3, f.Label4, f.Label5, f.Label6, f.Label7,
                        f.Label8, f.Label9, f.Label10}) {
    // A label that filled its own background would cover the panel colour painted behind it.
    EXPECT_FALSE(label->autoFillBackground());
    EXPECT_EQ(label->font().pixelSize(), 13);
    EXPECT_FALSE(label->accessibleName().isEmpty());
  }
  EXPECT_FALSE(f.OKButton->accessibleName().isEmpty());
  EXPECT_FALSE(f.Bevel1->accessibleName().isEmpty());
}

}  // namespace
