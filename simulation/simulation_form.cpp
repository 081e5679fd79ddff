// SPDX-FileCopyrightText: 2026 Kavrund developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "simulation/simulation_form.h"

#include <QLabel>
#include <QPushButton>

#include "widgets/look.h"

TSimulationForm* SimulationForm = nullptr;

TSimulationForm::TSimulationForm(QWidget* parent)
    : TChartWindow(parent, QStringLiteral("Simulatie"), std::make_unique<TEstimatesSession>()) {
  // A title bar without buttons: the window is closed with "OK".
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  ChartArea()->setAccessibleName(QStringLiteral("Histogram van de schattingen"));

  Label1 = MakeLabel(QStringLiteral("Variabele: "), 18, 322, 61, 16);
  Label1->adjustSize();
  Label2 = MakeLabel(QStringLiteral("Label2"), 84, 322, 38, 16);
  Label2->adjustSize();
  SaveButton = MakeButton(QStringLiteral("Bewaar"), QStringLiteral("Bewaar grafiek"), 15, 354);
  StatisticsButton = MakeButton(QStringLiteral("Statistics"),
                                QStringLiteral("Statistieken van de simulatie"), 96, 354);
  NextButton =
      MakeButton(QStringLiteral("Volgende"), QStringLiteral("Volgende steekproef"), 192, 354);
  SlowAutoButton =
      MakeButton(QStringLiteral("Langzaam"), QStringLiteral("Langzaam tot het einde"), 276, 354);
  AutoButton = MakeButton(QStringLiteral("Snel"), QStringLiteral("Snel tot het einde"), 360, 354);
  CloseButton = MakeButton(QStringLiteral("OK"), QStringLiteral("OK, venster sluiten"), 456, 354);

  setTabOrder(CloseButton, AutoButton);
  setTabOrder(AutoButton, NextButton);
  setTabOrder(NextButton, StatisticsButton);
  setTabOrder(StatisticsButton, SaveButton);
  setTabOrder(SaveButton, SlowAutoButton);

  connect(SaveButton, &QPushButton::clicked, this, &TChartWindow::SaveButtonClick);
  connect(StatisticsButton, &QPushButton::clicked, this, &TChartWindow::StatisticsButtonClick);
  connect(NextButton, &QPushButton::clicked, this, &TChartWindow::NextButtonClick);
  connect(SlowAutoButton, &QPushButton::clicked, this, &TChartWindow::SlowAutoButtonClick);
  connect(AutoButton, &QPushButton::clicked, this, &TChartWindow::AutoButtonClick);
  connect(CloseButton, &QPushButton::clicked, this, &TChartWindow::CloseButtonClick);
}

void TSimulationForm::AddChartAids(QMenu* menu) {
  AddAidAction(menu, QStringLiteral("Gemiddelde van de schattingen"), &TAidChoices::meanLine);
  AddAidAction(menu, QStringLiteral("Vorige run tonen"), &TAidChoices::previousRun);
  AddAidAction(menu, QStringLiteral("Normale kromme"), &TAidChoices::normalCurve);
  AddAidAction(menu, QStringLiteral("Automatische compressie"), &TAidChoices::autoCompression);
}
