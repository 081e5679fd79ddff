// SPDX-FileCopyrightText: 2026 Kavrund developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The bytes of a population file as the reader sees them: buffered input by
// the reading rules (line ends, byte 26, separators, tokens) and the values
// read in one pass over the buffer. The file's grammar (title, counts, names,
// records) is population_file.cpp's.
#pragma once

#include <algorithm>
#include <bit>
#include <cfloat>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

#include "core/number_parse.h"
#include "core/population_file.h"

// Buffered input over the file by the reading rules: line ends LF, CR and
// CRLF; byte 26 ends the file; tokens separated by bytes 0..32. Counts lines
// for the messages. Nothing read is kept beyond the fixed buffer.
class TByteScanner {
 public:
  TByteScanner(std::FILE* file, const std::string& path) : file_(file), path_(path) {}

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
      while (q < end_ && buffer_[q] != '\n' && buffer_[q] != '\r') ++q;
      const size_t take = std::min(q - pos_, keep - out.size());
      if (take < q - pos_) cut = true;
      out.append(buffer_ + pos_, take);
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
      while (q < end_ && buffer_[q] != '\n' && buffer_[q] != '\r') ++q;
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
    const auto* bytes = reinterpret_cast<const unsigned char*>(buffer_);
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
        valid = DecimalMagnitude(std::string_view(buffer_ + magnitude, q - magnitude), x);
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
    const auto* bytes = reinterpret_cast<const unsigned char*>(buffer_);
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
    const auto* bytes = reinterpret_cast<const unsigned char*>(buffer_);
    size_t q = pos_;
    for (; limit - q >= 8; q += 8) {
      if (const uint64_t separators = SeparatorBytes(Word(q)))
        return std::string_view(buffer_ + pos_, q + FirstFlaggedByte(separators) - pos_);
    }
    while (q < limit && bytes[q] > 32) ++q;
    return std::string_view(buffer_ + pos_, q - pos_);
  }

  // The nearest double to mantissa x 10^exponent, when one rounding gives it:
  // mantissa and the power of ten are both exact doubles (mantissa at most 2^53,
  // |exponent| at most 22), and IEEE multiplication and division round
  // correctly. Most values of a population file are of this kind; the rest go
  // to DecimalMagnitude. Needs doubles evaluated in double precision.
  static bool ExactQuotient(uint64_t mantissa, size_t digitCount, int32_t exponent, double& x) {
    static constexpr double kPowers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                         1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    if constexpr (FLT_EVAL_METHOD != 0) return false;
    if (digitCount > 19 || mantissa > (uint64_t{1} << 53) || exponent < -22 || exponent > 22) return false;
    x = static_cast<double>(mantissa);
    x = exponent < 0 ? x / kPowers[-exponent] : x * kPowers[exponent];
    return true;
  }

  static constexpr uint64_t kOnes = 0x0101010101010101;
  static constexpr uint64_t kHighs = 0x8080808080808080;

  static uint64_t Word(size_t at) {
    uint64_t word;
    std::memcpy(&word, buffer_ + at, sizeof word);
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
  // unread bytes are available afterwards. Throws TPopulationFileError when
  // the file cannot be read or is too large.
  bool Fill();

  // At a CR or LF: one line end, a CR's following LF included.
  void ConsumeLineEnd() {
    const char c = buffer_[pos_++];
    ++line_;
    if (c == '\r' && (pos_ < end_ || Fill()) && buffer_[pos_] == '\n') ++pos_;
  }

  // The whole input buffer of every reading: one static block, so that a
  // load allocates nothing per record.
  static constexpr size_t kChunk = 64 * 1024;
  inline static char buffer_[kChunk];

  std::FILE* file_;
  const std::string& path_;
  size_t pos_ = 0;
  size_t end_ = 0;
  bool ended_ = false;  // nothing more comes from the file
  int64_t bytesRead_ = 0;
  int32_t line_ = 1;
};
