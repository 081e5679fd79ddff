// SPDX-FileCopyrightText: 2026 Kavrund developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The interval window: a run shows the 95% confidence intervals of the last
// 30 samples and the percentage of all intervals so far that contain the
// population value.
#pragma once

#include "simulation/chart_window.h"
#include "widgets/chart_texts.h"

class TIntervalsForm : public TChartWindow {
  Q_OBJECT

 public:
  explicit TIntervalsForm(QWidget* parent = nullptr);

  std::string EstimatesText() const override;

  QLabel* Label3 = nullptr;
  QLabel* Label4 = nullptr;

  // The run's intervals by side and the marks of the shown rows.
  const TIntervalTally& Tally() const { return Run().Tally(); }
  const TIntervalMarks& Marks() const { return Run().Marks(); }

 protected:
  void NewRunShown() override;
  void ChartDrawn() override;
  void changeEvent(QEvent* event) override;

 private:
  const TIntervalsSession& Run() const { return static_cast<const TIntervalsSession&>(Session()); }
  void SetLabel4(const QString& text);
  // Label4 named for a screen reader with the percentage it shows.
  void NameLabel4();
};

extern TIntervalsForm* IntervalsForm;
