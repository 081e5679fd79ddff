// SPDX-FileCopyrightText: 2026 Kavrund developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "intervals/intervals_form.h"

#include <QLabel>
#include <QPushButton>

#include "chart/teaching_aids.h"
#include "core/estimates_table.h"
#include "core/teaching_figures.h"
#include "forms/form_layout.h"
#include "session/spoken_texts.h"
#include "widgets/chart_texts.h"
#include "widgets/form_builder.h"
#include "widgets/language.h"

// Keeps the coverage percentage in Label4 in step with the run, the chosen language and the name a
// screen reader gives it. The chart and its session belong to the base class; the overridden hooks
// here only refresh the label. New text goes through SetLabel4, which resizes and renames the
// label when the text differs.
TIntervalsForm* IntervalsForm = nullptr;

TIntervalsForm::TIntervalsForm(QWidget* parent)
    : TChartWindow(parent, IntervalsFormLayout(), std::make_unique<TIntervalsSession>()) {
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
  Label3 = Form().Get<QLabel>("Label3");
  Label4 = Form().Get<QLabel>("Label4");
  // Label4 must be fetched first, because SetLabel4 reads its current text.
  SetLabel4(QStringLiteral("100.0"));
}

void TIntervalsForm::NewRunShown() { SetLabel4(QString::fromStdString(CoverageStartText())); }

void TIntervalsForm::changeEvent(QEvent* event) {
  TChartWindow::changeEvent(event);
  if (event->type() != QEvent::LanguageChange) return;
  // Before the first interval the percentage is a text of the language.
  if (chart.NUM == 0) SetLabel4(QString::fromStdString(CoverageStartText()));
  // Called directly because SetLabel4 is skipped once NUM is above 0, and returns early on equal
  // text.
  NameLabel4();
}

void TIntervalsForm::NameLabel4() {
  Label4->setAccessibleName(
      QString::fromStdString(SpokenValue("Percentage correcte intervallen: ", Label4->text().toStdString())));
}

void TIntervalsForm::SetLabel4(const QString& text) {
  // Also called from the paint handler: an unchanged text must not cause
  // another paint.
  if (Label4->text() == text) return;
  Label4->setText(text);
  Label4->adjustSize();
  NameLabel4();
}

void TIntervalsForm::ChartDrawn() {
  // At NUM 0 the start text stays, and CoverageText has no zero to divide by. With CORRECT 19 and
  // NUM 20 the label reads 95.0.
  if (chart.NUM > 0) SetLabel4(CoverageText(chart.CORRECT, chart.NUM));
}

std::string TIntervalsForm::EstimatesText() const {
  return EstimatesTableText(chart.NUM, chart.SE, chart.MEAN);
}
