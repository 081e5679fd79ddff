// SPDX-FileCopyrightText: 2026 Kavrund developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The WebAssembly core switched to English makes the desktop's English
// texts: for a table of runs in both windows (the chart's words, its
// description, "Details", "Laatste steekproef", the statistics, the
// examples' titles and names), the settings form's refusals, a reader's
// refusal and notice, and the distribution window's description, the same
// texts as the desktop's core in English (kavrund_core_probe english).
// And every text the page shows is in the program's catalogue.
import assert from 'node:assert/strict';
import { mkdtempSync, readFileSync, readdirSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join } from 'node:path';
import { test } from 'node:test';
import { fileURLToPath } from 'node:url';

import { placeWindows } from '../../web/page_markup.mjs';
import { windowTexts } from '../../web/window_texts.mjs';
import { cString, drawInModule, loadCore, needed, probe, settingsText, text } from './core_module.mjs';

const root = join(dirname(fileURLToPath(import.meta.url)), '..', '..');
const examples = needed('KAVRUND_EXAMPLES');
const core = await loadCore();
const call = (name, ...args) => text(core, core[`_${name}`](...args));
const withText = (value, use) => {
  const pointer = cString(core, value);
  try {
    return use(pointer);
  } finally {
    core._free(pointer);
  }
};

function inLanguage(english, make) {
  core._kv_set_language(english ? 1 : 0);
  try {
    return make();
  } finally {
    core._kv_set_language(0);
  }
}

// A file put in the module's file system and loaded by its name, as the page loads it.
function loadFile(folder, name) {
  core.FS.writeFile(name, readFileSync(join(folder, name)));
  core._kv_form_start();
  const loaded = withText(name, (path) => core._kv_load_file(path));
  core.FS.unlink(name);
  return loaded;
}

// ---- Runs in the windows' sessions ----

const MEAN_LINE = 1, NORMAL_CURVE = 4, MARK_MISSED = 8;
const defaults = { interval: 0, nonresp: 0, weighting: 0, trgvar: 1, mm: 100, sim: 120, nrpvar: 1, auxvar: 1,
                   nr1: 0.05, nr2: 0.95, seed: 0, lbound: 0, ubound: 1, compression: 1, ratio: 1, aids: 0, runs: 1 };
const chartRuns = [
  // A percentage with non-response and weighting; bars that overflow.
  { file: 'stad.pop', nonresp: 1, nrpvar: 2, weighting: 1, auxvar: 3, aids: MEAN_LINE | NORMAL_CURVE,
    lbound: 0.3, ubound: 0.6, ratio: 1.5 },
  { file: 'stad.pop', interval: 1, nonresp: 1, nrpvar: 4, weighting: 1, auxvar: 3, trgvar: 4, lbound: 30000,
    ubound: 60000, aids: MARK_MISSED, seed: 3 },
  { file: 'groot.pop', trgvar: 2, lbound: 40000, ubound: 70000, compression: 8, mm: 50 },
  // Stops at once: the stop message.
  { file: 'klas.pop', interval: 1, weighting: 1, auxvar: 5, mm: 3 },
].map((run) => ({ ...defaults, ...run }));

test('runs in both windows: the chart, its description, Details and the last sample as the desktop\'s in English', () => {
  const english = probe('english', 'charts', examples, ...chartRuns.map(settingsText));
  const dutch = probe('charts', examples, ...chartRuns.map(settingsText));
  for (const [k, run] of chartRuns.entries()) {
    const shown = inLanguage(true, () => drawInModule(core, examples, run));
    assert.deepEqual(shown, english[k], settingsText(run));
    // English indeed, and Dutch again after the switch back.
    assert.notEqual(shown.descriptions.at(-1), dutch[k].descriptions.at(-1));
    assert.deepEqual(drawInModule(core, examples, run), dutch[k], settingsText(run));
  }
  assert.match(english[0].descriptions.at(-1), /^120 of 120 samples\. Last estimate /);
  assert.match(english[3].descriptions.at(-1), /^Stopped: /);
});

// What a person does in the main window, as the page forwards it, on every example.
const windowRuns = [
  { file: 'stad.pop', f0: '200', f3: '150', weighting: 1, aux: 5, interval: 1 },
  { file: 'klas.pop', target: 3, f0: '10', f1: '5', f2: '95', f3: '200', nonresp: 1, nrpvar: 2, weighting: 1, aux: 4 },
  { file: 'groot.pop', target: 1, f0: '50', f3: '100', nonresp: 1, nrpvar: 7 },
];

// Each run as the first of a fresh program.
function windowInModule(run) {
  core._kv_restart_generator(0);
  core._kv_form_start();
  if (!loadFile(examples, run.file)) return { loaded: call('kv_message') };
  core._kv_form_loaded();
  if (run.target !== undefined) core._kv_form_choose_target(run.target);
  for (let k = 0; k < 6; ++k) {
    if (run[`f${k}`] !== undefined) withText(run[`f${k}`], (typed) => core._kv_form_commit(k, typed));
  }
  if (run.nonresp !== undefined) core._kv_form_set_nonresponse(run.nonresp);
  if (run.nrpvar !== undefined) core._kv_form_choose_nonresponse_variable(run.nrpvar);
  if (run.weighting !== undefined) core._kv_form_set_weighting(run.weighting);
  if (run.aux !== undefined) core._kv_form_choose_auxiliary_variable(run.aux);
  if (run.interval !== undefined) core._kv_form_set_intervals(run.interval);
  if (!core._kv_check_settings()) return { check: call('kv_message') };
  core._kv_chart_prepare(1, 0);
  while (core._kv_chart_step()) { /* to the run's end */ }
  const names = Array.from({ length: core._kv_variable_count() }, (_, v) => call('kv_list_name', v + 1));
  return { title: call('kv_population_title'), names, description: call('kv_chart_description'),
           statistics: call('kv_chart_statistics'), lastSample: call('kv_chart_last_sample') };
}

test('every example: its title and names, a run\'s description, statistics and last sample as the desktop\'s in English', () => {
  for (const run of windowRuns) {
    const [expected] = probe('english', 'windows', examples, settingsText(run));
    const shown = inLanguage(true, () => windowInModule(run));
    for (const key of ['title', 'names', 'description', 'statistics', 'lastSample']) {
      assert.deepEqual(shown[key], expected[key], `${run.file} ${key}`);
    }
    // The examples' English titles and names (the files stay Dutch).
    assert.match(shown.title, /\(made up\)$/);
    assert.doesNotMatch(shown.names.join(','), /Leeftijd|Inkomen|Reistijd|Opleiding/);
    if (run.nonresp) assert.match(expected.statistics, /\tYes \(/);
  }
  assert.equal(inLanguage(true, () => windowInModule(windowRuns[1])).title, 'Class 4B: 40 pupils (made up)');
});

test('the settings form\'s refusals and a refused run as the desktop\'s in English', () => {
  const typed = ['0:abc', '0:1.000', '0:12,5', '3:0', '1:101', '2:50 ', '4:x', '5:1,2.3'];
  const [expected] = probe('english', 'refusals', examples, 'klas.pop', ...typed);
  const shown = inLanguage(true, () => {
    core._kv_form_start();
    loadFile(examples, 'klas.pop');
    core._kv_form_loaded();
    return typed.map((item) => {
      const at = item.indexOf(':');
      const field = Number(item.slice(0, at));
      const accepted = withText(item.slice(at + 1), (value) => core._kv_form_commit(field, value));
      const refusal = accepted ? '' : call('kv_form_text');
      core._kv_form_restore(field);
      return refusal;
    });
  });
  assert.deepEqual(shown, expected);
  assert.ok(shown.every((refusal) => refusal === '' || refusal.startsWith('Invalid value: ')), shown.join('\n'));
  // A run the checks refuse: weighting by age, which forms no strata.
  const [refused] = probe('english', 'windows', examples, 'file=stad.pop,weighting=1,aux=1');
  assert.match(refused.check, /^Weighting by the variable "Age" is not possible/);
  assert.deepEqual(inLanguage(true, () => windowInModule({ file: 'stad.pop', weighting: 1, aux: 1 })), refused);
});

test('a reader\'s refusal and notice, and the distribution window\'s description, as the desktop\'s in English', () => {
  const folder = mkdtempSync(join(tmpdir(), 'kavrund-english-'));
  const [names, ...expected] = probe('english', 'workbooks', folder);
  for (const [k, name] of names.entries()) {
    const shown = inLanguage(true, () => (loadFile(folder, name)
      ? { notice: call('kv_load_notice'), title: call('kv_population_title') }
      : { message: call('kv_message') }));
    if (shown.message) {
      assert.equal(shown.message, expected[k].message, name);
      assert.match(shown.message, /^The file /);
    } else {
      assert.deepEqual(shown, { notice: expected[k].notice, title: expected[k].title }, name);
      assert.match(shown.notice, /^Not everything in the file was loaded\./);
    }
  }
  for (const v of [1, 2, 4]) {
    const [native] = probe('english', 'distribution', examples, 'stad.pop', String(v));
    const description = inLanguage(true, () => {
      loadFile(examples, 'stad.pop');
      call('kv_distribution_list', v, 1);
      return call('kv_distribution_description');
    });
    assert.equal(description, native.description, `variable ${v}`);
    assert.match(description, /^Histogram of .* in 50 bins, from /);
  }
});

// ---- The page's texts ----

// A JavaScript string literal, or several joined by +, as the text it stands for.
const literalValue = (source) => Function(`"use strict"; return (${source});`)();

function pageTexts() {
  const texts = new Set();
  // The page as built: its windows written from their descriptions, which
  // the web build writes beside the module.
  const layouts = JSON.parse(readFileSync(join(dirname(process.env.KAVRUND_CORE_MODULE), 'kavrund_layouts.json'), 'utf8'));
  const html = placeWindows(readFileSync(join(root, 'web', 'page', 'page.html'), 'utf8'), layouts)
    .replace(/<script[\s\S]*?<\/script>/g, '').replace(/<style[\s\S]*?<\/style>/g, '').replace(/<!--[\s\S]*?-->/g, '');
  for (const m of html.matchAll(/>([^<]+)</g)) if (/\p{L}/u.test(m[1])) texts.add(m[1]);
  for (const m of html.matchAll(/\s(?:aria-label|aria-description|title)="([^"]*)"/g)) texts.add(m[1]);
  const literal = String.raw`'(?:[^'\\]|\\.)*'`;
  const marked = new RegExp(String.raw`\b(?:tr|trArgs|nl)\(\s*(${literal}(?:\s*\+\s*${literal})*)`, 'g');
  for (const file of readdirSync(join(root, 'web', 'page')).filter((name) => name.endsWith('.mjs'))) {
    for (const m of readFileSync(join(root, 'web', 'page', file), 'utf8').matchAll(marked)) texts.add(literalValue(m[1]));
  }
  // And what a window shown in another's place puts in (the page's
  // script applies it from the data its build writes).
  for (const window of layouts) {
    texts.add(window.caption);
    for (const control of window.controls) {
      for (const dutch of [control.caption, control.accessibleName, control.description, control.pageAccessibleName]) {
        if (dutch && /\p{L}/u.test(dutch)) texts.add(dutch);
      }
    }
  }
  return texts;
}

test('every text of the page is in the program\'s catalogue, in English with the same values', () => {
  const windows = windowTexts(join(root, 'translations', 'kavrund_en.ts'));
  const english = (dutch) => windows[dutch] ?? withText(dutch, (pointer) => call('kv_english_text', pointer));
  const values = (t) => [...new Set(t.match(/%[1-9]/g) ?? [])].sort();
  // Names, and the window's texts that carry a value the page puts in (a
  // caption and a number) or that the page shows trimmed (its title).
  const names = new Set(['Kavrund', 'OK']);
  const texts = [...pageTexts()];
  assert.ok(texts.length > 100, `${texts.length} texts found`);
  for (const dutch of texts) {
    if (names.has(dutch)) continue;
    const withValue = dutch.match(/^(.*: )(?:[0-9]+|-)$/);
    const source = [dutch, ` ${dutch}`, withValue?.[1], withValue?.[1].replace(/: $/, '')]
      .find((candidate) => candidate !== undefined && english(candidate));
    assert.ok(source, `not in the catalogue: ${JSON.stringify(dutch)}`);
    assert.deepEqual(values(english(source)), values(source), source);
  }
});
