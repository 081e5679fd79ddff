// The interval window: a run shows the 95% confidence intervals of the last
// 30 samples and the percentage of all intervals so far that contain the
// population value.
#pragma once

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

 protected:
  void PrepareData() override;
  void RedrawChart(TCanvas& CV) override { RedrawPlot(CV); }
  QString ChartDescription() const override;
  void NewRunShown() override;

 private:
  void SetLabel4(const QString& text);
  double lastLow_ = 0;
  double lastUpp_ = 0;
};

extern TIntervalsForm* IntervalsForm;
