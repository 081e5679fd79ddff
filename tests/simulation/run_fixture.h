// SPDX-FileCopyrightText: 2026 Kavrund developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Small populations built directly in CoreState for the simulation window
// tests, and the core's own run for comparison.
#pragma once

#include <QImage>
#include <QPainter>
#include <algorithm>
#include <vector>

#include "core/core_state.h"
#include "core/estimators.h"
#include "core/run_checks.h"
#include "tests/support/core_support.h"
#include "tests/support/run_settings.h"

// Variable 1 ("Inkomen") holds `values`; variable 2 ("Regio") the codes
// 1..5 in turn, for non-response and strata. Settings as the main window
// leaves them for a run of `sim` samples of size `mm` on variable 1.
inline void MakePopulation(const std::vector<double>& values, int mm, int sim, double lbound,
                           double ubound, bool percentage = false) {
  TCoreState& s = CoreState;
  s.N = static_cast<int32_t>(values.size());
  s.P = 2;
  s.VARNAME[1] = "Inkomen";
  s.VARNAME[2] = "Regio";
  s.PERCENTAGE[1] = percentage;
  s.PERCENTAGE[2] = false;
  for (int i = 1; i <= s.N; ++i) {
    s.DATA[i][1] = values[i - 1];
    s.DATA[i][2] = 1 + (i - 1) % 5;
  }
  SetRangesAsLoaded();
  ApplyRunSettings({.MM = mm, .SIM = sim, .NRPVAR = 2, .AUXVAR = 2, .LBOUND = lbound, .UBOUND = ubound});
}

// 200 records with values 0..99 repeated: a population mean of 49.5.
inline std::vector<double> Spread() {
  std::vector<double> values;
  for (int i = 0; i < 200; ++i) values.push_back((i * 37) % 100);
  return values;
}

struct TCoreRun {
  std::vector<double> est, dev;
  double nrp = 0;
};

// The run the core alone gives for the settings in CoreState: `count`
// acceptable samples drawn one after another.
inline TCoreRun CoreAloneRun(int count) {
  ComputeResponseModel();
  ComputeAuxPop();
  TCoreRun run;
  for (int k = 0; k < count; ++k) {
    if (!DrawAcceptableSample()) break;
    run.est.push_back(CoreState.EST);
    run.dev.push_back(CoreState.DEV);
    run.nrp += static_cast<float>(CoreState.M * 100) / static_cast<float>(CoreState.MM);
  }
  return run;
}

// The pixels of `image` differing from `other`.
inline int DifferentPixels(const QImage& image, const QImage& other) {
  if (image.size() != other.size()) return -1;
  const QImage a = image.convertToFormat(QImage::Format_RGB32);
  const QImage b = other.convertToFormat(QImage::Format_RGB32);
  int count = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x)
      if ((a.pixel(x, y) & 0xFFFFFF) != (b.pixel(x, y) & 0xFFFFFF)) ++count;
  return count;
}

// Paints over the chart area and the progress bar, as a window laid over
// them would leave the screen.
inline void Scribble(QImage& image) {
  QPainter painter(&image);
  painter.fillRect(QRect(15, 15, 480, 295), Qt::green);
  painter.fillRect(QRect(510, 15, 15, 295), Qt::green);
}
