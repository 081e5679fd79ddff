// SPDX-FileCopyrightText: 2026 Kavrund developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Spreadsheet files for the tests, zipped with libzip from their XML parts as
// Excel and LibreOffice Calc save them in Dutch (sheet "Blad1", a table of
// texts, number formats, the repeated empty rows and columns of Calc).
#pragma once

#include <zip.h>

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace spreadsheet_fixture {

using TParts = std::vector<std::pair<std::string, std::string>>;

// Writes a zip archive of `parts` at `path`; each part deflated unless
// `store`, except "mimetype", which OpenDocument wants stored and first.
inline std::string WriteZip(const std::string& path, const TParts& parts, bool store = false) {
  int error = 0;
  // ZIP_TRUNCATE drops whatever archive already stands at `path`, so a test may write the same
  // name again for its next case and gets only the new parts. The folder must exist, since libzip
  // creates the file but not its directories.
  zip_t* zip = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
  if (zip == nullptr) throw std::runtime_error("cannot create " + path);
  for (const auto& [name, bytes] : parts) {
    // The last argument 0 leaves ownership of the bytes with the caller: libzip keeps only the
    // pointer and reads it when the archive is closed. `parts` must therefore stay alive and
    // unchanged until zip_close below, which is why the loop binds references into it and makes no
    // copies.
    zip_source_t* source = zip_source_buffer(zip, bytes.data(), bytes.size(), 0);
    // Entries go into the archive in the order of `parts`, so a list that starts with "mimetype"
    // yields an archive that starts with it. The index returned here is what the compression
    // setting below needs.
    const zip_int64_t index = zip_file_add(zip, name.c_str(), source, ZIP_FL_ENC_UTF_8);
    if (index < 0) throw std::runtime_error("cannot add " + name);
    zip_set_file_compression(zip, static_cast<zip_uint64_t>(index),
                             store || name == "mimetype" ? ZIP_CM_STORE : ZIP_CM_DEFLATE, 0);
  }
  // The archive is compressed and written only here, so a full disk or an unreadable source shows
  // up as a failure of this call and not of the calls in the loop.
  if (zip_close(zip) != 0) throw std::runtime_error("cannot write " + path);
  // Handing the path back lets a caller pass the result straight to a loader or put it in a list
  // of files to load.
  return path;
}

// --- .xlsx

inline std::string XmlText(const std::string& text) {
  // Each character is looked at once and the result goes to a separate string, so the ampersand of
  // an inserted entity is not escaped again: "a<b&c" becomes "a&lt;b&amp;c". Bytes of a multi-byte
  // UTF-8 character match none of the four cases and pass unchanged.
  std::string out;
  for (char c : text) {
    if (c == '&')
      out += "&amp;";
    else if (c == '<')
      out += "&lt;";
    else if (c == '>')
      out += "&gt;";
    else if (c == '"')
      out += "&quot;";
    else
      out += c;
  }
  return out;
}

// This is a plain pointer, so the users below wrap it in std::string before they append to it;
// adding a literal to the pointer itself would not compile.
inline const char* const kXmlStart = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n";

// The parts of a workbook whose first sheet has `sheetData` (the XML inside
// <sheetData>), `texts` as its table of texts, and a cell format 1 that shows
// dates (d-m-jjjj) besides the general format 0. `sheets` names the sheets
// in the workbook's order; the first is stored as `firstSheetPart`.
inline TParts XlsxParts(const std::string& sheetData, const std::vector<std::string>& texts,
                        const std::string& firstSheetPart = "worksheets/sheet1.xml") {
  // The position of a text in `texts` is the number by which a cell with t="s" refers to it,
  // counted from 0. Both counts are the size of the table, however often the cells use a text.
  std::string sst = std::string(kXmlStart) +
                    "<sst xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" count=\"" +
                    std::to_string(texts.size()) + "\" uniqueCount=\"" + std::to_string(texts.size()) + "\">";
  // The xml:space attribute marks blanks as part of the text, which matters for texts such as "
  // 12,5 " or one of blanks only.
  for (const std::string& text : texts) sst += "<si><t xml:space=\"preserve\">" + XmlText(text) + "</t></si>";
  sst += "</sst>";
  const std::string main =
      "xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
      "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\"";
  // The second sheet takes the part name that the first leaves free, so the two cannot collide:
  // with "worksheets/sheet2.xml" as the first sheet, the second is stored as sheet1.xml.
  const std::string otherSheet =
      firstSheetPart == "worksheets/sheet1.xml" ? "worksheets/sheet2.xml" : "worksheets/sheet1.xml";
  // A reader has to go from the workbook's first sheet through its r:id to the relationship and so
  // to the part. Relationship rId4 is listed before rId3, and the second sheet holds 77, 78 and
  // 79, so picking a sheet by position in that list or by part name gives visibly wrong values.
  // Cell format 2 is the built-in percentage format 10. The dimension says A1:E9 whatever
  // `sheetData` holds, so it tells nothing about the real size.
  return {
      {"[Content_Types].xml",
       std::string(kXmlStart) +
           "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
           "<Default Extension=\"rels\" ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
           "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
           "<Override PartName=\"/xl/workbook.xml\" "
           "ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml\"/></Types>"},
      {"_rels/.rels",
       std::string(kXmlStart) +
           "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
           "<Relationship Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/"
           "officeDocument\" Target=\"xl/workbook.xml\"/></Relationships>"},
      {"xl/workbook.xml", std::string(kXmlStart) + "<workbook " + main +
                              "><bookViews><workbookView/></bookViews><sheets>"
                              "<sheet name=\"Blad1\" sheetId=\"1\" r:id=\"rId3\"/>"
                              "<sheet name=\"Blad2\" sheetId=\"2\" r:id=\"rId4\"/></sheets></workbook>"},
      {"xl/_rels/workbook.xml.rels",
       std::string(kXmlStart) +
           "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
           "<Relationship Id=\"rId4\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/"
           "worksheet\" Target=\"" +
           otherSheet +
           "\"/>"
           "<Relationship Id=\"rId3\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/"
           "worksheet\" Target=\"" +
           firstSheetPart +
           "\"/>"
           "<Relationship Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/"
           "styles\" Target=\"styles.xml\"/>"
           "<Relationship Id=\"rId2\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/"
           "sharedStrings\" Target=\"sharedStrings.xml\"/></Relationships>"},
      {"xl/styles.xml", std::string(kXmlStart) + "<styleSheet " + main +
                            "><numFmts count=\"1\"><numFmt numFmtId=\"164\" formatCode=\"d\\-m\\-yyyy\"/>"
                            "</numFmts><cellXfs count=\"3\"><xf numFmtId=\"0\" fontId=\"0\"/>"
                            "<xf numFmtId=\"164\" applyNumberFormat=\"1\"/><xf numFmtId=\"10\"/></cellXfs>"
                            "</styleSheet>"},
      {"xl/sharedStrings.xml", sst},
      {"xl/" + firstSheetPart, std::string(kXmlStart) + "<worksheet " + main +
                                   "><dimension ref=\"A1:E9\"/><sheetViews><sheetView workbookViewId=\"0\"/>"
                                   "</sheetViews><sheetData>" +
                                   sheetData + "</sheetData><pageMargins left=\"0.7\"/></worksheet>"},
      {"xl/" + otherSheet, std::string(kXmlStart) + "<worksheet " + main +
                               "><sheetData><row r=\"1\"><c r=\"A1\"><v>77</v></c></row><row r=\"2\"><c r=\"A2\">"
                               "<v>78</v></c></row><row r=\"3\"><c r=\"A3\"><v>79</v></c></row></sheetData>"
                               "</worksheet>"},
  };
}

// --- .ods

// The parts of an OpenDocument spreadsheet whose first table has `rows` (the
// XML of its <table:table-row> elements); a second table follows.
inline TParts OdsParts(const std::string& rows) {
  // The string ends with the office:version attribute and is pasted as a whole into the opening
  // tag of the root element, so it may hold attributes only.
  const std::string ns =
      "xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\" "
      "xmlns:table=\"urn:oasis:names:tc:opendocument:xmlns:table:1.0\" "
      "xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\" "
      "xmlns:calcext=\"urn:org:documentfoundation:names:experimental:calc:xmlns:calcext:1.0\" "
      "office:version=\"1.3\"";
  // "mimetype" stays first because WriteZip keeps this order. After `rows` comes a row of 16384
  // empty cells repeated 1048560 times, about 17 thousand million cells, so a reader cannot unfold
  // trailing empties one by one. The 77 in the second table would give away a reader that runs on
  // past the first.
  return {
      {"mimetype", "application/vnd.oasis.opendocument.spreadsheet"},
      {"META-INF/manifest.xml",
       "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<manifest:manifest "
       "xmlns:manifest=\"urn:oasis:names:tc:opendocument:xmlns:manifest:1.0\" manifest:version=\"1.3\">"
       "<manifest:file-entry manifest:full-path=\"/\" "
       "manifest:media-type=\"application/vnd.oasis.opendocument.spreadsheet\"/>"
       "<manifest:file-entry manifest:full-path=\"content.xml\" manifest:media-type=\"text/xml\"/>"
       "</manifest:manifest>"},
      {"content.xml",
       "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<office:document-content " + ns +
           "><office:scripts/><office:automatic-styles/><office:body><office:spreadsheet>"
           "<table:calculation-settings table:automatic-find-labels=\"false\"/>"
           "<table:table table:name=\"Blad1\" table:style-name=\"ta1\">"
           "<table:table-column table:style-name=\"co1\" table:number-columns-repeated=\"16384\" "
           "table:default-cell-style-name=\"Default\"/>" +
           rows +
           "<table:table-row table:style-name=\"ro1\" table:number-rows-repeated=\"1048560\">"
           "<table:table-cell table:number-columns-repeated=\"16384\"/></table:table-row>"
           "</table:table><table:table table:name=\"Blad2\"><table:table-row><table:table-cell "
           "office:value-type=\"float\" office:value=\"77\" calcext:value-type=\"float\"><text:p>77</text:p>"
           "</table:table-cell></table:table-row></table:table>"
           "<table:named-expressions/></office:spreadsheet></office:body></office:document-content>"},
  };
}

// A cell as Calc writes it.
inline std::string OdsText(const std::string& text) {
  return "<table:table-cell office:value-type=\"string\" calcext:value-type=\"string\"><text:p>" + XmlText(text) +
         "</text:p></table:table-cell>";
}
// `value` is the number with a decimal point and `shown` the text on the screen; they may differ,
// as in OdsNumber("2345.5", "2.345,50"). Neither is escaped.
inline std::string OdsNumber(const std::string& value, const std::string& shown) {
  return "<table:table-cell office:value-type=\"float\" office:value=\"" + value +
         "\" calcext:value-type=\"float\"><text:p>" + shown + "</text:p></table:table-cell>";
}
// A single empty cell goes without the repeat attribute, so both spellings of emptiness occur in
// the tests.
inline std::string OdsEmpty(int repeated = 1) {
  return repeated == 1 ? "<table:table-cell/>"
                       : "<table:table-cell table:number-columns-repeated=\"" + std::to_string(repeated) + "\"/>";
}
// `cells` is XML and goes in unescaped. The closing 16379 empty cells fill a row of five up to
// 16384, the width of the sheet; a shorter row simply ends earlier.
inline std::string OdsRow(const std::string& cells) {
  return "<table:table-row table:style-name=\"ro1\">" + cells +
         "<table:table-cell table:number-columns-repeated=\"16379\"/></table:table-row>";
}

}  // namespace spreadsheet_fixture
