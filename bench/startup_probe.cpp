// SPDX-FileCopyrightText: 2026 Kavrund developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Start-up as the user sees it: from the moment the process was started to
// the main window on the screen, painted. Runs the program's own start-up
// (CreateForms, MainForm->show()) and processes events until the window is
// exposed and its first paint has happened, then prints one line:
//
//   startup_ms=<wall> cpu_ms=<user+system> ... maxrss_kb=<peak resident size>
//
// with, in between, the time the main thread waited for a CPU that other
// processes held, and the wall time of each phase of the start.
// The wall time counts from the time given with --since (seconds since the
// epoch, e.g. bash's $EPOCHREALTIME taken just before the start), so that
// loading the shared libraries is included; without it, from the kernel's
// start time of the process (10 ms resolution).
//
// With --load FILE the population is loaded the way a user loads it, through
// the main window's "Populatie" button (the file dialog answered with FILE),
// after the window is shown; the line then also says how long that took. The
// peak resident size is then that of the program with the population loaded.
#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <QWindow>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <sys/resource.h>
#include <unistd.h>

#include "app/startup.h"
#include "core/core_state.h"
#include "main_window/main_form.h"
#include "widgets/platform.h"

namespace {

double NowEpochSeconds() {
  timespec t{};
  clock_gettime(CLOCK_REALTIME, &t);
  return static_cast<double>(t.tv_sec) + t.tv_nsec / 1e9;
}

double NowBootSeconds() {
  timespec t{};
  clock_gettime(CLOCK_BOOTTIME, &t);
  return static_cast<double>(t.tv_sec) + t.tv_nsec / 1e9;
}

// Seconds since the kernel started this process (field 22 of /proc/self/stat,
// in clock ticks since boot).
double SecondsSinceProcessStart() {
  std::ifstream in("/proc/self/stat");
  std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // The command name (field 2) may hold spaces; the fields after it start
  // behind its closing parenthesis.
  const size_t close = all.rfind(')');
  if (close == std::string::npos) return -1;
  std::istringstream fields(all.substr(close + 2));
  std::string field;
  unsigned long long ticks = 0;
  for (int i = 3; i <= 22 && fields >> field; ++i)
    if (i == 22) ticks = std::strtoull(field.c_str(), nullptr, 10);
  return NowBootSeconds() - static_cast<double>(ticks) / sysconf(_SC_CLK_TCK);
}

double CpuMilliseconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3 +
         (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e3;
}

// Milliseconds the main thread has been ready to run but waiting for a CPU
// (second field of its schedstat): on a machine shared with other work, the
// part of the wall time that is not the program's own doing.
double RunQueueWaitMilliseconds() {
  std::ifstream in("/proc/thread-self/schedstat");
  unsigned long long running = 0, waiting = 0;
  if (!(in >> running >> waiting)) return -1;
  return static_cast<double>(waiting) / 1e6;
}

long PeakResidentKilobytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

// Notes the first paint of any widget of the main window.
class TPaintWatch : public QObject {
 public:
  bool painted = false;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint && watched->isWidgetType() &&
        static_cast<QWidget*>(watched)->window() == MainForm)
      painted = true;
    return false;
  }
};

// Answers the open dialog with one path and reports errors on stderr.
class TProbePlatform : public TPlatform {
 public:
  explicit TProbePlatform(QString path) : path_(std::move(path)) {}
  std::optional<QString> ChooseOpenFile(QWidget*, const TOpenFileRequest&) override { return path_; }
  void ShowError(QWidget*, const QString& message) override {
    std::fprintf(stderr, "error: %s\n", message.toUtf8().constData());
    failed = true;
  }
  bool failed = false;

 private:
  QString path_;
};

}  // namespace

int main(int argc, char** argv) {
  double since = -1;
  const char* load = nullptr;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--since") == 0 && i + 1 < argc) {
      since = std::strtod(argv[++i], nullptr);
    } else if (std::strcmp(argv[i], "--load") == 0 && i + 1 < argc) {
      load = argv[++i];
    } else {
      std::fprintf(stderr, "usage: %s [--since EPOCHSECONDS] [--load FILE]\n", argv[0]);
      return 2;
    }
  }
  // From here on the clock of the caller, or of the kernel, is carried along
  // on this process's own monotonic clock.
  const double alreadyElapsed = since > 0 ? NowEpochSeconds() - since : SecondsSinceProcessStart();
  QElapsedTimer timer;
  timer.start();

  int qtArgc = 1;
  QApplication application(qtArgc, argv);
  const double applicationMs = static_cast<double>(timer.nsecsElapsed()) / 1e6;
  TPaintWatch watch;
  application.installEventFilter(&watch);
  CreateForms();
  const double formsMs = static_cast<double>(timer.nsecsElapsed()) / 1e6;
  MainForm->show();
  // A slow heartbeat, so that waiting for the window system never waits for
  // good when the window was already exposed and painted in between.
  QTimer heartbeat;
  heartbeat.start(5);
  QElapsedTimer patience;
  patience.start();
  const auto shown = [&watch] {
    return MainForm->windowHandle() && MainForm->windowHandle()->isExposed() && watch.painted;
  };
  while (!shown()) {
    if (patience.elapsed() > 10000) {
      std::fprintf(stderr, "the main window was not shown within 10 s\n");
      return 1;
    }
    QApplication::processEvents(QEventLoop::WaitForMoreEvents);
  }
  heartbeat.stop();
  const double startupMs = alreadyElapsed * 1e3 + static_cast<double>(timer.nsecsElapsed()) / 1e6;
  const double startupCpuMs = CpuMilliseconds();
  const double startupWaitMs = RunQueueWaitMilliseconds();

  // Where the time went: until main, then the QApplication, the windows, and
  // showing (exposed and painted).
  std::printf(
      "startup_ms=%.1f cpu_ms=%.1f wait_ms=%.1f main_ms=%.1f application_ms=%.1f forms_ms=%.1f "
      "show_ms=%.1f",
      startupMs, startupCpuMs, startupWaitMs, alreadyElapsed * 1e3, applicationMs,
      formsMs - applicationMs, startupMs - alreadyElapsed * 1e3 - formsMs);
  if (load) {
    TProbePlatform platform(QString::fromLocal8Bit(load));
    SetPlatform(&platform);
    QElapsedTimer loading;
    loading.start();
    MainForm->PopulationButtonClick();
    QApplication::processEvents();  // the window shows the new population
    const double loadMs = static_cast<double>(loading.nsecsElapsed()) / 1e6;
    SetPlatform(nullptr);
    if (platform.failed || !CoreState.DATAAVAILABLE) {
      std::printf("\n");
      std::fprintf(stderr, "the population was not loaded\n");
      return 1;
    }
    std::printf(" load_ms=%.1f records=%d variables=%d", loadMs, CoreState.N, CoreState.P);
  }
  std::printf(" maxrss_kb=%ld\n", PeakResidentKilobytes());
  std::fflush(stdout);

  DestroyForms();
  return 0;
}
