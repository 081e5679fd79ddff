// The estimates window: a run grows a histogram of the estimates around the
// line at the population value.
#pragma once

#include "simulation/chart_window.h"

class TSimulationForm : public TChartWindow {
  Q_OBJECT

 public:
  explicit TSimulationForm(QWidget* parent = nullptr);

  // One step: progress, an acceptable sample, RES, NRP and its histogram
  // count. False (nothing counted) when no acceptable sample was found.
  bool NextSample(TCanvas& CV, int32_t& NUM) override;

 protected:
  void PrepareData() override;
  void RedrawChart(TCanvas& CV) override;
  QString ChartDescription() const override;

 private:
  QPushButton* SlowAutoButton = nullptr;
};

extern TSimulationForm* SimulationForm;
