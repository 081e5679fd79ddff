// SPDX-FileCopyrightText: 2026 Kavrund developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The WebAssembly core draws the same samples and gives the same estimates,
// standard errors, respondents, counts and statistics as the desktop's core,
// to the last bit, for runs in both windows with non-response and weighting
// off and on, on every example population.
import assert from 'node:assert/strict';
import { test } from 'node:test';

import { hex, loadCore, loadWithSettings, needed, probe, settingsText, text } from './core_module.mjs';

const defaults = { interval: 0, nonresp: 0, weighting: 0, trgvar: 1, mm: 100, sim: 1000,
                   nrpvar: 1, auxvar: 1, nr1: 0.05, nr2: 0.95, seed: 0 };

// Every combination of window, non-response and weighting occurs; the
// variables are those a student would pick (stad: 1 votes, 2 age, 3 age
// class, 4 income, 6 district; klas: 3 travel time, 5 boy; groot: 1 trips
// abroad, 2 income, 3 income class, 8 age, 10 television hours).
const runs = [
  { file: 'stad.pop' },
  { file: 'stad.pop', nonresp: 1, nrpvar: 2 },
  { file: 'stad.pop', nonresp: 1, nrpvar: 2, weighting: 1, auxvar: 3, seed: 7 },
  { file: 'stad.pop', interval: 1, weighting: 1, auxvar: 6, trgvar: 4, mm: 200, sim: 300 },
  { file: 'stad.pop', interval: 1, nonresp: 1, nrpvar: 4, weighting: 1, auxvar: 3, trgvar: 4, seed: 12345 },
  // The whole class in every sample; then samples so small that strata go empty.
  { file: 'klas.pop', trgvar: 2, mm: 40, sim: 50 },
  { file: 'klas.pop', weighting: 1, auxvar: 5, trgvar: 4, mm: 5, sim: 200 },
  { file: 'klas.pop', interval: 1, nonresp: 1, nrpvar: 3, nr1: 0.3, nr2: 0.9, weighting: 1, auxvar: 5,
    trgvar: 4, mm: 10, sim: 200, seed: 3 },
  // Samples of 3 can never hold 2 respondents in each of 2 strata: the run
  // stops for want of a usable sample after the same number of draws.
  { file: 'klas.pop', interval: 1, weighting: 1, auxvar: 5, mm: 3, sim: 100 },
  { file: 'groot.pop', nonresp: 1, nrpvar: 2, weighting: 1, auxvar: 3, mm: 1000 },
  { file: 'groot.pop', interval: 1, nonresp: 1, nrpvar: 8, nr1: 0.6, nr2: 0.1, trgvar: 10, mm: 50, sim: 500 },
  { file: 'groot.pop', interval: 1, trgvar: 2, mm: 10000, sim: 100, seed: 99 },
  // Refused before a run: income is no stratum variable.
  { file: 'stad.pop', weighting: 1, auxvar: 4 },
  // Files refused by the reader, with its message (an exception inside the core).
  { file: '../tests/web/data/letter_in_number.pop' },
  { file: '../tests/web/data/records_missing.pop' },
  { file: '../tests/web/data/beyond_double.pop' },
].map((run) => ({ ...defaults, ...run }));

const label = (run) => `${run.file} ${run.interval ? 'intervals' : 'estimates'}` +
  ` non-response ${run.nonresp ? 'on' : 'off'} weighting ${run.weighting ? 'on' : 'off'}` +
  ` MM ${run.mm} SIM ${run.sim} seed ${run.seed}`;

function runInModule(core, examples, run) {
  const refused = loadWithSettings(core, examples, run);
  if (refused) return refused;
  if (!core._kv_check_settings()) return { check: text(core, core._kv_message()) };
  core._kv_restart_generator(run.seed);
  core._kv_prepare_run();
  while (core._kv_step()) { /* the run to its end or its stop */ }
  const texts = text(core, core._kv_statistics_texts());
  // Memory may have grown: the views are taken after the last call.
  const doubles = (pointer, from, to) =>
    Array.from(core.HEAPF64.subarray(pointer / 8 + from, pointer / 8 + to + 1), hex);
  const ints = (pointer, from, to) => Array.from(core.HEAP32.subarray(pointer / 4 + from, pointer / 4 + to + 1));
  const drawn = core.HEAP32[core._kv_run_counts() / 4];
  return {
    estimates: doubles(core._kv_estimates(), 1, drawn),
    deviations: doubles(core._kv_deviations(), 1, drawn),
    respondents: ints(core._kv_respondents(), 1, drawn),
    counts: ints(core._kv_run_counts(), 0, 4),
    figures: doubles(core._kv_run_figures(), 0, 8),
    texts,
  };
}

const examples = needed('KAVRUND_EXAMPLES');
const expected = probe('runs', examples, ...runs.map(settingsText));
const core = await loadCore();

for (const [k, run] of runs.entries()) {
  test(label(run), () => {
    const got = runInModule(core, examples, run);
    const want = expected[k];
    // The counts first: a different sample shows there, before a thousand
    // differing estimates.
    assert.deepEqual(got.loaded, want.loaded);
    assert.deepEqual(got.check, want.check);
    assert.deepEqual(got.counts, want.counts);
    assert.deepEqual(got.respondents, want.respondents);
    assert.deepEqual(got.estimates, want.estimates);
    assert.deepEqual(got.deviations, want.deviations);
    assert.deepEqual(got.figures, want.figures);
    assert.equal(got.texts, want.texts);
  });
}

test('the table reaches every case it is meant to', () => {
  // A run that stopped, one refused, full runs of 1000 samples, strata.
  const counts = expected.filter((e) => e.counts).map((e) => e.counts[0]);
  assert.ok(counts.some((drawn) => drawn === 1000));
  assert.ok(expected.some((e, k) => e.counts && e.counts[0] < runs[k].sim));
  assert.ok(expected.some((e) => e.check));
  assert.ok(expected.some((e) => e.loaded));
  assert.ok(expected.some((e) => e.counts && e.counts[4] > 1));
});
