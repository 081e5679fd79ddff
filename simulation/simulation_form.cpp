// SPDX-FileCopyrightText: 2026 Kavrund developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "simulation/simulation_form.h"

#include <QLabel>
#include <QPushButton>

#include "widgets/controls.h"
#include "widgets/look.h"
#include "widgets/language.h"

TSimulationForm* SimulationForm = nullptr;

TSimulationForm::TSimulationForm(QWidget* parent)
    : TChartWindow(parent, Texts::tr("Simulatie"), std::make_unique<TEstimatesSession>()) {
  // A title bar without buttons: the window is closed with "OK".
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  ChartArea()->setAccessibleName(Texts::tr("Histogram van de schattingen"));

  Label1 = MakeLabel(Texts::tr("Variabele: "), 18, 322, 61, 16);
  Label1->adjustSize();
  Label2 = MakeLabel(QStringLiteral("Label2"), 84, 322, 38, 16);
  Label2->adjustSize();
  SaveButton = MakeButton(Texts::tr("Bewaar"), Texts::tr("Bewaar grafiek"), 15, 354);
  StatisticsButton = MakeButton(Texts::tr("Statistics"),
                                Texts::tr("Statistieken van de simulatie"), 96, 354);
  NextButton =
      MakeButton(Texts::tr("Volgende"), Texts::tr("Volgende steekproef"), 192, 354);
  SlowAutoButton =
      MakeButton(Texts::tr("Langzaam"), Texts::tr("Langzaam tot het einde"), 276, 354);
  AutoButton = MakeButton(Texts::tr("Snel"), Texts::tr("Snel tot het einde"), 360, 354);
  CloseButton = MakeButton(QStringLiteral("OK"), Texts::tr("OK, venster sluiten"), 456, 354);

  NameControls({{Label1, "Label1"}, {Label2, "Label2"}, {SaveButton, "SaveButton"},
                {StatisticsButton, "StatisticsButton"}, {NextButton, "NextButton"},
                {SlowAutoButton, "SlowAutoButton"}, {AutoButton, "AutoButton"}, {CloseButton, "CloseButton"}});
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
