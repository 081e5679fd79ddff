#include "core/run_checks.h"

#include <cstdint>

#include "core/core_state.h"
#include "core/estimators.h"
#include "core/number_text.h"
#include "core/sampler.h"

namespace {

bool ValidUtf8(const std::string& bytes) {
  size_t i = 0;
  while (i < bytes.size()) {
    const auto b = static_cast<unsigned char>(bytes[i]);
    size_t extra = 0;
    uint32_t code = 0;
    if (b < 0x80) {
      ++i;
      continue;
    } else if (b >= 0xC2 && b <= 0xDF) {
      extra = 1;
      code = b & 0x1F;
    } else if (b >= 0xE0 && b <= 0xEF) {
      extra = 2;
      code = b & 0x0F;
    } else if (b >= 0xF0 && b <= 0xF4) {
      extra = 3;
      code = b & 0x07;
    } else {
      return false;
    }
    if (i + extra >= bytes.size()) return false;
    for (size_t k = 1; k <= extra; ++k) {
      const auto c = static_cast<unsigned char>(bytes[i + k]);
      if ((c & 0xC0) != 0x80) return false;
      code = (code << 6) | (c & 0x3F);
    }
    if ((extra == 2 && code < 0x800) || (extra == 3 && (code < 0x10000 || code > 0x10FFFF)) ||
        (code >= 0xD800 && code <= 0xDFFF))
      return false;
    i += extra + 1;
  }
  return true;
}

void AppendUtf8(std::string& out, uint32_t code) {
  if (code < 0x80) {
    out += static_cast<char>(code);
  } else if (code < 0x800) {
    out += static_cast<char>(0xC0 | (code >> 6));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (code >> 12));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  }
}

// A variable name as the windows show it: its bytes when they are UTF-8,
// otherwise read as Windows-1252.
std::string NameText(const std::string& bytes) {
  if (ValidUtf8(bytes)) return bytes;
  static const uint16_t k80[32] = {0x20AC, 0xFFFD, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                   0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0xFFFD, 0x017D, 0xFFFD,
                                   0xFFFD, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                   0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0xFFFD, 0x017E, 0x0178};
  std::string out;
  for (char c : bytes) {
    const auto b = static_cast<unsigned char>(c);
    AppendUtf8(out, (b >= 0x80 && b < 0xA0) ? k80[b - 0x80] : b);
  }
  return out;
}

bool VariableInRange(int32_t v, int32_t p) { return v >= 1 && v <= p; }

std::optional<std::string> CheckWeighting() {
  const TCoreState& s = CoreState;
  const std::string name = "\"" + NameText(s.VARNAME[s.AUXVAR]) + "\"";
  int32_t count[MAXSTRATA + 1] = {};
  for (int32_t k = 1; k <= s.N; ++k) {
    const int32_t h = StratumOfRecord(k);
    if (h < 1 || h > MAXSTRATA) {
      const std::string codes = s.PERCENTAGE[s.AUXVAR] ? "alleen de codes 0 en 1"
                                                       : "alleen de codes 1 tot en met 10";
      return "Weging met de variabele " + name + " is niet mogelijk: persoon " + IntegerText(k) +
             " heeft een waarde die geen stratum vormt (" + codes + " zijn toegestaan).";
    }
    ++count[h];
  }
  for (int32_t h = 1; h <= MAXSTRATA; ++h)
    if (count[h] == 1)
      return "Weging met de variabele " + name + " is niet mogelijk: stratum " + IntegerText(h) +
             " bevat maar 1 persoon van de populatie (minstens 2 nodig).";
  return std::nullopt;
}

std::optional<std::string> CheckResponse() {
  ComputeResponseModel();
  const TCoreState& s = CoreState;
  int32_t canRespond = 0;
  for (int32_t k = 1; k <= s.N && canRespond < 2; ++k) {
    // The sampler's own evaluation: a real draw below 1 can only stay under r < 1.
    const double r = s.DATA[k][s.NRPVAR] * s.NRB + s.NRA;
    if (r < 1) ++canRespond;
  }
  if (canRespond >= 2) return std::nullopt;
  return std::string(
      "Met deze responspercentages kunnen minder dan 2 personen van de populatie ooit "
      "reageren, zodat geen steekproef een schatting oplevert. Kies een hoger responspercentage.");
}

}  // namespace

void ComputeResponseModel() {
  TCoreState& s = CoreState;
  const bool known = s.NRPVAR >= 0 && s.NRPVAR <= MAXVAR;
  const double a = known ? s.VMIN[s.NRPVAR] : 0;
  const double b = known ? s.VMAX[s.NRPVAR] : 0;
  if (b == a) {
    // A single value: every record gets the non-response of the lowest value.
    s.NRA = s.NR1;
    s.NRB = 0;
    return;
  }
  s.NRA = (b * s.NR1 - a * s.NR2) / (b - a);
  s.NRB = (s.NR2 - s.NR1) / (b - a);
}

std::optional<std::string> CheckRunSettings() {
  const TCoreState& s = CoreState;
  if (s.P < 1 || s.P > MAXVAR || s.N < 2 || s.N > MAXREC)
    return std::string(
        "Met deze populatie kan niet worden gesimuleerd: er zijn minstens 2 personen en 1 "
        "variabele nodig.");
  if (s.MM < 2 || s.MM > s.N)
    return "De steekproefomvang moet liggen tussen 2 en " + IntegerText(s.N) + ".";
  if (!VariableInRange(s.TRGVAR, s.P)) return std::string("Er is geen geldige doelvariabele gekozen.");
  if (!VariableInRange(s.NRPVAR, s.P))
    return std::string("Er is geen geldige variabele voor de non-respons gekozen.");
  if (!VariableInRange(s.AUXVAR, s.P))
    return std::string("Er is geen geldige variabele voor de weging gekozen.");
  if (s.WEIGHTING)
    if (auto message = CheckWeighting()) return message;
  if (s.NONRESP)
    if (auto message = CheckResponse()) return message;
  return std::nullopt;
}

bool DrawAcceptableSample() {
  TCoreState& s = CoreState;
  // Counted in drawn slots, not in time, so that giving up is reproducible.
  // About 50 million slots is roughly a second of drawing at any sample size;
  // the constant per attempt bounds the attempts of a tiny sample.
  constexpr int64_t kBudget = 50'000'000;
  const int64_t perAttempt = static_cast<int64_t>(s.MM) * (s.NONRESP ? 2 : 1) + 8;
  int64_t spent = 0;
  do {
    s.ESTIMATOROK = false;
    DrawRandomSample();
    spent += perAttempt;
    if (s.M >= 2) {
      ComputeEstimator();
      if (s.ESTIMATOROK) return true;
    }
  } while (spent < kBudget);
  return false;
}
