// SPDX-FileCopyrightText: 2026 Kavrund developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "chart/chart_area.h"

#include "chart/colours.h"
#include "core/number_text.h"

// Label text is cut to a fixed length, the axis is drawn through the canvas in logical
// coordinates, and the frame goes straight to the back end in device pixels, without the canvas's
// clipping or dirty area.
std::string AxisNumberText(double value, int decimals) {
  return FittedFixedText(value, 1, decimals, kAxisLabelChars);
}

void DrawAxis(TChartCanvas& CV, int XM, int YM, int LEN, int tick, const std::string& left,
              const std::string& middle, const std::string& right) {
  CV.SetFontColour(kBlack);
  CV.SetFont(ChartFont());
  CV.SetPenColour(kBlack);
  CV.SetPenWidth(1);

  const int labelTop = YM + tick;
  // Line leaves out its end point: from 30 with length 450 this inks columns 30..479, and the
  // right tick inks 480.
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

void DrawSunkenFrame(TChartBackEnd& backEnd, const TChartRect& device, double ratio) {
  const int w = DeviceLineWidth(1, ratio);
  const int left = device.x, top = device.y, right = device.Right(), bottom = device.Bottom();
  auto fill = [&backEnd](int l, int t, int r, int b, uint32_t bgr) {
    // A frame thinner than its bands gives reversed spans, which must not reach the back end.
    if (l <= r && t <= b) backEnd.Fill(l, t, r, b, bgr);
  };
  // The shadow stops one band short, leaving the bottom-left and top-right corners white.
  fill(left, top, left + w - 1, bottom - w, kBevelShadow);
  fill(left, top, right - w, top + w - 1, kBevelShadow);
  fill(right - w + 1, top, right, bottom, kWhite);
  fill(left, bottom - w + 1, right, bottom, kWhite);
}
