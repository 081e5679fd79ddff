// SPDX-FileCopyrightText: 2026 Kavrund developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Spreadsheets load in the WebAssembly core as in the desktop's: an Excel
// and a Calc workbook, an Excel workbook under a text table's name (known by
// its contents) and a damaged one, each put in the module's file system and
// loaded by its name as the page does, give the same notice, names, figures
// and estimates of a short run as the desktop's core (or the same refusal).
import assert from 'node:assert/strict';
import { mkdtempSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { test } from 'node:test';

import { loadCore, loadFileInModule, probe } from './core_module.mjs';

const folder = mkdtempSync(join(tmpdir(), 'kavrund-workbooks-'));
const [names, ...expected] = probe('workbooks', folder);
const core = await loadCore();

for (const [k, name] of names.entries()) {
  test(`${name} loads as on the desktop`, () => {
    assert.deepEqual(loadFileInModule(core, folder, name), expected[k]);
  });
}

test('the workbooks are read, not refused, and the damaged one is', () => {
  const byName = Object.fromEntries(names.map((name, k) => [name, expected[k]]));
  for (const name of ['enquete.xlsx', 'enquete.ods', 'werkmap.csv']) {
    assert.equal(byName[name].N, 5, name);
    assert.deepEqual(byName[name].names, ['Leeftijd', 'Inkomen', 'Werkt'], name);
    assert.match(byName[name].notice, /"Naam"/, name);
    assert.equal(byName[name].estimates.length, 20, name);
  }
  assert.ok(byName['kapot.xlsx'].message, 'the damaged workbook is refused');
});
