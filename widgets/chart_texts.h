// SPDX-FileCopyrightText: 2026 Kavrund developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The charts' texts as the windows' labels and screen-reader descriptions
// take them.
#pragma once

#include <QString>

#include "chart/chart_frame.h"
#include "chart/interval_plot.h"
#include "core/number_text.h"

// The text of an axis value: three decimals, or for a percentage target the
// value times 100 with one decimal.
inline QString AxisText(double value) { return QString::fromStdString(AxisValueText(value)); }

// CoveragePercentageText as the window shows it.
inline QString CoverageText(int32_t CORRECT, int32_t NUM) {
  return QString::fromStdString(CoveragePercentageText(CORRECT, NUM));
}

// "Gemist: a te hoog, b te laag".
inline QString MissesText(const TIntervalTally& tally) {
  return QString::fromStdString(MissesCountText(tally));
}
