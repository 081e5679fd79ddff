// SPDX-FileCopyrightText: 2026 Kavrund developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "simulation/simulation_form.h"

#include <QLabel>
#include <QPushButton>
#include <algorithm>
#include <array>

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
  startDY2_ = chart.DY2;
  overflow_ = THistogramOverflow();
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
  const double EST = CoreState.EST;
  runEstimates_.push_back(EST);
  const int32_t X = HistogramBin(chart, EST);
  if (AidChoices().autoCompression && (CoreState.FRQ[X] + 1) * chart.DY2 > 30 * chart.DY &&
      FitCompression()) {
    // The bars were counted anew at the new factor, this estimate with them:
    // the whole chart is drawn again.
    overflow_ = HistogramOverflow(chart);
    InitGraph(CV, chart);
    RedrawChart(CV);
    return true;
  }
  // What the bars leave out is counted as it happens: the description
  // follows every step.
  if (!AddToHistogram(CV, chart, X)) {
    ++overflow_.notShown[X];
    ++overflow_.notShownTotal;
    DrawFullBarMark(CV, chart, X);
    if (BarLeft(chart, X) <= chart.XMEAN + 1 && chart.XMEAN < BarRight(chart, X))
      DrawPopulationLine(CV, chart);
  }
  if (const int32_t side = BeyondBars(chart, EST)) {
    ++(side < 0 ? overflow_.beyondLeft : overflow_.beyondRight);
    DrawBeyondArrow(CV, chart, side);
    // The line stays on top, as a redraw draws it (it can stand beside bar 50).
    DrawPopulationLine(CV, chart);
  }
  // The aids move with every estimate: the whole histogram is drawn again.
  if (AidChoices().AnyEstimatesAid()) RedrawHistogramWithAids(CV, chart, AidsToDraw());
  return true;
}

bool TSimulationForm::FitCompression() {
  const int32_t top = 30 * chart.DY;
  int32_t most = 0;
  {
    int32_t counted[51] = {};
    for (const double EST : runEstimates_) most = std::max(most, ++counted[HistogramBin(chart, EST)]);
  }
  if (most * chart.DY2 <= top || chart.DY2 <= 1) return false;
  // Each doubling of the factor halves the height of one estimate: 1, 2, 4, 8.
  while (chart.DY2 > 1 && most * chart.DY2 > top) chart.DY2 /= 2;
  const std::array<int32_t, 51> counts = HistogramCounts(chart, runEstimates_);
  for (int32_t X = 1; X <= 50; ++X) CoreState.FRQ[X] = counts[X];
  return true;
}

int32_t TSimulationForm::CompressionShown() const {
  if (chart.DY2 < 1 || chart.DY2 >= startDY2_) return CoreState.COMPRESSION;
  return CoreState.COMPRESSION * (startDY2_ / chart.DY2);
}

void TSimulationForm::RedrawChart(TCanvas& CV) {
  // Switched on during a run: bars already full are fitted at once.
  if (AidChoices().autoCompression && chart.NUM > 0 && FitCompression()) overflow_ = HistogramOverflow(chart);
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
  AddAidAction(menu, QStringLiteral("Automatische compressie"), &TAidChoices::autoCompression);
}

void TSimulationForm::AddDetails(QStringList& lines) const {
  const THistogramOverflow& overflow = overflow_;
  lines << QString();
  QString compression = QStringLiteral("Compressie: %1").arg(CompressionShown());
  if (CompressionShown() != CoreState.COMPRESSION)
    compression += QStringLiteral(" (automatisch verhoogd van %1)").arg(CoreState.COMPRESSION);
  lines << compression;
  lines << QStringLiteral("Schattingen niet getoond (staaf vol): %1").arg(overflow.notShownTotal);
  lines << QStringLiteral("Schattingen buiten de staven, in de buitenste staaf geteld: %1 links, %2 rechts")
               .arg(overflow.beyondLeft)
               .arg(overflow.beyondRight);
}

QString TSimulationForm::OverflowText() const {
  const THistogramOverflow& overflow = overflow_;
  QStringList parts;
  if (overflow.notShownTotal > 0)
    parts << QStringLiteral("%1 niet getoond omdat hun staaf vol is").arg(overflow.notShownTotal);
  if (overflow.beyondLeft > 0)
    parts << QStringLiteral("%1 links buiten de staven, in de eerste staaf geteld").arg(overflow.beyondLeft);
  if (overflow.beyondRight > 0)
    parts << QStringLiteral("%1 rechts buiten de staven, in de laatste staaf geteld").arg(overflow.beyondRight);
  if (parts.isEmpty()) return QString();
  return QStringLiteral("Schattingen: ") + parts.join(QStringLiteral(", ")) + QLatin1Char('.');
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
  const QString overflow = OverflowText();
  if (!overflow.isEmpty()) text += QLatin1Char(' ') + overflow;
  if (CompressionShown() != CoreState.COMPRESSION)
    text += QStringLiteral(" Compressie automatisch verhoogd tot %1.").arg(CompressionShown());
  return text;
}
