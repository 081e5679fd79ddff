// SPDX-FileCopyrightText: 2026 Kavrund developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Spreadsheets load in the WebAssembly core as in the desktop's: an Excel
// and a Calc workbook, an Excel workbook under a text table's name (known by
// its contents) and a damaged one, each put in the module's file system and
// loaded by its name as the page does, give the same notice, names, figures
// and estimates of a short run as the desktop's core (or the same refusal).
import assert from 'node:assert/strict';
import { mkdtempSync, readFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { test } from 'node:test';

import { cString, hex, loadCore, probe, text } from './core_module.mjs';

const folder = mkdtempSync(join(tmpdir(), 'kavrund-workbooks-'));
const [names, ...expected] = probe('workbooks', folder);
const core = await loadCore();

function call(name, ...args) {
  return text(core, core[`_${name}`](...args));
}

function loadInModule(name) {
  core.FS.writeFile(`/${name}`, readFileSync(join(folder, name)));
  const path = cString(core, `/${name}`);
  core._kv_form_start();
  const loaded = core._kv_load_file(path);
  core._free(path);
  if (!loaded) return { message: call('kv_message') };
  const count = core._kv_variable_count();
  const variables = Array.from({ length: count }, (_, k) => k + 1);
  const result = {
    notice: call('kv_load_notice'),
    title: call('kv_population_title'),
    N: core._kv_population_size(),
    names: variables.map((v) => call('kv_list_name', v)),
    figures: variables.map((v) => call('kv_distribution_texts', v)),
  };
  core._kv_set_settings(1, 3, 20, 0, 1, 0.05, 0.95, 0, 1, 0);
  if (!core._kv_check_settings()) return { ...result, estimates: call('kv_message') };
  core._kv_restart_generator(0);
  core._kv_prepare_run();
  while (core._kv_step()) { /* to the run's end */ }
  const drawn = core.HEAP32[core._kv_run_counts() / 4];
  const at = core._kv_estimates() / 8;
  return { ...result, estimates: Array.from(core.HEAPF64.subarray(at + 1, at + drawn + 1), hex) };
}

for (const [k, name] of names.entries()) {
  test(`${name} loads as on the desktop`, () => {
    assert.deepEqual(loadInModule(name), expected[k]);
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
