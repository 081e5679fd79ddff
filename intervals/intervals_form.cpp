// SPDX-FileCopyrightText: 2026 Kavrund developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "intervals/intervals_form.h"

#include <QLabel>
#include <QPushButton>

#include "chart/teaching_aids.h"
#include "core/estimates_table.h"
#include "core/teaching_figures.h"
#include "widgets/chart_texts.h"
#include "widgets/controls.h"
#include "widgets/look.h"
#include "widgets/language.h"

TIntervalsForm* IntervalsForm = nullptr;

TIntervalsForm::TIntervalsForm(QWidget* parent)
    : TChartWindow(parent, Texts::tr("Betrouwbaarheidsintervallen"),
                   std::make_unique<TIntervalsSession>()) {
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
  ChartArea()->setAccessibleName(Texts::tr("Betrouwbaarheidsintervallen"));

  Label1 = MakeLabel(Texts::tr("Variabele: "), 18, 322, 61, 16);
  Label1->adjustSize();
  Label2 = MakeLabel(QStringLiteral("Label2"), 80, 322, 38, 16);
  Label2->adjustSize();
  Label3 = MakeLabel(Texts::tr("Percentage correcte intervallen:"), 272, 323, 182, 16);
  Label3->adjustSize();
  Label4 = MakeLabel(QString(), 462, 324, 32, 16);
  SetLabel4(QStringLiteral("100.0"));
  SaveButton = MakeButton(Texts::tr("Bewaar"), Texts::tr("Bewaar grafiek"), 72, 354);
  StatisticsButton = MakeButton(Texts::tr("Statistics"),
                                Texts::tr("Statistieken van de simulatie"), 156, 354);
  NextButton =
      MakeButton(Texts::tr("Volgende"), Texts::tr("Volgende steekproef"), 264, 354);
  AutoButton = MakeButton(Texts::tr("Auto"), Texts::tr("Automatisch tot het einde"),
                          348, 354);
  CloseButton = MakeButton(QStringLiteral("OK"), Texts::tr("OK, venster sluiten"), 456, 354);

  NameControls({{Label1, "Label1"}, {Label2, "Label2"}, {Label3, "Label3"}, {Label4, "Label4"},
                {SaveButton, "SaveButton"}, {StatisticsButton, "StatisticsButton"},
                {NextButton, "NextButton"}, {AutoButton, "AutoButton"}, {CloseButton, "CloseButton"}});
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

void TIntervalsForm::NewRunShown() { SetLabel4(QString::fromStdString(CoverageStartText())); }

void TIntervalsForm::changeEvent(QEvent* event) {
  TChartWindow::changeEvent(event);
  if (event->type() != QEvent::LanguageChange) return;
  // Before the first interval the percentage is a text of the language.
  if (chart.NUM == 0) SetLabel4(QString::fromStdString(CoverageStartText()));
  Label4->setAccessibleName(Texts::tr("Percentage correcte intervallen: ") + Label4->text());
}

void TIntervalsForm::SetLabel4(const QString& text) {
  // Also called from the paint handler: an unchanged text must not cause
  // another paint.
  if (Label4->text() == text) return;
  Label4->setText(text);
  Label4->adjustSize();
  Label4->setAccessibleName(Texts::tr("Percentage correcte intervallen: ") + text);
}

void TIntervalsForm::ChartDrawn() {
  if (chart.NUM > 0) SetLabel4(CoverageText(chart.CORRECT, chart.NUM));
}

std::string TIntervalsForm::EstimatesText() const {
  return EstimatesTableText(chart.NUM, chart.SE, chart.MEAN);
}
