// SPDX-FileCopyrightText: 2026 Kavrund developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "chart/chart_area.h"

#include "chart/colours.h"
#include "core/number_text.h"

void DrawAxis(TChartCanvas& CV, int XM, int YM, int LEN, int tick, const std::string& left,
              const std::string& middle, const std::string& right) {
  CV.SetFontColour(kBlack);
  CV.SetFont(ChartFont());
  CV.SetPenColour(kBlack);
  CV.SetPenWidth(1);

  const int labelTop = YM + tick;
  CV.Line(XM, YM, XM + LEN, YM);
  CV.TextOut(XM, labelTop, left);
  CV.Line(XM, YM, XM, labelTop);

  int ZM = RoundHalfEven(XM + LEN * 0.5);
  CV.Line(ZM, YM, ZM, labelTop);
  int W = RoundHalfEven(CV.TextWidth(middle) * 0.5);
  CV.TextOut(ZM - W, labelTop, middle);

  ZM = XM + LEN;
  CV.Line(ZM, YM, ZM, labelTop);
  W = CV.TextWidth(right);
  CV.TextOut(ZM - W, labelTop, right);
}
