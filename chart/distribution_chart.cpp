// SPDX-FileCopyrightText: 2026 Kavrund developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "chart/distribution_chart.h"

#include <algorithm>

#include "chart/chart_area.h"
#include "chart/colours.h"
#include "core/number_text.h"
#include "core/texts.h"

void DrawDistributionChart(TChartCanvas& CV, const TChartRect& chart, const TChartRect& figures,
                           int tick, const TVariableDistribution* distribution) {
  const int XM = kAxisLeft;
  const int YM = kAxisRow;
  const int LEN = kAxisLength;

  CV.SetBrushColour(kPanelColour);
  CV.SetPenColour(kPanelColour);
  CV.Rectangle(chart.x, chart.y, chart.x + chart.w, chart.y + chart.h);
  CV.Rectangle(figures.x, figures.y, figures.x + figures.w, figures.y + figures.h);
  if (!distribution) return;

  const double X1 = distribution->minimum;
  const double X2 = distribution->maximum;
  DrawAxis(CV, XM, YM, LEN, tick, AxisNumberText(X1, 3), AxisNumberText(Midpoint(X1, X2), 3),
           AxisNumberText(X2, 3));

  const int32_t* FRQ = distribution->FRQ;
  const int FM = distribution->fullest;

  CV.SetPenColour(kMaroon);
  CV.SetBrushColour(kMaroon);
  for (int I = 1; I <= kDistributionBins; ++I) {
    // Bar edges and heights are formed in single precision, as the estimates
    // window forms its bars: a bin's edge falls on the same pixel in both.
    // Bin I counts the values within half a bin of X1 + (I - 1) bin widths:
    // its bar is centred on that value's pixel, as in the estimates window.
    const int left = XM + RoundHalfEven(static_cast<float>(LEN) * static_cast<float>(I - 1) / 50.0f);
    const int right = XM + RoundHalfEven(static_cast<float>(LEN) * static_cast<float>(I) / 50.0f);
    const int shift = (right - left) / 2;
    const int Z1 = left - shift;
    const int Z2 = right - shift;
    const int H = RoundHalfEven(250.0f * static_cast<float>(FRQ[I]) / static_cast<float>(FM));
    CV.Rectangle(Z1, YM, Z2, YM - H);
  }
}

std::string DistributionDescription(const TVariableDistribution& d, const std::string& name) {
  const double X1 = d.minimum, X2 = d.maximum;
  const TDistributionTexts t = DistributionTexts(d);
  const auto trimmed = [](const std::string& text) {
    const size_t first = text.find_first_not_of(' ');
    return first == std::string::npos ? std::string() : text.substr(first);
  };
  std::string text = TxArgs("Histogram van %1 in %2 klassen, van %3 tot %4",
                            {name, std::to_string(kDistributionBins), AxisNumberText(X1, 3), AxisNumberText(X2, 3)});
  const std::string deviation = t.deviation == "-" ? std::string(Tx("niet te berekenen")) : trimmed(t.deviation);
  text += TxArgs("; gemiddelde %1, standaardafwijking %2", {trimmed(t.mean), deviation});
  int order[kDistributionBins];
  for (int i = 0; i < kDistributionBins; ++i) order[i] = i + 1;
  std::stable_sort(order, order + kDistributionBins, [&d](int a, int b) { return d.FRQ[a] > d.FRQ[b]; });
  // Bin k holds the values within half a bin width of X1 + (k - 1) widths;
  // the last one also holds the maximum.
  const double width = (X2 - X1) / kDistributionBins;
  std::string parts;
  for (int i = 0; i < 3 && d.FRQ[order[i]] > 0; ++i) {
    const int bin = order[i];
    const double low = bin == 1 ? X1 : X1 + (bin - 1.5) * width;
    const double high = bin == kDistributionBins ? X2 : X1 + (bin - 0.5) * width;
    if (!parts.empty()) parts += ", ";
    parts += TxArgs("klasse %1 (%2 tot %3): %4 %5",
                    {std::to_string(bin), AxisNumberText(low, 3), AxisNumberText(high, 3), std::to_string(d.FRQ[bin]),
                     std::string(Tx(d.FRQ[bin] == 1 ? "record" : "records"))});
  }
  if (!parts.empty()) text += std::string(Tx("; meest gevuld: ")) + parts;
  return text + ".";
}
