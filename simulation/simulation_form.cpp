// SPDX-FileCopyrightText: 2026 Kavrund developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "simulation/simulation_form.h"

#include <QPushButton>

#include "forms/form_layout.h"
#include "widgets/form_builder.h"

// Builds the estimates window on top of TChartWindow, which owns the run session and does the
// painting, stepping and saving. The constructor hands the base a TEstimatesSession, fills the
// base's label and button pointers, and wires the buttons to the base's handlers. Later the aid
// menu calls back into AddChartAids for this window's own choices.
TSimulationForm* SimulationForm = nullptr;

TSimulationForm::TSimulationForm(QWidget* parent)
    : TChartWindow(parent, SimulationFormLayout(), std::make_unique<TEstimatesSession>()) {
  // A title bar without buttons: the window is closed with "OK".
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  SlowAutoButton = Form().Get<QPushButton>("SlowAutoButton");
}
