// SPDX-FileCopyrightText: 2026 Kavrund developers
// SPDX-License-Identifier: GPL-3.0-or-later

// "Bewaar" when the chosen file cannot be written. CI runs as root, so the
// failures are made by the file system's shape, a full file system and a
// file-size limit, never by permissions. Each must show one error box and
// leave the window usable and the run untouched.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/resource.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPushButton>
#include <QTest>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "core/core_state.h"
#include "main_window/main_form.h"
#include "simulation/chart_window.h"
#include "tests/reliability/reliability_support.h"
#include "tests/support/skip.h"

namespace {

namespace fs = std::filesystem;

std::string SmallPopulation() {
  std::ostringstream text;
  text << "Bewaren\n30 2\nLeeftijd\nStemgedrag|D\n";
  for (int i = 0; i < 30; ++i) text << 20 + i << ' ' << i % 2 << '\n';
  return text.str();
}

std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class SaveFailureTest : public testing::Test {
 protected:
  void SetUp() override {
    LoadThroughMainWindow(platform_, dir_.Write("bewaar.pop", SmallPopulation()));
    ASSERT_TRUE(CoreState.DATAAVAILABLE);
    TypeIntoField(MainForm->EditSim, "20");
  }

  // In a fresh run: three steps, a save to `target` that must fail, then a
  // check that the window still steps and saves to a good place.
  // `whileSaving` wraps the failing save (to set and undo a limit).
  void ExpectSaveFails(const QString& target, const std::function<void(const std::function<void()>&)>& whileSaving =
                                                  [](const std::function<void()>& save) { save(); }) {
    const QString good = QString::fromStdString((dir_.Path() / "goed.bmp").string());
    const bool opened = StartRun([&](TChartWindow& window) {
      for (int k = 0; k < 3; ++k) QTest::mouseClick(ButtonOf(&window, "Volgende"), Qt::LeftButton);
      const double lastEstimate = CoreState.RES[3];
      const QImage before = window.ChartAreaImage();

      platform_.saveAnswers.push_back(target);
      whileSaving([&] { QTest::mouseClick(ButtonOf(&window, "Bewaar"), Qt::LeftButton); });
      ASSERT_EQ(platform_.errors.size(), 1) << "no error box for " << target.toStdString();
      // The reason is the system's own text; around it, the program's.
      const QString message = platform_.errors.front();
      const QString start = "De grafiek kon niet worden bewaard in \"" + target + "\": ";
      EXPECT_TRUE(message.startsWith(start) && message.endsWith('.') && message.size() > start.size() + 1)
          << message.toStdString();
      EXPECT_TRUE(window.isVisible());
      EXPECT_EQ(window.chart.NUM, 3);
      EXPECT_EQ(CoreState.RES[3], lastEstimate);
      EXPECT_EQ(window.ChartAreaImage(), before);

      // Still usable: it steps on and saves where it can.
      QTest::mouseClick(ButtonOf(&window, "Volgende"), Qt::LeftButton);
      EXPECT_EQ(window.chart.NUM, 4);
      platform_.saveAnswers.push_back(good);
      QTest::mouseClick(ButtonOf(&window, "Bewaar"), Qt::LeftButton);
      EXPECT_EQ(platform_.errors.size(), 1) << platform_.errors.join('\n').toStdString();
      const QImage saved(good, "BMP");
      EXPECT_EQ(saved.size(), QSize(480, 295));
      EXPECT_EQ(saved.convertToFormat(QImage::Format_RGB32), window.ChartAreaImage().convertToFormat(QImage::Format_RGB32));
    });
    EXPECT_TRUE(opened);
  }

  TProgramWindows windows_;
  TFakePlatform platform_;
  TTempDir dir_;
};

TEST_F(SaveFailureTest, FolderThatDoesNotExist) {
  ExpectSaveFails(QString::fromStdString((dir_.Path() / "bestaat-niet" / "grafiek.bmp").string()));
  EXPECT_FALSE(fs::exists(dir_.Path() / "bestaat-niet"));
}

TEST_F(SaveFailureTest, ParentIsARegularFile) {
  const std::string file = dir_.Write("gewoon-bestand", "geen map");
  ExpectSaveFails(QString::fromStdString(file + "/grafiek.bmp"));
  EXPECT_EQ(ReadAll(file), "geen map");
}

TEST_F(SaveFailureTest, TargetIsAFolder) {
  fs::create_directory(dir_.Path() / "map.bmp");
  ExpectSaveFails(QString::fromStdString((dir_.Path() / "map.bmp").string()));
  EXPECT_TRUE(fs::is_directory(dir_.Path() / "map.bmp"));
}

// A file system of 16 KiB, far too small for the 480 x 295 bitmap. Mounting
// needs a machine that allows it (root outside a locked-down container).
TEST_F(SaveFailureTest, FullFileSystem) {
  const fs::path mountPoint = dir_.Path() / "vol";
  fs::create_directory(mountPoint);
  if (mount("tmpfs", mountPoint.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, "size=16k") != 0)
    KAVRUND_SKIP_TEST() << "cannot mount a small tmpfs here (" << std::strerror(errno) << ")";
  struct TUnmount {
    fs::path at;
    ~TUnmount() { umount2(at.c_str(), MNT_DETACH); }
  } unmount{mountPoint};
  // An earlier chart under the same name must survive the failed save whole.
  {
    std::ofstream old(mountPoint / "grafiek.bmp", std::ios::binary);
    old << "oude grafiek";
  }
  ExpectSaveFails(QString::fromStdString((mountPoint / "grafiek.bmp").string()));
  EXPECT_EQ(ReadAll(mountPoint / "grafiek.bmp"), "oude grafiek");
  int left = 0;
  for ([[maybe_unused]] const auto& entry : fs::directory_iterator(mountPoint)) ++left;
  EXPECT_EQ(left, 1) << "a half-written file was left behind";
}

// The same failure of the writes themselves without mounting: a file-size
// limit of 4 KiB for the process (root is bound by it too).
TEST_F(SaveFailureTest, FileSizeLimit) {
  const fs::path target = dir_.Path() / "grafiek.bmp";
  ExpectSaveFails(QString::fromStdString(target.string()), [](const std::function<void()>& save) {
    rlimit previous{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &previous), 0);
    // Beyond the limit a write fails with EFBIG instead of killing the process.
    const auto oldHandler = signal(SIGXFSZ, SIG_IGN);
    rlimit small = previous;
    small.rlim_cur = 4096;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    save();
    setrlimit(RLIMIT_FSIZE, &previous);
    signal(SIGXFSZ, oldHandler);
  });
  EXPECT_FALSE(fs::exists(target) && fs::file_size(target) > 0 && fs::file_size(target) < 400000)
      << "a half-written chart was left behind";
}

}  // namespace
