// SPDX-FileCopyrightText: 2026 Kavrund developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Crafted files for the page's tests, made in memory: workbooks zipped here
// (deflate from Node's zlib), with one huge attribute or a huge table of
// texts.
import { zip } from '../../web/zip_files.mjs';

export { zip };

const MAIN = 'xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" ' +
  'xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships"';
const REL = 'http://schemas.openxmlformats.org/officeDocument/2006/relationships';

// An Excel workbook whose first sheet is `sheet` (a Buffer of the part's
// whole XML) with `texts` (a Buffer) as its table of texts.
export function workbook(sheet, texts) {
  const xml = (text) => Buffer.from(`<?xml version="1.0" encoding="UTF-8" standalone="yes"?>\n${text}`);
  return zip([
    ['[Content_Types].xml', xml('<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">' +
      '<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>' +
      '<Default Extension="xml" ContentType="application/xml"/>' +
      '<Override PartName="/xl/workbook.xml" ' +
      'ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml"/></Types>')],
    ['_rels/.rels', xml('<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">' +
      `<Relationship Id="rId1" Type="${REL}/officeDocument" Target="xl/workbook.xml"/></Relationships>`)],
    ['xl/workbook.xml', xml(`<workbook ${MAIN}><sheets><sheet name="Blad1" sheetId="1" r:id="rId3"/></sheets></workbook>`)],
    ['xl/_rels/workbook.xml.rels', xml('<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">' +
      `<Relationship Id="rId3" Type="${REL}/worksheet" Target="worksheets/sheet1.xml"/>` +
      `<Relationship Id="rId2" Type="${REL}/sharedStrings" Target="sharedStrings.xml"/></Relationships>`)],
    ['xl/sharedStrings.xml', texts],
    ['xl/worksheets/sheet1.xml', sheet],
  ]);
}

const sheetOf = (rows) => Buffer.from(`<?xml version="1.0" encoding="UTF-8"?>\n<worksheet ${MAIN}><sheetData>${rows}</sheetData></worksheet>`);
const textsOf = (items) => Buffer.from(`<?xml version="1.0" encoding="UTF-8"?>\n<sst ${MAIN}>${items}</sst>`);
const smallSheet = '<row r="1"><c r="A1" t="s"><v>0</v></c></row><row r="2"><c r="A2"><v>1</v></c></row>' +
  '<row r="3"><c r="A3"><v>2</v></c></row>';

// A workbook whose sheet has one attribute of `megabytes` MB (66 KB zipped
// for 64 MB), after a table of `texts` short texts; refused whether or not
// the attribute is read, as its sheet has a single record.
export function longAttributeWorkbook(megabytes = 64, texts = 1) {
  const head = Buffer.from(`<?xml version="1.0" encoding="UTF-8"?>\n<worksheet ${MAIN}><sheetData>` +
    '<row r="1"><c r="A1" t="s"><v>0</v></c></row><row r="2" x="');
  const tail = Buffer.from('"><c r="A2"><v>1</v></c></row></sheetData></worksheet>');
  const long = Buffer.alloc(megabytes << 20, 'A');
  return workbook(Buffer.concat([head, long, tail]), textsOf('<si><t>x</t></si>'.repeat(texts)));
}

// A workbook whose table of texts has one text more than a workbook may
// have (2^21), each `length` bytes: refused after the reader kept them all.
export function sharedTextsWorkbook(length = 100, count = (1 << 21) + 1) {
  const one = Buffer.from(`<si><t>${'w'.repeat(length)}</t></si>`);
  const items = Buffer.alloc(one.length * count);
  for (let k = 0; k < count; ++k) one.copy(items, k * one.length);
  const head = Buffer.from(`<?xml version="1.0" encoding="UTF-8"?>\n<sst ${MAIN}>`);
  return workbook(sheetOf(smallSheet), Buffer.concat([head, items, Buffer.from('</sst>')]));
}
