// SPDX-FileCopyrightText: 2026 Kavrund developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Spreadsheets: the first sheet of an Excel workbook (.xlsx, .xlsm) or an
// OpenDocument spreadsheet (.ods), as the program saved it with the cells'
// last computed values. libzip opens the container and expat reads the XML;
// this file says which cells are numbers, under the rules of every table.
//
// What a cell is:
// - a number is the number stored, whatever its display (a percentage cell
//   25% is 0.25, an amount in euros its amount);
// - a yes/no cell (WAAR/ONWAAR) is 1 or 0, so that it reads as a percentage;
// - a text cell follows the text-table rules: "3,5" or "12" typed as text is
//   a number, as it would be in the table saved as CSV; a blank text is
//   missing;
// - a date or a time is text, as in the CSV: a day count is no quantity to
//   sample (an .xlsx file stores a date as a number with a date format, so
//   the formats are read to tell);
// - an error value (#DEEL/0!) is text.
// The names are the first row that holds a cell; empty rows above and
// between the records are skipped, as rows without cells in any table.
#include <expat.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zip.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/number_parse.h"
#include "core/population_parse.h"
#include "core/table_file.h"
#include "core/text_bytes.h"
#include "core/texts.h"

int64_t TSpreadsheetLimits::partBytes = MAXFILEBYTES;
int64_t TSpreadsheetLimits::sharedStrings = int64_t{1} << 21;
int64_t TSpreadsheetLimits::cells = int64_t{1} << 27;
int64_t TSpreadsheetLimits::tokenBytes = int64_t{1} << 20;

namespace {

[[noreturn]] void Fail(const std::string& message) { throw TPopulationFileError(message); }

// Bytes of a cell's text that are kept: enough to tell a number and to keep
// a name as the other readers keep it.
constexpr size_t kKeptTextBytes = 256;
// Elements within elements; a spreadsheet nests a dozen deep at most.
constexpr int kMaxDepth = 256;
// Columns a spreadsheet program offers at most (XFD); a reference beyond is
// no cell of a sheet.
constexpr int64_t kMaxSheetColumns = 16384;

std::string FileName(const std::string& path) { return ShownText(std::filesystem::path(path).filename().string(), 0); }

std::string_view LocalName(const char* name) {
  std::string_view n(name);
  const size_t colon = n.rfind(':');
  return colon == std::string_view::npos ? n : n.substr(colon + 1);
}

// The attribute `local` (any prefix) of an element, or nullptr.
const char* Attribute(const char** attributes, std::string_view local) {
  for (int k = 0; attributes[k] != nullptr; k += 2)
    if (LocalName(attributes[k]) == local) return attributes[k + 1];
  return nullptr;
}

// A count such as a repeat or an index: digits only, capped at `cap`;
// `fallback` when there are none.
int64_t Count(const char* text, int64_t fallback, int64_t cap) {
  if (text == nullptr || *text < '0' || *text > '9') return fallback;
  int64_t n = 0;
  for (; *text >= '0' && *text <= '9'; ++text) n = std::min(cap, n * 10 + (*text - '0'));
  return *text == '\0' ? n : fallback;
}

void Append(std::string& to, std::string_view text, size_t cap) {
  if (to.size() < cap) to.append(text.substr(0, cap - to.size()));
}

void AppendUtf8(std::string& out, uint32_t code) {
  if (code < 0x80) {
    out += static_cast<char>(code);
  } else if (code < 0x800) {
    out += static_cast<char>(0xC0 | (code >> 6));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else if (code < 0x10000) {
    out += static_cast<char>(0xE0 | (code >> 12));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (code >> 18));
    out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  }
}

// The UTF-16 unit of an escape "_xHHHH_" at text[i], or -1.
int32_t EscapedUnit(std::string_view text, size_t i) {
  if (i + 7 > text.size() || text[i] != '_' || text[i + 1] != 'x' || text[i + 6] != '_') return -1;
  int32_t unit = 0;
  for (size_t k = i + 2; k < i + 6; ++k) {
    const char c = text[k];
    const int digit = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10
                      : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
    if (digit < 0) return -1;
    unit = unit * 16 + digit;
  }
  return unit;
}

// Excel writes a character that XML cannot hold (a control character, a
// lone surrogate) as "_xHHHH_", its UTF-16 unit in hexadecimal, and a text
// "_x" that would read as one as "_x005F_x": the text as the user typed it.
// A pair of escaped surrogates is one character; a lone one becomes U+FFFD.
// What comes out is handled as any other text, control bytes included.
std::string DecodeExcelEscapes(std::string_view text) {
  if (text.find("_x") == std::string_view::npos) return std::string(text);
  std::string out;
  out.reserve(text.size());
  size_t i = 0;
  while (i < text.size()) {
    const int32_t unit = EscapedUnit(text, i);
    if (unit < 0) {
      out += text[i++];
      continue;
    }
    i += 7;
    uint32_t code = static_cast<uint32_t>(unit);
    if (unit >= 0xD800 && unit < 0xDC00) {
      const int32_t low = EscapedUnit(text, i);
      if (low >= 0xDC00 && low < 0xE000) {
        code = 0x10000 + ((static_cast<uint32_t>(unit) - 0xD800) << 10) + (static_cast<uint32_t>(low) - 0xDC00);
        i += 7;
      } else {
        code = 0xFFFD;
      }
    } else if (unit >= 0xDC00 && unit < 0xE000) {
      code = 0xFFFD;
    }
    AppendUtf8(out, code);
  }
  return out;
}

// One cell as the rules take it, and its text while names are read.
struct TSheetCell {
  int64_t column = 0;
  TCell kind = TCell::kMissing;
  double value = 0;
  std::string text;
};

// An XML part read as a stream of elements. A subclass takes the elements
// it knows by their local names; Stop ends the reading early.
class TXmlReader {
 public:
  virtual ~TXmlReader() = default;
  virtual void Start(std::string_view name, const char** attributes) = 0;
  virtual void End(std::string_view name) = 0;
  virtual void Text(std::string_view) {}

  // Reads the part `name` of `zip`; false when there is no such part.
  bool Read(zip_t* zip, const std::string& name);

 protected:
  // Ends the reading: done when `message` is empty, else refused with it.
  void Stop(const std::string& message = {}) {
    if (stopped_) return;
    stopped_ = true;
    message_ = message;
    XML_StopParser(parser_, XML_FALSE);
  }
  bool Stopped() const { return stopped_; }

 private:
  static void OnStart(void* data, const char* name, const char** attributes) {
    auto& self = *static_cast<TXmlReader*>(data);
    if (self.stopped_) return;
    if (++self.depth_ > kMaxDepth) {
      self.Stop(self.Damaged(TxArgs("de elementen zijn dieper dan %1 genest", {std::to_string(kMaxDepth)})));
      return;
    }
    self.Start(LocalName(name), attributes);
  }
  static void OnEnd(void* data, const char* name) {
    auto& self = *static_cast<TXmlReader*>(data);
    if (self.stopped_) return;
    --self.depth_;
    self.End(LocalName(name));
  }
  static void OnText(void* data, const char* text, int length) {
    auto& self = *static_cast<TXmlReader*>(data);
    if (!self.stopped_) self.Text(std::string_view(text, static_cast<size_t>(length)));
  }
  // A spreadsheet's XML declares no document type; one that does could
  // define entities that unfold to gigabytes.
  static void OnDoctype(void* data, const char*, const char*, const char*, int) {
    auto& self = *static_cast<TXmlReader*>(data);
    self.Stop(self.Damaged(std::string(Tx("het deel declareert een documenttype"))));
  }

  std::string Damaged(const std::string& why) const {
    return TxArgs("Het bestand is beschadigd of geen echt rekenblad: %1 (%2).", {why, ShownText(part_, 0)});
  }

  XML_Parser parser_ = nullptr;
  std::string part_;
  int depth_ = 0;
  bool stopped_ = false;
  std::string message_;
};

// Follows an XML part's bytes as they go to the parser and measures the
// token they are in: a tag (with its attributes, quoted values may hold >),
// a comment, a CDATA section, a processing instruction or the text between
// two of them. False as soon as one is longer than `limit` bytes.
class TTokenLength {
 public:
  explicit TTokenLength(int64_t limit) : limit_(limit) {}

  bool Take(const char* bytes, size_t size) {
    const char* p = bytes;
    const char* const end = bytes + size;
    while (p < end) {
      const char* stop = end;
      switch (state_) {
        case kText:
          stop = Find(p, end, '<');
          break;
        case kQuoted:
          stop = Find(p, end, quote_);
          break;
        default:
          stop = p;  // byte by byte: each may end the token or change its kind
          break;
      }
      // Bytes up to `stop` belong to the current token and change nothing.
      length_ += stop - p;
      p = stop;
      if (length_ > limit_) return false;
      if (p == end) break;
      Step(*p++);
      if (length_ > limit_) return false;
    }
    return true;
  }

 private:
  enum TState { kText, kTag, kQuoted, kComment, kCData, kInstruction };

  static const char* Find(const char* p, const char* end, char c) {
    const void* found = std::memchr(p, c, static_cast<size_t>(end - p));
    return found != nullptr ? static_cast<const char*>(found) : end;
  }

  void Begin(TState state) {
    state_ = state;
    length_ = 0;
    opening_.clear();
    last_ = {0, 0};
  }

  void Step(char c) {
    ++length_;
    switch (state_) {
      case kText:
        Begin(kTag);  // c is '<'
        length_ = 1;
        break;
      case kQuoted:
        state_ = kTag;  // c closes the value
        break;
      case kTag:
        // What follows "<" tells a comment, a CDATA section or an instruction.
        if (opening_.size() < 8) {
          opening_ += c;
          if (opening_ == "!--") state_ = kComment;
          if (opening_ == "![CDATA[") state_ = kCData;
          if (opening_ == "?") state_ = kInstruction;
          if (state_ != kTag) return;
        }
        if (c == '"' || c == '\'') {
          quote_ = c;
          state_ = kQuoted;
        } else if (c == '>') {
          Begin(kText);
        }
        break;
      case kComment:
      case kCData:
      case kInstruction: {
        const bool closed = c == '>' && ((state_ == kComment && last_[0] == '-' && last_[1] == '-') ||
                                         (state_ == kCData && last_[0] == ']' && last_[1] == ']') ||
                                         (state_ == kInstruction && last_[1] == '?'));
        last_ = {last_[1], c};
        if (closed) Begin(kText);
        break;
      }
    }
  }

  int64_t limit_;
  TState state_ = kText;
  int64_t length_ = 0;
  char quote_ = '"';
  std::string opening_;
  std::array<char, 2> last_{0, 0};
};

struct TZipFileClose {
  void operator()(zip_file_t* file) const { zip_fclose(file); }
};
struct TParserFree {
  void operator()(XML_ParserStruct* parser) const { XML_ParserFree(parser); }
};

bool TXmlReader::Read(zip_t* zip, const std::string& name) {
  const zip_int64_t index = zip_name_locate(zip, name.c_str(), 0);
  if (index < 0) return false;
  part_ = name;
  std::unique_ptr<zip_file_t, TZipFileClose> file(zip_fopen_index(zip, static_cast<zip_uint64_t>(index), 0));
  if (!file)
    Fail(TxArgs("Het bestand is beschadigd of versleuteld: het deel \"%1\" kan niet worden uitgepakt (%2).",
                {ShownText(name, 0), zip_strerror(zip)}));
  std::unique_ptr<XML_ParserStruct, TParserFree> parser(XML_ParserCreate(nullptr));
  if (!parser) Fail(std::string(Tx("Er is te weinig geheugen om het bestand te lezen.")));
  parser_ = parser.get();
  XML_SetUserData(parser_, this);
  XML_SetElementHandler(parser_, OnStart, OnEnd);
  XML_SetCharacterDataHandler(parser_, OnText);
  XML_SetStartDoctypeDeclHandler(parser_, OnDoctype);

  constexpr size_t kChunk = 64 * 1024;
  std::unique_ptr<char[]> buffer(new char[kChunk]);
  int64_t total = 0;
  TTokenLength token(TSpreadsheetLimits::tokenBytes);
  for (;;) {
    const zip_int64_t got = zip_fread(file.get(), buffer.get(), kChunk);
    if (got < 0)
      Fail(TxArgs("Het bestand is beschadigd: het deel \"%1\" kan niet worden uitgepakt (%2).",
                  {ShownText(name, 0), zip_file_strerror(file.get())}));
    total += got;
    // Counted as unpacked, whatever the zip's directory claims.
    if (total > TSpreadsheetLimits::partBytes)
      Fail(TxArgs("Het bestand pakt uit tot meer dan %1 MB (het deel \"%2\"); zo'n groot rekenblad kan Kavrund "
                  "niet lezen.",
                  {std::to_string(TSpreadsheetLimits::partBytes >> 20), ShownText(name, 0)}));
    if (!token.Take(buffer.get(), static_cast<size_t>(got))) {
      Fail(Damaged(TxArgs("een attribuut of tekst is langer dan %1 MB aan een stuk",
                          {std::to_string(TSpreadsheetLimits::tokenBytes >> 20)})));
    }
    const bool last = got == 0;
    if (XML_Parse(parser_, buffer.get(), static_cast<int>(got), last) == XML_STATUS_ERROR) {
      if (stopped_) break;
      Fail(TxArgs("Het bestand is beschadigd: het deel \"%1\" is geen geldige XML (regel %2: %3).",
                  {ShownText(name, 0), std::to_string(XML_GetCurrentLineNumber(parser_)),
                   XML_ErrorString(XML_GetErrorCode(parser_))}));
    }
    if (stopped_ || last) break;
  }
  parser_ = nullptr;
  if (!message_.empty()) Fail(message_);
  return true;
}

// Takes the rows of a sheet as they come: the first row with a cell gives
// the names, every later one is a record.
class TRowSink {
 public:
  explicit TRowSink(TTableBuilder& builder) : builder_(builder) {}

  bool NamesRead() const { return namesRead_; }

  // A row's cells, in ascending columns, missing ones left out. An empty
  // message: go on.
  std::string Row(const std::vector<TSheetCell>& cells) {
    if (cells.empty()) return {};
    if (!namesRead_) {
      std::vector<std::string> names;
      for (const TSheetCell& cell : cells) {
        if (cell.column >= MAXCOLUMNS) return TooWide();
        names.resize(static_cast<size_t>(cell.column) + 1);
        names[static_cast<size_t>(cell.column)] = cell.text;
      }
      namesRead_ = true;
      builder_.Columns(std::move(names));
      return builder_.Error();
    }
    cells_ += static_cast<int64_t>(cells.size());
    if (cells_ > TSpreadsheetLimits::cells) return TooMany();
    for (const TSheetCell& cell : cells)
      if (cell.column < MAXCOLUMNS) builder_.Cell(static_cast<size_t>(cell.column), cell.kind, cell.value);
    builder_.EndRow();
    return builder_.Error();
  }

  static std::string TooWide() {
    return TxArgs("De tabel heeft meer dan %1 kolommen; zoveel kan Kavrund niet lezen.", {std::to_string(MAXCOLUMNS)});
  }
  static std::string TooMany() {
    return TxArgs("Het rekenblad is te groot: het bevat meer dan %1 cellen.", {std::to_string(TSpreadsheetLimits::cells)});
  }

 private:
  TTableBuilder& builder_;
  bool namesRead_ = false;
  int64_t cells_ = 0;
};

// ---------------------------------------------------------------- .xlsx

// A text of the workbook's table of texts, as a cell that holds it reads.
struct TSharedText {
  TCell kind = TCell::kMissing;
  double value = 0;
  uint32_t offset = 0;  // its first bytes in TSharedTexts::bytes
  uint16_t length = 0;
};

struct TSharedTexts {
  std::vector<TSharedText> entries;
  std::string bytes;  // the kept start of every text, one after another

  std::string TextOf(size_t k) const { return bytes.substr(entries[k].offset, entries[k].length); }
};

// xl/sharedStrings.xml: <si> per text, its runs' <t> joined; the reading
// aids of Japanese (<rPh>) are no part of it.
class TSharedTextsReader : public TXmlReader {
 public:
  explicit TSharedTextsReader(TSharedTexts& out) : out_(out) {}

  void Start(std::string_view name, const char**) override {
    if (name == "si") {
      inItem_ = true;
      text_.clear();
    } else if (name == "rPh") {
      ++inReading_;
    } else if (name == "t" && inItem_ && inReading_ == 0) {
      inText_ = true;
    }
  }
  void End(std::string_view name) override {
    if (name == "t") {
      inText_ = false;
    } else if (name == "rPh") {
      --inReading_;
    } else if (name == "si" && inItem_) {
      inItem_ = false;
      text_ = DecodeExcelEscapes(text_);
      if (static_cast<int64_t>(out_.entries.size()) >= TSpreadsheetLimits::sharedStrings) {
        Stop(TxArgs("Het rekenblad heeft meer dan %1 verschillende teksten; zoveel kan Kavrund niet lezen.",
                    {std::to_string(TSpreadsheetLimits::sharedStrings)}));
        return;
      }
      TSharedText entry;
      entry.kind = text_.size() > MAXCELLBYTES ? TCell::kText : ClassifyTableText(text_, true, entry.value, scratch_);
      // Bounded by the part's size: at most kKeptTextBytes per text.
      entry.offset = static_cast<uint32_t>(out_.bytes.size());
      entry.length = static_cast<uint16_t>(std::min(text_.size(), kKeptTextBytes));
      if (out_.bytes.size() + entry.length <= UINT32_MAX) {
        out_.bytes.append(text_, 0, entry.length);
      } else {
        entry.offset = 0;
        entry.length = 0;
      }
      out_.entries.push_back(entry);
    }
  }
  void Text(std::string_view text) override {
    if (inText_) Append(text_, text, MAXCELLBYTES + 1);
  }

 private:
  TSharedTexts& out_;
  bool inItem_ = false;
  bool inText_ = false;
  int inReading_ = 0;
  std::string text_;
  std::string scratch_;
};

// Whether a number format shows a date or a time: a day, month, year, hour
// or second code outside quoted texts, escapes and [colour]/[$€-413] parts.
bool IsDateFormat(std::string_view code) {
  bool quoted = false;
  for (size_t i = 0; i < code.size(); ++i) {
    const char c = code[i];
    if (quoted) {
      quoted = c != '"';
      continue;
    }
    if (c == '"') {
      quoted = true;
    } else if (c == '\\' || c == '_' || c == '*') {
      ++i;  // the next character is shown as it is, or only pads
    } else if (c == '[') {
      // [h], [mm] and [ss] are elapsed times; the rest are colours, locales
      // and conditions.
      const size_t close = code.find(']', i);
      const std::string_view inside = code.substr(i + 1, close == std::string_view::npos ? 0 : close - i - 1);
      if (!inside.empty() && inside.find_first_not_of("hHmMsS") == std::string_view::npos) return true;
      if (close == std::string_view::npos) return false;
      i = close;
    } else if (c != '\0' && std::strchr("dDmMyYhHsSeE", c) != nullptr) {
      // "E" is a date code only as a year (ee); in 0.00E+00 it follows a digit.
      if ((c == 'e' || c == 'E') && (i + 1 >= code.size() || (code[i + 1] != 'e' && code[i + 1] != 'E'))) continue;
      return true;
    }
  }
  return false;
}

// xl/styles.xml: which cell formats (<cellXfs><xf>) show dates.
class TStylesReader : public TXmlReader {
 public:
  explicit TStylesReader(std::vector<bool>& dates) : dates_(dates) {}

  void Start(std::string_view name, const char** attributes) override {
    if (name == "numFmt") {
      const int64_t id = Count(Attribute(attributes, "numFmtId"), -1, 1 << 30);
      const char* code = Attribute(attributes, "formatCode");
      if (id >= 0 && code != nullptr && IsDateFormat(code) && customDates_.size() < 4096) customDates_.push_back(id);
    } else if (name == "cellXfs") {
      inCellFormats_ = true;
    } else if (name == "xf" && inCellFormats_) {
      // Excel keeps at most 65000 formats; beyond them a format is a number's.
      if (dates_.size() >= 65536) return;
      const int64_t id = Count(Attribute(attributes, "numFmtId"), 0, 1 << 30);
      const bool builtIn =
          (id >= 14 && id <= 22) || (id >= 27 && id <= 36) || (id >= 45 && id <= 47) || (id >= 50 && id <= 58);
      dates_.push_back(builtIn || std::find(customDates_.begin(), customDates_.end(), id) != customDates_.end());
    }
  }
  void End(std::string_view name) override {
    if (name == "cellXfs") inCellFormats_ = false;
  }

 private:
  std::vector<bool>& dates_;
  std::vector<int64_t> customDates_;
  bool inCellFormats_ = false;
};

// xl/workbook.xml: the relation id of the first sheet.
class TWorkbookReader : public TXmlReader {
 public:
  void Start(std::string_view name, const char** attributes) override {
    if (name != "sheet") return;
    const char* id = Attribute(attributes, "id");
    if (id != nullptr) firstSheet = id;
    Stop();
  }
  void End(std::string_view) override {}
  std::string firstSheet;
};

// xl/_rels/workbook.xml.rels: where the relation `id` points.
class TRelationsReader : public TXmlReader {
 public:
  explicit TRelationsReader(std::string id) : id_(std::move(id)) {}
  void Start(std::string_view name, const char** attributes) override {
    if (name != "Relationship") return;
    const char* id = Attribute(attributes, "Id");
    const char* target = Attribute(attributes, "Target");
    if (id == nullptr || target == nullptr || id_ != id) return;
    this->target = target;
    const char* type = Attribute(attributes, "Type");
    worksheet = type == nullptr || std::string_view(type).ends_with("/worksheet");
    Stop();
  }
  void End(std::string_view) override {}
  std::string target;
  bool worksheet = true;

 private:
  std::string id_;
};

// A relation's target as a name in the zip: relative to xl/ unless it starts
// with a slash; "." and ".." resolved.
std::string PartName(const std::string& target) {
  std::string joined = target.starts_with("/") ? target.substr(1) : "xl/" + target;
  std::vector<std::string> parts;
  size_t start = 0;
  while (start <= joined.size()) {
    size_t slash = joined.find('/', start);
    if (slash == std::string::npos) slash = joined.size();
    const std::string part = joined.substr(start, slash - start);
    if (part == "..") {
      if (!parts.empty()) parts.pop_back();
    } else if (!part.empty() && part != ".") {
      parts.push_back(part);
    }
    start = slash + 1;
  }
  std::string out;
  for (const std::string& part : parts) out += (out.empty() ? "" : "/") + part;
  return out;
}

// The column of a reference such as "B12" (0 for A), or -1 without letters.
int64_t ReferenceColumn(const char* reference) {
  if (reference == nullptr) return -1;
  int64_t column = 0;
  int letters = 0;
  for (; *reference != '\0'; ++reference, ++letters) {
    char c = *reference;
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    if (c < 'A' || c > 'Z') break;
    if (letters == 3) return kMaxSheetColumns;  // beyond XFD
    column = column * 26 + (c - 'A' + 1);
  }
  return letters == 0 ? -1 : column - 1;
}

// The worksheet: <sheetData><row><c r="B2" t="s" s="3"><v>..</v></c>.
class TXlsxSheetReader : public TXmlReader {
 public:
  TXlsxSheetReader(TRowSink& sink, const TSharedTexts& texts, const std::vector<bool>& dates)
      : sink_(sink), texts_(texts), dates_(dates) {}

  void Start(std::string_view name, const char** attributes) override {
    if (name == "sheetData") {
      inData_ = true;
    } else if (!inData_) {
      return;
    } else if (name == "row") {
      cells_.clear();
      next_ = 0;
    } else if (name == "c") {
      inCell_ = true;
      const int64_t column = ReferenceColumn(Attribute(attributes, "r"));
      column_ = column >= 0 ? column : next_;
      next_ = column_ + 1;
      const char* type = Attribute(attributes, "t");
      type_ = type != nullptr ? type : "n";
      style_ = Count(Attribute(attributes, "s"), 0, int64_t{1} << 30);
      value_.clear();
      inline_.clear();
    } else if (inCell_ && name == "v") {
      inValue_ = true;
    } else if (inCell_ && name == "is") {
      inInline_ = true;
    } else if (inInline_ && name == "rPh") {
      ++inReading_;
    } else if (inInline_ && inReading_ == 0 && name == "t") {
      inText_ = true;
    }
  }

  void End(std::string_view name) override {
    if (!inData_) return;
    if (name == "sheetData") {
      inData_ = false;
      Stop();  // the rest of the sheet holds no cells
    } else if (name == "v") {
      inValue_ = false;
    } else if (name == "t") {
      inText_ = false;
    } else if (name == "rPh") {
      --inReading_;
    } else if (name == "is") {
      inInline_ = false;
    } else if (name == "c" && inCell_) {
      inCell_ = false;
      EndCell();
    } else if (name == "row") {
      const std::string message = sink_.Row(cells_);
      cells_.clear();
      if (!message.empty()) Stop(message);
    }
  }

  void Text(std::string_view text) override {
    if (inValue_) Append(value_, text, MAXCELLBYTES + 1);
    if (inText_) Append(inline_, text, MAXCELLBYTES + 1);
  }

 private:
  void EndCell() {
    if (column_ >= kMaxSheetColumns) {
      Stop(std::string(Tx("Het bestand is beschadigd of geen echt rekenblad: een cel staat buiten het werkblad.")));
      return;
    }
    if (!cells_.empty() && column_ <= cells_.back().column) {
      Stop(std::string(Tx("Het bestand is beschadigd: een rij van het werkblad heeft twee cellen op dezelfde plaats.")));
      return;
    }
    TSheetCell cell;
    cell.column = column_;
    std::string_view shown = value_;
    if (type_ == "s") {
      const int64_t k = Count(value_.c_str(), -1, int64_t{1} << 40);
      if (value_.empty()) return;
      if (k < 0 || k >= static_cast<int64_t>(texts_.entries.size())) {
        Stop(std::string(Tx("Het bestand is beschadigd: een cel verwijst naar een tekst die er niet is.")));
        return;
      }
      cell.kind = texts_.entries[static_cast<size_t>(k)].kind;
      cell.value = texts_.entries[static_cast<size_t>(k)].value;
      if (!sink_.NamesRead()) cell.text = texts_.TextOf(static_cast<size_t>(k));
      if (cell.kind == TCell::kMissing) return;
      cells_.push_back(std::move(cell));
      return;
    }
    if (type_ == "inlineStr" || type_ == "str") {
      std::string& text = type_ == "str" ? value_ : inline_;
      text = DecodeExcelEscapes(text);
      cell.kind = text.size() > MAXCELLBYTES ? TCell::kText : ClassifyTableText(text, true, cell.value, scratch_);
      shown = text;
    } else if (value_.empty()) {
      return;  // no value: an empty cell, or a formula never computed
    } else if (type_ == "b") {
      cell.kind = value_ == "0" || value_ == "1" ? TCell::kNumber : TCell::kText;
      cell.value = value_ == "1" ? 1 : 0;
    } else if (type_ == "n") {
      const bool date = style_ < static_cast<int64_t>(dates_.size()) && dates_[static_cast<size_t>(style_)];
      cell.kind = !date && value_.size() <= 400 && ParseDecimal(value_, cell.value) ? TCell::kNumber : TCell::kText;
    } else {
      cell.kind = TCell::kText;  // "e" an error value, "d" a date written out
    }
    if (cell.kind == TCell::kMissing) return;
    if (!sink_.NamesRead()) cell.text.assign(shown.substr(0, kKeptTextBytes));
    cells_.push_back(std::move(cell));
  }

  TRowSink& sink_;
  const TSharedTexts& texts_;
  const std::vector<bool>& dates_;
  std::vector<TSheetCell> cells_;
  bool inData_ = false;
  bool inCell_ = false;
  bool inValue_ = false;
  bool inInline_ = false;
  bool inText_ = false;
  int inReading_ = 0;
  int64_t next_ = 0;
  int64_t column_ = 0;
  int64_t style_ = 0;
  std::string type_;
  std::string value_;
  std::string inline_;
  std::string scratch_;
};

void ReadXlsx(zip_t* zip, TTableBuilder& builder) {
  TWorkbookReader workbook;
  if (!workbook.Read(zip, "xl/workbook.xml"))
    Fail(std::string(Tx("Het bestand is geen Excel-werkmap: het mist het deel \"xl/workbook.xml\".")));
  std::string sheet = "xl/worksheets/sheet1.xml";
  if (!workbook.firstSheet.empty()) {
    TRelationsReader relations(workbook.firstSheet);
    if (relations.Read(zip, "xl/_rels/workbook.xml.rels") && !relations.target.empty()) {
      if (!relations.worksheet)
        Fail(std::string(
            Tx("Het eerste blad van de werkmap is geen werkblad met cellen (een grafiek?); zet de tabel op het "
               "eerste blad.")));
      sheet = PartName(relations.target);
    }
  }
  TSharedTexts texts;
  TSharedTextsReader textsReader(texts);
  textsReader.Read(zip, "xl/sharedStrings.xml");
  std::vector<bool> dates;
  TStylesReader styles(dates);
  styles.Read(zip, "xl/styles.xml");
  TRowSink sink(builder);
  TXlsxSheetReader reader(sink, texts, dates);
  if (!reader.Read(zip, sheet))
    Fail(TxArgs("Het bestand is beschadigd: het eerste werkblad (\"%1\") ontbreekt.", {ShownText(sheet, 0)}));
}

// ---------------------------------------------------------------- .ods

// content.xml: the first <table:table> of <office:spreadsheet>, its rows
// (also inside header-row and row groups) and cells, each with the number
// of times it repeats.
class TOdsReader : public TXmlReader {
 public:
  explicit TOdsReader(TRowSink& sink) : sink_(sink) {}

  void Start(std::string_view name, const char** attributes) override {
    ++depth_;
    if (!inTable_) {
      if (name == "spreadsheet") inSpreadsheet_ = true;
      if (inSpreadsheet_ && name == "table") {
        inTable_ = true;
        tableDepth_ = depth_;
      }
      return;
    }
    if (inCell_) {
      if (name == "annotation") {
        if (annotation_ == 0) annotation_ = depth_;
      } else if (annotation_ != 0) {
      } else if (name == "p" || name == "h") {
        if (paragraphs_++ > 0) Append(text_, "\n", MAXCELLBYTES + 1);
      } else if (name == "s") {
        // <text:s text:c="3"/>: that many spaces, as far as a cell is kept.
        const auto spaces = static_cast<size_t>(Count(Attribute(attributes, "c"), 1, MAXCELLBYTES + 1));
        const size_t room = text_.size() <= MAXCELLBYTES ? MAXCELLBYTES + 1 - text_.size() : 0;
        text_.append(std::min(spaces, room), ' ');
      } else if (name == "tab") {
        Append(text_, "\t", MAXCELLBYTES + 1);
      } else if (name == "line-break") {
        Append(text_, "\n", MAXCELLBYTES + 1);
      }
      return;
    }
    if (name == "table-row") {
      rowRepeat_ = Count(Attribute(attributes, "number-rows-repeated"), 1, int64_t{1} << 40);
      cells_.clear();
      next_ = 0;
    } else if (name == "table-cell" || name == "covered-table-cell") {
      inCell_ = true;
      cellDepth_ = depth_;
      paragraphs_ = 0;
      annotation_ = 0;
      text_.clear();
      cellRepeat_ = Count(Attribute(attributes, "number-columns-repeated"), 1, int64_t{1} << 40);
      const char* type = Attribute(attributes, "value-type");
      type_ = type != nullptr ? type : "";
      const char* value = Attribute(attributes, "value");
      value_ = value != nullptr ? std::string_view(value).substr(0, 400) : "";
      const char* truth = Attribute(attributes, "boolean-value");
      truth_ = truth != nullptr ? truth : "";
    }
  }

  void End(std::string_view name) override {
    const int depth = depth_--;
    if (!inTable_) return;
    if (depth == tableDepth_) {
      Stop();  // the first table is all that is read
      return;
    }
    if (inCell_) {
      if (depth == annotation_) annotation_ = 0;
      if (depth == cellDepth_) {
        inCell_ = false;
        EndCell();
      }
      return;
    }
    if (name == "table-row") EndRow();
  }

  void Text(std::string_view text) override {
    if (inCell_ && annotation_ == 0 && paragraphs_ > 0) Append(text_, text, MAXCELLBYTES + 1);
  }

 private:
  void EndCell() {
    TSheetCell cell;
    if (type_ == "float" || type_ == "percentage" || type_ == "currency") {
      cell.kind = ParseDecimal(value_, cell.value) ? TCell::kNumber : TCell::kText;
    } else if (type_ == "boolean") {
      cell.kind = TCell::kNumber;
      cell.value = truth_ == "true" ? 1 : 0;
    } else if (type_ == "date" || type_ == "time") {
      cell.kind = TCell::kText;
    } else {
      cell.kind = text_.size() > MAXCELLBYTES ? TCell::kText : ClassifyTableText(text_, true, cell.value, scratch_);
    }
    const int64_t column = next_;
    next_ = std::min(next_ + cellRepeat_, int64_t{1} << 50);
    if (cell.kind == TCell::kMissing) return;
    if (!sink_.NamesRead()) {
      cell.text.assign(text_.empty() ? value_ : text_, 0, kKeptTextBytes);
      if (column >= MAXCOLUMNS || next_ > MAXCOLUMNS) {
        Stop(TRowSink::TooWide());
        return;
      }
    }
    // A record's cells beyond the widest table are never read.
    for (int64_t k = column; k < std::min<int64_t>(next_, MAXCOLUMNS); ++k) {
      cell.column = k;
      cells_.push_back(cell);
    }
  }

  void EndRow() {
    if (cells_.empty()) return;  // however often an empty row repeats
    for (int64_t k = 0; k < rowRepeat_ && !Stopped(); ++k) {
      const std::string message = sink_.Row(cells_);
      if (!message.empty()) Stop(message);
    }
    cells_.clear();
  }

  TRowSink& sink_;
  std::vector<TSheetCell> cells_;
  bool inSpreadsheet_ = false;
  bool inTable_ = false;
  bool inCell_ = false;
  int depth_ = 0;
  int tableDepth_ = 0;
  int cellDepth_ = 0;
  int annotation_ = 0;
  int paragraphs_ = 0;
  int64_t rowRepeat_ = 1;
  int64_t cellRepeat_ = 1;
  int64_t next_ = 0;
  std::string type_;
  std::string value_;
  std::string truth_;
  std::string text_;
  std::string scratch_;
};

void ReadOds(zip_t* zip, TTableBuilder& builder) {
  TRowSink sink(builder);
  TOdsReader reader(sink);
  if (!reader.Read(zip, "content.xml"))
    Fail(std::string(Tx("Het bestand is geen OpenDocument-rekenblad: het mist het deel \"content.xml\".")));
}

struct TZipClose {
  void operator()(zip_t* zip) const { zip_discard(zip); }
};

// Opens a source as a zip archive; nullptr (and `error` set) when it is none.
std::unique_ptr<zip_t, TZipClose> OpenZip(const TSource& source, int& error) {
  error = 0;
  if (!source.bytes) return std::unique_ptr<zip_t, TZipClose>(zip_open(source.path.c_str(), ZIP_RDONLY, &error));
  zip_error_t reason;
  zip_error_init(&reason);
  zip_source_t* bytes = zip_source_buffer_create(source.bytes->data(), source.bytes->size(), 0, &reason);
  zip_t* zip = bytes != nullptr ? zip_open_from_source(bytes, ZIP_RDONLY, &reason) : nullptr;
  if (zip == nullptr) {
    error = zip_error_code_zip(&reason);
    if (bytes != nullptr) zip_source_free(bytes);
  }
  zip_error_fini(&reason);
  return std::unique_ptr<zip_t, TZipClose>(zip);
}

bool HasPart(zip_t* zip, const char* name) { return zip_name_locate(zip, name, 0) >= 0; }

// The first bytes of the part `name`, or "" when there is none.
std::string PartStart(zip_t* zip, const char* name) {
  const zip_int64_t index = zip_name_locate(zip, name, 0);
  if (index < 0) return {};
  std::unique_ptr<zip_file_t, TZipFileClose> file(zip_fopen_index(zip, static_cast<zip_uint64_t>(index), 0));
  if (!file) return {};
  char bytes[128];
  const zip_int64_t got = zip_fread(file.get(), bytes, sizeof bytes);
  return got > 0 ? std::string(bytes, static_cast<size_t>(got)) : std::string();
}

[[noreturn]] void RefuseKind(const std::string& path, const std::string& what, const std::string& todo) {
  Fail(TxArgs("Het bestand \"%1\" is %2; dat kan Kavrund niet lezen. %3", {FileName(path), Tx(what), Tx(todo)}));
}

const char* const kSaveAs = "Sla het op als CSV of .xlsx en lees dat bestand.";
const char* const kTableToSheet =
    "Zet de tabel in een rekenblad (Excel of LibreOffice Calc) en sla het op als CSV of .xlsx.";

// What a zip archive holds, when it is no spreadsheet.
[[noreturn]] void RefuseZip(const std::string& path, zip_t* zip) {
  if (HasPart(zip, "word/document.xml")) RefuseKind(path, "een Word-document", kTableToSheet);
  if (HasPart(zip, "ppt/presentation.xml")) RefuseKind(path, "een PowerPoint-presentatie", kTableToSheet);
  if (HasPart(zip, "xl/workbook.bin"))
    RefuseKind(path, "een binaire Excel-werkmap (.xlsb)",
               "Open het in Excel en sla het op als CSV of als gewone Excel-werkmap (.xlsx).");
  if (HasPart(zip, "Index/Document.iwa")) RefuseKind(path, "een Numbers-document", "Exporteer het als CSV of .xlsx.");
  const std::string mimetype = PartStart(zip, "mimetype");
  if (mimetype.starts_with("application/vnd.oasis.opendocument.text"))
    RefuseKind(path, "een tekstdocument (OpenDocument)", kTableToSheet);
  if (mimetype.starts_with("application/vnd.oasis.opendocument"))
    RefuseKind(path, "een OpenDocument-bestand maar geen rekenblad", kTableToSheet);
  RefuseKind(path, "een zip-archief zonder rekenblad",
             "Pak het uit en lees de tabel die erin zit, of sla de tabel op als CSV of .xlsx.");
}

}  // namespace

TFileKind RecogniseFile(const TSource& source) {
  const std::string& path = source.path;
  const TFileKind byName = FileKindOf(path);
  // Only a plain file is looked into (a pipe could block); whatever cannot
  // be read here goes to its reader, which says why.
  unsigned char start[8] = {};
  ssize_t got = 0;
  if (source.bytes) {
    got = static_cast<ssize_t>(std::min(source.bytes->size(), sizeof start));
    std::memcpy(start, source.bytes->data(), static_cast<size_t>(got));
  } else {
    const int file = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (file < 0) return byName;
    struct stat status;
    if (fstat(file, &status) == 0 && S_ISREG(status.st_mode)) got = read(file, start, sizeof start);
    close(file);
    if (got < 0) got = 0;
  }
  const std::string_view head(reinterpret_cast<const char*>(start), static_cast<size_t>(got));
  const std::string extension = LowerExtension(path);

  if (head.starts_with("PK\x03\x04") || head.starts_with("PK\x05\x06")) {
    int error = 0;
    const auto zip = OpenZip(source, error);
    if (!zip) {
      if (byName == TFileKind::kXlsx || byName == TFileKind::kOds) return byName;  // the reader says why
      RefuseKind(path, "een beschadigd zip-archief", kSaveAs);
    }
    if (HasPart(zip.get(), "xl/workbook.xml")) return TFileKind::kXlsx;
    if (PartStart(zip.get(), "mimetype").starts_with("application/vnd.oasis.opendocument.spreadsheet"))
      return TFileKind::kOds;
    if (byName == TFileKind::kOds && HasPart(zip.get(), "content.xml") && !HasPart(zip.get(), "mimetype"))
      return TFileKind::kOds;
    RefuseZip(path, zip.get());
  }
  if (head.starts_with("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1")) {
    if (byName == TFileKind::kXlsx || byName == TFileKind::kOds)
      RefuseKind(path, "met een wachtwoord beveiligd",
                 "Open het, haal de beveiliging eraf (of sla het op zonder wachtwoord) en lees het opnieuw.");
    if (extension == ".doc") RefuseKind(path, "een Word-document van het oude soort (.doc)", kTableToSheet);
    if (extension == ".ppt") RefuseKind(path, "een PowerPoint-presentatie van het oude soort (.ppt)", kTableToSheet);
    if (extension == ".xls")
      RefuseKind(path, "een Excel-werkmap van het oude soort (Excel 97-2003, .xls)",
                 "Open het in Excel of LibreOffice Calc en sla het op als CSV of .xlsx.");
    RefuseKind(path, "een bestand van Microsoft Office 97-2003 (zoals .xls of .doc)",
               "Open het in het programma dat het maakte en sla de tabel op als CSV of .xlsx.");
  }
  if (head.starts_with("%PDF")) RefuseKind(path, "een PDF-document", kTableToSheet);
  if (head.starts_with("{\\rtf")) RefuseKind(path, "een RTF-tekstdocument", kTableToSheet);

  // A name that promises a kind no reader knows, whatever the bytes.
  if (extension == ".xls")
    RefuseKind(path, "volgens zijn naam een Excel-werkmap van het oude soort (.xls)",
               "Open het in Excel of LibreOffice Calc en sla het op als CSV of .xlsx.");
  if (extension == ".xlsb") RefuseKind(path, "volgens zijn naam een binaire Excel-werkmap (.xlsb)", kSaveAs);
  for (const char* kind : {".doc", ".docx", ".odt", ".rtf", ".pdf", ".ppt", ".pptx", ".odp", ".numbers"})
    if (extension == kind)
      RefuseKind(path, TxArgs("volgens zijn naam een document (%1), geen tabel", {kind}), kTableToSheet);
  return byName;
}

void ReadSpreadsheet(const TSource& source, TFileKind kind, TTableBuilder& builder) {
  const std::string& path = source.path;
  const std::string_view what =
      kind == TFileKind::kOds ? Tx("OpenDocument-rekenblad (.ods)") : Tx("Excel-werkmap (.xlsx)");
  int64_t size = source.bytes ? static_cast<int64_t>(source.bytes->size()) : 0;
  if (!source.bytes) {
    std::FILE* file = OpenPopulationFile(path);
    std::fseek(file, 0, SEEK_END);
    size = std::ftell(file);
    std::fclose(file);
  }
  if (size > MAXFILEBYTES)
    Fail(TxArgs("Het bestand is te groot: Kavrund leest rekenbladen tot %1 MB.", {std::to_string(MAXFILEBYTES >> 20)}));
  int error = 0;
  const auto zip = OpenZip(source, error);
  if (!zip) {
    zip_error_t reason;
    zip_error_init_with_code(&reason, error);
    const std::string why = zip_error_strerror(&reason);
    zip_error_fini(&reason);
    Fail(TxArgs("Het bestand \"%1\" kan niet als %2 worden gelezen: het is beschadigd, onvolledig of van een "
                "ander soort (libzip: %3).",
                {FileName(path), what, why}));
  }
  if (kind == TFileKind::kOds)
    ReadOds(zip.get(), builder);
  else
    ReadXlsx(zip.get(), builder);
  if (!builder.Error().empty()) Fail(builder.Error());
}
