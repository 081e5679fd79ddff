// SPDX-FileCopyrightText: 2026 Kavrund developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What a single step of a run ("Volgende") costs and brings to the screen in
// the two simulation windows, shown offscreen: the time of the step with the
// paints it causes, and the part of the window those paints cover. A step
// should repaint only the chart and the progress bar (and a label whose text
// changed), never the whole window.
#ifdef KAVRUND_WITH_GUI
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QPaintEvent>
#include <QWidget>
#include <string>

#include "core/core_state.h"
#include "intervals/intervals_form.h"
#include "widgets/chart_texts.h"
#include "simulation/simulation_form.h"
#include "bench/window_runs.h"

namespace {

long long Area(const QRegion& region) {
  long long area = 0;
  for (const QRect& r : region) area += static_cast<long long>(r.width()) * r.height();
  return area;
}

// Collects, in window coordinates, what the paint events that reach the
// watched window or one of its children cover. Children inside a repainted
// area are painted too, so the union counts, not the sum.
class TPaintMeter : public QObject {
 public:
  explicit TPaintMeter(QWidget* window) : window_(window) {}

  long long paints = 0;
  QRegion step;     // painted since the last call of EndStep
  QRegion painted;  // painted in all steps
  long long stepPixels = 0;

  void EndStep() {
    stepPixels += Area(step);
    painted += step;
    step = QRegion();
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::Paint || !watched->isWidgetType()) return false;
    auto* widget = static_cast<QWidget*>(watched);
    if (widget->window() != window_) return false;
    ++paints;
    step += static_cast<QPaintEvent*>(event)->region().translated(widget->mapTo(window_, QPoint(0, 0)));
    return false;
  }

 private:
  QWidget* window_;
};

// Samples of 1000 with non-response by region and weighting by it.
void PrepareSettings(bool interval) {
  PrepareWindowRun(interval, {.MM = 1000, .NONRESP = true, .NRPVAR = 2, .NR2 = 0.5, .WEIGHTING = true,
                              .AUXVAR = 2, .LBOUND = 25, .UBOUND = 35});
}

template <class TForm>
void StepRepaint(benchmark::State& state, bool interval) {
  PrepareSettings(interval);
  TForm form;
  form.show();
  QCoreApplication::processEvents();  // the first paint prepares the run
  TPaintMeter meter(&form);
  qApp->installEventFilter(&meter);
  long long steps = 0;
  for (auto _ : state) {
    if (form.chart.NUM >= CoreState.SIM) {
      state.PauseTiming();
      qApp->removeEventFilter(&meter);
      CoreState.FIRSTTIME = true;
      form.repaint();
      qApp->installEventFilter(&meter);
      state.ResumeTiming();
    }
    form.NextButtonClick();
    // What a click leaves for the event loop (labels whose text changed).
    QCoreApplication::processEvents();
    meter.EndStep();
    ++steps;
    if (form.RunStopped()) {
      state.SkipWithError("the run stopped");
      break;
    }
  }
  qApp->removeEventFilter(&meter);
  const double window = static_cast<double>(form.width()) * form.height();
  // Share of the window repainted by one step, on average, and by all steps.
  state.counters["step%"] = steps ? 100.0 * static_cast<double>(meter.stepPixels) / steps / window : 0;
  state.counters["all%"] = 100.0 * static_cast<double>(Area(meter.painted)) / window;
  state.counters["paints"] = steps ? static_cast<double>(meter.paints) / steps : 0;
  // What was painted beyond the chart's and the progress bar's bevels, as a
  // share of the window and as rectangles x..x y..y (labels whose text
  // changed show up here).
  const QRegion beyond = meter.painted - QRect(kChartLeft, kChartTop, kChartWidth, kChartHeight) -
                         QRect(kProgressLeft, kProgressTop, kProgressWidth, kProgressHeight);
  state.counters["beyond%"] = 100.0 * static_cast<double>(Area(beyond)) / window;
  std::string where = "beyond the bevels: ";
  for (const QRect& r : beyond)
    where += QStringLiteral("%1..%2 %3..%4; ")
                 .arg(r.left())
                 .arg(r.right())
                 .arg(r.top())
                 .arg(r.bottom())
                 .toStdString();
  state.SetLabel(where);
  form.hide();
  ResetCoreState();
}

void BM_EstimatesWindowStep(benchmark::State& state) { StepRepaint<TSimulationForm>(state, false); }
BENCHMARK(BM_EstimatesWindowStep)->Unit(benchmark::kMicrosecond);

void BM_IntervalWindowStep(benchmark::State& state) { StepRepaint<TIntervalsForm>(state, true); }
BENCHMARK(BM_IntervalWindowStep)->Unit(benchmark::kMicrosecond);

}  // namespace
#endif
