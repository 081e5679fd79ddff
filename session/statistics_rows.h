// SPDX-FileCopyrightText: 2026 Kavrund developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What the statistics window shows, row by row, for both front ends: the
// rows of the run (target, sample size, non-response, simulations, the
// theoretical and simulated mean and standard error) and, with the teaching
// aid "Theorie onder het responsmodel" on, the weighting and the figures the
// response model gives without simulation, in a wider and taller window.
// With the aid off the rows, their places and the window are as they always
// were. A front end places the labels where a row says and shows its texts;
// it decides nothing of its own.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "forms/form_layout.h"

// Where a label of a row stands within the panel: its top left corner and
// the width its text wraps within, growing downwards (0: one line, as wide
// as its text).
struct TStatisticsLabelPlace {
  int32_t left = 0;
  int32_t top = 0;
  int32_t wrapWidth = 0;
};

struct TStatisticsRow {
  // The row's labels: caption and value (Lab1 and Lab11 ... Lab8 and Lab18
  // for the window's own rows, LabW/LabWV and LabT1/LabT1V ... for the aid's).
  std::string captionName;
  std::string valueName;
  // The Dutch caption, the window catalogue's source: a front end shows it
  // translated as it translates its own captions.
  std::string caption;
  std::string value;    // "-" while not known
  TStatisticsLabelPlace captionPlace;
  TStatisticsLabelPlace valuePlace;
};

// The window as the description has it (forms/statistics_layout.cpp), grown
// where the rows need more room.
struct TStatisticsLayout {
  int32_t clientWidth = 0;
  int32_t clientHeight = 0;
  TControlRect panel;  // Panel1, within the window
  TControlRect ok;     // CloseButton
  // The font of every row's labels, Arial in pixels.
  int32_t labelPixels = 13;
  std::vector<TStatisticsRow> rows;
};

// The labels' names and Dutch captions of the rows, so that a window can make
// and name its labels before it first shows them: the window's own rows (Lab1
// and Lab11 ... Lab8 and Lab18), those the aid "Theorie onder het
// responsmodel" adds (LabW, LabT1 ... LabT6), in the order of their labels.
struct TStatisticsRowName {
  const char* captionName;
  const char* valueName;
  const char* caption;
};
const std::vector<TStatisticsRowName>& StatisticsRows();
const std::vector<TStatisticsRowName>& ResponseTheoryRows();

// The rows the aid "Vergelijk met de directe schatter" adds (LabD1 ... LabD3):
// the direct estimator's mean and standard errors on the run's samples.
const std::vector<TStatisticsRowName>& CompareDirectRows();

// The window for the first samplesDrawn samples of the run; writes SMEAN,
// SERROR, TMEAN and TERROR as StatisticsTexts does. Needs a target variable.
// With "Vergelijk met de directe schatter" on, the direct estimates of the
// same samples (`directEstimates`) give rows of their own below the run's,
// in the wider window.
TStatisticsLayout StatisticsLayout(int32_t samplesDrawn, const std::vector<double>& directEstimates = {});

// The window before it has shown a run: its own rows at their places, with
// their captions and no values.
TStatisticsLayout StatisticsPlaces();

// The figures of the response model as texts, as the statistics window and
// "Details" show them ("-" where they are not defined).
struct TResponseTheoryTexts {
  std::string weighting;         // the weighting variable's name, or "nee"
  std::string expectedValue;     // TargetValueText
  std::string bias;              // TargetValueText
  std::string standardError;     // TargetValueText
  std::string rootMeanSquaredError;
  std::string designEffect;      // 1 + CV^2, three decimals
  std::string redrawChance;      // a percentage, one decimal, "< 0.1%" when small
};
TResponseTheoryTexts ResponseTheoryTexts();
