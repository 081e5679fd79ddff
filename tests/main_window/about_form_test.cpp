// SPDX-FileCopyrightText: 2026 Kavrund developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The About window's layout and its picture, pixel by pixel.
#include <gtest/gtest.h>

#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>

#include "main_window/about_form.h"
#include "widgets/program_picture.h"
#include "tests/support/gui_support.h"
#include "widgets/look.h"

namespace {

constexpr uint32_t kBlackBgr = 0x00000000;
constexpr uint32_t kGreyBgr = 0x00C0C0C0;
constexpr uint32_t kMaroonBgr = 0x00000080;
constexpr uint32_t kWhiteBgr = 0x00FFFFFF;

// The picture drawn from its parts: frame, ground, base line, then nine bars, each an
// outlined box from its top line down to the base line with two maroon
// columns inside.
std::vector<std::string> DescribedPicture() {
  std::vector<std::string> rows(32, std::string(32, 'g'));
  for (int k = 0; k < 32; ++k) rows[0][k] = rows[31][k] = rows[k][0] = rows[k][31] = 'b';
  for (int x = 2; x <= 29; ++x) rows[29][x] = 'b';
  const int heights[9] = {1, 5, 14, 21, 26, 21, 14, 5, 1};
  for (int bar = 0; bar < 9; ++bar) {
    const int left = 2 + 3 * bar, right = left + 3;
    const int firstMaroonRow = 28 - heights[bar] + 1;
    const int lineRow = firstMaroonRow - 1;
    for (int x = left; x <= right; ++x) rows[lineRow][x] = 'b';
    for (int y = lineRow; y <= 28; ++y) rows[y][left] = rows[y][right] = 'b';
    for (int y = firstMaroonRow; y <= 28; ++y) rows[y][left + 1] = rows[y][left + 2] = 'm';
  }
  return rows;
}

uint32_t Colour(char c) {
  switch (c) {
    case 'b':
      return kBlackBgr;
    case 'm':
      return kMaroonBgr;
    default:
      return kGreyBgr;
  }
}

TEST(AboutPictureTest, EveryPixelIsAsDescribed) {
  const QImage picture = AboutPicture();
  ASSERT_EQ(picture.size(), QSize(32, 32));
  EXPECT_EQ(picture.depth(), 24);
  const std::vector<std::string> rows = DescribedPicture();
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) EXPECT_EQ(PixelBgr(picture, x, y), Colour(rows[y][x])) << x << ", " << y;
}

TEST(AboutPictureTest, TheMiddleBarIsTwentySixPixelsHighAndEndsOnRow28) {
  const QImage picture = AboutPicture();
  // Bar 5 of 9: maroon columns 15 and 16, outline columns 14 and 17.
  EXPECT_EQ(PixelBgr(picture, 15, 28), kMaroonBgr);
  EXPECT_EQ(PixelBgr(picture, 16, 3), kMaroonBgr);
  EXPECT_EQ(PixelBgr(picture, 15, 2), kBlackBgr);  // its top line
  EXPECT_EQ(PixelBgr(picture, 15, 1), kGreyBgr);
  EXPECT_EQ(PixelBgr(picture, 15, 29), kBlackBgr);  // base line
  EXPECT_EQ(PixelBgr(picture, 14, 10), kBlackBgr);
  EXPECT_EQ(PixelBgr(picture, 1, 28), kGreyBgr);
  EXPECT_EQ(PixelBgr(picture, 30, 29), kGreyBgr);
}

TEST(ProgramIconTest, IsALargerDrawingOfTheHistogramOnAWhiteMargin) {
  const QImage icon = ProgramIconImage();
  ASSERT_EQ(icon.size(), QSize(128, 128));
  EXPECT_EQ(icon.depth(), 32);
  EXPECT_EQ(PixelBgr(icon, 0, 0), kWhiteBgr);
  EXPECT_EQ(PixelBgr(icon, 127, 127), kWhiteBgr);
  // Every picture pixel appears as a block of the same colour.
  const QImage picture = AboutPicture();
  int blackFrame = 0;
  for (int y = 0; y < 128; ++y)
    for (int x = 0; x < 128; ++x) blackFrame += PixelBgr(icon, x, y) == kBlackBgr;
  EXPECT_GT(blackFrame, 4 * 90);
  int maroon = 0, pictureMaroon = 0;
  for (int y = 0; y < 128; ++y)
    for (int x = 0; x < 128; ++x) maroon += PixelBgr(icon, x, y) == kMaroonBgr;
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) pictureMaroon += PixelBgr(picture, x, y) == kMaroonBgr;
  EXPECT_GT(maroon, 4 * pictureMaroon);
  // Block by block the picture, three times as large, centred.
  for (int y = 0; y < 96; ++y)
    for (int x = 0; x < 96; ++x)
      ASSERT_EQ(PixelBgr(icon, 16 + x, 16 + y), PixelBgr(picture, x / 3, y / 3)) << x << ", " << y;
}

TEST(AboutFormTest, LayoutCaptionsAndColours) {
  TAboutForm about;
  ShowActive(&about);
  EXPECT_EQ(about.windowTitle(), QStringLiteral("Over Kavrund"));
  EXPECT_EQ(about.size(), QSize(258, 233));
  EXPECT_FALSE(about.windowFlags() & Qt::WindowCloseButtonHint);
  EXPECT_FALSE(about.windowFlags() & Qt::WindowSystemMenuHint);
  EXPECT_EQ(about.Image1->geometry(), QRect(18, 18, 32, 32));
  EXPECT_EQ(about.Panel1->geometry(), QRect(66, 18, 174, 30));
  EXPECT_EQ(about.Label1->pos(), QPoint(6, 6));
  EXPECT_EQ(about.Label1->height(), 19);
  EXPECT_GE(about.Label1->width(), 153);
  EXPECT_GE(about.Label1->width(), about.Label1->fontMetrics().horizontalAdvance(about.Label1->text()));
  EXPECT_EQ(about.Label1->parentWidget(), about.Panel1);
  EXPECT_EQ(about.Label1->font().pixelSize(), 16);
  EXPECT_TRUE(about.Label1->font().bold());
  EXPECT_EQ(about.Label1->text(), QStringLiteral("Kavrund - Versie 1.01"));
  EXPECT_EQ(about.Panel2->geometry(), QRect(18, 66, 222, 108));
  EXPECT_EQ(about.Label2->pos(), QPoint(6, 4));
  EXPECT_EQ(about.Label2->height(), 16);
  EXPECT_GE(about.Label2->width(), 202);
  EXPECT_EQ(about.Label2->parentWidget(), about.Panel2);
  EXPECT_EQ(about.Label2->font().pixelSize(), 13);
  EXPECT_TRUE(about.Label2->font().bold());
  EXPECT_EQ(about.Label2->text(), QStringLiteral("Simulatie van peilingen (polls)"));
  EXPECT_EQ(about.Shape2->geometry(), QRect(0, 25, 222, 1));
  EXPECT_EQ(about.CloseButton->geometry(), QRect(165, 192, 75, 25));
  EXPECT_EQ(about.CloseButton->text(), QStringLiteral("OK"));
  EXPECT_EQ(about.focusWidget(), about.CloseButton);

  const QImage shot = about.grab().toImage();
  EXPECT_EQ(PixelBgr(shot, 3, 3), 0x0066564Au);
  EXPECT_EQ(PixelBgr(shot, 66 + 172, 18 + 28), 0x00EAD2BAu);
  EXPECT_EQ(PixelBgr(shot, 18 + 220, 66 + 100), 0x00EAD2BAu);
  for (int x = 0; x < 222; ++x) EXPECT_EQ(PixelBgr(shot, 18 + x, 66 + 25), kBlackBgr) << x;
  // The picture as drawn on screen.
  const QImage picture = AboutPicture();
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) EXPECT_EQ(PixelBgr(shot, 18 + x, 18 + y), PixelBgr(picture, x, y));
  about.hide();
}

// Under the title, the notice a free program owes its users: who holds the
// copyright, that there is no warranty, the licence and where to read it,
// all of it shown, nothing cut off.
TEST(AboutFormTest, TheLicenceNoticeStandsWholeUnderTheTitle) {
  TAboutForm about;
  ShowActive(&about);
  const QLabel* notice = about.Notice;
  ASSERT_NE(notice, nullptr);
  EXPECT_EQ(notice->parentWidget(), about.Panel2);
  EXPECT_TRUE(notice->isVisible());
  const QString text = notice->text();
  for (const char* part : {"Copyright \u00A9 2026 Kavrund-ontwikkelaars", "GNU GPL, versie 3 of later",
                           "GPL-3.0-or-later", "ZONDER ENIGE GARANTIE", "www.gnu.org/licenses/gpl-3.0.html"})
    EXPECT_TRUE(text.contains(QString::fromUtf8(part))) << part;
  EXPECT_EQ(notice->accessibleName(), text);
  // Below the line under the title, inside the panel's bevel.
  const QRect box = notice->geometry();
  EXPECT_GT(box.top(), about.Shape2->geometry().bottom());
  EXPECT_TRUE(QRect(2, 0, about.Panel2->width() - 4, about.Panel2->height() - 2).contains(box))
      << box.x() << "," << box.y() << " " << box.width() << "x" << box.height();
  // Not clipped: the wrapped text takes no more room than the label has,
  // and no word (the web address) is wider than a line.
  const QFontMetrics metrics = notice->fontMetrics();
  const QRect needed = metrics.boundingRect(QRect(0, 0, box.width(), 10000), Qt::TextWordWrap, text);
  EXPECT_LE(needed.height(), box.height());
  EXPECT_LE(notice->heightForWidth(box.width()), box.height());
  for (const QString& word : text.split(QRegularExpression(QStringLiteral("\\s+"))))
    EXPECT_LE(metrics.horizontalAdvance(word), box.width()) << word.toStdString();
  // The version line stays as it is.
  EXPECT_EQ(about.Label1->text(), QStringLiteral("Kavrund - Versie 1.01"));
  about.hide();
}

}  // namespace
