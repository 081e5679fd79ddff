// SPDX-FileCopyrightText: 2026 Kavrund developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Every chart surface at the screen's device pixel ratio: this process runs
// at a desktop scaling of 1, 1.5 or 2 (see density_main.cpp), and each test
// checks what the windows show at that ratio against the drawing rules.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QPaintEvent>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <set>

#include "core/number_text.h"
#include "inspection/distribution_form.h"
#include "intervals/intervals_form.h"
#include "main_window/about_form.h"
#include "widgets/program_picture.h"
#include "widgets/chart_texts.h"
#include "chart/histogram.h"
#include "simulation/simulation_form.h"
#include "tests/simulation/run_fixture.h"
#include "tests/support/gui_support.h"
#include "widgets/canvas.h"
#include "widgets/look.h"

namespace {

constexpr uint32_t kShadow = 0x00808080;
const QRect kChart(kChartLeft, kChartTop, kChartWidth, kChartHeight);
const QRect kProgress(kProgressLeft, kProgressTop, kProgressWidth, kProgressHeight);

double Ratio() { return qApp->devicePixelRatio(); }
int D(int x) { return DevicePixel(x, Ratio()); }
int One() { return DeviceLineWidth(1, Ratio()); }
// A bevel's inside in device pixels, its frame left out.
QRect Inside(const QRect& bevel) {
  return DeviceRect(bevel, Ratio()).adjusted(One(), One(), -One(), -One());
}

// The pixels in `area` whose colour is not one of `colours`.
int OtherColours(const QImage& image, const QRect& area, const std::set<uint32_t>& colours) {
  int count = 0;
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x) count += !colours.count(PixelBgr(image, x, y));
  return count;
}

int DifferentIn(const QImage& a, const QImage& b, const QRect& area) {
  return DifferentPixels(a.copy(area), b.copy(area));
}

// The length of the run of `bgr` through device pixel (x, y), along y or x.
int RunThrough(const QImage& image, int x, int y, bool vertical, uint32_t bgr) {
  if (!image.rect().contains(x, y) || PixelBgr(image, x, y) != bgr) return 0;
  const int dx = vertical ? 0 : 1, dy = vertical ? 1 : 0;
  int a = 0, b = 0;
  while (image.rect().contains(x - (a + 1) * dx, y - (a + 1) * dy) &&
         PixelBgr(image, x - (a + 1) * dx, y - (a + 1) * dy) == bgr)
    ++a;
  while (image.rect().contains(x + (b + 1) * dx, y + (b + 1) * dy) &&
         PixelBgr(image, x + (b + 1) * dx, y + (b + 1) * dy) == bgr)
    ++b;
  return a + b + 1;
}

// The 2 x 2 blocks of `area` (at even device coordinates) that are not one
// colour: zero for a picture enlarged pixel by pixel.
int DetailedBlocks(const QImage& image, const QRect& area) {
  int count = 0;
  for (int y = area.top() & ~1; y + 1 <= area.bottom(); y += 2)
    for (int x = area.left() & ~1; x + 1 <= area.right(); x += 2) {
      const uint32_t a = PixelBgr(image, x, y);
      count += a != PixelBgr(image, x + 1, y) || a != PixelBgr(image, x, y + 1) ||
               a != PixelBgr(image, x + 1, y + 1);
    }
  return count;
}

// The paint events a window and its children get, as one region in window
// coordinates.
class TPaintWatch : public QObject {
 public:
  explicit TPaintWatch(QWidget* window) : window_(window) { qApp->installEventFilter(this); }
  ~TPaintWatch() override { qApp->removeEventFilter(this); }
  QRegion painted;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint && watched->isWidgetType()) {
      auto* widget = static_cast<QWidget*>(watched);
      if (widget->window() == window_)
        painted += static_cast<QPaintEvent*>(event)->region().translated(widget->mapTo(window_, QPoint(0, 0)));
    }
    return false;
  }

 private:
  QWidget* window_;
};

class DensityTest : public testing::Test {
 protected:
  DensityTest() {
    FreshProcess();
    MakePopulation(Spread(), 10, 50, 0, 100);
  }
  // A run as the main window starts it, shown, and `steps` samples drawn.
  template <class TForm>
  void Run(TForm& form, int steps) {
    CoreState.FIRSTTIME = true;
    ShowActive(&form);
    for (int k = 0; k < steps; ++k) QTest::mouseClick(FindButton(&form, "Volgende"), Qt::LeftButton);
  }
  // What every chart window shows at this ratio: the image at the ratio, the
  // steps' drawing equal to a drawing anew, the screen taking the image
  // pixel for pixel, and only whole pixels of the chart's colours.
  void CheckWindow(TChartWindow& form) {
    const QImage& image = form.Image();
    EXPECT_EQ(form.ChartRatio(), Ratio());
    EXPECT_EQ(image.devicePixelRatio(), Ratio());
    EXPECT_EQ(image.size(), QSize(D(550), D(393)));
    const QImage stepped = image.copy();
    const QImage redrawn = form.RenderChart(Ratio());
    EXPECT_EQ(redrawn.size(), QSize(D(kChartLeft + kChartWidth) - D(kChartLeft),
                                    D(kChartTop + kChartHeight) - D(kChartTop)));
    const QRect inside = Inside(kChart);
    EXPECT_EQ(DifferentPixels(stepped.copy(inside),
                              redrawn.copy(inside.translated(-DeviceRect(kChart, Ratio()).topLeft()))),
              0);
    EXPECT_EQ(OtherColours(stepped, inside, {kPanelColour, kMaroon, kBlack}), 0);
    EXPECT_EQ(OtherColours(stepped, Inside(kProgress), {kBlack, kProgressColour}), 0);
    const QImage screen = form.grab().toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(DifferentIn(screen, stepped, inside), 0);
    EXPECT_EQ(DifferentIn(screen, stepped, Inside(kProgress)), 0);
    // The sunken frame, one line thick, in whole pixels.
    const QRect frame = DeviceRect(kChart, Ratio());
    EXPECT_EQ(RunThrough(screen, frame.left(), frame.center().y(), false, kShadow), One());
    EXPECT_EQ(RunThrough(screen, frame.right(), frame.center().y(), false, kWhite), One());
    EXPECT_EQ(RunThrough(screen, frame.center().x(), frame.top(), true, kShadow), One());
    EXPECT_EQ(RunThrough(screen, frame.center().x(), frame.bottom(), true, kWhite), One());
  }
  // The axis, its three ticks and the population line: one line thick.
  void CheckAxis(const QImage& image, const TChartState& chart) {
    const int tickRow = D(chart.YM + chart.DY / 2);
    for (const int x : {chart.XM, RoundHalfEven(chart.XM + chart.LEN * 0.5), chart.XM + chart.LEN, chart.XMEAN})
      EXPECT_EQ(RunThrough(image, D(x), tickRow, false, kBlack), One()) << x;
    EXPECT_EQ(RunThrough(image, D(chart.XM + 5), D(chart.YM), true, kBlack), One());
    EXPECT_EQ(RunThrough(image, D(chart.XMEAN), D(chart.YM - 29 * chart.DY), false, kBlack), One());
  }
};

TEST(DensityScreenTest, ScreenIsAtTheProcessScaling) {
  const double scaling = qEnvironmentVariable("QT_SCALE_FACTOR", "1").toDouble();
  EXPECT_EQ(Ratio(), scaling);
  TSimulationForm form;
  EXPECT_EQ(form.devicePixelRatioF(), scaling);
}

TEST_F(DensityTest, EstimatesWindowDrawsAtTheScreenRatio) {
  TSimulationForm form;
  Run(form, 40);
  CheckWindow(form);
  const QImage& image = form.Image();
  CheckAxis(image, form.chart);
  // Every bar's top and sides lie on the whole device pixels its logical
  // edges snap to.
  int bars = 0;
  for (int I = 1; I <= 50; ++I) {
    const int F = CoreState.FRQ[I];
    if (F == 0) continue;
    ++bars;
    const int left = D(BarLeft(form.chart, I)), right = D(BarRight(form.chart, I)) - 1;
    const int top = D(form.chart.YM - F * form.chart.DY2);
    for (int x = left; x <= right; ++x) {
      if (PixelBgr(image, x, top) == kBlack) continue;  // the population line
      EXPECT_EQ(PixelBgr(image, x, top), kMaroon) << I << " " << x;
      EXPECT_EQ(PixelBgr(image, x, top - 1), kPanelColour) << I << " " << x;
      EXPECT_EQ(PixelBgr(image, x, D(form.chart.YM) - 1), kMaroon) << I << " " << x;
    }
    if (I > 1 && CoreState.FRQ[I - 1] < F) {
      EXPECT_NE(PixelBgr(image, left - 1, top), kMaroon) << I;
    }
    if (I < 50 && CoreState.FRQ[I + 1] < F) {
      EXPECT_NE(PixelBgr(image, right + 1, top), kMaroon) << I;
    }
  }
  EXPECT_GT(bars, 3);
  form.hide();
}

TEST_F(DensityTest, IntervalRowsAreEquallyThickAtTheScreenRatio) {
  CoreState.INTERVAL = true;
  TIntervalsForm form;
  Run(form, 40);
  CheckWindow(form);
  const QImage& image = form.Image();
  CheckAxis(image, form.chart);
  int Y = form.chart.YM - 30 * form.chart.DY;
  for (int i = 1; i <= MAXCNF; ++i, Y += form.chart.DY) {
    const int low = form.chart.LOW[i], upp = form.chart.UPP[i];
    if (upp - low < 4) continue;
    const int x = D((low + upp) / 2 + 1);
    if (RunThrough(image, x, D(Y), false, kBlack) > 0) continue;  // the population line
    EXPECT_EQ(RunThrough(image, x, D(Y), true, kMaroon), DeviceLineWidth(2, Ratio())) << i;
    // Both ends on their snapped columns (the population line may cross).
    const std::set<uint32_t> drawn = {kMaroon, kBlack};
    EXPECT_TRUE(drawn.count(PixelBgr(image, D(low), D(Y)))) << i;
    EXPECT_TRUE(drawn.count(PixelBgr(image, D(upp) - 1, D(Y)))) << i;
    EXPECT_NE(PixelBgr(image, D(low) - 1, D(Y)), kMaroon) << i;
    EXPECT_NE(PixelBgr(image, D(upp), D(Y)), kMaroon) << i;
  }
  form.hide();
}

TEST_F(DensityTest, TextIsDrawnAtFullResolutionNotEnlarged) {
  TSimulationForm form;
  Run(form, 5);
  // The tick labels' row, across the whole axis.
  const TChartState& chart = form.chart;
  const QRect labels(chart.XM, chart.YM + chart.DY, chart.LEN, 12);
  const QImage sharp = form.RenderChart(2);
  const QImage single = form.RenderChart(1);
  EXPECT_EQ(sharp.size(), QSize(960, 590));
  EXPECT_EQ(sharp.devicePixelRatio(), 2.0);
  const QRect twice = DeviceRect(labels.translated(-kChart.topLeft()), 2);
  EXPECT_GT(DetailedBlocks(sharp, twice), 20);
  EXPECT_NE(sharp.convertToFormat(QImage::Format_RGB32),
            single.scaled(960, 590, Qt::IgnoreAspectRatio, Qt::FastTransformation)
                .convertToFormat(QImage::Format_RGB32));
  if (Ratio() == 2) {
    // On this screen too: the window's own image, as the screen shows it.
    const QImage screen = form.grab().toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_GT(DetailedBlocks(screen, DeviceRect(labels, 2)), 20);
  }
  form.hide();
}

TEST_F(DensityTest, StepRepaintsOnlyWhatItDrew) {
  TSimulationForm form;
  Run(form, 3);
  QCoreApplication::processEvents();
  TPaintWatch watch(&form);
  form.NextButtonClick();
  QCoreApplication::processEvents();
  long long area = 0;
  for (const QRect& r : watch.painted) area += static_cast<long long>(r.width()) * r.height();
  EXPECT_GT(area, 0);
  // A bar, the population line and the progress bar: a small part of the
  // window, inside the chart and the progress bar.
  EXPECT_LT(area, 550 * 393 / 10);
  EXPECT_TRUE((watch.painted - QRegion(kChart) - QRegion(kProgress)).isEmpty());
  form.hide();
}

// The run of the bitmap tests: fixed, so that two processes draw the same.
void BitmapRun(const QString& path) {
  FreshProcess();
  MakePopulation(Spread(), 10, 50, 0, 100);
  TFakePlatform platform;
  TSimulationForm form;
  CoreState.FIRSTTIME = true;
  ShowActive(&form);
  for (int k = 0; k < 25; ++k) form.NextButtonClick();
  platform.saveAnswers.push_back(path);
  form.SaveButtonClick();
  EXPECT_TRUE(platform.errors.isEmpty());
  form.hide();
}

// The bitmap written by a child process at scaling 1 for
// BitmapIsTheSameAtEveryRatio; registered only in that child (see the test
// main), so that it never shows among the suite's tests.
class TDensityChildTest : public testing::Test {
 public:
  void TestBody() override {
    const QString path = qEnvironmentVariable("KAVRUND_DENSITY_BITMAP");
    ASSERT_FALSE(path.isEmpty());
    BitmapRun(path);
  }
};

TEST(DensityBitmapTest, BitmapIsTheSameAtEveryRatio) {
  TTempDir folder;
  const QString here = QString::fromStdString((folder.Path() / "here.bmp").string());
  const QString normal = QString::fromStdString((folder.Path() / "normal.bmp").string());
  BitmapRun(here);
  QProcess child;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert("KAVRUND_DENSITY_BITMAP", normal);
  child.setProcessEnvironment(environment);
  child.start(QCoreApplication::applicationFilePath(),
              {"--scale-factor=1", "--gtest_filter=DensityChild.WritesTheBitmap"});
  ASSERT_TRUE(child.waitForFinished(120000));
  ASSERT_EQ(child.exitCode(), 0) << child.readAllStandardOutput().toStdString();
  QFile a(here), b(normal);
  ASSERT_TRUE(a.open(QIODevice::ReadOnly));
  ASSERT_TRUE(b.open(QIODevice::ReadOnly));
  const QByteArray bytes = a.readAll();
  EXPECT_EQ(QImage::fromData(bytes, "BMP").size(), QSize(480, 295));
  EXPECT_TRUE(bytes == b.readAll());
}

// "Bewaar" as PNG writes the chart at the screen's ratio, the bitmap at 1.
TEST_F(DensityTest, PngIsSavedAtTheScreenRatio) {
  TSimulationForm form;
  Run(form, 10);
  TTempDir folder;
  const QString png = QString::fromStdString((folder.Path() / "x.png").string());
  const QString bmp = QString::fromStdString((folder.Path() / "x.bmp").string());
  TFakePlatform platform;
  platform.saveAnswers.push_back(png);
  form.SaveButtonClick();
  platform.saveAnswers.push_back(bmp);
  form.SaveButtonClick();
  EXPECT_TRUE(platform.errors.isEmpty());
  QImage picture, bitmap;
  ASSERT_TRUE(picture.load(png, "PNG"));
  ASSERT_TRUE(bitmap.load(bmp, "BMP"));
  EXPECT_EQ(bitmap.size(), QSize(480, 295));
  // The chart at the screen's ratio, with the caption strip under it.
  EXPECT_EQ(picture.width(), D(495) - D(15));
  EXPECT_GT(picture.height(), D(310) - D(15));
  const QImage chartPart = picture.copy(0, 0, D(495) - D(15), D(310) - D(15));
  if (Ratio() == 2) {
    EXPECT_EQ(chartPart.size(), QSize(960, 590));
  }
  if (Ratio() == 1) {
    EXPECT_EQ(DifferentPixels(chartPart.convertToFormat(QImage::Format_RGB32),
                              bitmap.convertToFormat(QImage::Format_RGB32)),
              0);
  }
  form.hide();
}

TEST_F(DensityTest, BitmapAndPictureAtTheScreenRatio) {
  TSimulationForm form;
  Run(form, 10);
  // The bitmap: normal density whatever the screen; the export at the
  // screen's ratio from the same drawing.
  const QImage bitmap = form.ChartAreaImage();
  EXPECT_EQ(bitmap.size(), QSize(480, 295));
  EXPECT_EQ(bitmap.devicePixelRatio(), 1.0);
  const QImage picture = form.RenderChart(form.ChartRatio());
  EXPECT_EQ(picture.size(), QSize(D(495) - D(15), D(310) - D(15)));
  if (Ratio() == 1) {
    EXPECT_EQ(DifferentPixels(picture, bitmap), 0);
  }
  if (Ratio() == 2) {
    EXPECT_EQ(picture.size(), QSize(960, 590));
  }
  form.hide();
}

TEST_F(DensityTest, DistributionWindowDrawsAtTheScreenRatio) {
  CoreState.POPVAR = 1;
  TDistributionForm form;
  ShowActive(&form);
  form.FormPaint();
  const QImage& image = form.Image();
  EXPECT_EQ(image.devicePixelRatio(), Ratio());
  EXPECT_EQ(image.size(), QSize(D(512), D(421)));
  const QRect inside = DeviceRect(QRect(16, 16, 478, 293), Ratio());
  EXPECT_EQ(OtherColours(image, inside, {kPanelColour, kMaroon, kBlack}), 0);
  EXPECT_EQ(RunThrough(image, D(30), D(280 + 4), false, kBlack), One());
  EXPECT_EQ(RunThrough(image, D(300), D(280), true, kBlack), One());
  const QImage screen = form.grab().toImage().convertToFormat(QImage::Format_RGB32);
  EXPECT_EQ(DifferentIn(screen, image, inside.adjusted(2, 2, -2, -2)), 0);
  form.hide();
}

TEST(DensityAboutTest, AboutPictureAtTheScreenRatio) {
  TAboutForm about;
  ShowActive(&about);
  const QImage shown = about.Image1->pixmap().toImage();
  EXPECT_EQ(shown.size(), QSize(D(32), D(32)));
  EXPECT_EQ(shown.devicePixelRatio(), Ratio());
  EXPECT_EQ(DifferentPixels(shown, AboutPicture(Ratio())), 0);
  // Only the picture's four colours, each frame and outline one line thick.
  EXPECT_EQ(OtherColours(shown.convertToFormat(QImage::Format_RGB32), shown.rect(),
                         {kBlack, 0x00C0C0C0u, kMaroon}),
            0);
  const QImage image = shown.convertToFormat(QImage::Format_RGB32);
  EXPECT_EQ(RunThrough(image, 0, D(10), false, kBlack), One());
  EXPECT_EQ(RunThrough(image, D(16), 0, true, kBlack), One());
  // At 2 the picture is the exact double of the one at normal density.
  EXPECT_EQ(DifferentPixels(AboutPicture(2),
                            AboutPicture(1).scaled(64, 64, Qt::IgnoreAspectRatio, Qt::FastTransformation)),
            0);
  about.hide();
}

}  // namespace

void RegisterDensityChild() {
  testing::RegisterTest("DensityChild", "WritesTheBitmap", nullptr, nullptr, __FILE__, __LINE__,
                        []() -> testing::Test* { return new TDensityChildTest; });
}
