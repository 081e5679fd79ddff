// SPDX-FileCopyrightText: 2026 Kavrund developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The chart windows' pictures held fixed: for a table of runs (both simulation
// windows with and without their aids, aids switched on during a run, a
// narrow axis whose outer bins fill up, a percentage target, the distribution
// window) at each device pixel ratio, a hash of the window's image after
// every step and the rectangles the step repainted, compared with the
// committed record in tests/golden/hashes/r<ratio>.txt.
//
// A change of the drawing that is meant changes the record: run the test with
// KAVRUND_GOLDEN_RECORD=<folder> (e.g. the source's tests/golden/hashes) and
// it writes r<ratio>.txt there instead of comparing, then review the diff.
#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>
#include <QPaintEvent>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "chart/teaching_aids.h"
#include "core/core_state.h"
#include "inspection/distribution_form.h"
#include "intervals/intervals_form.h"
#include "simulation/simulation_form.h"
#include "tests/simulation/run_fixture.h"
#include "tests/support/core_support.h"
#include "tests/support/gui_support.h"

namespace {

// FNV-1a over the red, green and blue bytes of every pixel, row by row.
uint64_t PixelHash(const QImage& image) {
  const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
  uint64_t hash = 14695981039346656037ull;
  for (int y = 0; y < rgb.height(); ++y) {
    const auto* row = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
    for (int x = 0; x < rgb.width(); ++x) {
      const QRgb p = row[x];
      for (const int byte : {qRed(p), qGreen(p), qBlue(p)}) {
        hash ^= static_cast<uint64_t>(byte);
        hash *= 1099511628211ull;
      }
    }
  }
  return hash;
}

std::string Hex(uint64_t value) {
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(value));
  return text;
}

std::string ImageText(const QImage& image) {
  return std::to_string(image.width()) + "x" + std::to_string(image.height()) + " " +
         Hex(PixelHash(image));
}

// The rectangles the window itself is asked to paint while it is watched, in
// window coordinates, in the order asked.
class TRepaintWatch : public QObject {
 public:
  explicit TRepaintWatch(QWidget* window) : window_(window) { window_->installEventFilter(this); }
  ~TRepaintWatch() override { window_->removeEventFilter(this); }
  std::string Take() {
    std::string text = rects_.empty() ? std::string("-") : rects_;
    rects_.clear();
    return text;
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == window_ && event->type() == QEvent::Paint) {
      const QRect r = static_cast<QPaintEvent*>(event)->rect();
      if (!rects_.empty()) rects_ += ' ';
      rects_ += std::to_string(r.x()) + "," + std::to_string(r.y()) + "," + std::to_string(r.width()) +
                "," + std::to_string(r.height());
    }
    return false;
  }

 private:
  QWidget* window_;
  std::string rects_;
};

enum class TWindow { kEstimates, kIntervals };

// A menu item switched on before step `step` (counted from 1) of the last run.
struct TToggle {
  int step;
  const char* item;
};

struct TGoldenRun {
  const char* name;
  TWindow window;
  TAidChoices aids;           // chosen before the window opens
  int percentageTarget;       // 0: the spread population; 1: a 0/1 target as percentage
  int sim;
  double lbound, ubound;
  int compression;
  int earlierRunSteps;        // > 0: a run of that many steps first, in the same window
  int steps;                  // "Volgende" this many times
  bool finish;                // then "Snel" / "Auto" to the end
  std::vector<TToggle> toggles;
};

TAidChoices EstimatesAids() {
  TAidChoices aids;
  aids.meanLine = aids.previousRun = aids.normalCurve = true;
  return aids;
}

TAidChoices MarkMissed() {
  TAidChoices aids;
  aids.markMissed = true;
  return aids;
}

const std::vector<TGoldenRun>& Runs() {
  static const std::vector<TGoldenRun> runs = {
      {"estimates", TWindow::kEstimates, {}, 0, 50, 0, 100, 1, 0, 8, true, {}},
      {"estimates-aids", TWindow::kEstimates, EstimatesAids(), 0, 50, 0, 100, 2, 6, 8, true, {}},
      {"estimates-switched", TWindow::kEstimates, {}, 0, 40, 20, 80, 1, 0, 6, false,
       {{3, "Gemiddelde van de schattingen"}, {4, "Normale kromme"}, {6, "Vorige run tonen"}}},
      {"estimates-narrow", TWindow::kEstimates, {}, 0, 120, 49, 50, 1, 0, 4, true, {}},
      {"estimates-percentage", TWindow::kEstimates, EstimatesAids(), 1, 30, 0, 1, 4, 5, 5, true, {}},
      {"intervals", TWindow::kIntervals, {}, 0, 40, 0, 100, 1, 0, 33, true, {}},
      {"intervals-marked", TWindow::kIntervals, MarkMissed(), 0, 40, 30, 70, 1, 0, 33, false, {}},
      {"intervals-switched", TWindow::kIntervals, {}, 0, 20, 40, 60, 1, 0, 6, true,
       {{4, "Gemiste intervallen markeren"}}},
      {"intervals-reversed", TWindow::kIntervals, MarkMissed(), 0, 12, 100, 0, 1, 0, 4, true, {}},
      {"intervals-percentage", TWindow::kIntervals, {}, 1, 20, 0, 1, 1, 0, 4, true, {}},
  };
  return runs;
}

void MakeRunPopulation(const TGoldenRun& run) {
  if (run.percentageTarget) {
    std::vector<double> values;
    for (int i = 0; i < 200; ++i) values.push_back((i * 7) % 10 < 4 ? 1 : 0);
    MakePopulation(values, 20, run.sim, run.lbound, run.ubound, true);
  } else {
    MakePopulation(Spread(), 10, run.sim, run.lbound, run.ubound);
  }
  CoreState.COMPRESSION = run.compression;
}

QAction* MenuItem(TChartWindow& form, const char* text) {
  for (QAction* action : form.AidMenu()->actions())
    if (action->text() == QString::fromUtf8(text)) return action;
  return nullptr;
}

class GoldenTest : public testing::TestWithParam<double> {
 protected:
  void SetUp() override {
    FreshProcess();
    AidChoices() = TAidChoices();
  }
  void TearDown() override { AidChoices() = TAidChoices(); }

  double Ratio() const { return GetParam(); }
  std::string Prefix() const {
    std::ostringstream text;
    text << GetParam();
    return text.str();
  }

  void Add(const std::string& what, const std::string& text) { lines_.push_back(what + " " + text); }

  template <class TForm>
  void RecordRun(TForm& form, const TGoldenRun& run) {
    TRepaintWatch watch(&form);
    const std::string name = run.name;
    // The first paint of a run prepares it.
    auto startRun = [&](const std::string& label) {
      CoreState.FIRSTTIME = true;
      if (form.isVisible())
        form.repaint();
      else
        ShowActive(&form);
      ASSERT_TRUE(SettleEvents());
      ASSERT_FALSE(CoreState.FIRSTTIME);
      watch.Take();
      Add(name + " " + label + " start", ImageText(form.Image()));
    };
    auto step = [&](const std::string& label, int k) {
      form.NextButtonClick();
      char number[16];
      std::snprintf(number, sizeof number, "%02d", k);
      Add(name + " " + label + " step " + number, ImageText(form.Image()) + " " + watch.Take());
    };
    if (run.earlierRunSteps > 0) {
      startRun("first");
      for (int k = 1; k <= run.earlierRunSteps; ++k) step("first", k);
    }
    startRun("run");
    for (int k = 1; k <= run.steps; ++k) {
      for (const TToggle& toggle : run.toggles)
        if (toggle.step == k) {
          QAction* action = MenuItem(form, toggle.item);
          ASSERT_NE(action, nullptr) << toggle.item;
          action->trigger();
          ASSERT_TRUE(SettleEvents());
          Add(name + " run aid " + toggle.item, ImageText(form.Image()) + " " + watch.Take());
        }
      step("run", k);
    }
    if (run.finish) {
      form.AutoButtonClick();
      Add(name + " run end " + std::to_string(form.chart.NUM), ImageText(form.Image()));
    }
    watch.Take();
    // A paint from scratch, and the saved pictures.
    form.repaint();
    Add(name + " repainted", ImageText(form.Image()));
    Add(name + " png", ImageText(form.ChartImageFor("PNG")));
    Add(name + " bmp", ImageText(form.ChartImageFor("BMP")));
    form.hide();
  }

  void RecordDistribution() {
    MakePopulation(Spread(), 10, 50, 0, 100);
    for (int variable : {1, 2}) {
      TDistributionForm form;
      form.SetChartRatio(Ratio());
      CoreState.POPVAR = variable;
      form.FormActivate();
      form.FormPaint();
      Add("distribution " + std::to_string(variable), ImageText(form.Image()));
    }
    // A population of one value: an axis without width.
    MakePopulation(std::vector<double>(20, 7.0), 5, 10, 0, 10);
    TDistributionForm form;
    form.SetChartRatio(Ratio());
    CoreState.POPVAR = 1;
    form.FormActivate();
    form.FormPaint();
    Add("distribution constant", ImageText(form.Image()));
  }

  std::vector<std::string> lines_;
};

TEST_P(GoldenTest, WindowPicturesAndRepaintsAsRecorded) {
  for (const TGoldenRun& run : Runs()) {
    SCOPED_TRACE(run.name);
    FreshProcess();
    // The saved PNG's caption counts the runs since the generator's start.
    GeneratorStart() = TGeneratorStart();
    AidChoices() = run.aids;
    MakeRunPopulation(run);
    if (run.window == TWindow::kEstimates) {
      TSimulationForm form;
      form.SetChartRatio(Ratio());
      RecordRun(form, run);
    } else {
      CoreState.INTERVAL = true;
      TIntervalsForm form;
      form.SetChartRatio(Ratio());
      RecordRun(form, run);
    }
    if (HasFatalFailure()) return;
  }
  FreshProcess();
  AidChoices() = TAidChoices();
  RecordDistribution();

  const std::string file = "r" + Prefix() + ".txt";
  if (const char* folder = std::getenv("KAVRUND_GOLDEN_RECORD"); folder && *folder) {
    std::ofstream out(std::string(folder) + "/" + file);
    for (const std::string& line : lines_) out << line << '\n';
    ASSERT_TRUE(out.good()) << "could not write " << folder << "/" << file;
    std::printf("recorded %s/%s\n", folder, file.c_str());
    return;
  }
  std::ifstream in(SourcePath("tests/golden/hashes/" + file));
  ASSERT_TRUE(in.good()) << "no record " << file;
  std::vector<std::string> expected;
  for (std::string line; std::getline(in, line);)
    if (!line.empty()) expected.push_back(line);
  int shown = 0;
  for (size_t i = 0; i < std::max(expected.size(), lines_.size()) && shown < 12; ++i) {
    const std::string want = i < expected.size() ? expected[i] : "(nothing)";
    const std::string got = i < lines_.size() ? lines_[i] : "(nothing)";
    if (want != got) {
      ADD_FAILURE() << "line " << i + 1 << "\n  recorded: " << want << "\n  now:      " << got;
      ++shown;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Ratios, GoldenTest, testing::Values(1.0, 1.25, 1.5, 1.75, 2.0),
                         [](const testing::TestParamInfo<double>& info) {
                           const int hundredths = static_cast<int>(info.param * 100 + 0.5);
                           return "r" + std::to_string(hundredths);
                         });

}  // namespace
