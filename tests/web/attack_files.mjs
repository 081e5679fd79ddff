// SPDX-FileCopyrightText: 2026 Kavrund developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Crafted files for the page's tests, made in memory: workbooks zipped here
// (deflate from Node's zlib), with one huge attribute or a huge table of
// texts.
import { deflateRawSync } from 'node:zlib';

const crcTable = Array.from({ length: 256 }, (_, n) => {
  let c = n;
  for (let k = 0; k < 8; ++k) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
  return c >>> 0;
});
function crc32(bytes) {
  let c = 0xffffffff;
  for (let k = 0; k < bytes.length; ++k) c = crcTable[(c ^ bytes[k]) & 255] ^ (c >>> 8);
  return (c ^ 0xffffffff) >>> 0;
}

// A zip of `parts` ([name, Buffer] pairs), each deflated.
export function zip(parts) {
  const locals = [];
  const centrals = [];
  let offset = 0;
  for (const [name, data] of parts) {
    const nameBytes = Buffer.from(name, 'utf8');
    const packed = deflateRawSync(data, { level: 9 });
    const local = Buffer.alloc(30);
    local.writeUInt32LE(0x04034b50, 0);
    local.writeUInt16LE(20, 4);
    local.writeUInt16LE(0x0800, 6);
    local.writeUInt16LE(8, 8);
    local.writeUInt32LE(crc32(data), 14);
    local.writeUInt32LE(packed.length, 18);
    local.writeUInt32LE(data.length, 22);
    local.writeUInt16LE(nameBytes.length, 26);
    const central = Buffer.alloc(46);
    central.writeUInt32LE(0x02014b50, 0);
    central.writeUInt16LE(20, 4);
    local.copy(central, 6, 4, 30);
    central.writeUInt32LE(offset, 42);
    locals.push(local, nameBytes, packed);
    centrals.push(central, nameBytes);
    offset += local.length + nameBytes.length + packed.length;
  }
  const directory = Buffer.concat(centrals);
  const end = Buffer.alloc(22);
  end.writeUInt32LE(0x06054b50, 0);
  end.writeUInt16LE(parts.length, 8);
  end.writeUInt16LE(parts.length, 10);
  end.writeUInt32LE(directory.length, 12);
  end.writeUInt32LE(offset, 16);
  return Buffer.concat([...locals, directory, end]);
}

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
