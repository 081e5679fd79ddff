// SPDX-FileCopyrightText: 2026 Kavrund developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A back end that keeps what a chart drew instead of drawing it: the fills
// and texts (each with its font) of a drawing, in order, so that another
// front end can replay them on its own surface and two drawings can be
// compared exactly. Replaying a list gives the pixels and the dirty area of
// drawing directly on the target.
//
// As text, one command a line, numbers in decimal, colours as the stored
// number 0x00BBGGRR in six hexadecimal digits:
//   surface <device width> <device height>
//   fill <left> <top> <right> <bottom> <colour>        (device pixels, inclusive)
//   font <pixel size> <bold 0|1> <family>              (for the texts after it)
//   text <x> <baseline> <colour> <text>                (device pixels; UTF-8,
//                                                       \ written \\, a line break \n)
// The first line is the surface; a font line comes before the first text and
// wherever the font changes.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "chart/canvas.h"

struct TDisplayCommand {
  enum class TKind { kFill, kText };
  TKind kind = TKind::kFill;
  // A fill: left, top, right, bottom; a text: x, baseline.
  int a = 0, b = 0, c = 0, d = 0;
  uint32_t colour = 0;
  TChartFont font;   // a text's
  std::string text;  // a text's

  bool operator==(const TDisplayCommand& other) const;
};

class TDisplayList : public TChartBackEnd {
 public:
  // A surface of `deviceWidth` x `deviceHeight` device pixels at `ratio`,
  // measuring texts with `measure` (which must outlive the list).
  TDisplayList(int deviceWidth, int deviceHeight, double ratio, const TTextMeasure& measure);

  int DeviceWidth() const override { return width_; }
  int DeviceHeight() const override { return height_; }
  double Ratio() const override { return ratio_; }
  void Fill(int left, int top, int right, int bottom, uint32_t bgr) override;
  void Text(int x, int baseline, const std::string& text, const TChartFont& font,
            uint32_t bgr) override;
  TTextSize Measure(const std::string& text, const TChartFont& font) const override;

  // Forgets the commands, for the next drawing.
  void Clear() { commands_.clear(); }
  const std::vector<TDisplayCommand>& Commands() const { return commands_; }
  // The device pixels the fills cover, as one rectangle: the dirty area a
  // canvas reports for the same drawing, before it is made logical.
  TChartRect DeviceDirty() const;
  // Draws every command on `target` in order.
  void Replay(TChartBackEnd& target) const;

  // The commands as text, and back (nullopt for a text that is not a list;
  // the result measures with `measure`).
  std::string Serialise() const;
  static std::optional<TDisplayList> Parse(const std::string& text, double ratio,
                                           const TTextMeasure& measure);

 private:
  int width_;
  int height_;
  double ratio_;
  const TTextMeasure* measure_;
  std::vector<TDisplayCommand> commands_;
};
