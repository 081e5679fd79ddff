#include "simulation/simulation_form.h"

#include <QLabel>
#include <QPushButton>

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

void TSimulationForm::PrepareData() { PrepareChartState(chart); }

bool TSimulationForm::NextSample(TCanvas& CV, int32_t& NUM) {
  if (!DrawStep(CV, NUM)) return false;
  AddToHistogram(CV, chart, HistogramBin(chart, CoreState.EST));
  return true;
}

void TSimulationForm::RedrawChart(TCanvas& CV) { RedrawHistogram(CV, chart); }

QString TSimulationForm::ChartDescription() const {
  const QString population = AxisText(chart.MEAN);
  QString text = QStringLiteral("%1 van %2 steekproeven. ").arg(chart.NUM).arg(CoreState.SIM);
  if (chart.NUM == 0)
    return text + QStringLiteral("Populatiewaarde %1.").arg(population);
  const double last = CoreState.RES[chart.NUM];
  const QString where = last < chart.MEAN   ? QStringLiteral("onder")
                        : last > chart.MEAN ? QStringLiteral("boven")
                                            : QStringLiteral("gelijk aan");
  return text + QStringLiteral("Laatste schatting %1, %2 de populatiewaarde %3.")
                    .arg(AxisText(last), where, population);
}
