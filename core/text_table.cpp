// SPDX-FileCopyrightText: 2026 Kavrund developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Text tables as spreadsheets write them: names in the first row, cells
// separated by a comma, a semicolon or a tab, quoted as in RFC 4180. libcsv
// does the tokenising; this file finds the separator and the encoding and
// says which cells are numbers.
#include <csv.h>

#include <array>
#include <cfloat>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "core/number_parse.h"
#include "core/population_parse.h"
#include "core/table_file.h"
#include "core/text_bytes.h"
#include "core/texts.h"

namespace {

constexpr size_t kChunk = 64 * 1024;

[[noreturn]] void Fail(const std::string& message) { throw TPopulationFileError(message); }

// libcsv grows a cell's buffer through this; refusing beyond MAXCELLBYTES
// makes it stop with CSV_ENOMEM instead of holding a whole file.
void* LimitedRealloc(void* block, size_t size) {
  if (size > MAXCELLBYTES + 1) return nullptr;
  return std::realloc(block, size);
}

struct TReading {
  TTableBuilder* builder = nullptr;
  bool decimalComma = false;
  bool inHeader = true;
  bool allUtf8 = true;
  size_t column = 0;
  int64_t row = 1;  // the row being read, the names row counted as 1
  std::vector<std::string> names;
  std::string scratch;  // a cell with its decimal comma made a point
};

bool HasHighByte(const unsigned char* bytes, size_t length) {
  for (size_t i = 0; i < length; ++i)
    if (bytes[i] >= 0x80) return true;
  return false;
}

// The nearest double to a cell such as 12, -3,5 or 1.25e3 when one exact
// rounding gives it (at most 19 digits, a mantissa up to 2^53, a power of
// ten up to 22, so both are exact doubles and one IEEE division or
// multiplication rounds correctly): the same value ParseDecimal gives, for
// the cells a spreadsheet writes, without its copy and std::from_chars.
// False for everything else, which then goes to ParseDecimal.
bool QuickDecimal(const char* bytes, size_t length, bool decimalComma, double& value) {
  static constexpr double kPowers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                       1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
  if constexpr (FLT_EVAL_METHOD != 0) return false;
  const char* p = bytes;
  const char* end = bytes + length;
  const bool negative = p < end && *p == '-';
  if (p < end && (*p == '-' || *p == '+')) ++p;
  uint64_t mantissa = 0;
  int digits = 0;
  int fraction = 0;
  for (; p < end && static_cast<unsigned>(*p - '0') < 10u; ++p, ++digits)
    mantissa = mantissa * 10 + static_cast<unsigned>(*p - '0');
  if (digits == 0) return false;
  if (p < end && (*p == '.' || (decimalComma && *p == ','))) {
    ++p;
    for (; p < end && static_cast<unsigned>(*p - '0') < 10u; ++p, ++fraction)
      mantissa = mantissa * 10 + static_cast<unsigned>(*p - '0');
    if (fraction == 0) return false;
  }
  if (p != end || digits + fraction > 19 || mantissa > (uint64_t{1} << 53) || fraction > 22) return false;
  double x = static_cast<double>(mantissa);
  if (fraction > 0) x = x / kPowers[fraction];
  value = negative ? -x : x;
  return true;
}

}  // namespace

TCell ClassifyTableText(std::string_view cell, bool decimalComma, double& value, std::string& scratch) {
  const char* bytes = cell.data();
  size_t length = cell.size();
  while (length > 0 && (bytes[0] == ' ' || bytes[0] == '\t')) ++bytes, --length;
  while (length > 0 && (bytes[length - 1] == ' ' || bytes[length - 1] == '\t')) --length;
  if (length == 0) return TCell::kMissing;
  if (QuickDecimal(bytes, length, decimalComma, value)) return TCell::kNumber;
  std::string_view text(bytes, length);
  if (decimalComma) {
    if (const size_t comma = text.find(','); comma != std::string_view::npos) {
      scratch.assign(text);
      scratch[comma] = '.';
      text = scratch;
    }
  }
  return ParseDecimal(text, value) ? TCell::kNumber : TCell::kText;
}

namespace {

void OnCell(void* cell, size_t length, void* data) {
  TReading& r = *static_cast<TReading*>(data);
  const char* bytes = cell != nullptr ? static_cast<const char*>(cell) : "";
  // Most cells are plain numbers (all ASCII): straight to the builder.
  double quick;
  if (!r.inHeader && QuickDecimal(bytes, length, r.decimalComma, quick)) {
    r.builder->Cell(r.column++, TCell::kNumber, quick);
    return;
  }
  if (r.allUtf8 && HasHighByte(reinterpret_cast<const unsigned char*>(bytes), length) &&
      !IsUtf8(std::string_view(bytes, length)))
    r.allUtf8 = false;
  if (r.inHeader) {
    if (r.names.size() == static_cast<size_t>(MAXCOLUMNS)) {
      r.builder->SetError(
          TxArgs("De tabel heeft meer dan %1 kolommen; zoveel kan Kavrund niet lezen.", {std::to_string(MAXCOLUMNS)}));
      return;
    }
    if (r.builder->Error().empty()) r.names.emplace_back(bytes, std::min<size_t>(length, 256));
    return;
  }
  double value = 0;
  const TCell kind = ClassifyTableText(std::string_view(bytes, length), r.decimalComma, value, r.scratch);
  r.builder->Cell(r.column++, kind, value);
}

void OnRowEnd(int, void* data) {
  TReading& r = *static_cast<TReading*>(data);
  ++r.row;
  if (r.inHeader) {
    r.inHeader = false;
    if (r.builder->Error().empty()) r.builder->Columns(std::move(r.names));
    return;
  }
  r.column = 0;
  r.builder->EndRow();
}

struct TParserFree {
  void operator()(csv_parser* parser) const {
    csv_free(parser);
    delete parser;
  }
};

}  // namespace

char DetectSeparator(std::string_view sample, bool complete) {
  // Fields per line for each candidate, outside quotes, over the first lines.
  static constexpr char kCandidates[] = {'\t', ';', ','};
  std::vector<std::array<int, 3>> lines;
  std::array<int, 3> count = {1, 1, 1};
  bool quoted = false;
  bool blank = true;
  size_t i = 0;
  for (; i < sample.size() && lines.size() < 50; ++i) {
    const char c = sample[i];
    if (c == '"') quoted = !quoted;
    if (quoted) {
      blank = false;
      continue;
    }
    if (c == '\n' || c == '\r') {
      if (!blank) lines.push_back(count);
      count = {1, 1, 1};
      blank = true;
      continue;
    }
    if (c != ' ') blank = false;
    for (int k = 0; k < 3; ++k)
      if (c == kCandidates[k]) ++count[k];
  }
  // An unfinished last line counts only when it is the end of the file, or
  // when it is the only line there is (a names row longer than the sample).
  if (!blank && i == sample.size() && (complete || lines.empty())) lines.push_back(count);
  if (lines.empty()) return ',';
  // The most fields on the names row wins; on a tie, the candidate that
  // splits every line alike (a decimal comma does not), then the order above.
  int best = 0;
  bool bestSame = false;
  for (int k = 0; k < 3; ++k) {
    bool same = true;
    for (const auto& line : lines) same = same && line[k] == lines[0][k];
    if (k == 0 || lines[0][k] > lines[0][best] || (lines[0][k] == lines[0][best] && same && !bestSame)) {
      best = k;
      bestSame = same;
    }
  }
  return kCandidates[best];
}

void ReadTextTable(const TSource& source, TTableBuilder& builder) {
  const std::string& path = source.path;
  std::FILE* file = OpenSource(source);
  struct TCloser {
    std::FILE* file;
    ~TCloser() { std::fclose(file); }
  } closer{file};
  std::setvbuf(file, nullptr, _IONBF, 0);

  // One buffer for every load: loading is often repeated.
  static const std::unique_ptr<char[]> buffer(new char[kChunk]);
  auto readChunk = [&](size_t& got) {
    got = std::fread(buffer.get(), 1, kChunk, file);
    if (got < kChunk && std::ferror(file))
      Fail(TxArgs("Het bestand \"%1\" kan niet worden gelezen.", {ShownText(path, 0)}));
    return got > 0;
  };

  size_t got = 0;
  readChunk(got);
  const auto* start = reinterpret_cast<const unsigned char*>(buffer.get());
  size_t skip = 0;
  if (got >= 2 && ((start[0] == 0xFF && start[1] == 0xFE) || (start[0] == 0xFE && start[1] == 0xFF)))
    Fail(std::string(Tx("Het bestand is als UTF-16 (\"Unicode-tekst\") bewaard; bewaar de tabel als CSV (UTF-8 of met "
                        "puntkomma's) en lees die.")));
  if (got >= 3 && start[0] == 0xEF && start[1] == 0xBB && start[2] == 0xBF) skip = 3;

  TReading reading;
  reading.builder = &builder;
  const char separator =
      DetectSeparator(std::string_view(buffer.get() + skip, got - skip), got < kChunk);
  reading.decimalComma = separator != ',';

  std::unique_ptr<csv_parser, TParserFree> parser(new csv_parser);
  // Strict: quotes only as RFC 4180 allows them, and a quote still open at
  // the end of the file is an error rather than a cell holding the rest.
  if (csv_init(parser.get(), CSV_STRICT | CSV_STRICT_FINI) != 0) Fail(std::string(Tx("Er is te weinig geheugen om het bestand te lezen.")));
  csv_set_delim(parser.get(), static_cast<unsigned char>(separator));
  csv_set_realloc_func(parser.get(), LimitedRealloc);
  csv_set_blk_size(parser.get(), 64 * 1024);

  auto failParse = [&]() {
    if (!builder.Error().empty()) Fail(builder.Error());
    const int error = csv_error(parser.get());
    if (error == CSV_ENOMEM || error == CSV_ETOOBIG)
      Fail(TxArgs("Een cel van de tabel is langer dan %1 MB; staat er ergens een aanhalingsteken (\") dat niet wordt "
                  "gesloten?",
                  {std::to_string(MAXCELLBYTES >> 20)}));
    if (error == CSV_EPARSE)
      Fail(TxArgs("Rij %1 van de tabel heeft een aanhalingsteken (\") waar het niet hoort: een cel met een "
                  "aanhalingsteken moet helemaal tussen aanhalingstekens staan, en een aanhalingsteken in zo'n cel "
                  "wordt verdubbeld (\"\").",
                  {std::to_string(reading.row)}));
    Fail(TxArgs("De tabel kan niet worden gelezen: %1.", {csv_strerror(error)}));
  };

  int64_t total = static_cast<int64_t>(got);
  const char* from = buffer.get() + skip;
  size_t length = got - skip;
  while (length > 0) {
    if (csv_parse(parser.get(), from, length, OnCell, OnRowEnd, &reading) != length) failParse();
    if (!builder.Error().empty()) Fail(builder.Error());
    if (!readChunk(got)) break;
    total += static_cast<int64_t>(got);
    if (total > MAXFILEBYTES)
      Fail(TxArgs("Het bestand is te groot: Kavrund leest tabellen tot %1 MB.", {std::to_string(MAXFILEBYTES >> 20)}));
    from = buffer.get();
    length = got;
  }
  if (csv_fini(parser.get(), OnCell, OnRowEnd, &reading) != 0) {
    if (csv_error(parser.get()) == CSV_EPARSE)
      Fail(std::string(Tx("De tabel eindigt binnen een cel tussen aanhalingstekens: een aanhalingsteken (\") wordt "
                          "niet gesloten.")));
    failParse();
  }
  if (!builder.Error().empty()) Fail(builder.Error());
  // Only a header, or nothing at all: the header row has not ended yet.
  if (reading.inHeader && !reading.names.empty()) builder.Columns(std::move(reading.names));
  if (!builder.Error().empty()) Fail(builder.Error());
  builder.namesWindows1252 = !reading.allUtf8;
}
