// SPDX-FileCopyrightText: 2026 Kavrund developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The estimates window: a run grows a histogram of the estimates around the
// line at the population value.
#pragma once

#include <vector>

#include "simulation/chart_window.h"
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

 private:
  QPushButton* SlowAutoButton = nullptr;
  std::vector<double> runEstimates_;
  std::vector<double> previousEstimates_;
  uint32_t estimatesEpoch_ = ComparableRunsEpoch();  // of the population and target of both
  void KnowCurve() const;
  // TMEAN and TERROR of this run's settings, formed when the curve is first
  // drawn in a run.
  mutable bool curveKnown_ = false;
  mutable double curveMean_ = 0;
  mutable double curveError_ = 0;
};

extern TSimulationForm* SimulationForm;
