// SPDX-FileCopyrightText: 2026 Kavrund developers
// SPDX-License-Identifier: GPL-3.0-or-later
// What the simulation windows share, as a user meets it over several runs: the
// window's own area beside the chart, where the window stands and what has
// the focus when it shows, and "Bewaar" in a folder where no file can be made.
#include <gtest/gtest.h>
#include <sys/fsuid.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QApplication>
#include <QFile>
#include <QBuffer>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <QSpontaneKeyEvent>
#include <QTest>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>

#include "core/sampler.h"
#include "simulation/simulation_form.h"
#include "chart/teaching_aids.h"
#include "tests/simulation/run_fixture.h"
#include "tests/support/gui_support.h"
#include "widgets/look.h"

namespace {

namespace fs = std::filesystem;

class ChartWindowTest : public testing::Test {
 protected:
  ChartWindowTest() {
    FreshProcess();
    MakePopulation(Spread(), 10, 50, 0, 100);
  }
  ~ChartWindowTest() override { form_.hide(); }
  void StartRun() {
    CoreState.FIRSTTIME = true;
    form_.FormPaint();
  }
  QPushButton* Button(const char* caption) { return FindButton(&form_, caption); }
  TSimulationForm form_;
};

// ----- The window's own area starts from the window colour at each full paint -----

struct TMarginCase {
  const char* name;
  double lbound, ubound;  // the first run's axis
  int column;             // where it puts the population line (mean 49.5)
};

const TMarginCase kMargins[] = {
    {"LeftOfTheChart", 51.5, 96.5, 10},
    {"BetweenChartAndProgressBar", 2.5, 47.5, 500},
    {"RightOfTheProgressBar", -0.6, 44.4, 531},
};

void PrintTo(const TMarginCase& c, std::ostream* out) { *out << c.name; }

class MarginTest : public ChartWindowTest, public testing::WithParamInterface<TMarginCase> {};

// Rows of `column` between the top and the bottom of the chart that do not
// have the window colour.
int NotWindowColour(const QImage& image, int column) {
  int count = 0;
  for (int y = 15; y < 310; ++y)
    if (PixelBgr(image, column, y) != kWindowColour) ++count;
  return count;
}

TEST_P(MarginTest, APopulationLineOfAnEarlierRunDoesNotStay) {
  const TMarginCase& c = GetParam();
  CoreState.LBOUND = c.lbound;
  CoreState.UBOUND = c.ubound;
  StartRun();
  ASSERT_EQ(form_.chart.XMEAN, c.column);
  for (int k = 0; k < 3; ++k) form_.NextButtonClick();
  // The run's own line stands beside the chart, as always.
  ASSERT_GT(NotWindowColour(form_.Image(), c.column), 200);

  // The second run, shown and painted as the program does, with an axis that
  // puts its line inside the chart.
  CoreState.LBOUND = 0;
  CoreState.UBOUND = 100;
  CoreState.FIRSTTIME = true;
  ShowActive(&form_);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form_));
  QApplication::processEvents();
  ASSERT_FALSE(CoreState.FIRSTTIME);
  EXPECT_EQ(NotWindowColour(form_.Image(), c.column), 0);
  // Everything else as a window that never ran before paints it.
  TSimulationForm fresh;
  CoreState.FIRSTTIME = true;
  fresh.FormPaint();
  EXPECT_EQ(DifferentPixels(form_.Image(), fresh.Image()), 0);

  // A repaint after some steps, with the margin dirtied again: cleared, and
  // the chart, the bars and the progress bar exactly as the steps drew them.
  for (int k = 0; k < 12; ++k) form_.NextButtonClick();
  const QImage stepped = form_.Image().copy();
  {
    QPainter painter(&form_.Image());
    painter.fillRect(QRect(c.column, 40, 1, 248), Qt::black);
  }
  const QImage shown = form_.grab().toImage();
  EXPECT_EQ(NotWindowColour(form_.Image(), c.column), 0);
  EXPECT_EQ(NotWindowColour(shown, c.column), 0);
  EXPECT_EQ(DifferentPixels(form_.Image(), stepped), 0);
  EXPECT_EQ(DifferentPixels(form_.ChartAreaImage(), shown.copy(15, 15, 480, 295)), 0);
  EXPECT_EQ(form_.chart.NUM, 12);
}

INSTANTIATE_TEST_SUITE_P(ChartWindowTest, MarginTest, testing::ValuesIn(kMargins),
                         [](const testing::TestParamInfo<TMarginCase>& info) { return std::string(info.param.name); });

// ----- Placed and focused only when the program shows the window -----

TEST_F(ChartWindowTest, ADesktopReShowKeepsThePlaceAndTheFocus) {
  CoreState.FIRSTTIME = true;
  ShowActive(&form_);
  const QRect screen = form_.screen()->availableGeometry();
  const QPoint centred = screen.center() - QPoint(form_.width() / 2, form_.height() / 2);
  EXPECT_EQ(form_.pos(), centred);
  EXPECT_EQ(form_.focusWidget(), Button("OK"));

  // The user moves the window and steps; then the desktop shows it again
  // (a switch of workspace).
  form_.move(centred + QPoint(-40, 30));
  QTest::mouseClick(Button("Volgende"), Qt::LeftButton);
  Button("Volgende")->setFocus();
  ASSERT_EQ(form_.focusWidget(), Button("Volgende"));
  QShowEvent again;
  QSpontaneKeyEvent::setSpontaneous(&again);
  QApplication::instance()->notify(&form_, &again);
  EXPECT_EQ(form_.pos(), centred + QPoint(-40, 30));
  EXPECT_EQ(form_.focusWidget(), Button("Volgende"));
  EXPECT_EQ(form_.chart.NUM, 1);

  // Shown by the program for the next run: centred and on "OK" again.
  form_.hide();
  CoreState.FIRSTTIME = true;
  ShowActive(&form_);
  EXPECT_EQ(form_.pos(), centred);
  EXPECT_EQ(form_.focusWidget(), Button("OK"));
}

// ----- "Bewaar" where no temporary file can be made beside the target -----

// File access as user `uid` (root loses its power over permissions), for
// this thread, while it lives; no change when the process is no root.
class TFileAccessAs {
 public:
  explicit TFileAccessAs(uid_t uid) {
    if (geteuid() != 0) return;
    setfsuid(uid);
    changed_ = static_cast<uid_t>(setfsuid(uid)) == uid;
  }
  ~TFileAccessAs() {
    if (changed_) setfsuid(0);
  }
  bool Works() const { return changed_ || geteuid() != 0; }

 private:
  bool changed_ = false;
};

ino_t Inode(const fs::path& path) {
  struct stat info {};
  return stat(path.c_str(), &info) == 0 ? info.st_ino : 0;
}

void WriteOldChart(const fs::path& path) {
  std::ofstream(path, std::ios::binary) << "oude grafiek";
  fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                            fs::perms::group_write | fs::perms::others_read | fs::perms::others_write);
}

TEST_F(ChartWindowTest, SavesOverAWritableFileInAFolderWhereNoNewFileCanBeMade) {
  TFakePlatform platform;
  TTempDir temp;
  // Reachable for another user; the folder itself takes no new files.
  fs::permissions(temp.Path(), fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                   fs::perms::others_read | fs::perms::others_exec);
  const fs::path locked = temp.Path() / "alleen-lezen";
  const fs::path open = temp.Path() / "open";
  fs::create_directory(locked);
  fs::create_directory(open);
  WriteOldChart(locked / "grafiek.bmp");
  WriteOldChart(open / "grafiek.bmp");
  fs::permissions(locked, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                              fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
  fs::permissions(open, fs::perms::all);
  const ino_t lockedInode = Inode(locked / "grafiek.bmp");
  const ino_t openInode = Inode(open / "grafiek.bmp");

  StartRun();
  for (int k = 0; k < 7; ++k) form_.NextButtonClick();
  const QImage chart = form_.ChartAreaImage();
  {
    TFileAccessAs nobody(65534);
    if (!nobody.Works()) {
      fs::permissions(locked, fs::perms::all);
      GTEST_SKIP() << "cannot take another user's file access here";
    }
    for (const fs::path& target : {locked / "grafiek.bmp", open / "grafiek.bmp", locked / "nieuw.bmp"}) {
      platform.AnswerSave(target);
      form_.SaveButtonClick();
    }
  }
  fs::permissions(locked, fs::perms::all);

  // Written directly where it had to be, atomically (a new file put in place)
  // where it could; a new name in the locked folder cannot be made at all.
  ASSERT_EQ(platform.errors.size(), 1) << platform.errors.join('\n').toStdString();
  EXPECT_TRUE(platform.errors[0].contains(QStringLiteral("nieuw.bmp"))) << platform.errors[0].toStdString();
  EXPECT_FALSE(fs::exists(locked / "nieuw.bmp"));
  for (const fs::path& saved : {locked / "grafiek.bmp", open / "grafiek.bmp"}) {
    SCOPED_TRACE(saved.string());
    const QImage image(QString::fromStdString(saved.string()), "BMP");
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(DifferentPixels(image, chart), 0);
  }
  EXPECT_EQ(Inode(locked / "grafiek.bmp"), lockedInode);
  EXPECT_NE(Inode(open / "grafiek.bmp"), openInode);
  int inLocked = 0;
  for ([[maybe_unused]] const auto& entry : fs::directory_iterator(locked)) ++inLocked;
  EXPECT_EQ(inLocked, 1);
}

// ----- The PNG says which run it shows; the bitmap stays as it was -----

struct TCaptionCase {
  const char* name;
  double ratio;
  std::function<void()> settings;  // on top of the fixture's population
  std::optional<uint32_t> restart;  // "Opnieuw beginnen" before the run
  QStringList lines;
};

class CaptionTest : public ChartWindowTest, public testing::WithParamInterface<TCaptionCase> {
 protected:
  CaptionTest() {
    AidChoices() = TAidChoices();
    GeneratorStart() = TGeneratorStart();
    CoreState.POPNAME = "Proefpopulatie";
  }
  ~CaptionTest() override { AidChoices() = TAidChoices(); }
};

// Lines of `image` from `top` on that hold any pixel darker than mid grey.
int InkedRows(const QImage& image, int top) {
  int rows = 0;
  for (int y = top; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (qGray(image.pixel(x, y)) < 128) {
        ++rows;
        break;
      }
  return rows;
}

TEST_P(CaptionTest, PngHasTheRunsSettingsUnderTheUnchangedChart) {
  const TCaptionCase& c = GetParam();
  TFakePlatform platform;
  TTempDir folder;
  c.settings();
  form_.SetChartRatio(c.ratio);
  StartRun();  // the program's first run
  form_.AutoButtonClick();
  if (c.restart) {
    platform.seedAnswers.push_back(*c.restart);
    form_.RestartClick();
  }
  StartRun();
  for (int k = 0; k < 17; ++k) form_.NextButtonClick();
  EXPECT_EQ(form_.CaptionLines(), c.lines);

  const QString bmpPath = platform.AnswerSave(folder.Path() / "grafiek.bmp");
  form_.SaveButtonClick();
  const QString pngPath = platform.AnswerSave(folder.Path() / "grafiek.png");
  form_.SaveButtonClick();
  ASSERT_TRUE(platform.errors.isEmpty()) << platform.errors.join('\n').toStdString();

  // The bitmap: byte for byte the chart area as always.
  QByteArray expectedBmp;
  {
    QBuffer buffer(&expectedBmp);
    buffer.open(QIODevice::WriteOnly);
    form_.ChartAreaImage().save(&buffer, "BMP");
  }
  QFile bmp(bmpPath);
  ASSERT_TRUE(bmp.open(QIODevice::ReadOnly));
  EXPECT_TRUE(bmp.readAll() == expectedBmp);

  // The PNG: the chart at the ratio shown, every pixel, then the strip.
  QImage png;
  ASSERT_TRUE(png.load(pngPath, "PNG"));
  png = png.convertToFormat(QImage::Format_RGB32);
  const QImage chart = form_.RenderChart(c.ratio).convertToFormat(QImage::Format_RGB32);
  ASSERT_EQ(png.width(), chart.width());
  ASSERT_GT(png.height(), chart.height());
  EXPECT_EQ(DifferentPixels(png.copy(0, 0, chart.width(), chart.height()), chart), 0);
  if (c.ratio == 1) {
    QImage bitmap;
    ASSERT_TRUE(bitmap.load(bmpPath, "BMP"));
    EXPECT_EQ(DifferentPixels(png.copy(0, 0, 480, 295), bitmap), 0);
  }
  // Text in the strip, a band of ink for each line at least.
  const QImage strip = png.copy(0, chart.height(), png.width(), png.height() - chart.height());
  EXPECT_GE(InkedRows(strip, 0), static_cast<int>(c.lines.size()) * 5 * c.ratio);
  const int stripHeight = strip.height();
  EXPECT_GE(stripHeight, static_cast<int>(c.lines.size()) * 13 * c.ratio);
}

const TCaptionCase kCaptions[] = {
    {"PlainRunAtRatio1", 1, [] {}, std::nullopt,
     {"Populatie: Proefpopulatie (200 personen)", "Doelvariabele: Inkomen; steekproefomvang 10",
      "Non-respons: geen", "Weging: geen", "Steekproeven: 17 van 50 getrokken",
      "Generator: startwaarde 0, run 2 sinds die start"}},
    {"ResponseWeightingAndSeedAtRatio2", 2,
     [] {
       CoreState.NONRESP = true;
       CoreState.NR1 = 0.25;
       CoreState.NR2 = 0.5;
       CoreState.WEIGHTING = true;
       CoreState.PERCENTAGE[1] = false;
     },
     777u,
     {"Populatie: Proefpopulatie (200 personen)", "Doelvariabele: Inkomen; steekproefomvang 10",
      "Non-respons: naar Regio, respons 75% bij de laagste en 50% bij de hoogste waarde",
      "Weging: naar Regio", "Steekproeven: 17 van 50 getrokken",
      "Generator: startwaarde 777, run 1 sinds die start"}},
    {"AtRatio1Point5", 1.5, [] {}, 0u,
     {"Populatie: Proefpopulatie (200 personen)", "Doelvariabele: Inkomen; steekproefomvang 10",
      "Non-respons: geen", "Weging: geen", "Steekproeven: 17 van 50 getrokken",
      "Generator: startwaarde 0, run 1 sinds die start"}},
};

void PrintTo(const TCaptionCase& c, std::ostream* out) { *out << c.name; }

INSTANTIATE_TEST_SUITE_P(ChartWindowTest, CaptionTest, testing::ValuesIn(kCaptions),
                         [](const testing::TestParamInfo<TCaptionCase>& info) { return std::string(info.param.name); });

}  // namespace
