// SPDX-FileCopyrightText: 2026 Kavrund developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The grammar of a population file and its messages: title, counts, names,
// records, read through the byte scanner into the scratch record.
#include <algorithm>
#include <cstdio>
#include <string>
#include <string_view>

#include "core/byte_scanner.h"
#include "core/number_parse.h"
#include "core/population_file.h"
#include "core/population_parse.h"
#include "core/text_bytes.h"
#include "core/texts.h"

namespace {

[[noreturn]] void Fail(const std::string& message) { throw TPopulationFileError(message); }

// A title cut at MAXTITLE bytes may end inside a UTF-8 character; the window
// would then show the whole title as Windows-1252. Drop that partial
// character, but only when everything before it is UTF-8.
void DropPartialUtf8Tail(std::string& text) {
  if (const size_t kept = Utf8LengthBeforeCut(text); kept != std::string_view::npos) text.resize(kept);
}

std::string Quoted(std::string_view token) { return "\"" + ShownText(token, 30) + "\""; }

std::string LinePrefix(int32_t line) { return TxArgs("Regel %1: ", {std::to_string(line)}); }

// A count; 0 when the file has ended. `line` is where it stood.
int32_t ReadCount(TByteScanner& in, const char* what, int32_t& line) {
  std::string_view token;
  if (!in.NextToken(token)) return 0;
  line = in.Line();
  int32_t value = 0;
  if (token.size() > static_cast<size_t>(MAXTOKEN) || !ParseWholeNumber(token, value))
    Fail(LinePrefix(line) + TxArgs("%1 %2 is geen geldig getal (verwacht: een geheel getal dat in 32 bits past).",
                                   {Tx(what), Quoted(token)}));
  return value;
}

// A tab or another control byte in a title or name would reach the windows,
// the CSV and the screen reader as it stands; as in a table's names it
// becomes a space (a line end cannot occur: it ends the line).
void SpacesForControlBytes(std::string& text) {
  for (char& c : text)
    if (static_cast<unsigned char>(c) < 32 || c == 127) c = ' ';
}

}  // namespace

TPopulationScratch& ParsePopulationFile(const std::string& path) {
  std::FILE* file = OpenPopulationFile(path);
  struct TCloser {
    std::FILE* file;
    ~TCloser() { std::fclose(file); }
  } closer{file};
  // The reader has its own buffer; a second one inside the stream only copies.
  std::setvbuf(file, nullptr, _IONBF, 0);
  return ParsePopulationStream(file, path);
}

TPopulationScratch& ParsePopulationStream(std::FILE* file, const std::string& path) {
  TByteScanner in(file, path);
  TPopulationScratch& s = PopulationScratch();

  s.EMPTY = in.AtEnd();
  if (in.ReadLine(s.TITLE, MAXTITLE)) DropPartialUtf8Tail(s.TITLE);
  SpacesForControlBytes(s.TITLE);

  int32_t lineN = in.Line();
  int32_t lineP = lineN;
  const int32_t n = ReadCount(in, "het aantal records", lineN);
  const int32_t p = ReadCount(in, "het aantal variabelen", lineP);
  if (n < 0) Fail(LinePrefix(lineN) + TxArgs("het aantal records is negatief (%1).", {std::to_string(n)}));
  if (p < 0) Fail(LinePrefix(lineP) + TxArgs("het aantal variabelen is negatief (%1).", {std::to_string(p)}));
  if (p > MAXVAR)
    Fail(LinePrefix(lineP) + TxArgs("het bestand heeft %1 variabelen; het maximum is %2.",
                                    {std::to_string(p), std::to_string(MAXVAR)}));
  in.SkipRestOfLine();

  s.DECLAREDN = n;
  s.N = std::min(n, MAXREC);
  s.P = p;

  for (int j = 1; j <= s.P; ++j) {
    std::string& name = s.VARNAME[j];
    in.ReadLine(name, MAXNAME);
    SpacesForControlBytes(name);
    const size_t marker = name.find("|D");
    s.PERCENTAGE[j] = marker != std::string::npos;
    if (s.PERCENTAGE[j]) name.resize(marker);
  }

  // With no variables there is nothing to read; the records' line skips
  // would change nothing that is kept.
  if (s.P > 0) {
    for (int i = 1; i <= s.N; ++i) {
      double* row = s.DATA[i];
      for (int j = 1; j <= s.P; ++j) {
        std::string_view token;
        const TByteScanner::TValue read = in.NextValue(row[j], token);
        if (read == TByteScanner::TValue::kEnd) {
          std::string message = TxArgs("Het bestand eindigt te vroeg: van de %1 records zijn er %2 gelezen",
                                       {std::to_string(s.N), std::to_string(i - 1)});
          if (s.DECLAREDN > s.N)
            message += TxArgs(" (het bestand noemt %1 records; daarvan worden de eerste %2 gelezen)",
                              {std::to_string(s.DECLAREDN), std::to_string(MAXREC)});
          Fail(message + ".");
        }
        if (read == TByteScanner::TValue::kInvalid) {
          std::string message = LinePrefix(in.Line()) +
                                TxArgs("de waarde %1 (record %2, variabele %3) is geen geldig getal.",
                                       {Quoted(token), std::to_string(i), std::to_string(j)});
          if (token.find(',') != std::string_view::npos) message += Tx(" Gebruik een punt als decimaalteken.");
          Fail(message);
        }
      }
      // The rest of the last record's line holds nothing that is read.
      if (i < s.N) in.SkipRestOfLine();
    }
  }

  ComputeRanges(s);
  return s;
}
