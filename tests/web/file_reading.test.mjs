// SPDX-FileCopyrightText: 2026 Kavrund developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The page reads a file in a module of its own and hands the population
// over: a file read that way (kv_read_bytes) and taken into another module
// (kv_take_population) leaves that module exactly as loading the file in it
// leaves it (every value to the bit, the notice, the names, a run's
// estimates), and a refusal kept in both languages reads in each as the
// reader's refusal made in that language.
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { test } from 'node:test';

import { workbook, zip } from './attack_files.mjs';
import { cString, hex, loadCore, needed, text } from './core_module.mjs';

const examples = needed('KAVRUND_EXAMPLES');
const data = join(import.meta.dirname ?? new URL('.', import.meta.url).pathname, 'data');
const csv = (rows) => Buffer.from(rows.join('\n'));
const files = [
  ['stad.pop', readFileSync(join(examples, 'stad.pop'))],
  ['klas.pop', readFileSync(join(examples, 'klas.pop'))],
  // A notice of every kind a table gives: a text column, an empty one, a
  // numbering column, names equal once cut, an incomplete record.
  ['enquete.csv', csv(['nr;naam;leeg;een heel lange vraag nummer 1;een heel lange vraag nummer 2;leeftijd',
    '1;An;;3,5;4;20', '2;Bo;;2;;31', '3;Cor;;1;5;44', '4;Dirk;;6;7;52'])],
  ['werkmap.xlsx', workbook(Buffer.from('<?xml version="1.0"?><worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><sheetData>' +
    '<row r="1"><c r="A1" t="s"><v>0</v></c><c r="B1" t="s"><v>1</v></c></row>' +
    '<row r="2"><c r="A2"><v>1.5</v></c><c r="B2" t="s"><v>2</v></c></row>' +
    '<row r="3"><c r="A3"><v>2.25</v></c><c r="B3"><v>7</v></c></row>' +
    '<row r="4"><c r="A4"><v>-3e-300</v></c><c r="B4"><v>8</v></c></row></sheetData></worksheet>'),
  Buffer.from('<?xml version="1.0"?><sst xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main">' +
    '<si><t>Gewicht</t></si><si><t>Lengte</t></si><si><t>12,5</t></si></sst>'))],
  // Refused, each for a reason of its own.
  ['letter_in_number.pop', readFileSync(join(data, 'letter_in_number.pop'))],
  ['records_missing.pop', readFileSync(join(data, 'records_missing.pop'))],
  ['tekst.csv', csv(['a;b', 'x;y', 'z;w'])],
  ['kapot.xlsx', zip([['xl/workbook.xml', Buffer.from('<workbook><sheets><sheet r:id="rId1"/></sheets>')]])],
  ['leeg.pop', Buffer.alloc(0)],
];

// What a load left in `core`: the refusal, or the notice, title, names,
// figures, every value's bits and a short run's estimates.
function loaded(core, done) {
  const call = (fn, ...args) => text(core, core[`_${fn}`](...args));
  if (!done) return { message: call('kv_message') };
  const count = core._kv_variable_count();
  const variables = Array.from({ length: count }, (_, k) => k + 1);
  const N = core._kv_population_size();
  const at = core._kv_population_values() / 8;
  let values = '';
  for (let i = 1; i <= N; ++i) for (const v of variables) values += hex(core.HEAPF64[at + i * 11 + v]);
  const result = {
    notice: call('kv_load_notice'), title: call('kv_population_title'), N, values,
    names: variables.map((v) => call('kv_list_name', v)),
    figures: variables.map((v) => call('kv_distribution_texts', v)),
    settings: Array.from({ length: 12 }, (_, k) => core._kv_setting(k)),
  };
  core._kv_set_settings(1, 3, 20, 0, 1, 0.05, 0.95, 0, 1, 0);
  core._kv_restart_generator(0);
  core._kv_prepare_run();
  while (core._kv_step()) { /* to the run's end */ }
  const drawn = core.HEAP32[core._kv_run_counts() / 4];
  const first = core._kv_estimates() / 8 + 1;
  return { ...result, estimates: Array.from(core.HEAPF64.subarray(first, first + drawn), hex) };
}

const [own, reader, taker] = await Promise.all([loadCore(), loadCore(), loadCore()]);

function inBytes(core, bytes) {
  const at = core._malloc(Math.max(bytes.length, 1));
  core.HEAPU8.set(bytes, at);
  return at;
}

for (const [name, bytes] of files) {
  test(`${name}: read in a module of its own and taken over, as loaded in the page's module`, () => {
    const expected = [0, 1].map((english) => {
      own._kv_set_language(english);
      own.FS.writeFile(`/${name}`, bytes);
      const path = cString(own, name);
      const result = loaded(own, own._kv_load_file(path));
      own._free(path);
      return result;
    });
    // The reader speaks the other language: its refusal is kept in both.
    reader._kv_set_language(1);
    const at = inBytes(reader, bytes);
    const path = cString(reader, name);
    const outcome = reader._kv_read_bytes(at, bytes.length, path);
    reader._free(at);
    reader._free(path);
    if (!outcome) {
      assert.ok(expected[0].message, 'refused in the page\'s module too');
      assert.notEqual(expected[0].message, expected[1].message);
      assert.deepEqual([0, 1].map((english) => ({ message: text(reader, reader._kv_message_in(english)) })), expected);
      return;
    }
    assert.equal(outcome, 1);
    if (name === 'enquete.csv') assert.equal(expected[0].notice.split('\n').length, 6, expected[0].notice);
    const start = reader._kv_read_population();
    const population = reader.HEAPU8.slice(start, start + reader._kv_read_population_size());
    taker._kv_set_language(1);
    const into = inBytes(taker, population);
    assert.equal(taker._kv_take_population(into, population.length), 1);
    taker._free(into);
    assert.deepEqual(loaded(taker, true), expected[1]);
    taker._kv_set_language(0);
    assert.equal(text(taker, taker._kv_load_notice()), expected[0].notice);
  });
}

test('a population cut short or padded is not taken, and the module keeps what it had', () => {
  const bytes = readFileSync(join(examples, 'klas.pop'));
  const at = inBytes(reader, bytes);
  const path = cString(reader, 'klas.pop');
  assert.equal(reader._kv_read_bytes(at, bytes.length, path), 1);
  const start = reader._kv_read_population();
  const population = reader.HEAPU8.slice(start, start + reader._kv_read_population_size());
  const before = loaded(taker, true);
  for (const broken of [population.subarray(0, population.length - 1), Buffer.concat([population, Buffer.from([0])]),
    population.subarray(0, 20)]) {
    const into = inBytes(taker, broken);
    assert.equal(taker._kv_take_population(into, broken.length), 0);
    taker._free(into);
    assert.deepEqual(loaded(taker, true), before);
  }
});
