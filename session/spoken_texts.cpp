// SPDX-FileCopyrightText: 2026 Kavrund developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "session/spoken_texts.h"

#include <array>

#include "core/texts.h"

namespace {

std::string_view Trimmed(std::string_view text) {
  const size_t first = text.find_first_not_of(" \t\n");
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t\n") - first + 1);
}

// The caption as it is read: in the language chosen, without its colon.
std::string_view SpokenCaption(std::string_view caption) {
  std::string_view text = Trimmed(Tx(caption));
  if (!text.empty() && text.back() == ':') text.remove_suffix(1);
  return Trimmed(text);
}

std::string Joined(std::string_view caption, std::string_view value) {
  std::string text(SpokenCaption(caption));
  if (value.empty()) return text;
  text += ": ";
  text += value;
  return text;
}

// The distribution window's figures, right-aligned in their column.
constexpr std::array<std::string_view, 4> kFigures = {"Minimum: ", "Maximum: ", "Gemiddelde: ",
                                                      "Standaardafwijking: "};
constexpr std::string_view kDeviation = "Standaardafwijking: ";

}  // namespace

std::string SpokenValue(std::string_view caption, std::string_view shown) {
  bool figure = false;
  for (std::string_view one : kFigures) figure = figure || one == caption;
  if (!figure) return Joined(caption, shown);
  const std::string_view value = Trimmed(shown);
  // A single value or none has no standard deviation.
  if (caption == kDeviation && value == "-") return Joined(caption, Tx("niet te berekenen"));
  return Joined(caption, value);
}

std::string SpokenStatistic(std::string_view caption, std::string_view shown) {
  return Joined(caption, shown == "-" ? Tx("nog niet bekend") : shown);
}
