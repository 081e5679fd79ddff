// SPDX-FileCopyrightText: 2026 Kavrund developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Feeds arbitrary bytes to the spreadsheet reader. The first byte says what
// the rest is (by its value modulo 4):
//   0  an .xlsx workbook's parts: the first sheet, the table of texts and the
//      number formats, separated by byte 255 (no byte of UTF-8 text), zipped
//      with a fixed workbook that names the sheet;
//   1  an .ods file's content.xml, zipped with its mimetype;
//   2  a whole .xlsx file, the zip container itself;
//   3  a whole .ods file.
// From 0x80 on, the choice among many variables is cancelled. The parts are
// stored unpacked, so that the fuzzer's bytes are what the XML reader sees.
#include <zip.h>

#include <string>
#include <string_view>

#include "fuzz/table_load_property.h"

namespace {

const char* const kWorkbook =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?><workbook "
    "xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
    "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\"><sheets>"
    "<sheet name=\"Blad1\" sheetId=\"1\" r:id=\"rId1\"/></sheets></workbook>";
const char* const kRelations =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Relationships "
    "xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\"><Relationship Id=\"rId1\" "
    "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet\" "
    "Target=\"worksheets/sheet1.xml\"/></Relationships>";

// The zip archive of `parts`, each stored as it is.
std::string Zip(const std::vector<std::pair<const char*, std::string_view>>& parts) {
  zip_error_t error;
  zip_error_init(&error);
  zip_source_t* out = zip_source_buffer_create(nullptr, 0, 0, &error);
  if (out == nullptr) table_fuzz::Fail("cannot make a zip archive in memory");
  zip_source_keep(out);
  zip_t* zip = zip_open_from_source(out, ZIP_TRUNCATE, &error);
  if (zip == nullptr) table_fuzz::Fail("cannot make a zip archive in memory");
  for (const auto& [name, bytes] : parts) {
    zip_source_t* source = zip_source_buffer(zip, bytes.data(), bytes.size(), 0);
    const zip_int64_t index = zip_file_add(zip, name, source, 0);
    if (index < 0) table_fuzz::Fail("cannot add a part to the zip archive", name);
    zip_set_file_compression(zip, static_cast<zip_uint64_t>(index), ZIP_CM_STORE, 0);
  }
  if (zip_close(zip) != 0) table_fuzz::Fail("cannot write the zip archive");
  std::string bytes;
  if (zip_source_open(out) == 0) {
    zip_source_seek(out, 0, SEEK_END);
    bytes.resize(static_cast<size_t>(zip_source_tell(out)));
    zip_source_seek(out, 0, SEEK_SET);
    if (zip_source_read(out, bytes.data(), bytes.size()) != static_cast<zip_int64_t>(bytes.size()))
      table_fuzz::Fail("cannot read the zip archive back");
    zip_source_close(out);
  }
  zip_source_free(out);
  zip_error_fini(&error);
  return bytes;
}

// The next part of `rest`, up to byte 255 or its end.
std::string_view NextPart(std::string_view& rest) {
  const size_t end = rest.find('\xFF');
  const std::string_view part = rest.substr(0, end);
  rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
  return part;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Small limits keep an input quick: a repeated row reaches them in
  // milliseconds rather than seconds, and so does a packed part.
  static const bool limited = [] {
    TSpreadsheetLimits::cells = int64_t{1} << 20;
    TSpreadsheetLimits::partBytes = int64_t{8} << 20;
    return true;
  }();
  (void)limited;
  if (size == 0) return 0;
  const int mode = data[0] % 4;
  std::string_view rest(reinterpret_cast<const char*>(data + 1), size - 1);
  const char* name = mode % 2 == 0 ? "invoer.xlsx" : "invoer.ods";
  std::string zipped;
  if (mode == 0) {
    const std::string_view sheet = NextPart(rest);
    const std::string_view texts = NextPart(rest);
    const std::string_view styles = NextPart(rest);
    zipped = Zip({{"xl/workbook.xml", kWorkbook},
                  {"xl/_rels/workbook.xml.rels", kRelations},
                  {"xl/worksheets/sheet1.xml", sheet},
                  {"xl/sharedStrings.xml", texts},
                  {"xl/styles.xml", styles}});
  } else if (mode == 1) {
    zipped = Zip({{"mimetype", "application/vnd.oasis.opendocument.spreadsheet"}, {"content.xml", rest}});
  }
  // A repeated row of an .ods file stands for many records: the rows checked
  // are those the load reached.
  table_fuzz::LoadBothWays(name, mode < 2 ? std::string_view(zipped) : rest, data[0] >= 0x80);
  return 0;
}
