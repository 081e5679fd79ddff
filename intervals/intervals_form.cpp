// SPDX-FileCopyrightText: 2026 Kavrund developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "intervals/intervals_form.h"

#include <QLabel>
#include <QPushButton>

#include "core/estimates_table.h"
#include "core/number_text.h"
#include "widgets/chart_texts.h"
#include "widgets/chart_texts.h"
#include "chart/teaching_aids.h"
#include "widgets/look.h"

TIntervalsForm* IntervalsForm = nullptr;

TIntervalsForm::TIntervalsForm(QWidget* parent)
    : TChartWindow(parent, QStringLiteral("Betrouwbaarheidsintervallen")) {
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

void TIntervalsForm::PrepareData() {
  PrepareChartState(chart);
  chart.CORRECT = 0;
  for (bool& present : chart.PRESENT) present = false;
  tally_ = TIntervalTally();
  marks_ = TIntervalMarks();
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

bool TIntervalsForm::NextSample(TCanvas& CV, int32_t& NUM) {
  if (!DrawStep(CV, NUM)) return false;
  const double EST = CoreState.EST, DEV = CoreState.DEV;
  chart.SE[NUM] = DEV;
  lastLow_ = EST - 1.96 * DEV;
  lastUpp_ = EST + 1.96 * DEV;
  AddInterval(chart, EST, DEV);
  AddIntervalMark(marks_, chart, EST, DEV);
  TallyInterval(tally_, EST, DEV, chart.MEAN);
  RedrawPlot(CV);
  return true;
}

void TIntervalsForm::RedrawPlot(TCanvas& CV) {
  if (AidChoices().markMissed)
    RedrawPlotMarked(CV, chart, marks_, tally_);
  else
    ::RedrawPlot(CV, chart);
  if (chart.NUM > 0) SetLabel4(CoverageText(chart.CORRECT, chart.NUM));
}

std::string TIntervalsForm::EstimatesText() const {
  return EstimatesTableText(chart.NUM, chart.SE, chart.MEAN);
}

QString TIntervalsForm::ChartDescription() const {
  const QString population = AxisText(chart.MEAN);
  QString text = QStringLiteral("%1 van %2 steekproeven. ").arg(chart.NUM).arg(CoreState.SIM);
  if (chart.NUM == 0) return text + QStringLiteral("Populatiewaarde %1.").arg(population);
  const bool covers = lastLow_ < chart.MEAN && chart.MEAN < lastUpp_;
  const QString coverage =
      (covers ? QStringLiteral("bevat de populatiewaarde %1")
              : QStringLiteral("bevat de populatiewaarde %1 niet"))
          .arg(population);
  text += QStringLiteral("Laatste interval van %1 tot %2, %3. "
                         "Percentage correcte intervallen: %4.")
              .arg(AxisText(lastLow_), AxisText(lastUpp_), coverage,
                   CoverageText(chart.CORRECT, chart.NUM));
  if (AidChoices().markMissed) text += QLatin1Char(' ') + MissesText(tally_) + QLatin1Char('.');
  return text;
}

void TIntervalsForm::AddChartAids(QMenu* menu) {
  AddAidAction(menu, QStringLiteral("Gemiste intervallen markeren"), &TAidChoices::markMissed);
}

void TIntervalsForm::AddDetails(QStringList& lines) const {
  lines << QString();
  if (chart.NUM == 0) {
    lines << QStringLiteral("Percentage correcte intervallen: -");
  } else {
    lines << QStringLiteral("Percentage correcte intervallen: %1")
                 .arg(CoverageText(chart.CORRECT, chart.NUM));
  }
  lines << QStringLiteral("Gemist, te hoog (interval geheel boven de populatiewaarde): %1")
               .arg(tally_.tooHigh);
  lines << QStringLiteral("Gemist, te laag (interval geheel onder de populatiewaarde): %1")
               .arg(tally_.tooLow);
  lines << QStringLiteral("Gemiddelde geschatte standaardfout: %1")
               .arg(tally_.count > 0 ? FigureText(tally_.sumDEV / tally_.count)
                                     : QStringLiteral("-"));
}
