// SPDX-FileCopyrightText: 2026 Kavrund developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "chart/histogram.h"

#include <algorithm>

#include "chart/chart_frame.h"
#include "chart/colours.h"
#include "core/number_text.h"

namespace {

// (EST - MI) x 50 / RA: bins from the left end of the axis; kept finite for
// any finite values.
double BinPosition(const TChartState& chart, double EST) {
  return ScaledOffset((EST - chart.MI) * 50 / chart.RA, EST, chart.MI, chart.MA, 50);
}

}  // namespace

int32_t HistogramBin(const TChartState& chart, double EST) {
  // Limited as a real first: an estimate far off the axis must not overflow
  // the bin number.
  const int32_t X = ClampedRound(BinPosition(chart, EST), -1000.0, 1000.0) + 1;
  return std::clamp(X, 1, 50);
}

// (X - 1) x LEN / 50 is formed in single precision (exact for LEN = 450).
int32_t BinLeft(const TChartState& chart, int32_t X) {
  return RoundHalfEven(chart.XM + static_cast<float>((X - 1) * chart.LEN) / 50.0f);
}

int32_t BinRight(const TChartState& chart, int32_t X) {
  return RoundHalfEven(chart.XM + static_cast<float>(X * chart.LEN) / 50.0f);
}

namespace {

// Half the bin width, rounded down: the bar's odd middle pixel is the value's.
int32_t BarShift(const TChartState& chart, int32_t X) {
  return (BinRight(chart, X) - BinLeft(chart, X)) / 2;
}

}  // namespace

int32_t BarLeft(const TChartState& chart, int32_t X) { return BinLeft(chart, X) - BarShift(chart, X); }

int32_t BarRight(const TChartState& chart, int32_t X) { return BinRight(chart, X) - BarShift(chart, X); }

int32_t BeyondBars(const TChartState& chart, double EST) {
  const int32_t X = ClampedRound(BinPosition(chart, EST), -1000.0, 1000.0) + 1;
  return X < 1 ? -1 : X > 50 ? 1 : 0;
}

THistogramOverflow HistogramOverflow(const TChartState& chart) {
  THistogramOverflow overflow;
  int32_t counted[51] = {};
  const int32_t NUM = std::clamp(chart.NUM, 0, MAXSIM);
  for (int32_t k = 1; k <= NUM; ++k) {
    const double EST = CoreState.RES[k];
    ++counted[HistogramBin(chart, EST)];
    const int32_t side = BeyondBars(chart, EST);
    if (side < 0) ++overflow.beyondLeft;
    if (side > 0) ++overflow.beyondRight;
  }
  for (int32_t X = 1; X <= 50; ++X) {
    overflow.notShown[X] = std::max(0, counted[X] - CoreState.FRQ[X]);
    overflow.notShownTotal += overflow.notShown[X];
  }
  return overflow;
}

namespace {

constexpr int32_t kMarkRows = 6;  // the yellow top of a full bar

}  // namespace

void DrawFullBarMark(TChartCanvas& CV, const TChartState& chart, int32_t X) {
  const int32_t top = chart.YM - CoreState.FRQ[X] * chart.DY2;
  const int32_t bottom = std::min(chart.YM, top + kMarkRows);
  if (bottom <= top) return;
  CV.SetPenWidth(1);
  CV.SetPenColour(kMarkYellow);
  CV.SetBrushColour(kMarkYellow);
  CV.Rectangle(BarLeft(chart, X), top, BarRight(chart, X), bottom);
}

void DrawBeyondArrow(TChartCanvas& CV, const TChartState& chart, int32_t side) {
  // Eight columns beside the outer bar, one pixel apart from it, growing
  // from the tip to a base fifteen rows high just above the axis: outlined
  // in black, yellow inside, so that it shows on the bar's maroon and on the
  // light chart alike.
  const int32_t base = side < 0 ? BarLeft(chart, 1) - 2 : BarRight(chart, 50) + 1;
  const int32_t step = side < 0 ? 1 : -1;  // from the tip towards the bar
  const int32_t tip = base - 7 * step;
  const int32_t middle = chart.YM - 9;
  CV.SetPenWidth(1);
  for (int32_t c = 0; c < 8; ++c) {
    const int32_t x = tip + c * step;
    CV.SetPenColour(kBlack);
    CV.Line(x, middle - c, x, middle + c + 1);
    if (c >= 2 && c <= 6) {
      CV.SetPenColour(kMarkYellow);
      CV.Line(x, middle - c + 1, x, middle + c);
    }
  }
}

void DrawOverflowMarks(TChartCanvas& CV, const TChartState& chart, const THistogramOverflow& overflow) {
  for (int32_t X = 1; X <= 50; ++X)
    if (overflow.notShown[X] > 0) DrawFullBarMark(CV, chart, X);
  if (overflow.beyondLeft > 0) DrawBeyondArrow(CV, chart, -1);
  if (overflow.beyondRight > 0) DrawBeyondArrow(CV, chart, 1);
}

bool AddToHistogram(TChartCanvas& CV, const TChartState& chart, int32_t X) {
  int32_t* FRQ = CoreState.FRQ;
  if ((FRQ[X] + 1) * chart.DY2 > 30 * chart.DY) return false;
  FRQ[X] = FRQ[X] + 1;
  const int32_t Z1 = BarLeft(chart, X);
  const int32_t Z2 = BarRight(chart, X);
  CV.SetPenWidth(1);
  CV.SetPenColour(kMaroon);
  CV.SetBrushColour(kMaroon);
  CV.Rectangle(Z1, chart.YM, Z2, chart.YM - FRQ[X] * chart.DY2);
  // The new bar may have covered the line; a bar elsewhere leaves it alone
  // (the next column too, which the line's band may reach at some ratios).
  if (Z1 <= chart.XMEAN + 1 && chart.XMEAN < Z2) DrawPopulationLine(CV, chart);
  return true;
}

void RedrawHistogram(TChartCanvas& CV, const TChartState& chart) {
  CV.SetPenWidth(1);
  for (int32_t I = 1; I <= 50; ++I) {
    const int32_t F = CoreState.FRQ[I];
    const int32_t Z1 = BarLeft(chart, I);
    const int32_t Z2 = BarRight(chart, I);
    CV.SetPenColour(kPanelColour);
    CV.SetBrushColour(kPanelColour);
    CV.Rectangle(Z1, chart.YM - F * chart.DY2, Z2, chart.YM - 30 * chart.DY);
    CV.SetPenColour(kMaroon);
    CV.SetBrushColour(kMaroon);
    CV.Rectangle(Z1, chart.YM, Z2, chart.YM - F * chart.DY2);
  }
  DrawOverflowMarks(CV, chart, HistogramOverflow(chart));
  DrawPopulationLine(CV, chart);
}
