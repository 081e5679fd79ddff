// SPDX-FileCopyrightText: 2026 Kavrund developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A step of a run shows only what it drew (progress bar and chart, each as
// its own rectangle); what reaches the screen must still be the whole image.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QScreen>

#include "intervals/intervals_form.h"
#include "widgets/chart_texts.h"
#include "simulation/simulation_form.h"
#include "tests/simulation/run_fixture.h"
#include "tests/support/gui_support.h"

namespace {

// What the window's backing store holds, i.e. what is on the screen.
QImage OnScreen(QWidget& window) {
  return window.screen()->grabWindow(window.winId()).toImage().convertToFormat(QImage::Format_RGB32);
}

int DifferentPixelsIn(const QImage& a, const QImage& b, const QRect& area) {
  int different = 0;
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x)
      if ((a.pixel(x, y) & 0xFFFFFF) != (b.pixel(x, y) & 0xFFFFFF)) ++different;
  return different;
}

template <class TForm>
void ExpectStepsOnScreen(bool interval) {
  FreshProcess();
  MakePopulation(Spread(), 10, 60, 20, 80);
  CoreState.INTERVAL = interval;
  CoreState.NONRESP = true;
  CoreState.FIRSTTIME = true;
  TForm form;
  ShowActive(&form);
  QApplication::processEvents();
  ASSERT_EQ(form.chart.NUM, 0);

  const QRect chart(kChartLeft, kChartTop, kChartWidth, kChartHeight);
  const QRect progress(kProgressLeft, kProgressTop, kProgressWidth, kProgressHeight);
  for (const int steps : {1, 7, 29}) {
    for (int k = 0; k < steps; ++k) form.NextButtonClick();
    const QImage screen = OnScreen(form);
    ASSERT_EQ(screen.size(), form.size());
    // The bevels' insides are the image; the frames themselves stay as drawn.
    EXPECT_EQ(DifferentPixelsIn(screen, form.Image(), chart.adjusted(1, 1, -1, -1)), 0)
        << "chart after " << form.chart.NUM << " samples";
    EXPECT_EQ(DifferentPixelsIn(screen, form.Image(), progress.adjusted(1, 1, -1, -1)), 0)
        << "progress bar after " << form.chart.NUM << " samples";
    const QImage framed = form.ChartAreaImage();
    EXPECT_EQ(DifferentPixelsIn(screen.copy(chart), framed, framed.rect()), 0)
        << "chart frame after " << form.chart.NUM << " samples";
  }
  // The strip between the bevels was never drawn over by a step.
  const QRect strip(chart.right() + 1, chart.top(), progress.left() - chart.right() - 1, chart.height());
  EXPECT_EQ(DifferentPixelsIn(OnScreen(form), form.Image(), strip), 0);
}

}  // namespace

TEST(StepScreenTest, EstimatesWindowShowsEveryStep) { ExpectStepsOnScreen<TSimulationForm>(false); }

TEST(StepScreenTest, IntervalWindowShowsEveryStep) { ExpectStepsOnScreen<TIntervalsForm>(true); }
