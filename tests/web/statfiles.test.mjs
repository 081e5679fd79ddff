// SPDX-FileCopyrightText: 2026 Kavrund developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The files of SPSS, Stata and SAS load in the WebAssembly core (ReadStat
// compiled from Debian's source) as in the desktop's (Debian's libreadstat):
// every file the desktop's reader is tested with (the town's .sav whole and
// cut short, the fuzz corpus, a survey written by ReadStat as .sav, .zsav,
// .por, .dta and .sas7bdat and as an old Stata file in Windows-1252, names
// equal once cut, text pretending to be one of them), put in the
// module's file system and loaded by its name as the page does, gives the
// same records bit for bit, notice, names, figures and estimates of a short
// run, or the same refusal.
import assert from 'node:assert/strict';
import { mkdtempSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { test } from 'node:test';

import { loadCore, loadFileInModule, needed, probe } from './core_module.mjs';

const folder = mkdtempSync(join(tmpdir(), 'kavrund-statfiles-'));
const corpus = resolve(needed('KAVRUND_EXAMPLES'), '..', 'fuzz', 'corpus', 'readstat_table');
const [names, ...expected] = probe('statfiles', folder, needed('KAVRUND_EXAMPLES'), corpus);
const core = await loadCore();

for (const [k, name] of names.entries()) {
  test(`${name} loads as on the desktop`, () => {
    assert.deepEqual(loadFileInModule(core, folder, name, { values: true }), expected[k]);
  });
}

test('every kind is read, not refused, and the damaged files are', () => {
  const byName = Object.fromEntries(names.map((name, k) => [name, expected[k]]));
  assert.equal(byName['stad.sav'].N, 30000);
  for (const name of ['enquete.sav', 'enquete.zsav', 'enquete.por', 'enquete.dta', 'enquete.sas7bdat']) {
    assert.equal(byName[name].N, 5, name);
    assert.deepEqual(byName[name].names, ['Leeftijd', 'INKOMEN', 'WERKT'], name);
    assert.equal(byName[name].estimates.length, 20, name);
  }
  assert.deepEqual(byName['enquete-oud.dta'].names, ['Leeftijd', 'Inkomen in \u20ac', 'WERKT'], 'Windows-1252 read');
  assert.deepEqual(byName['namen.sav'].names, ['Aantal_uur_per_wee 1', 'Leeftijd', 'Aantal_uur_per_wee 2']);
  for (const [name, kind] of [['nep.dta', 'Stata'], ['nep.sas7bdat', 'SAS'], ['nep.por', 'SPSS'], ['kort-100.sav', 'SPSS']]) {
    assert.match(byName[name].message ?? '', new RegExp(`als ${kind}-bestand`), name);
  }
});
