// SPDX-FileCopyrightText: 2026 Kavrund developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The WebAssembly build runs the simulation windows' sessions exactly as the
// desktop's core, charts and sessions do: the display list of the first
// paint, of every step (the stop included) and of a repaint is the same text,
// and so are the chart's description after each, the "Details" text and the
// "Laatste steekproef" window's text, for
// runs in both windows with and without teaching aids at several device
// pixel ratios.
import assert from 'node:assert/strict';
import { test } from 'node:test';

import { drawInModule, loadCore, needed, probe, settingsText } from './core_module.mjs';

const defaults = { interval: 0, nonresp: 0, weighting: 0, trgvar: 1, mm: 100, sim: 200, nrpvar: 1,
                   auxvar: 1, nr1: 0.05, nr2: 0.95, seed: 0, lbound: 0, ubound: 1, compression: 1,
                   ratio: 1, aids: 0, runs: 1 };
const MEAN_LINE = 1, PREVIOUS_RUN = 2, NORMAL_CURVE = 4, MARK_MISSED = 8;

// stad: 1 votes (a percentage), 2 age, 3 age class, 4 income; klas: 2 height,
// 5 boy; groot: 1 trips abroad, 2 income, 3 income class.
const runs = [
  { file: 'stad.pop', sim: 1000 },
  { file: 'stad.pop', nonresp: 1, nrpvar: 2, weighting: 1, auxvar: 3, ratio: 2,
    aids: MEAN_LINE | NORMAL_CURVE, lbound: 0.3, ubound: 0.6 },
  // A second run shows the first as its outline.
  { file: 'stad.pop', trgvar: 4, lbound: 35000, ubound: 50000, compression: 2, ratio: 1.25,
    aids: PREVIOUS_RUN | MEAN_LINE, sim: 150, runs: 2, seed: 5 },
  // The whole class each time: one bar grows to the top of the plot.
  { file: 'klas.pop', trgvar: 2, mm: 40, sim: 300, lbound: 160, ubound: 180, ratio: 1.5,
    aids: MEAN_LINE | PREVIOUS_RUN | NORMAL_CURVE, runs: 2 },
  { file: 'groot.pop', trgvar: 2, lbound: 40000, ubound: 70000, compression: 8, ratio: 1.75, mm: 50 },
  { file: 'stad.pop', interval: 1, sim: 300 },
  { file: 'stad.pop', interval: 1, nonresp: 1, nrpvar: 4, weighting: 1, auxvar: 3, trgvar: 4,
    lbound: 30000, ubound: 60000, ratio: 2, aids: MARK_MISSED, seed: 11 },
  { file: 'groot.pop', interval: 1, mm: 20, ratio: 1.5, aids: MARK_MISSED, sim: 100 },
  // An axis narrower than the intervals, and one beside the population value.
  { file: 'klas.pop', interval: 1, trgvar: 2, mm: 10, lbound: 168, ubound: 170, ratio: 1.25, sim: 60 },
  { file: 'klas.pop', trgvar: 2, mm: 10, lbound: 100, ubound: 150, sim: 60 },
  // Stops at once: the bar is put back.
  { file: 'klas.pop', interval: 1, weighting: 1, auxvar: 5, mm: 3, ratio: 2 },
].map((run) => ({ ...defaults, ...run }));

const label = (run) => `${run.file} ${run.interval ? 'intervals' : 'estimates'} ratio ${run.ratio}` +
  ` aids ${run.aids} non-response ${run.nonresp ? 'on' : 'off'} weighting ${run.weighting ? 'on' : 'off'}` +
  ` runs ${run.runs} SIM ${run.sim}`;

const examples = needed('KAVRUND_EXAMPLES');
const expected = probe('charts', examples, ...runs.map(settingsText));
const core = await loadCore();

for (const [k, run] of runs.entries()) {
  test(label(run), () => {
    const got = drawInModule(core, examples, run);
    const want = expected[k];
    assert.deepEqual(Object.keys(got), Object.keys(want));
    assert.equal(got.lists.length, want.lists.length, 'drawings');
    // The first drawing that differs, whole: a list of a few hundred lines.
    const first = got.lists.findIndex((list, i) => list !== want.lists[i]);
    if (first >= 0) assert.equal(got.lists[first], want.lists[first], `drawing ${first}`);
    // What a screen reader reads after each drawing, and the "Details" text.
    assert.deepEqual(got.descriptions, want.descriptions);
    assert.deepEqual(got.details, want.details);
    // The "Laatste steekproef" window: its line, its records and its strata.
    assert.deepEqual(got.lastSamples, want.lastSamples);
  });
}

test('the lists hold what the runs are meant to draw', () => {
  const all = expected.flatMap((e) => e.lists).join('\n');
  // Texts with the chart font, fills, and the surfaces of ratios 1 and 2.
  assert.match(all, /^font \d+ [01] /m);
  assert.match(all, /^text /m);
  assert.match(all, /^surface 550 393$/m);
  assert.match(all, /^surface 1100 786$/m);
  // The weighted run's last sample: its line, its records and its strata.
  const [line, records, strata] = expected[1].lastSamples[0].split('\f');
  assert.match(line, /^Steekproef 200 van 200: 100 getrokken, \d+ respondenten; schatting /);
  assert.match(records, /^ +Nr +Record +\S.* Respons\n +1 +\d+ +\S+ +(ja|nee)\n/);
  assert.match(strata, /^[^\t\n]+\tW\tRespondenten\tAandeel resp\.\tGewicht\tGemiddelde\tBijdrage\n/);
  assert.match(strata, /\nTotaal\t1\.0000\t\d+\t1\.0000\t/);
  // Without weighting there is no strata table.
  assert.equal(expected[0].lastSamples[0].split('\f')[2], '');
  // The stopped run drew its first paint, the bar put back and a repaint only.
  assert.equal(expected.at(-1).lists.length, 3);
});
