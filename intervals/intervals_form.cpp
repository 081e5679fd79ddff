// SPDX-FileCopyrightText: 2026 Kavrund developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "intervals/intervals_form.h"

#include <QLabel>
#include <QPushButton>

#include "chart/teaching_aids.h"
#include "core/estimates_table.h"
#include "widgets/chart_texts.h"
#include "widgets/look.h"

TIntervalsForm* IntervalsForm = nullptr;

TIntervalsForm::TIntervalsForm(QWidget* parent)
    : TChartWindow(parent, QStringLiteral("Betrouwbaarheidsintervallen"),
                   std::make_unique<TIntervalsSession>()) {
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
  ChartArea()->setAccessibleName(QStringLiteral("Betrouwbaarheidsintervallen"));

  Label1 = MakeLabel(QStringLiteral("Variabele: "), 18, 322, 61, 16);
  Label1->adjustSize();
  Label2 = MakeLabel(QStringLiteral("Label2"), 80, 322, 38, 16);
  Label2->adjustSize();
  Label3 = MakeLabel(QStringLiteral("Percentage correcte intervallen:"), 272, 323, 182, 16);
  Label3->adjustSize();
  Label4 = MakeLabel(QString(), 462, 324, 32, 16);
  SetLabel4(QStringLiteral("100.0"));
  SaveButton = MakeButton(QStringLiteral("Bewaar"), QStringLiteral("Bewaar grafiek"), 72, 354);
  StatisticsButton = MakeButton(QStringLiteral("Statistics"),
                                QStringLiteral("Statistieken van de simulatie"), 156, 354);
  NextButton =
      MakeButton(QStringLiteral("Volgende"), QStringLiteral("Volgende steekproef"), 264, 354);
  AutoButton = MakeButton(QStringLiteral("Auto"), QStringLiteral("Automatisch tot het einde"),
                          348, 354);
  CloseButton = MakeButton(QStringLiteral("OK"), QStringLiteral("OK, venster sluiten"), 456, 354);

  setTabOrder(CloseButton, AutoButton);
  setTabOrder(AutoButton, NextButton);
  setTabOrder(NextButton, StatisticsButton);
  setTabOrder(StatisticsButton, SaveButton);

  connect(SaveButton, &QPushButton::clicked, this, &TChartWindow::SaveButtonClick);
  connect(StatisticsButton, &QPushButton::clicked, this, &TChartWindow::StatisticsButtonClick);
  connect(NextButton, &QPushButton::clicked, this, &TChartWindow::NextButtonClick);
  connect(AutoButton, &QPushButton::clicked, this, &TChartWindow::AutoButtonClick);
  connect(CloseButton, &QPushButton::clicked, this, &TChartWindow::CloseButtonClick);
}

void TIntervalsForm::NewRunShown() { SetLabel4(QStringLiteral("0,0")); }

void TIntervalsForm::SetLabel4(const QString& text) {
  // Also called from the paint handler: an unchanged text must not cause
  // another paint.
  if (Label4->text() == text) return;
  Label4->setText(text);
  Label4->adjustSize();
  Label4->setAccessibleName(QStringLiteral("Percentage correcte intervallen: ") + text);
}

void TIntervalsForm::ChartDrawn() {
  if (chart.NUM > 0) SetLabel4(CoverageText(chart.CORRECT, chart.NUM));
}

std::string TIntervalsForm::EstimatesText() const {
  return EstimatesTableText(chart.NUM, chart.SE, chart.MEAN);
}

void TIntervalsForm::AddChartAids(QMenu* menu) {
  AddAidAction(menu, QStringLiteral("Gemiste intervallen markeren"), &TAidChoices::markMissed);
}
