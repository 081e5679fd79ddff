// SPDX-FileCopyrightText: 2026 Kavrund developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "chart/display_list.h"

#include <cstdio>
#include <cstdlib>
#include <sstream>

// Records fills and texts in device pixels as a list of commands, which can be replayed on another
// back end or turned into lines of text and back. Fill and Text append to the list, and the other
// methods walk it in that order, because a later command paints over an earlier one. Parse
// rebuilds a list through the same Fill and Text. The text form holds the surface size but not the
// ratio, so Parse's caller supplies that along with the text measure.
bool TDisplayCommand::operator==(const TDisplayCommand& other) const {
  return kind == other.kind && a == other.a && b == other.b && c == other.c && d == other.d &&
         colour == other.colour && font == other.font && text == other.text;
}

// Only the address of `measure` is kept, so it must outlive the list; the same goes for a list
// made by Parse.
TDisplayList::TDisplayList(int deviceWidth, int deviceHeight, double ratio,
                           const TTextMeasure& measure)
    : width_(deviceWidth), height_(deviceHeight), ratio_(ratio), measure_(&measure) {}

void TDisplayList::Fill(int left, int top, int right, int bottom, uint32_t bgr) {
  TDisplayCommand command;
  command.kind = TDisplayCommand::TKind::kFill;
  command.a = left;
  command.b = top;
  command.c = right;
  command.d = bottom;
  command.colour = bgr;
  commands_.push_back(std::move(command));
}

void TDisplayList::Text(int x, int baseline, const std::string& text, const TChartFont& font,
                        uint32_t bgr) {
  TDisplayCommand command;
  command.kind = TDisplayCommand::TKind::kText;
  command.a = x;
  command.b = baseline;
  command.colour = bgr;
  command.font = font;
  command.text = text;
  commands_.push_back(std::move(command));
}

TTextSize TDisplayList::Measure(const std::string& text, const TChartFont& font) const {
  return measure_->Measure(text, font);
}

// Texts add nothing, since the canvas fills the box beneath each one as a separate command. The
// edges are inclusive, hence the + 1: a fill from column 10 to 14 is 5 wide. Without fills the
// result is empty.
TChartRect TDisplayList::DeviceDirty() const {
  TChartRect dirty;
  for (const TDisplayCommand& command : commands_)
    if (command.kind == TDisplayCommand::TKind::kFill)
      dirty = dirty.United({command.a, command.b, command.c - command.a + 1, command.d - command.b + 1});
  return dirty;
}

// Coordinates go out unscaled, so the target's surface must be large enough to hold every recorded
// fill.
void TDisplayList::Replay(TChartBackEnd& target) const {
  for (const TDisplayCommand& command : commands_) {
    if (command.kind == TDisplayCommand::TKind::kFill)
      target.Fill(command.a, command.b, command.c, command.d, command.colour);
    else
      target.Text(command.a, command.b, command.text, command.font, command.colour);
  }
}

namespace {

// Six hex digits in the order blue, green, red: 0x00EAD2BA becomes "ead2ba". The mask drops the
// top byte, which keeps the word within the six characters ReadColour accepts.
std::string Colour(uint32_t bgr) {
  char text[16];
  std::snprintf(text, sizeof text, "%06x", static_cast<unsigned>(bgr & 0xFFFFFFu));
  return text;
}

// A raw line break would end the command's line early. The backslash is doubled so that a
// backslash followed by "n" in the text isn't read back as a line break.
std::string Escaped(const std::string& text) {
  std::string out;
  for (const char c : text) {
    if (c == '\\')
      out += "\\\\";
    else if (c == '\n')
      out += "\\n";
    else
      out += c;
  }
  return out;
}

std::string Unescaped(const std::string& text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\\' && i + 1 < text.size()) {
      // Stepping over the escaped character keeps pairs together: two backslashes and an "n" give
      // one backslash and an "n". A lone backslash at the end is kept as it is.
      ++i;
      out += text[i] == 'n' ? '\n' : text[i];
    } else {
      out += text[i];
    }
  }
  return out;
}

// The rest of the line after the blank that follows the stream's position.
std::string Rest(std::istringstream& line) {
  std::string rest;
  // Just one blank is the separator; further ones belong to the text and must survive.
  if (line.peek() == ' ') line.get();
  std::getline(line, rest);
  return rest;
}

bool ReadColour(std::istringstream& line, uint32_t& colour) {
  std::string word;
  if (!(line >> word) || word.empty() || word.size() > 6) return false;
  char* end = nullptr;
  colour = static_cast<uint32_t>(std::strtoul(word.c_str(), &end, 16));
  // Parsing that stopped before the end of the word means a character that isn't a hex digit.
  return *end == '\0';
}

}  // namespace

std::string TDisplayList::Serialise() const {
  std::string out = "surface " + std::to_string(width_) + " " + std::to_string(height_) + "\n";
  // Points into commands_, which this loop doesn't change. A font line is written only when the
  // font differs from the previous text's.
  const TChartFont* font = nullptr;
  for (const TDisplayCommand& command : commands_) {
    if (command.kind == TDisplayCommand::TKind::kFill) {
      out += "fill " + std::to_string(command.a) + " " + std::to_string(command.b) + " " +
             std::to_string(command.c) + " " + std::to_string(command.d) + " " +
             Colour(command.colour) + "\n";
      continue;
    }
    if (!font || !(*font == command.font)) {
      font = &command.font;
      out += "font " + std::to_string(font->pixelSize) + " " + (font->bold ? "1" : "0") + " " +
             font->family + "\n";
    }
    out += "text " + std::to_string(command.a) + " " + std::to_string(command.b) + " " +
           Colour(command.colour) + " " + Escaped(command.text) + "\n";
  }
  return out;
}

std::optional<TDisplayList> TDisplayList::Parse(const std::string& text, double ratio,
                                                const TTextMeasure& measure) {
  std::istringstream lines(text);
  std::string line;
  if (!std::getline(lines, line)) return std::nullopt;
  std::istringstream head(line);
  std::string word;
  int width = 0, height = 0;
  if (!(head >> word >> width >> height) || word != "surface") return std::nullopt;
  TDisplayList list(width, height, ratio, measure);
  std::optional<TChartFont> font;
  while (std::getline(lines, line)) {
    std::istringstream in(line);
    // Blank lines are skipped.
    if (!(in >> word)) continue;
    if (word == "fill") {
      int l = 0, t = 0, r = 0, b = 0;
      uint32_t colour = 0;
      if (!(in >> l >> t >> r >> b) || !ReadColour(in, colour)) return std::nullopt;
      list.Fill(l, t, r, b, colour);
    } else if (word == "font") {
      TChartFont f;
      int bold = 0;
      if (!(in >> f.pixelSize >> bold)) return std::nullopt;
      f.bold = bold != 0;
      f.family = Rest(in);
      font = f;
    } else if (word == "text") {
      int x = 0, baseline = 0;
      uint32_t colour = 0;
      // A text takes the font of the latest font line, so one must have come before it.
      if (!font || !(in >> x >> baseline) || !ReadColour(in, colour)) return std::nullopt;
      list.Text(x, baseline, Unescaped(Rest(in)), *font, colour);
    } else {
      return std::nullopt;
    }
  }
  return list;
}
