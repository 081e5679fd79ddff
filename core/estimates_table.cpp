// SPDX-FileCopyrightText: 2026 Kavrund developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/estimates_table.h"

#include <cmath>
#include <cstdlib>
#include <string_view>

#include "core/core_state.h"
#include "core/designs.h"
#include "core/number_text.h"
#include "core/float_chars.h"
#include "core/target_text.h"
#include "core/teaching_figures.h"
#include "core/text_bytes.h"
#include "core/texts.h"

std::string ShortestPointText(double value) {
  if (!std::isfinite(value)) return std::string();
  char text[64];
  return std::string(text, float_chars::WriteShortest(text, text + sizeof text, value));
}

std::string ShortestCommaText(double value) {
  std::string out = ShortestPointText(value);
  for (char& c : out)
    if (c == '.') c = ',';
  return out;
}

// Multiplying by 100 can add a rounding error: 0.07 would become 7,000000000000001. Here "0.07"
// gives the digits 007 with the point after one; dropping two zeros leaves 7 with exponent -1, so
// "0.7e1" is read back as 7.
std::string PercentCommaText(double fraction) {
  if (!std::isfinite(fraction)) return std::string();
  // The shortest digits that read back to the fraction, with the decimal
  // point moved two places: exact in decimal, then read as a double once.
  char text[64];
  const std::string shortest(text, float_chars::WriteShortest(text, text + sizeof text, fraction));
  std::string digits;
  int exponent = 0;       // value = 0.<digits> x 10^exponent
  int pointAt = -1;       // digits written before the point
  size_t k = 0;
  const bool negative = !shortest.empty() && shortest[0] == '-';
  if (negative) k = 1;
  for (; k < shortest.size() && shortest[k] != 'e'; ++k) {
    if (shortest[k] == '.') {
      pointAt = static_cast<int>(digits.size());
    } else {
      digits += shortest[k];
    }
  }
  if (pointAt < 0) pointAt = static_cast<int>(digits.size());
  exponent = pointAt;
  // Very small and very large fractions arrive in scientific form: "1e-05" has pointAt 1, and
  // adding -5 makes the exponent -4.
  if (k < shortest.size()) exponent += std::atoi(shortest.c_str() + k + 1);
  // Leading zeros carry no digit of the value.
  const size_t first = digits.find_first_not_of('0');
  // Only zero has no other digit, and the plain product keeps it zero, sign included.
  if (first == std::string::npos) return ShortestCommaText(100 * fraction);
  exponent -= static_cast<int>(first);
  digits.erase(0, first);
  const std::string moved =
      std::string(negative ? "-" : "") + "0." + digits + "e" + std::to_string(exponent + 2);
  double percent = 0;
  const auto read = float_chars::ReadDouble(moved.data(), moved.data() + moved.size(), percent);
  // A fraction above about 1.8e306 moves past the largest double; the product is then infinite and
  // the cell stays empty.
  if (read.ec != std::errc()) return ShortestCommaText(100 * fraction);
  return ShortestCommaText(percent);
}

namespace {

bool English() { return Language() == TLanguage::English; }

// The separators of the table in the language chosen: in Dutch a semicolon
// between the cells and a decimal comma, as a Dutch spreadsheet (and R's
// read.csv2) reads them; in English a comma and a decimal point, as every
// CSV reader reads them by default.
char Separator() { return English() ? ',' : ';'; }

std::string NumberText(double value) { return English() ? ShortestPointText(value) : ShortestCommaText(value); }

std::string PercentText(double fraction) {
  std::string text = PercentCommaText(fraction);
  if (English())
    for (char& c : text)
      if (c == ',') c = '.';
  return text;
}

// A text cell, quoted when a reader would otherwise split it. A text that a
// spreadsheet would take for a formula (one that starts with =, +, -, @, a
// tab or a carriage return) gets a leading apostrophe, which a spreadsheet
// reads as "this is text" and does not show; numbers are never written here.
std::string Cell(const std::string& shown) {
  const bool formula = !shown.empty() && std::string_view("=+-@\t\r").find(shown[0]) != std::string_view::npos;
  const std::string text = formula ? "'" + shown : shown;
  const char separators[] = {Separator(), '"', '\r', '\n', '\0'};
  if (text.find_first_of(separators) == std::string::npos) return text;
  std::string out = "\"";
  for (const char c : text) {
    if (c == '"') out += '"';
    out += c;
  }
  return out + '"';
}

std::string VariableCell(int32_t variable) {
  if (variable < 1 || variable > MAXVAR) return "-";
  return Cell(std::string(Tx(NameText(CoreState.VARNAME[variable]))));
}

// The cells of the run's settings, the same in every row. A setting that is
// off is "-" in each of its cells, as the main window does not use what its
// fields still show.
std::string SettingsCells() {
  const TCoreState& s = CoreState;
  const std::string sep(1, Separator());
  const std::string yes(Tx("ja"));
  const std::string no(Tx("nee"));
  std::string out;
  out += sep + Cell(std::string(Tx(DisplayText(s.POPNAME))));
  out += sep + VariableCell(s.TRGVAR);
  out += sep + IntegerText(s.MM);
  out += sep + IntegerText(s.SIM);
  out += sep + std::string(s.INTERVAL ? Tx("intervallen") : Tx("schattingen"));
  if (s.NONRESP)
    out += sep + yes + sep + VariableCell(s.NRPVAR) + sep + IntegerText(ResponsePercentOf(s.NR1)) + sep +
           IntegerText(ResponsePercentOf(s.NR2));
  else
    out += sep + no + sep + "-" + sep + "-" + sep + "-";
  if (s.WEIGHTING)
    out += sep + yes + sep + VariableCell(s.AUXVAR);
  else
    out += sep + no + sep + "-";
  // The design with its size variable, the estimator with its auxiliary.
  out += sep + DesignWord() + sep + (UnequalDesign() ? VariableCell(s.SIZEVAR) : "-");
  const int32_t estimator = EstimatorInForce();
  out += sep + EstimatorWord() + sep +
         (estimator == RATIO || estimator == REGRES ? VariableCell(s.HLPVAR) : estimator == STRAT ? VariableCell(s.AUXVAR) : "-");
  out += sep + IntegerText(s.RUNSEED) + sep + std::to_string(s.RUNOUTPUTS);
  return out;
}

// The header's names, in the language chosen.
std::string Header(bool percent, bool intervals) {
  const std::string sep(1, Separator());
  const std::string unit(percent ? Tx("_procent") : "");
  std::string out = std::string(Tx("steekproef")) + sep + std::string(Tx("schatting")) + unit;
  if (intervals)
    for (const char* name : {"stdfout", "ondergrens", "bovengrens"}) out += sep + std::string(Tx(name)) + unit;
  if (intervals) out += sep + std::string(Tx("correct"));
  for (const char* name : {"respondenten", "opnieuw_getrokken", "populatie", "doelvariabele", "steekproefomvang",
                           "simulaties", "modus", "nonrespons", "nonrespons_variabele", "respons_laag_procent",
                           "respons_hoog_procent", "weging", "weging_variabele", "ontwerp", "grootte_variabele", "schatter",
                           "hulp_variabele", "startgetal", "getallen_voor_run"})
    out += sep + std::string(Tx(name));
  return out + '\n';
}

}  // namespace

std::string EstimatesTableText(int32_t NUM, const double* SE, double MEAN) {
  const TCoreState& s = CoreState;
  const bool percent = TargetIsPercentage();
  const char sep = Separator();
  auto number = [percent](double value) { return percent ? PercentText(value) : NumberText(value); };
  std::string out = Header(percent, SE != nullptr);
  const std::string settings = SettingsCells();
  for (int32_t k = 1; k <= NUM && k <= MAXSIM; ++k) {
    const double EST = s.RES[k];
    out += std::to_string(k) + sep + number(EST);
    if (SE != nullptr) {
      const double DEV = SE[k];
      const double XL = EST - Z95 * DEV;
      const double XU = EST + Z95 * DEV;
      const bool covers = IntervalCovers(XL, XU, MEAN);
      out += sep + number(DEV) + sep + number(XL) + sep + number(XU) + sep + (covers ? '1' : '0');
    }
    out += sep + IntegerText(s.RESM[k]) + sep + IntegerText(s.REDRAWN[k]) + settings + '\n';
  }
  return out;
}
