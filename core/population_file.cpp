// SPDX-FileCopyrightText: 2026 Kavrund developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/population_file.h"

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cfloat>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string_view>

#include "core/number_parse.h"
#include "core/population_parse.h"
#include "core/table_file.h"
#include "core/text_bytes.h"

namespace {

// The whole working memory of the reader besides CoreState: one static scratch
// record and one static buffer, so a load allocates nothing per record.
constexpr size_t kChunk = 64 * 1024;
char gBuffer[kChunk];
TPopulationScratch gScratch;

[[noreturn]] void Fail(const std::string& message) { throw TPopulationFileError(message); }

// A title cut at MAXTITLE bytes may end inside a UTF-8 character; the window
// would then show the whole title as Windows-1252. Drop that partial
// character, but only when everything before it is UTF-8.
void DropPartialUtf8Tail(std::string& text) {
  if (const size_t kept = Utf8LengthBeforeCut(text); kept != std::string_view::npos) text.resize(kept);
}

// File bytes made fit for a UTF-8 message: well-formed UTF-8 stays, control
// characters and other bytes become "?", and text beyond `limit` bytes
// (0: no limit) is replaced by an ellipsis.
std::string Shown(std::string_view bytes, size_t limit) {
  std::string out;
  size_t i = 0;
  while (i < bytes.size()) {
    if (limit > 0 && i >= limit) {
      out += "\u2026";
      break;
    }
    const size_t length = Utf8SequenceLength(bytes, i);
    const auto c = static_cast<unsigned char>(bytes[i]);
    if (length == 0 || (length == 1 && (c < 32 || c == 127))) {
      out += '?';
      ++i;
    } else {
      out.append(bytes.substr(i, length));
      i += length;
    }
  }
  return out;
}

std::string Quoted(std::string_view token) { return "\"" + Shown(token, 30) + "\""; }

}  // namespace

std::string ShownText(std::string_view bytes, size_t limit) { return Shown(bytes, limit); }

TPopulationScratch& PopulationScratch() { return gScratch; }

std::FILE* OpenPopulationFile(const std::string& path) {
  const std::string start = "Het bestand \"" + Shown(path, 0) + "\" kan niet worden geopend";
  std::error_code ignored;
  const auto status = std::filesystem::status(path, ignored);
  if (std::filesystem::is_directory(status)) Fail(start + ": het is een map, geen bestand.");
  // A device or pipe could block or never end; a population is a plain file.
  if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status))
    Fail(start + ": het is geen gewoon bestand.");
  errno = 0;
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) {
    if (errno == ENOENT || errno == ENOTDIR) Fail(start + ": het bestaat niet.");
    if (errno == EACCES || errno == EPERM) Fail(start + ": geen toegang.");
    if (errno == EISDIR) Fail(start + ": het is een map, geen bestand.");
    Fail(start + ".");
  }
  return file;
}

namespace {

std::string LinePrefix(int32_t line) { return "Regel " + std::to_string(line) + ": "; }

// The nearest double to mantissa x 10^exponent, when one rounding gives it:
// mantissa and the power of ten are both exact doubles (mantissa at most 2^53,
// |exponent| at most 22), and IEEE multiplication and division round
// correctly. Most values of a population file are of this kind; the rest go
// to DecimalMagnitude. Needs doubles evaluated in double precision.
bool ExactQuotient(uint64_t mantissa, size_t digitCount, int32_t exponent, double& x) {
  static constexpr double kPowers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                       1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
  if constexpr (FLT_EVAL_METHOD != 0) return false;
  if (digitCount > 19 || mantissa > (uint64_t{1} << 53) || exponent < -22 || exponent > 22) return false;
  x = static_cast<double>(mantissa);
  x = exponent < 0 ? x / kPowers[-exponent] : x * kPowers[exponent];
  return true;
}

// Buffered input over the file by the reading rules: line ends LF, CR and
// CRLF; byte 26 ends the file; tokens separated by bytes 0..32. Counts lines
// for the messages. Nothing read is kept beyond the fixed buffer.
class TInput {
 public:
  TInput(std::FILE* file, const std::string& path) : file_(file), path_(path) {}

  int32_t Line() const { return line_; }

  bool AtEnd() { return pos_ == end_ && !Fill(); }

  // Reads the rest of the current line and its line end; keeps its first
  // `keep` bytes in `out`. True when the line was longer than that.
  bool ReadLine(std::string& out, size_t keep) {
    out.clear();
    bool cut = false;
    while (pos_ < end_ || Fill()) {
      size_t q = pos_;
      while (end_ - q >= 8 && !HasLineEnd(Word(q))) q += 8;
      while (q < end_ && gBuffer[q] != '\n' && gBuffer[q] != '\r') ++q;
      const size_t take = std::min(q - pos_, keep - out.size());
      if (take < q - pos_) cut = true;
      out.append(gBuffer + pos_, take);
      pos_ = q;
      if (q < end_) {
        ConsumeLineEnd();
        break;
      }
    }
    return cut;
  }

  void SkipRestOfLine() {
    while (pos_ < end_ || Fill()) {
      size_t q = pos_;
      while (end_ - q >= 8 && !HasLineEnd(Word(q))) q += 8;
      while (q < end_ && gBuffer[q] != '\n' && gBuffer[q] != '\r') ++q;
      pos_ = q;
      if (q < end_) {
        ConsumeLineEnd();
        return;
      }
    }
  }

  // The next token, at most MAXTOKEN + 1 bytes of it (a longer one is invalid
  // anyway). False when the file ends first. The view lives until the next call.
  bool NextToken(std::string_view& token) {
    if (!SkipSeparators()) return false;
    token = TokenAt(WholeTokenLimit());
    pos_ += token.size();
    return true;
  }

  enum class TValue { kEnd, kValid, kInvalid };

  // The next value, read in the grammar of ParseDecimal (sign, digits, point
  // and digits, exponent) and to the same double, in one pass over the
  // buffer: this is the loader's inner loop. A token that is not such a
  // number (or is longer than MAXTOKEN) is left in `token` for the message.
  TValue NextValue(double& value, std::string_view& token) {
    if (!SkipSeparators()) return TValue::kEnd;
    const size_t limit = WholeTokenLimit();
    const auto* bytes = reinterpret_cast<const unsigned char*>(gBuffer);
    uint64_t mantissa = 0;  // of the first 19 digits; beyond, DecimalMagnitude decides
    auto digits = [&](size_t& q) {
      const size_t from = q;
      for (unsigned d; q < limit && (d = static_cast<unsigned>(bytes[q] - '0')) < 10u; ++q) mantissa = mantissa * 10 + d;
      return q - from;
    };
    size_t q = pos_;
    const bool negative = bytes[q] == '-';
    if (negative || bytes[q] == '+') ++q;
    const size_t magnitude = q;
    size_t digitCount = digits(q);
    int32_t exponent = 0;
    bool valid = digitCount > 0;
    if (valid && q < limit && bytes[q] == '.') {
      const size_t fraction = digits(++q);
      valid = fraction > 0;
      digitCount += fraction;
      exponent = -static_cast<int32_t>(fraction);
    }
    if (valid && q < limit && (bytes[q] | 0x20) == 'e') {
      ++q;
      const bool down = q < limit && bytes[q] == '-';
      if (q < limit && (bytes[q] == '+' || bytes[q] == '-')) ++q;
      const size_t from = q;
      int32_t written = 0;
      for (unsigned d; q < limit && (d = static_cast<unsigned>(bytes[q] - '0')) < 10u; ++q)
        written = std::min(written * 10 + static_cast<int32_t>(d), 100000);
      valid = q > from;
      exponent += down ? -written : written;
    }
    // The number must fill the token, and the token fit MAXTOKEN.
    valid = valid && q < pos_ + MAXTOKEN + 1 && (q == end_ || bytes[q] <= 32);
    if (valid) {
      double x;
      if (!ExactQuotient(mantissa, digitCount, exponent, x)) {
        valid = DecimalMagnitude(std::string_view(gBuffer + magnitude, q - magnitude), x);
      }
      if (valid) {
        value = negative ? -x : x;
        pos_ = q;
        return TValue::kValid;
      }
    }
    token = TokenAt(limit);
    pos_ += token.size();
    return TValue::kInvalid;
  }

 private:
  // Skips bytes 0..32, counting the line ends among them. False when the file
  // ends first; else a token starts at pos_.
  bool SkipSeparators() {
    const auto* bytes = reinterpret_cast<const unsigned char*>(gBuffer);
    bool afterCR = false;
    for (;;) {
      if (pos_ == end_ && !Fill()) return false;
      while (pos_ < end_) {
        const unsigned char c = bytes[pos_];
        if (c > 32) return true;
        if (c == '\n') {
          if (!afterCR) ++line_;
          afterCR = false;
        } else {
          if (c == '\r') ++line_;
          afterCR = c == '\r';
        }
        ++pos_;
        // Long runs of separators without a line end (padding, NUL bytes)
        // go eight at a time.
        while (end_ - pos_ >= 8 && bytes[pos_] <= 32) {
          const uint64_t word = Word(pos_);
          if (SeparatorBytes(word) != kHighs || HasLineEnd(word)) break;
          pos_ += 8;
          afterCR = false;
        }
      }
    }
  }

  // Makes the token at pos_ lie whole in the buffer, as far as MAXTOKEN + 1
  // bytes of it; returns where looking for its end may stop.
  size_t WholeTokenLimit() {
    if (end_ - pos_ <= static_cast<size_t>(MAXTOKEN) && !ended_) Fill();
    return std::min(end_, pos_ + MAXTOKEN + 1);
  }

  // The token at pos_, up to the first separator or `limit`.
  std::string_view TokenAt(size_t limit) const {
    const auto* bytes = reinterpret_cast<const unsigned char*>(gBuffer);
    size_t q = pos_;
    for (; limit - q >= 8; q += 8) {
      if (const uint64_t separators = SeparatorBytes(Word(q)))
        return std::string_view(gBuffer + pos_, q + FirstFlaggedByte(separators) - pos_);
    }
    while (q < limit && bytes[q] > 32) ++q;
    return std::string_view(gBuffer + pos_, q - pos_);
  }

  static constexpr uint64_t kOnes = 0x0101010101010101;
  static constexpr uint64_t kHighs = 0x8080808080808080;

  static uint64_t Word(size_t at) {
    uint64_t word;
    std::memcpy(&word, gBuffer + at, sizeof word);
    return word;
  }

  // Some byte of the word is zero (may also flag a byte above a zero one).
  static uint64_t HasZero(uint64_t word) { return (word - kOnes) & ~word & kHighs; }

  // Some byte is a CR or an LF, or the word is to be looked at byte by byte.
  static uint64_t HasLineEnd(uint64_t word) { return HasZero(word ^ (kOnes * '\n')) | HasZero(word ^ (kOnes * '\r')); }

  // The high bit of each byte that is a separator (0..32), exactly.
  static uint64_t SeparatorBytes(uint64_t word) {
    const uint64_t above32 = (((word & ~kHighs) + kOnes * 0x5F) | word) & kHighs;
    return above32 ^ kHighs;
  }

  // Index in memory order of the first byte whose high bit is set in `flags`.
  static size_t FirstFlaggedByte(uint64_t flags) {
    if constexpr (std::endian::native == std::endian::little) return std::countr_zero(flags) / 8;
    return std::countl_zero(flags) / 8;
  }

  // Moves the unread bytes to the front and reads more behind them. True when
  // unread bytes are available afterwards.
  bool Fill() {
    if (ended_) return pos_ < end_;
    if (pos_ > 0) {
      std::memmove(gBuffer, gBuffer + pos_, end_ - pos_);
      end_ -= pos_;
      pos_ = 0;
    }
    if (bytesRead_ >= MAXFILEBYTES)
      Fail("Het bestand is te groot: na " + std::to_string(MAXFILEBYTES >> 20) +
           " MB is de populatie nog niet compleet.");
    const size_t wanted = kChunk - end_;
    size_t got = std::fread(gBuffer + end_, 1, wanted, file_);
    if (got < wanted) {
      if (std::ferror(file_)) Fail("Het bestand \"" + Shown(path_, 0) + "\" kan niet worden gelezen.");
      ended_ = true;
    }
    bytesRead_ += static_cast<int64_t>(got);
    if (const void* stop = std::memchr(gBuffer + end_, 26, got)) {
      got = static_cast<size_t>(static_cast<const char*>(stop) - (gBuffer + end_));
      ended_ = true;
    }
    end_ += got;
    return pos_ < end_;
  }

  // At a CR or LF: one line end, a CR's following LF included.
  void ConsumeLineEnd() {
    const char c = gBuffer[pos_++];
    ++line_;
    if (c == '\r' && (pos_ < end_ || Fill()) && gBuffer[pos_] == '\n') ++pos_;
  }

  std::FILE* file_;
  const std::string& path_;
  size_t pos_ = 0;
  size_t end_ = 0;
  bool ended_ = false;  // nothing more comes from the file
  int64_t bytesRead_ = 0;
  int32_t line_ = 1;
};

// A count; 0 when the file has ended. `line` is where it stood.
int32_t ReadCount(TInput& in, const char* what, int32_t& line) {
  std::string_view token;
  if (!in.NextToken(token)) return 0;
  line = in.Line();
  int32_t value = 0;
  if (token.size() > static_cast<size_t>(MAXTOKEN) || !ParseWholeNumber(token, value))
    Fail(LinePrefix(line) + what + " " + Quoted(token) +
         " is geen geldig getal (verwacht: een geheel getal dat in 32 bits past).");
  return value;
}

void RefuseUnsimulatable(const TPopulationScratch& s) {
  if (s.EMPTY) Fail("Het bestand is leeg: er staat geen populatie in.");
  const std::string start = "Met deze populatie kan niet worden gesimuleerd: ";
  if (s.P == 0) Fail(start + "ze heeft geen variabelen (P = 0).");
  if (s.N < 2)
    Fail(start + "ze heeft " + (s.N == 0 ? std::string("geen records") : std::string("maar 1 record")) +
         " (N = " + std::to_string(s.N) + "), en een steekproef heeft er minstens 2 nodig.");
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
  TInput in(file, path);
  TPopulationScratch& s = gScratch;

  s.EMPTY = in.AtEnd();
  if (in.ReadLine(s.TITLE, MAXTITLE)) DropPartialUtf8Tail(s.TITLE);

  int32_t lineN = in.Line();
  int32_t lineP = lineN;
  const int32_t n = ReadCount(in, "het aantal records", lineN);
  const int32_t p = ReadCount(in, "het aantal variabelen", lineP);
  if (n < 0) Fail(LinePrefix(lineN) + "het aantal records is negatief (" + std::to_string(n) + ").");
  if (p < 0) Fail(LinePrefix(lineP) + "het aantal variabelen is negatief (" + std::to_string(p) + ").");
  if (p > MAXVAR)
    Fail(LinePrefix(lineP) + "het bestand heeft " + std::to_string(p) + " variabelen; het maximum is " +
         std::to_string(MAXVAR) + ".");
  in.SkipRestOfLine();

  s.DECLAREDN = n;
  s.N = std::min(n, MAXREC);
  s.P = p;

  for (int j = 1; j <= s.P; ++j) {
    std::string& name = s.VARNAME[j];
    in.ReadLine(name, MAXNAME);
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
        const TInput::TValue read = in.NextValue(row[j], token);
        if (read == TInput::TValue::kEnd) {
          std::string message = "Het bestand eindigt te vroeg: van de " + std::to_string(s.N) +
                                " records zijn er " + std::to_string(i - 1) + " gelezen";
          if (s.DECLAREDN > s.N)
            message += " (het bestand noemt " + std::to_string(s.DECLAREDN) + " records; daarvan worden de eerste " +
                       std::to_string(MAXREC) + " gelezen)";
          Fail(message + ".");
        }
        if (read == TInput::TValue::kInvalid) {
          std::string message = LinePrefix(in.Line()) + "de waarde " + Quoted(token) + " (record " +
                                std::to_string(i) + ", variabele " + std::to_string(j) +
                                ") is geen geldig getal.";
          if (token.find(',') != std::string_view::npos) message += " Gebruik een punt als decimaalteken.";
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

void ComputeRanges(TPopulationScratch& s) {
  double low[MAXVAR + 1];
  double high[MAXVAR + 1];
  for (int j = 1; j <= s.P; ++j) low[j] = 1e10, high[j] = -1e10;
  for (int i = 1; i <= s.N; ++i) {
    const double* row = s.DATA[i];
    for (int j = 1; j <= s.P; ++j) {
      const double x = row[j];
      if (x < low[j]) low[j] = x;
      if (x > high[j]) high[j] = x;
    }
  }
  for (int j = 1; j <= s.P; ++j) s.VMIN[j] = low[j], s.VMAX[j] = high[j];
}

void ResetSettingsAfterLoad(TAfterLoad settings) {
  TCoreState& c = CoreState;
  // "Lees populatie" starts the student at variable 1 in every list, with
  // samples of 100 and response from 95 down to 5 per cent; the reader on
  // its own leaves non-response and weighting without a variable.
  const bool loadAction = settings == TAfterLoad::kLoadAction;
  c.ESTIMATOR = DIRECT;
  c.DESIGN = EQUAL;
  c.SIM = 1000;
  if (c.P > 0) {
    c.TRGVAR = 1;
    c.YLOW = c.VMIN[1];
    c.YUP = c.VMAX[1];
    c.LBOUND = c.YLOW;
    c.UBOUND = c.YUP;
  } else {
    c.TRGVAR = 0;
    c.YLOW = c.YUP = 0;
    c.LBOUND = c.UBOUND = 0;
  }
  const int32_t sampleSize = loadAction ? 100 : 10;
  c.MM = c.N < sampleSize ? c.N : sampleSize;
  c.INTERVAL = false;
  c.NONRESP = false;
  c.WEIGHTING = false;
  c.AUXVAR = loadAction ? 1 : 0;
  c.NR1 = loadAction ? 0.05 : 0;
  c.NR2 = loadAction ? 0.95 : 0;
  c.NRPVAR = loadAction ? 1 : 0;
  c.COMPRESSION = 1;
  if (loadAction) c.DATAAVAILABLE = true;
}

void CommitPopulation(TPopulationScratch& s, TAfterLoad settings) noexcept {
  TCoreState& c = CoreState;
  // Swapping moves the texts without allocating, so nothing here can throw.
  c.POPNAME.swap(s.TITLE);
  c.N = s.N;
  c.P = s.P;
  for (int j = 1; j <= s.P; ++j) {
    c.VARNAME[j].swap(s.VARNAME[j]);
    c.PERCENTAGE[j] = s.PERCENTAGE[j];
    c.VMIN[j] = s.VMIN[j];
    c.VMAX[j] = s.VMAX[j];
  }
  if (s.P > 0)
    for (int i = 1; i <= s.N; ++i) std::memcpy(&c.DATA[i][1], &s.DATA[i][1], sizeof(double) * s.P);
  ResetSettingsAfterLoad(settings);
}

namespace {

// Reads the file at `path` (which POPNAME holds) into CoreState: parse,
// check, commit.
TLoadOutcome ReadPopulationFile(const std::string& path, TAfterLoad settings, const TVariableChoice& choose,
                                TLoadReport& report) {
  report = TLoadReport();
  const TFileKind kind = FileKindOf(path);
  TLoadReport found;
  if (kind == TFileKind::kPopulation) {
    ParsePopulationFile(path);
  } else if (!ParseTableFile(path, kind, choose, found)) {
    return TLoadOutcome::kCancelled;
  }
  TPopulationScratch& scratch = PopulationScratch();
  RefuseUnsimulatable(scratch);
  CommitPopulation(scratch, settings);
  report = std::move(found);
  return TLoadOutcome::kLoaded;
}

}  // namespace

TLoadOutcome LoadPopulationFile(const std::string& path, TAfterLoad settings, const TVariableChoice& choose,
                                TLoadReport& report) {
  std::string previous = path;
  CoreState.POPNAME.swap(previous);
  TLoadOutcome outcome = TLoadOutcome::kCancelled;
  try {
    outcome = ReadPopulationFile(path, settings, choose, report);
  } catch (...) {
    // The reader leaves the record as it was; the path put in just now goes too.
    CoreState.POPNAME.swap(previous);
    throw;
  }
  if (outcome == TLoadOutcome::kCancelled) CoreState.POPNAME.swap(previous);
  return outcome;
}

void LoadPopulationFile(const std::string& path, TAfterLoad settings) {
  TLoadReport ignored;
  LoadPopulationFile(
      path, settings,
      [](const std::vector<std::string>&) {
        std::vector<int> first(MAXVAR);
        for (int k = 0; k < MAXVAR; ++k) first[k] = k;
        return std::optional<std::vector<int>>(first);
      },
      ignored);
}

void ReadPopulationStream(std::FILE* file, const std::string& name) {
  TPopulationScratch& scratch = ParsePopulationStream(file, name);
  RefuseUnsimulatable(scratch);
  CommitPopulation(scratch);
}
