// SPDX-FileCopyrightText: 2026 Kavrund developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "simulation/simulation_form.h"

#include <QLabel>
#include <QPushButton>

#include "core/estimators.h"
#include "core/teaching_figures.h"
#include "simulation/chart_frame.h"
#include "simulation/histogram.h"
#include "widgets/look.h"

TSimulationForm* SimulationForm = nullptr;

TSimulationForm::TSimulationForm(QWidget* parent)
    : TChartWindow(parent, QStringLiteral("Simulatie")) {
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

void TSimulationForm::PrepareData() {
  // A run that drew nothing leaves the one before it as the previous run;
  // runs of another population or target are no previous run at all.
  if (estimatesEpoch_ != ComparableRunsEpoch()) {
    runEstimates_.clear();
    previousEstimates_.clear();
    estimatesEpoch_ = ComparableRunsEpoch();
  }
  if (!runEstimates_.empty()) previousEstimates_ = std::move(runEstimates_);
  runEstimates_.clear();
  PrepareChartState(chart);
}

void TSimulationForm::RunPrepared() {
  curveKnown_ = false;
  // The previous run's outline is there before the first sample.
  if (AidChoices().previousRun) RedrawHistogramWithAids(Canvas(), chart, AidsToDraw());
}

void TSimulationForm::KnowCurve() const {
  if (curveKnown_) return;
  const TCoreState& s = CoreState;
  curveKnown_ = true;
  curveMean_ = 0;
  curveError_ = 0;
  // The curve's mean and standard error belong to this run's settings (the
  // strata were formed on the run's first paint).
  if (s.N >= 2 && s.MM >= 1 && s.MM <= s.N && s.TRGVAR >= 1 && s.TRGVAR <= s.P) {
    ComputeParameters();
    curveMean_ = s.TMEAN;
    curveError_ = s.TERROR;
  }
}

bool TSimulationForm::NextSample(TCanvas& CV, int32_t& NUM) {
  if (!DrawStep(CV, NUM)) return false;
  runEstimates_.push_back(CoreState.EST);
  AddToHistogram(CV, chart, HistogramBin(chart, CoreState.EST));
  // The aids move with every estimate: the whole histogram is drawn again.
  if (AidChoices().AnyEstimatesAid()) RedrawHistogramWithAids(CV, chart, AidsToDraw());
  return true;
}

void TSimulationForm::RedrawChart(TCanvas& CV) {
  if (AidChoices().AnyEstimatesAid())
    RedrawHistogramWithAids(CV, chart, AidsToDraw());
  else
    RedrawHistogram(CV, chart);
}

TEstimatesAids TSimulationForm::AidsToDraw() const {
  const TAidChoices& choices = AidChoices();
  TEstimatesAids aids;
  aids.samples = chart.NUM;
  aids.meanLine = choices.meanLine;
  if (aids.meanLine) aids.meanOfEstimates = MeanOfEstimates(chart.NUM);
  aids.previousRun = choices.previousRun;
  if (aids.previousRun) aids.previousCounts = HistogramCounts(chart, previousEstimates_);
  aids.normalCurve = choices.normalCurve;
  if (aids.normalCurve) KnowCurve();
  aids.TMEAN = curveMean_;
  aids.TERROR = curveError_;
  return aids;
}

void TSimulationForm::AddChartAids(QMenu* menu) {
  AddAidAction(menu, QStringLiteral("Gemiddelde van de schattingen"), &TAidChoices::meanLine);
  AddAidAction(menu, QStringLiteral("Vorige run tonen"), &TAidChoices::previousRun);
  AddAidAction(menu, QStringLiteral("Normale kromme"), &TAidChoices::normalCurve);
}

QString TSimulationForm::ChartDescription() const {
  const QString population = AxisText(chart.MEAN);
  QString text = QStringLiteral("%1 van %2 steekproeven. ").arg(chart.NUM).arg(CoreState.SIM);
  if (chart.NUM == 0)
    return text + QStringLiteral("Populatiewaarde %1.").arg(population);
  const double last = CoreState.RES[chart.NUM];
  const QString where = last < chart.MEAN   ? QStringLiteral("onder")
                        : last > chart.MEAN ? QStringLiteral("boven")
                                            : QStringLiteral("gelijk aan");
  text += QStringLiteral("Laatste schatting %1, %2 de populatiewaarde %3.")
              .arg(AxisText(last), where, population);
  if (AidChoices().meanLine)
    text += QStringLiteral(" Gemiddelde van de schattingen %1.").arg(AxisText(MeanOfEstimates(chart.NUM)));
  return text;
}
