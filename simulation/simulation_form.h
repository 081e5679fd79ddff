// SPDX-FileCopyrightText: 2026 Kavrund developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The estimates window: a run grows a histogram of the estimates around the
// line at the population value.
#pragma once

#include <vector>

#include "simulation/chart_window.h"
#include "simulation/histogram.h"
#include "simulation/teaching_aids.h"

class TSimulationForm : public TChartWindow {
  Q_OBJECT

 public:
  explicit TSimulationForm(QWidget* parent = nullptr);

  // One step: progress, an acceptable sample, RES, NRP and its histogram
  // count. False (nothing counted) when no acceptable sample was found.
  bool NextSample(TCanvas& CV, int32_t& NUM) override;

  // The estimates of this window's run so far, and of its previous run (the
  // one "Vorige run tonen" outlines).
  const std::vector<double>& RunEstimates() const { return runEstimates_; }
  const std::vector<double>& PreviousRunEstimates() const { return previousEstimates_; }
  // What the chosen aids draw now.
  TEstimatesAids AidsToDraw() const;

 protected:
  void PrepareData() override;
  void RedrawChart(TCanvas& CV) override;
  QString ChartDescription() const override;
  void RunPrepared() override;
  void AddChartAids(QMenu* menu) override;
  void AddDetails(QStringList& lines) const override;

 private:
  QPushButton* SlowAutoButton = nullptr;
  std::vector<double> runEstimates_;
  std::vector<double> previousEstimates_;
  uint32_t estimatesEpoch_ = ComparableRunsEpoch();  // of the population and target of both
  void KnowCurve() const;
  // "Automatische compressie": doubles the run's compression factor (halves
  // DY2) until every bin of the run's estimates fits, at most to 8, and
  // counts FRQ anew at that factor. False when nothing changed.
  bool FitCompression();
  // The compression factor the chart is drawn at now.
  int32_t CompressionShown() const;
  // What the bars do not show, for a screen reader; empty when nothing.
  QString OverflowText() const;
  int32_t startDY2_ = 8;  // DY2 as the run began, from the setting
  THistogramOverflow overflow_;  // what the bars of this run leave out so far
  // TMEAN and TERROR of this run's settings, formed when the curve is first
  // drawn in a run.
  mutable bool curveKnown_ = false;
  mutable double curveMean_ = 0;
  mutable double curveError_ = 0;
};

extern TSimulationForm* SimulationForm;
