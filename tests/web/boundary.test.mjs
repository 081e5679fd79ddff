// SPDX-FileCopyrightText: 2026 Kavrund developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The module's C boundary as the page uses it: every function a header of
// web/ declares is exported (marked KV_EXPORT), every function the page's
// scripts call is one of them, and the constants module the build writes
// gives the headers' numbers, so that the page's named settings read what
// the core holds.
import assert from 'node:assert/strict';
import { readdirSync, readFileSync } from 'node:fs';
import { dirname, join, resolve } from 'node:path';
import { test } from 'node:test';
import { fileURLToPath, pathToFileURL } from 'node:url';

import { loadCore, needed } from './core_module.mjs';

const web = join(dirname(fileURLToPath(import.meta.url)), '..', '..', 'web');
const declared = readdirSync(web).filter((name) => name.endsWith('_api.h'))
  .flatMap((name) => [...readFileSync(join(web, name), 'utf8').matchAll(/\b(kv_[a-z_]+)\(/g)].map((m) => m[1]));
const called = readdirSync(join(web, 'page')).filter((name) => name.endsWith('.mjs'))
  .flatMap((name) => [...readFileSync(join(web, 'page', name), 'utf8').matchAll(/\._(kv_[a-z_]+)\b/g)]
    .map((m) => [name, m[1]]));

test('every function the headers declare is exported, and the page calls none other', async () => {
  const core = await loadCore();
  const missing = [...new Set(declared)].filter((name) => typeof core[`_${name}`] !== 'function');
  assert.deepEqual(missing, [], 'declared without KV_EXPORT');
  const unknown = called.filter(([, name]) => !declared.includes(name)).map(([file, name]) => `${file}: ${name}`);
  assert.deepEqual(unknown, []);
});

test('the constants module gives the numbers the core answers to', async () => {
  const module = resolve(dirname(needed('KAVRUND_CORE_MODULE')), 'kavrund_constants.mjs');
  const { SETTING, FIELD, START } = await import(pathToFileURL(module).href);
  const core = await loadCore();
  // A fresh form: the start values the main window's creation sets.
  core._kv_form_start();
  assert.equal(core._kv_setting(SETTING.SIM), 1000);
  assert.equal(core._kv_setting(SETTING.COMPRESSION), 1);
  assert.equal(core._kv_setting(SETTING.DATAAVAILABLE), 0);
  assert.equal(core.UTF8ToString(core._kv_form_accepted(FIELD.SIM)), '1000');
  assert.equal(core.UTF8ToString(core._kv_form_accepted(FIELD.NRP_LOW)), '95');
  const size = core.lengthBytesUTF8('x') + 1;
  const shown = core._malloc(size);
  core.stringToUTF8('x', shown, size);
  assert.equal(core._kv_form_check_start(shown), START.NO_POPULATION);
  core._free(shown);
});
