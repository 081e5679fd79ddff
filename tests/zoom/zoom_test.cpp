// SPDX-FileCopyrightText: 2026 Kavrund developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The zoom as a lecturer uses it: keys or the "Weergave" menu, every window
// and its chart larger and drawn anew, the saved bitmap unchanged, the
// choice kept for the next start.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QBackingStore>
#include <QBuffer>
#include <QFile>
#include <QMenu>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QWindow>
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <qpa/qplatformbackingstore.h>
#include <qpa/qplatformwindow.h>

#include "inspection/distribution_form.h"
#include "simulation/simulation_form.h"
#include "tests/simulation/run_fixture.h"
#include "tests/support/gui_support.h"
#include "tests/support/skip.h"
#include "chart/chart_area.h"
#include "widgets/look.h"
#include "widgets/zoom.h"

namespace {

// The size of `widget`'s window on the desktop, in the desktop's pixels.
QSize NativeSize(QWidget* widget) {
  QWindow* window = widget->windowHandle();
  return window && window->handle() ? window->handle()->geometry().size() : QSize();
}

QByteArray Bytes(const QImage& image, const char* format) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, format);
  return bytes;
}

class ZoomTest : public testing::Test {
 protected:
  ZoomTest() {
    FreshProcess();
    MakePopulation(Spread(), 10, 50, 0, 100);
    TZoom::Instance().InstallKeys();
    CoreState.FIRSTTIME = true;
    ShowActive(&form_);
    for (int k = 0; k < 9; ++k) form_.NextButtonClick();
  }
  ~ZoomTest() override {
    TZoom::Instance().Set(100);
    form_.hide();
  }
  TSimulationForm form_;
};

// ----- Every pixel larger, the chart drawn anew at the zoom -----

class ZoomStepTest : public ZoomTest, public testing::WithParamInterface<int> {};

TEST_P(ZoomStepTest, WindowAndChartAtTheZoomBitmapUnchanged) {
  const int percent = GetParam();
  const double ratio = percent / 100.0;
  const QImage normalWindow = form_.grab().toImage();
  const QByteArray normalBitmap = Bytes(form_.ChartImageFor("BMP"), "BMP");
  const QSize normalNative = NativeSize(&form_);
  ASSERT_EQ(normalNative, QSize(550, 393));

  ASSERT_EQ(TZoom::Instance().Set(percent, &form_), percent);
  QApplication::processEvents();
  // The window and its controls at the zoomed size, centred on the screen.
  EXPECT_EQ(form_.devicePixelRatioF(), ratio);
  EXPECT_EQ(NativeSize(&form_), QSize(qRound(550 * ratio), qRound(393 * ratio)));
  EXPECT_EQ(form_.size(), QSize(550, 393));  // its layout is unchanged
  const QImage shown = form_.grab().toImage();
  EXPECT_EQ(shown.size(), QSize(qRound(550 * ratio), qRound(393 * ratio)));
  const QRect screen = form_.screen()->availableGeometry();
  // (A window manager's title bar, which does not grow, may stand a few
  // pixels off.)
  EXPECT_LE(std::abs(form_.frameGeometry().center().x() - screen.center().x()), 8);
  EXPECT_LE(std::abs(form_.frameGeometry().center().y() - screen.center().y()), 8);
  QPushButton* ok = FindButton(&form_, "OK");
  ASSERT_NE(ok, nullptr);
  EXPECT_EQ(ok->grab().size(), QSize(qRound(75 * ratio), qRound(25 * ratio)));

  // The chart on screen is the chart drawn at the zoom, not an enlargement.
  const QImage chart = form_.RenderChart(ratio).convertToFormat(QImage::Format_RGB32);
  const QImage onScreen = shown.copy(DeviceRect(kChartRect, ratio)).convertToFormat(QImage::Format_RGB32);
  EXPECT_EQ(DifferentPixels(onScreen, chart), 0);
  const QImage enlarged = form_.RenderChart(1).scaled(chart.size(), Qt::IgnoreAspectRatio, Qt::FastTransformation)
                              .convertToFormat(QImage::Format_RGB32);
  EXPECT_GT(DifferentPixels(onScreen, enlarged), 100);

  // "Bewaar": the bitmap byte for byte as at 100%, the PNG at the zoom.
  EXPECT_TRUE(Bytes(form_.ChartImageFor("BMP"), "BMP") == normalBitmap);
  const QImage png = form_.ChartImageFor("PNG").convertToFormat(QImage::Format_RGB32);
  EXPECT_EQ(DifferentPixels(png.copy(0, 0, chart.width(), chart.height()), chart), 0);

  // The run goes on at the zoom.
  form_.NextButtonClick();
  EXPECT_EQ(form_.chart.NUM, 10);

  // Back at 100%: every pixel as before the zoom (with the tenth sample).
  ASSERT_EQ(TZoom::Instance().Set(100, &form_), 100);
  QApplication::processEvents();
  EXPECT_EQ(NativeSize(&form_), normalNative);
  const QImage back = form_.grab().toImage();
  ASSERT_EQ(back.size(), normalWindow.size());
  EXPECT_EQ(DifferentPixels(back.copy(kChartRect), form_.RenderChart(1)), 0);
  EXPECT_EQ(DifferentPixels(back.copy(0, 320, 550, 73), normalWindow.copy(0, 320, 550, 73)), 0);
}

INSTANTIATE_TEST_SUITE_P(ZoomTest, ZoomStepTest, testing::Values(150, 200),
                         [](const testing::TestParamInfo<int>& info) { return "Zoom" + std::to_string(info.param); });

// What the desktop shows of `widget`'s window, in device pixels: its pixels
// on the screen, or on the offscreen platform (whose grab keeps to the
// window's own pixels) what its window's buffer holds.
QImage OnScreen(QWidget* widget) {
  const QImage image = QGuiApplication::platformName() == QStringLiteral("offscreen")
                           ? widget->backingStore()->handle()->toImage()
                           : widget->screen()->grabWindow(widget->winId()).toImage();
  return image.convertToFormat(QImage::Format_RGB32);
}

TEST_F(ZoomTest, EveryStepRepaintsTheWholeWindowOnTheDesktop) {
  // Under a bare X server (no window manager) a zoomed window was shown with
  // only the part beyond its old size painted anew.
  for (const int percent : {125, 200, 150, 100}) {
    SCOPED_TRACE(percent);
    ASSERT_EQ(TZoom::Instance().Set(percent, &form_), percent);
    const QSize native(qRound(550 * percent / 100.0), qRound(393 * percent / 100.0));
    // The desktop takes its time to give the window its new size.
    QImage shown;
    for (int k = 0; k < 100 && shown.size() != native; ++k) {
      QTest::qWait(10);
      shown = OnScreen(&form_);
    }
    QTest::qWait(50);
    shown = OnScreen(&form_);
    ASSERT_EQ(shown.size(), native);
    const QImage drawn = form_.grab().toImage().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(drawn.size(), native);
    EXPECT_EQ(DifferentPixels(shown, drawn), 0);
  }
}

// ----- Keys and the menu -----

TEST_F(ZoomTest, KeysStepThroughTheZoomsFromAnyWindow) {
  TFakePlatform platform;  // the notice of a zoom that does not fit
  struct {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    int expected;
  } const presses[] = {
      {Qt::Key_Plus, Qt::ControlModifier, 125},
      {Qt::Key_Equal, Qt::ControlModifier, 150},  // Ctrl+= where + needs Shift
      {Qt::Key_Plus, Qt::ControlModifier | Qt::KeypadModifier, 175},
      {Qt::Key_Minus, Qt::ControlModifier, 150},
      {Qt::Key_0, Qt::ControlModifier, 100},
      {Qt::Key_Minus, Qt::ControlModifier, 100},  // no step below 100%
      {Qt::Key_Plus, Qt::NoModifier, 100},        // a plain + is no zoom
  };
  for (const auto& press : presses) {
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &form_, press.key, press.modifiers);
    EXPECT_EQ(TZoom::Instance().Percent(), press.expected) << press.key;
  }
  for (int k = 0; k < 10; ++k) QTest::keyClick(&form_, Qt::Key_Plus, Qt::ControlModifier);
  EXPECT_LE(TZoom::Instance().Percent(), 300);
  EXPECT_EQ(form_.chart.NUM, 9);  // the keys draw no sample
}

TEST_F(ZoomTest, WeergaveInTheChartMenuSetsTheZoom) {
  QMenu* weergave = nullptr;
  for (QAction* action : form_.AidMenu()->actions())
    if (action->menu() && action->text() == QStringLiteral("Weergave")) weergave = action->menu();
  ASSERT_NE(weergave, nullptr);
  QStringList steps;
  QAction* twoHundred = nullptr;
  for (QAction* action : weergave->actions())
    if (action->isCheckable()) {
      steps << action->text();
      if (action->text() == QStringLiteral("200%")) twoHundred = action;
    }
  EXPECT_EQ(steps, QStringList({"100%", "125%", "150%", "175%", "200%", "250%", "300%"}));
  ASSERT_NE(twoHundred, nullptr);
  twoHundred->trigger();
  EXPECT_EQ(TZoom::Instance().Percent(), 200);
  EXPECT_EQ(form_.devicePixelRatioF(), 2.0);
  emit weergave->aboutToShow();
  EXPECT_TRUE(twoHundred->isChecked());
}

// ----- Never larger than the screen -----

TEST_F(ZoomTest, StepsDownToWhatFitsTheScreenAndSaysSo) {
  TFakePlatform platform;
  const int set = TZoom::Instance().Set(300, &form_);
  QApplication::processEvents();
  ASSERT_LT(set, 300) << "the screen holds the window at 300%: no case";
  ASSERT_EQ(platform.notices.size(), 1);
  EXPECT_EQ(platform.notices[0], TZoom::SteppedDownText(300, set));
  // It fits at the zoom set, and would not at the next step.
  const QScreen* screen = form_.screen();
  const QRect native = form_.windowHandle()->handle()->geometry();
  const QSize screenNative = screen->availableGeometry().size() * form_.devicePixelRatioF();
  EXPECT_LE(native.width(), screenNative.width());
  EXPECT_LE(native.height(), screenNative.height());
  const int next = *std::upper_bound(kZoomSteps.begin(), kZoomSteps.end(), set);
  EXPECT_TRUE(550 * next / 100 > screenNative.width() || 393 * next / 100 > screenNative.height());
  EXPECT_EQ(TZoom::Instance().Percent(), set);
}

// A notice that, while it waits for its OK, gets Ctrl+Plus twice more (the
// keys work in every window): as a lecturer does who holds the keys.
class TPressingPlatform : public TFakePlatform {
 public:
  void ShowNotice(QWidget* parent, const QString& message) override {
    TFakePlatform::ShowNotice(parent, message);
    ++open;
    most = std::max(most, open);
    for (int k = 0; k < 2; ++k) QTest::keyClick(parent, Qt::Key_Plus, Qt::ControlModifier);
    --open;
  }
  int open = 0, most = 0;
};

TEST_F(ZoomTest, OneNoticeAtATimeWhateverTheKeysPressedMeanwhile) {
  int top = 0;
  {
    TFakePlatform quiet;
    top = TZoom::Instance().Set(300, &form_);
  }
  ASSERT_LT(top, 300) << "the screen holds the window at 300%: no case";
  TPressingPlatform platform;
  QTest::keyClick(&form_, Qt::Key_Plus, Qt::ControlModifier);
  EXPECT_EQ(platform.notices.size(), 1);
  EXPECT_EQ(platform.most, 1);
  EXPECT_EQ(TZoom::Instance().Percent(), top);
  // Once it is closed, the next Ctrl+Plus tells it again.
  QTest::keyClick(&form_, Qt::Key_Plus, Qt::ControlModifier);
  EXPECT_EQ(platform.notices.size(), 2);
}

// ----- Full screen for a chart window -----

struct TFullScreenCase {
  const char* name;
  std::function<void(TSimulationForm&)> enter, leave;
};

void PrintTo(const TFullScreenCase& c, std::ostream* out) { *out << c.name; }

class FullScreenTest : public ZoomTest, public testing::WithParamInterface<TFullScreenCase> {};

// Where `part` lies in `image`, within a pixel of `near` either way; or
// nothing.
std::optional<QPoint> Find(const QImage& image, const QImage& part, QPoint near) {
  for (int dy = -1; dy <= 1; ++dy)
    for (int dx = -1; dx <= 1; ++dx) {
      const QPoint at = near + QPoint(dx, dy);
      if (DifferentPixels(image.copy(QRect(at, part.size())), part) == 0) return at;
    }
  return std::nullopt;
}

// The window in full screen: as large as the desktop, its own area of `area`
// as large as the screen allows with its shape kept (the height of a wide
// screen), centred.
template <class TForm>
void ExpectFillsTheScreen(TForm& form, QSize area) {
  const double ratio = form.devicePixelRatioF();
  const QSize screen = form.screen()->geometry().size() * ratio;  // in the desktop's pixels
  EXPECT_NEAR(NativeSize(&form).width(), screen.width(), 2);
  EXPECT_NEAR(NativeSize(&form).height(), screen.height(), 2);
  EXPECT_NEAR(std::max(area.width() * ratio - screen.width(), area.height() * ratio - screen.height()), 0, 3);
  EXPECT_LE(area.width() * ratio, screen.width() + 3);
  EXPECT_LE(area.height() * ratio, screen.height() + 3);
  EXPECT_NEAR(2 * form.ContentOffset().x() + area.width(), form.width(), 1);
  EXPECT_NEAR(2 * form.ContentOffset().y() + area.height(), form.height(), 1);
}

TEST_P(FullScreenTest, ChartFillsTheScreenThenReturnsWithTheRunIntact) {
  const TFullScreenCase& c = GetParam();
  c.enter(form_);
  ASSERT_TRUE(QTest::qWaitFor([&] { return form_.isFullScreen() && form_.ContentOffset() != QPoint(); }, kWaitBoundMs))
      << "no full screen: on X a window manager is needed (the real-display stage starts openbox)";
  QApplication::processEvents();
  ExpectFillsTheScreen(form_, QSize(550, 393));
  const double ratio = form_.devicePixelRatioF();
  const QSize screen = form_.screen()->geometry().size() * ratio;  // in the desktop's pixels
  // The chart drawn at that ratio, the buttons scaled with it.
  const QImage shown = form_.grab().toImage().convertToFormat(QImage::Format_RGB32);
  const QImage chart = form_.RenderChart(ratio).convertToFormat(QImage::Format_RGB32);
  const QPoint expected = DeviceRect(kChartRect.translated(form_.ContentOffset()), ratio).topLeft();
  EXPECT_TRUE(Find(shown, chart, expected)) << "chart not found near " << expected.x() << "," << expected.y();
  EXPECT_EQ(PixelBgr(shown, 2, screen.height() / 2), kWindowColour);
  QPushButton* ok = FindButton(&form_, "OK");
  EXPECT_EQ(ok->grab().size(), QSize(qRound(75 * ratio), qRound(25 * ratio)));

  // The run goes on in full screen, then in its window again.
  form_.NextButtonClick();
  c.leave(form_);
  // (Under a window manager the desktop's size may come back a pixel short
  // of the window's.)
  auto home = [&] {
    const QSize native = NativeSize(&form_);
    return std::abs(native.width() - 550) <= 1 && std::abs(native.height() - 393) <= 1;
  };
  ASSERT_TRUE(QTest::qWaitFor([&] { return !form_.isFullScreen() && home(); }, kWaitBoundMs));
  QApplication::processEvents();
  EXPECT_TRUE(form_.isVisible());
  EXPECT_EQ(form_.chart.NUM, 10);
  EXPECT_EQ(form_.ContentOffset(), QPoint());
  EXPECT_EQ(form_.devicePixelRatioF(), 1.0);
  EXPECT_TRUE(home());
  EXPECT_NEAR(form_.height(), 393, 1);
  EXPECT_EQ(form_.width(), 550);
  const QImage back = form_.grab().toImage();
  EXPECT_EQ(DifferentPixels(back.copy(kChartRect), form_.RenderChart(1)), 0);
  form_.NextButtonClick();
  EXPECT_EQ(form_.chart.NUM, 11);
}

const TFullScreenCase kFullScreenCases[] = {
    {"F11ThenF11", [](TSimulationForm& form) { QTest::keyClick(&form, Qt::Key_F11); },
     [](TSimulationForm& form) { QTest::keyClick(&form, Qt::Key_F11); }},
    {"DoubleClickThenEscape",
     [](TSimulationForm& form) { QTest::mouseDClick(&form, Qt::LeftButton, Qt::NoModifier, QPoint(200, 150)); },
     [](TSimulationForm& form) { QTest::keyClick(&form, Qt::Key_Escape); }},
};

INSTANTIATE_TEST_SUITE_P(ZoomTest, FullScreenTest, testing::ValuesIn(kFullScreenCases),
                         [](const testing::TestParamInfo<TFullScreenCase>& info) { return std::string(info.param.name); });

// ----- Full screen for the distribution window -----

struct TDistributionFullScreenCase {
  const char* name;
  std::function<void(TDistributionForm&)> enter, leave;
};

void PrintTo(const TDistributionFullScreenCase& c, std::ostream* out) { *out << c.name; }

class DistributionFullScreenTest : public testing::TestWithParam<TDistributionFullScreenCase> {
 protected:
  DistributionFullScreenTest() {
    FreshProcess();
    MakePopulation(Spread(), 10, 50, 0, 100);
    CoreState.POPVAR = 1;
    TZoom::Instance().InstallKeys();
    ShowActive(&form_);
  }
  ~DistributionFullScreenTest() override {
    TZoom::Instance().Set(100);
    form_.hide();
  }
  TDistributionForm form_;
};

TEST_P(DistributionFullScreenTest, HistogramFillsTheScreenThenReturnsToTheSameWindow) {
  const TDistributionFullScreenCase& c = GetParam();
  QApplication::processEvents();
  const QImage before = form_.grab().toImage().convertToFormat(QImage::Format_RGB32);
  ASSERT_EQ(before.size(), QSize(512, 421));

  c.enter(form_);
  ASSERT_TRUE(QTest::qWaitFor([&] { return form_.isFullScreen() && form_.ContentOffset() != QPoint(); }, kWaitBoundMs))
      << "no full screen: on X a window manager is needed (the real-display stage starts openbox)";
  QApplication::processEvents();
  EXPECT_TRUE(form_.FullScreen());
  ExpectFillsTheScreen(form_, QSize(512, 421));
  const double ratio = form_.devicePixelRatioF();
  const QSize screen = form_.screen()->geometry().size() * ratio;  // in the desktop's pixels
  // The histogram drawn anew at that ratio where the window's area stands,
  // the window colour round it, the button scaled with it.
  const QImage shown = form_.grab().toImage().convertToFormat(QImage::Format_RGB32);
  const QImage drawn = form_.Image().convertToFormat(QImage::Format_RGB32);
  EXPECT_EQ(form_.Image().devicePixelRatio(), ratio);
  const QPoint expected = DeviceRect(QRect(form_.ContentOffset(), QSize(512, 421)), ratio).topLeft();
  // (Inside the bevel, which the frame's own lines draw over.)
  const QRect histogram = DeviceRect(kChartRect.adjusted(3, 3, -3, -3), ratio);
  EXPECT_TRUE(Find(shown, drawn.copy(histogram), expected + histogram.topLeft()))
      << "histogram not found near " << expected.x() << "," << expected.y();
  EXPECT_EQ(PixelBgr(shown, 2, screen.height() / 2), kWindowColour);
  EXPECT_EQ(PixelBgr(shown, screen.width() - 3, screen.height() / 2), kWindowColour);
  QPushButton* ok = FindButton(&form_, "OK");
  EXPECT_EQ(ok->grab().size(), QSize(qRound(75 * ratio), qRound(25 * ratio)));

  c.leave(form_);
  auto home = [&] {
    const QSize native = NativeSize(&form_);
    return std::abs(native.width() - 512) <= 1 && std::abs(native.height() - 421) <= 1;
  };
  ASSERT_TRUE(QTest::qWaitFor([&] { return !form_.isFullScreen() && home(); }, kWaitBoundMs));
  QApplication::processEvents();
  // Escape left full screen only: the window is still open, as it was.
  EXPECT_TRUE(form_.isVisible());
  EXPECT_FALSE(form_.FullScreen());
  EXPECT_EQ(form_.ContentOffset(), QPoint());
  EXPECT_EQ(form_.devicePixelRatioF(), 1.0);
  EXPECT_EQ(form_.width(), 512);
  EXPECT_NEAR(form_.height(), 421, 1);
  EXPECT_EQ(ok->geometry(), QRect(420, 378, 75, 25));
  const QImage after = form_.grab().toImage().convertToFormat(QImage::Format_RGB32);
  // The same window again; under a window manager it may come back a pixel
  // short at its foot, as above, so the picture is compared where both have it.
  ASSERT_EQ(after.width(), before.width());
  ASSERT_NEAR(after.height(), before.height(), 1);
  const QRect both(QPoint(), after.size().boundedTo(before.size()));
  EXPECT_EQ(DifferentPixels(after.copy(both), before.copy(both)), 0);
}

const TDistributionFullScreenCase kDistributionFullScreenCases[] = {
    {"F11ThenF11", [](TDistributionForm& form) { QTest::keyClick(&form, Qt::Key_F11); },
     [](TDistributionForm& form) { QTest::keyClick(&form, Qt::Key_F11); }},
    {"DoubleClickThenEscape",
     [](TDistributionForm& form) {
       QTest::mouseDClick(&form, Qt::LeftButton, Qt::NoModifier, kChartRect.center());
     },
     [](TDistributionForm& form) { QTest::keyClick(&form, Qt::Key_Escape); }},
};

INSTANTIATE_TEST_SUITE_P(ZoomTest, DistributionFullScreenTest, testing::ValuesIn(kDistributionFullScreenCases),
                         [](const testing::TestParamInfo<TDistributionFullScreenCase>& info) {
                           return std::string(info.param.name);
                         });

// ----- Remembered for the next start -----

// A child process: the keys set a zoom (KAVRUND_ZOOM_CHILD=set) or the
// start reports the zoom it applies (=report), in the settings folder the
// parent gives.
class TZoomChildTest : public testing::Test {
 public:
  void TestBody() override {
    FreshProcess();
    TSimulationForm form;
    if (qEnvironmentVariable("KAVRUND_ZOOM_CHILD") == QStringLiteral("set")) {
      TZoom::Instance().InstallKeys();
      CoreState.FIRSTTIME = true;
      MakePopulation(Spread(), 10, 50, 0, 100);
      ShowActive(&form);
      QTest::keyClick(&form, Qt::Key_Plus, Qt::ControlModifier);
      QTest::keyClick(&form, Qt::Key_Plus, Qt::ControlModifier);
      EXPECT_EQ(TZoom::Instance().Percent(), 150);
      form.hide();
    } else {
      TFakePlatform platform;
      TZoom::Instance().ApplyRemembered(&form);
      SettleEvents();
      std::printf("zoom=%d ratio=%g\n", TZoom::Instance().Percent(), form.devicePixelRatioF());
      for (const QString& notice : platform.notices) std::printf("notice=%s\n", notice.toUtf8().constData());
    }
  }
};

TEST(ZoomRestartTest, TheZoomIsRememberedForTheNextStart) {
  TTempDir settings;
  auto start = [&](const char* what) {
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("KAVRUND_ZOOM_CHILD"), QString::fromLatin1(what));
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), QString::fromStdString(settings.Path().string()));
    child.setProcessEnvironment(environment);
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=ZoomChild.*")});
    EXPECT_TRUE(child.waitForFinished(kWaitBoundMs * 6));
    EXPECT_EQ(child.exitCode(), 0) << child.readAllStandardOutput().toStdString();
    return QString::fromLocal8Bit(child.readAllStandardOutput());
  };
  // A first start: 100%.
  EXPECT_TRUE(start("report").contains(QStringLiteral("zoom=100 ratio=1\n")));
  start("set");
  // The next start comes up at 150%, its windows drawn at that ratio.
  const QString report = start("report");
  EXPECT_TRUE(report.contains(QStringLiteral("zoom=150 ratio=1.5\n"))) << report.toStdString();
  EXPECT_FALSE(report.contains(QStringLiteral("notice="))) << report.toStdString();

  // Remembered from a larger screen: this one starts at what fits, says so,
  // and keeps the choice for the larger screen.
  const std::filesystem::path file = settings.Path() / "Kavrund" / "Kavrund.conf";
  {
    std::ofstream(file, std::ios::trunc) << "[weergave]\nzoom=300\n";
  }
  const QString smaller = start("report");
  const QScreen* screen = QGuiApplication::primaryScreen();
  if (screen->geometry().height() >= 393 * 3 + 60) KAVRUND_SKIP_TEST() << "a screen that holds 300%";
  EXPECT_FALSE(smaller.contains(QStringLiteral("zoom=300"))) << smaller.toStdString();
  EXPECT_TRUE(smaller.contains(QStringLiteral("notice=Bij 300% past niet elk venster op het scherm")))
      << smaller.toStdString();
  std::ifstream kept(file);
  const std::string text((std::istreambuf_iterator<char>(kept)), std::istreambuf_iterator<char>());
  EXPECT_NE(text.find("zoom=300"), std::string::npos) << text;
}

}  // namespace

void RegisterZoomChild() {
  testing::RegisterTest("ZoomChild", "SetOrReport", nullptr, nullptr, __FILE__, __LINE__,
                        []() -> testing::Test* { return new TZoomChildTest; });
}
