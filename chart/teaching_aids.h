// SPDX-FileCopyrightText: 2026 Kavrund developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The teaching aids a lecturer can switch on from a chart's context menu. All
// are off at start; a choice holds for the rest of the session, for every run
// and both simulation windows. With every aid off the charts are drawn exactly
// as without them.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "chart/canvas.h"
#include "chart/chart_state.h"

struct TAidChoices {
  bool markMissed = false;   // interval window: "Gemiste intervallen markeren"
  bool meanLine = false;     // estimates window: "Gemiddelde van de schattingen"
  bool previousRun = false;  // estimates window: "Vorige run tonen"
  bool normalCurve = false;  // estimates window: "Normale kromme"
  bool autoCompression = false;  // estimates window: "Automatische compressie"
  // Both windows: "Theorie onder het responsmodel", the expected values under
  // the response model in the statistics window and "Details", and in the
  // histogram the expected value as a line of its own.
  bool responseTheory = false;
  // Both windows: "Vergelijk met de directe schatter", the direct estimator
  // (Horvitz-Thompson under unequal probabilities) on the same samples: its
  // histogram as an outline, its figures in "Details".
  bool compareDirect = false;
  bool details = false;      // the "Details" window
  bool lastSample = false;   // the "Laatste steekproef" window
  // "Opnieuw beginnen" chosen during a run: the generator is restarted with
  // this seed when the next run is prepared.
  bool restartPending = false;
  uint32_t restartSeed = 0;

  bool AnyEstimatesAid() const { return meanLine || previousRun || normalCurve || responseTheory || compareDirect; }
};

// The session's choices.
TAidChoices& AidChoices();

// The generator's start the runs are drawn from: the seed it was last
// started with (0, as the program starts it, until "Opnieuw beginnen") and
// the runs prepared since that start, so that a saved picture can say which
// run it shows.
struct TGeneratorStart {
  uint32_t seed = 0;
  int32_t runs = 0;
};
TGeneratorStart& GeneratorStart();

// A run is outlined by "Vorige run tonen" only beside a run of the same
// population and target variable: loading a population or choosing another
// target calls this, and a run drawn before it is no previous run any more.
void PreviousRunNoLongerComparable();
// Changes at each call of PreviousRunNoLongerComparable.
uint32_t ComparableRunsEpoch();

// Column of a value on the axis, limited to the columns of the plot area
// (XM .. XM + LEN - 1) before it is rounded, so a line there is always wiped
// by the next redraw.
int32_t PlotColumn(const TChartState& chart, double value);

// A histogram of `estimates` on the chart's current axis and compression: bin
// counts 1..50 (slot 0 unused), each limited to what the plot area can hold,
// exactly as the step counts FRQ.
std::array<int32_t, 51> HistogramCounts(const TChartState& chart,
                                        const std::vector<double>& estimates);

// What the estimates window draws with its aids on.
struct TEstimatesAids {
  bool meanLine = false;
  double meanOfEstimates = 0;
  bool previousRun = false;
  std::array<int32_t, 51> previousCounts{};
  bool normalCurve = false;
  double TMEAN = 0;
  double TERROR = 0;
  int32_t samples = 0;  // NUM: the curve grows with the histogram
  // "Theorie onder het responsmodel": the estimator's expected value under
  // the response model, when it is defined.
  bool expectedLine = false;
  double expectedValue = 0;
  // "Vergelijk met de directe schatter": the direct estimates' histogram.
  bool compare = false;
  std::array<int32_t, 51> compareCounts{};
};

// The whole histogram with the chosen aids: plot area cleared, the previous
// run's bars as grey outlines, the bars from FRQ over them, the dashed mean
// line, the population line, and the normal curve on top (its peak lies on
// the population line).
void RedrawHistogramWithAids(TChartCanvas& CV, const TChartState& chart, const TEstimatesAids& aids);

// Rows of the normal curve: for each column XM .. XM + LEN - 1 the y of the
// curve, or YM where it is less than half a pixel high. Limited to the plot
// area's top.
std::vector<int32_t> NormalCurveRows(const TChartState& chart, double TMEAN, double TERROR,
                                     int32_t samples);
