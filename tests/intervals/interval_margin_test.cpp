// SPDX-FileCopyrightText: 2026 Kavrund developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The interval window's own area beside the chart over two runs: a population
// line an earlier run drew there does not stay.
#include <gtest/gtest.h>

#include "intervals/intervals_form.h"
#include "tests/simulation/run_fixture.h"
#include "tests/support/gui_support.h"
#include "widgets/look.h"

namespace {

int NotWindowColour(const QImage& image, int column) {
  int count = 0;
  for (int y = 15; y < 310; ++y)
    if (PixelBgr(image, column, y) != kWindowColour) ++count;
  return count;
}

TEST(IntervalMarginTest, APopulationLineOfAnEarlierRunDoesNotStay) {
  FreshProcess();
  // Mean 49.5 on an axis of -0.6 to 44.4: the line right of the progress bar.
  MakePopulation(Spread(), 10, 40, -0.6, 44.4);
  CoreState.INTERVAL = true;
  TIntervalsForm form;
  CoreState.FIRSTTIME = true;
  form.FormPaint();
  ASSERT_EQ(form.chart.XMEAN, 531);
  for (int k = 0; k < 4; ++k) form.NextButtonClick();
  ASSERT_GT(NotWindowColour(form.Image(), 531), 200);

  CoreState.LBOUND = 0;
  CoreState.UBOUND = 100;
  CoreState.FIRSTTIME = true;
  form.FormPaint();
  EXPECT_EQ(NotWindowColour(form.Image(), 531), 0);
  TIntervalsForm fresh;
  CoreState.FIRSTTIME = true;
  fresh.FormPaint();
  EXPECT_EQ(DifferentPixels(form.Image(), fresh.Image()), 0);

  // A repaint after steps: the chart and its intervals as the steps drew them.
  for (int k = 0; k < 6; ++k) form.NextButtonClick();
  const QImage stepped = form.Image().copy();
  {
    QPainter painter(&form.Image());
    painter.fillRect(QRect(531, 40, 1, 248), Qt::black);
  }
  form.FormPaint();
  EXPECT_EQ(NotWindowColour(form.Image(), 531), 0);
  EXPECT_EQ(DifferentPixels(form.Image(), stepped), 0);
}

}  // namespace
