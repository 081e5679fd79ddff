// SPDX-FileCopyrightText: 2026 Kavrund developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The estimates window: a run grows a histogram of the estimates around the
// line at the population value.
#pragma once

#include <vector>

#include "chart/teaching_aids.h"
#include "simulation/chart_window.h"

class TSimulationForm : public TChartWindow {
  Q_OBJECT

 public:
  explicit TSimulationForm(QWidget* parent = nullptr);

  // The estimates of this window's run so far, and of its previous run (the
  // one "Vorige run tonen" outlines).
  const std::vector<double>& RunEstimates() const { return Run().RunEstimates(); }
  const std::vector<double>& PreviousRunEstimates() const { return Run().PreviousRunEstimates(); }
  // What the chosen aids draw now.
  TEstimatesAids AidsToDraw() const { return Run().AidsToDraw(); }

 private:
  const TEstimatesSession& Run() const { return static_cast<const TEstimatesSession&>(Session()); }
  QPushButton* SlowAutoButton = nullptr;
};

extern TSimulationForm* SimulationForm;
