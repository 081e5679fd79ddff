// SPDX-FileCopyrightText: 2026 Kavrund developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The interval window: a run shows the 95% confidence intervals of the last
// 30 samples and the percentage of all intervals so far that contain the
// population value.
#pragma once

#include "widgets/chart_texts.h"
#include "simulation/chart_window.h"

class TIntervalsForm : public TChartWindow {
  Q_OBJECT

 public:
  explicit TIntervalsForm(QWidget* parent = nullptr);

  // One step: progress, an acceptable sample, RES, NRP, its interval and the
  // plot. False (nothing counted) when no acceptable sample was found.
  bool NextSample(TCanvas& CV, int32_t& NUM) override;
  void RedrawPlot(TCanvas& CV);
  std::string EstimatesText() const override;

  QLabel* Label3 = nullptr;
  QLabel* Label4 = nullptr;

  // The run's intervals by side and the marks of the shown rows.
  const TIntervalTally& Tally() const { return tally_; }
  const TIntervalMarks& Marks() const { return marks_; }

 protected:
  void PrepareData() override;
  void RedrawChart(TCanvas& CV) override { RedrawPlot(CV); }
  QString ChartDescription() const override;
  void NewRunShown() override;
  void AddChartAids(QMenu* menu) override;
  void AddDetails(QStringList& lines) const override;

 private:
  void SetLabel4(const QString& text);
  double lastLow_ = 0;
  double lastUpp_ = 0;
  TIntervalTally tally_;
  TIntervalMarks marks_;
};

extern TIntervalsForm* IntervalsForm;
