// SPDX-FileCopyrightText: 2026 Kavrund developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The page opened from disk in Debian's Chromium, used as a student uses it:
// each example and an own CSV loaded through the open dialog and the file
// input, settings typed and chosen, a run to its end with "Snel" or "Auto".
// What the windows then show (the chart's description, the statistics, the
// saved estimates and bitmap, the chart's pixels at two device pixel ratios)
// is compared with what the desktop's core and chart routines, compiled
// natively (kavrund_core_probe), give for the same actions.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync, writeFileSync, copyFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join, resolve } from 'node:path';
import { after, before, test } from 'node:test';
import { pathToFileURL } from 'node:url';

import { fromHex, needed, probe } from './core_module.mjs';
import {
  axeViolations, closeBrowser, load, openPage, probeSettings, ready, runToEnd, settle, startBrowser, statistics,
  waitForEnd, statisticsValues,
} from './page_support.mjs';

const examples = resolve(needed('KAVRUND_EXAMPLES'));
const pageUrl = pathToFileURL(resolve(needed('KAVRUND_PAGE'))).href;

// What a student does, in the order the page and the probe both take it:
// the file, the target (list index), the fields typed (by field number), the
// radio groups and lists.
const runs = [
  { name: 'klas: estimates with non-response and weighting', file: 'klas.pop', target: 3,
    fields: { 0: '10', 1: '5', 2: '95' }, nonresp: 1, nrpvar: 2, weighting: 1, aux: 4, interval: 0,
    // The same run through the core's own settings, for the estimates read back.
    core: 'file=klas.pop,trgvar=4,mm=10,sim=1000,nonresp=1,nrpvar=3,weighting=1,auxvar=5,interval=0,seed=0' },
  { name: 'stad: intervals with weighting', file: 'stad.pop', target: 3, fields: { 0: '200', 3: '300' },
    weighting: 1, aux: 5, interval: 1 },
  { name: 'groot: estimates with non-response', file: 'groot.pop', target: 1, fields: { 0: '50', 3: '400' },
    nonresp: 1, nrpvar: 7, interval: 0 },
  { name: 'own CSV: intervals', file: 'stad.csv', own: true, fields: { 0: '100', 3: '200' }, interval: 1 },
  { name: 'own SPSS file: estimates', file: 'stad.sav', own: true, fields: { 0: '100', 3: '200' }, interval: 0 },
  // Samples of 3 cannot hold 2 respondents in both strata: the run stops.
  { name: 'klas: a run that stops', file: 'klas.pop', fields: { 0: '3', 3: '100' }, weighting: 1, aux: 4,
    interval: 1 },
];

let browser;
let folder;
before(async () => {
  browser = await startBrowser();
  folder = mkdtempSync(join(tmpdir(), 'kavrund-page-'));
});
after(closeBrowser);

// A surface of the size a display list names, in the window colour.
function surfaceFor(list) {
  const [, width, height] = list.slice(0, list.indexOf('\n')).split(' ').map(Number);
  const pixels = new Uint8Array(width * height * 3);
  for (let i = 0; i < width * height; ++i) pixels.set([74, 86, 102], i * 3);
  return { width, height, pixels, skip: new Uint8Array(width * height) };
}

// A display list's fills on `surface`, with the boxes around its texts (where
// the glyphs lie) marked to be left out.
function paint(surface, list, ratio) {
  const { width, height, pixels, skip } = surface;
  for (const line of list.split('\n')) {
    const word = line.split(' ');
    if (word[0] === 'fill') {
      const [left, top, right, bottom] = word.slice(1, 5).map(Number);
      const value = parseInt(word[5], 16);
      const colour = [value & 255, (value >> 8) & 255, (value >> 16) & 255];
      for (let y = Math.max(top, 0); y <= Math.min(bottom, height - 1); ++y) {
        for (let x = Math.max(left, 0); x <= Math.min(right, width - 1); ++x) pixels.set(colour, (y * width + x) * 3);
      }
    } else if (word[0] === 'text') {
      const [x, baseline] = word.slice(1, 3).map(Number);
      const characters = word.slice(4).join(' ').length;
      const box = { left: x - 2, right: x + Math.ceil((7 * characters + 2) * ratio),
                    top: baseline - Math.ceil(12 * ratio), bottom: baseline + Math.ceil(4 * ratio) };
      for (let y = Math.max(box.top, 0); y <= Math.min(box.bottom, height - 1); ++y) {
        for (let x2 = Math.max(box.left, 0); x2 <= Math.min(box.right, width - 1); ++x2) skip[y * width + x2] = 1;
      }
    }
  }
  return surface;
}

function rasterise(lists, ratio) {
  const surface = surfaceFor(lists[0]);
  for (const list of lists) paint(surface, list, ratio);
  return surface;
}

// The pixels that differ outside the text boxes, as "x,y" (at most a few).
function differences(expected, actual) {
  const found = [];
  for (let i = 0; i < expected.width * expected.height && found.length < 5; ++i) {
    if (expected.skip[i]) continue;
    const [r, g, b] = expected.pixels.subarray(i * 3, i * 3 + 3);
    const [r2, g2, b2] = actual(i);
    if (r !== r2 || g !== g2 || b !== b2) found.push(`${i % expected.width},${Math.floor(i / expected.width)}: ${[r, g, b]} != ${[r2, g2, b2]}`);
  }
  return found;
}

// The share of a surface's pixels that are compared.
function compared(surface) {
  let skipped = 0;
  for (const mark of surface.skip) skipped += mark;
  return 1 - skipped / surface.skip.length;
}

function bmpPixel(bytes) {
  const view = new DataView(bytes.buffer, bytes.byteOffset, bytes.byteLength);
  const offset = view.getUint32(10, true);
  const width = view.getInt32(18, true);
  const height = view.getInt32(22, true);
  assert.equal(view.getUint16(28, true), 24);
  const row = Math.ceil((width * 3) / 4) * 4;
  return {
    width, height,
    at: (i) => {
      const x = i % width;
      const y = Math.floor(i / width);
      const at = offset + (height - 1 - y) * row + x * 3;
      return [bytes[at + 2], bytes[at + 1], bytes[at]];
    },
  };
}

function areaParts(area) {
  const first = area.indexOf('\n');
  const [, left, top, width, height] = area.slice(0, first).split(' ').map(Number);
  const frameAt = area.indexOf('\nframe\n');
  return { left, top, width, height, window: area.slice(first + 1, frameAt + 1), frame: area.slice(frameAt + 7) };
}

for (const run of runs) {
  test(`${run.name}: the windows show the desktop's figures, the saves hold them`, async () => {
    const [native] = probe('windows', examples, probeSettings(run));
    assert.ok(native.description, JSON.stringify(native).slice(0, 300));
    const { context, page, problems } = await openPage();
    try {
      await ready(page);
      await load(page, run);
      await settle(page, run);
      await runToEnd(page);
      assert.equal(await page.textContent('#chart-description'), native.description);
      assert.deepEqual(await statistics(page), statisticsValues(native.statistics));

      // "Laatste steekproef" from the menu: the line, the records and (when
      // the run weights) the strata, as the desktop's session gives them.
      await page.keyboard.press('Shift+F10');
      await page.click('#aid-menu [role=menuitemcheckbox]:text-is("Laatste steekproef")');
      await page.waitForSelector('#last-sample-dialog[open]');
      const [summary, list, strata] = native.lastSample.split('\f');
      assert.equal(await page.textContent('#last-sample-summary'), summary);
      // Read out after the window's caption, as the desktop names it.
      if (summary) assert.equal(await page.getAttribute('#last-sample-summary', 'aria-label'), `Laatste steekproef: ${summary}`);
      assert.equal(await page.textContent('#last-sample-text'), list);
      const rows = await page.$$eval('#last-sample-strata tr', (trs) => trs.map((tr) => [...tr.cells].map((c) => c.textContent).join('\t')));
      assert.equal(rows.join('\n'), strata);
      assert.equal(Boolean(strata), Boolean(run.weighting) && native.samples > 0, 'strata when the run weights and drew a sample');
      // Arranged as the desktop's: the strata above the buttons, the records
      // between them and the line.
      const place = (id) => page.$eval(id, (e) => [e.offsetLeft, e.offsetTop, e.offsetWidth, e.offsetHeight]);
      if (summary) assert.deepEqual(await place('#last-sample-text'), strata ? [12, 52, 616, 235] : [12, 52, 616, 443]);
      if (strata) assert.deepEqual(await place('#last-sample-strata-box'), [12, 295, 616, 200]);
      await page.click('#last-sample-ok');

      // "Bewaar": the estimates as CSV, read back to the same numbers.
      await page.click('#chart-save');
      const [csvDownload] = await Promise.all([page.waitForEvent('download'), page.click('#save-csv')]);
      const csv = readFileSync(await csvDownload.path(), 'utf8');
      assert.equal(csv, native.csv);
      const estimates = csv.trim().split('\n').slice(1).map((line) => Number(line.split(';')[1].replace(',', '.')));
      assert.equal(estimates.length, native.samples);
      if (run.core) {
        const [core] = probe('runs', examples, `${run.core},nr1=${Math.fround(1 - Math.fround(Number(run.fields[1]) / 100))},nr2=${Math.fround(1 - Math.fround(Number(run.fields[2]) / 100))}`);
        assert.deepEqual(estimates, core.estimates.map(fromHex));
      }

      // The bitmap: every pixel outside the text boxes as the desktop's
      // chart routines fill it.
      const [bmpDownload] = await Promise.all([page.waitForEvent('download'), page.click('#save-bmp')]);
      const bitmap = bmpPixel(readFileSync(await bmpDownload.path()));
      const area = areaParts(native.area);
      assert.deepEqual([bitmap.width, bitmap.height], [area.width, area.height]);
      const whole = rasterise([area.window], 1);
      const cut = { width: area.width, height: area.height, pixels: new Uint8Array(area.width * area.height * 3), skip: new Uint8Array(area.width * area.height) };
      for (let y = 0; y < area.height; ++y) {
        for (let x = 0; x < area.width; ++x) {
          const from = (y + area.top) * whole.width + x + area.left;
          cut.pixels.set(whole.pixels.subarray(from * 3, from * 3 + 3), (y * area.width + x) * 3);
          cut.skip[y * area.width + x] = whole.skip[from];
        }
      }
      paint(cut, area.frame, 1);
      assert.ok(compared(cut) > 0.9, 'nearly every pixel lies outside the text boxes');
      assert.deepEqual(differences(cut, bitmap.at), []);
      // And the desktop's own bitmap of the same run (Qt, offscreen), where
      // the desktop program is built: the same file but for the glyphs.
      if (process.env.KAVRUND_DESKTOP_BITMAP) {
        const desktopFile = join(folder, `desktop-${runs.indexOf(run)}.bmp`);
        execFileSync(process.env.KAVRUND_DESKTOP_BITMAP, [examples, probeSettings(run), desktopFile],
          { stdio: ['ignore', 'ignore', 'pipe'] });
        const desktopBytes = readFileSync(desktopFile);
        const pageBytes = readFileSync(await bmpDownload.path());
        assert.ok(desktopBytes.subarray(0, 54).equals(pageBytes.subarray(0, 54)), 'the same bitmap header');
        const desktop = bmpPixel(desktopBytes);
        for (let i = 0; i < cut.width * cut.height; ++i) cut.pixels.set(desktop.at(i), i * 3);
        assert.deepEqual(differences(cut, bitmap.at), [], 'the desktop\'s bitmap');
      }
      await page.click('#save-close');
      assert.deepEqual(problems, []);
    } finally {
      await context.close();
    }
  });
}

// A screen of another density, and a browser window too small for the main
// window, which the page zooms out to fit (800 x 450: by 0.8).
const screens = [
  { ratio: 2, options: { deviceScaleFactor: 2 } },
  { ratio: 1.5, options: { deviceScaleFactor: 1.5 } },
  { ratio: 0.8, options: { viewport: { width: 800, height: 450 } } },
];

// The red, green and blue bytes of every pixel of the canvas `id`, in order.
async function canvasRgb(page, id) {
  const shown = await page.evaluate((canvasId) => {
    const canvas = document.getElementById(canvasId);
    const data = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
    let bytes = '';
    for (let i = 0; i < data.length; i += 4) bytes += String.fromCharCode(data[i], data[i + 1], data[i + 2]);
    return btoa(bytes);
  }, id);
  return Buffer.from(shown, 'base64');
}

test('at device pixel ratios 1.5 and 2, and zoomed out to fit, the chart on screen has the desktop\'s pixels outside the text boxes', async () => {
  for (const { ratio, options } of screens) {
    const run = runs[1];
    const [native] = probe('windows', examples, probeSettings(run, ratio));
    const { context, page, problems } = await openPage(options);
    try {
      await ready(page);
      await load(page, run);
      await settle(page, run);
      await runToEnd(page);
      const shown = await page.evaluate(() => {
        const canvas = document.getElementById('chart-canvas');
        const data = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
        let bytes = '';
        for (let i = 0; i < data.length; i += 4) bytes += String.fromCharCode(data[i], data[i + 1], data[i + 2]);
        return { width: canvas.width, height: canvas.height, data: btoa(bytes) };
      });
      const data = Buffer.from(shown.data, 'base64');
      const expected = rasterise([native.window, native.frames], ratio);
      assert.deepEqual([shown.width, shown.height], [expected.width, expected.height]);
      assert.ok(compared(expected) > 0.9, 'nearly every pixel lies outside the text boxes');
      assert.deepEqual(differences(expected, (i) => data.subarray(i * 3, i * 3 + 3)), [], `ratio ${ratio}`);
      assert.deepEqual(problems, []);
    } finally {
      await context.close();
    }
  }
});

test('refusals of the settings form show beside their field and are announced; Escape puts back the value', async () => {
  const cases = [
    { field: 0, typed: 'abc' },
    { field: 0, typed: '1.000' },
    { field: 3, typed: '0' },
    { field: 1, typed: '101' },
    { field: 4, typed: 'x' },
  ];
  const { context, page, problems } = await openPage();
  try {
    await ready(page);
    await load(page, runs[0]);
    for (const { field, typed } of cases) {
      const before = await page.inputValue(`#field-${field}`);
      const [expected] = probe('refusals', examples, 'klas.pop', `${field}:${typed}`);
      await page.fill(`#field-${field}`, typed);
      await page.press(`#field-${field}`, 'Tab');
      const balloon = page.locator(`#field-${field}-refusal`);
      await balloon.waitFor();
      assert.equal(await balloon.getAttribute('role'), 'alert');
      assert.equal(await balloon.textContent(), expected[0]);
      assert.equal(await page.getAttribute(`#field-${field}`, 'aria-invalid'), 'true');
      // The focus comes back to the refused field.
      await page.waitForFunction((id) => document.activeElement?.id === id, `field-${field}`);
      await page.press(`#field-${field}`, 'Escape');
      assert.equal(await page.inputValue(`#field-${field}`), before);
      assert.equal(await balloon.count(), 0);
    }
    assert.deepEqual(problems, []);
  } finally {
    await context.close();
  }
});

// "Ontwerp en schatter": a size with zeros, a sample too large for the
// sizes and a ratio auxiliary with zeros are refused beside their list, which
// goes back to the choice in force; post-stratification is "Voer weging uit";
// a run of each estimator under probabilities proportional to size gives the
// desktop core's statistics and details.
test('design and estimator: chosen and refused as on the desktop, each estimator\'s run the same as the core\'s', async () => {
  const { context, page, problems } = await openPage();
  try {
    await ready(page);
    await load(page, { file: 'klas.pop' });
    const refusal = async (list) => {
      const balloon = page.locator(`#${list}-refusal`);
      await balloon.waitFor();
      assert.equal(await balloon.getAttribute('role'), 'alert');
      assert.equal(await page.getAttribute(`#${list}`, 'aria-describedby'), `${list}-refusal`);
      return balloon.textContent();
    };
    const index = (list) => page.$eval(`#${list}`, (element) => element.selectedIndex);
    await page.selectOption('#design-list', { index: 1 });  // Fietst: zeros
    assert.match(await refusal('design-list'), /persoon 3 heeft de waarde 0\.000/);
    assert.equal(await index('design-list'), 0);
    await page.selectOption('#design-list', { index: 2 });  // Lengte, at a sample of all 40
    assert.match(await refusal('design-list'), /groter dan 1\. Kies een steekproef van hoogstens/);
    await settle(page, { fields: { 0: '10', 3: '200' } });
    await page.selectOption('#design-list', { index: 2 });
    assert.equal(await page.locator('#design-list-refusal').count(), 0);
    assert.equal(await index('design-list'), 2);
    await page.selectOption('#estimator-list', { index: 1 });
    assert.equal(await page.isChecked('input[name=weighting][value="1"]'), true);
    await page.selectOption('#estimator-list', { index: 2 });  // Ratio: Fietst
    assert.match(await refusal('estimator-list'), /^De ratioschatter met de hulpvariabele/);
    assert.equal(await index('estimator-list'), 1);
    await page.check('input[name=weighting][value="0"]');
    assert.equal(await index('estimator-list'), 0);
    assert.deepEqual(problems, []);
  } finally {
    await context.close();
  }
  // Each run from the program's start, as the core's probe draws it.
  for (const [estimator, interval] of [[0, 0], [1, 1], [3, 0], [8, 1]]) {
    const fresh = await openPage();
    try {
      await ready(fresh.page);
      await load(fresh.page, { file: 'klas.pop' });
      await settle(fresh.page, { target: 3, fields: { 0: '10', 3: '200' }, interval });  // Cijfer wiskunde
      await fresh.page.selectOption('#design-list', { index: 2 });
      await fresh.page.selectOption('#estimator-list', { index: estimator });
      await runToEnd(fresh.page);
      const [native] = probe('windows', examples,
        `file=klas.pop,target=3,f0=10,f3=200,design=2,estimator=${estimator},interval=${interval}`);
      assert.deepEqual(await statistics(fresh.page), statisticsValues(native.statistics), `estimator ${estimator}`);
      assert.deepEqual(fresh.problems, []);
    } finally {
      await fresh.context.close();
    }
  }
});

// The one dialog shows each mode's window as the desktop has it: its
// caption, its buttons in the keyboard's order from "OK" (by the names a
// screen reader reads; the page's own "Leerhulp" on the caption bar after
// them), the other mode's controls out of sight; and again after the other
// mode was shown.
test('each mode\'s simulation window in the one dialog: caption, buttons and their order, the other\'s controls hidden', async () => {
  const { context, page, problems } = await openPage();
  const round = async (count) => {
    const names = [];
    for (let k = 0; k < count; ++k) {
      names.push(await page.evaluate(() => document.activeElement.getAttribute('aria-label')));
      await page.keyboard.press('Tab');
    }
    return names;
  };
  const modes = [
    { interval: 0, caption: 'Simulatie', chart: 'Histogram van de schattingen', coverage: false,
      round: ['OK, venster sluiten', 'Snel tot het einde', 'Volgende steekproef', 'Statistieken van de simulatie',
        'Bewaar grafiek', 'Langzaam tot het einde'] },
    { interval: 1, caption: 'Betrouwbaarheidsintervallen', chart: 'Betrouwbaarheidsintervallen', coverage: true,
      round: ['OK, venster sluiten', 'Automatisch tot het einde', 'Volgende steekproef', 'Statistieken van de simulatie',
        'Bewaar grafiek'] },
  ];
  try {
    await ready(page);
    await load(page, { file: 'klas.pop' });
    for (const mode of [modes[1], modes[0], modes[1]]) {
      await page.check(`input[name=mode][value="${mode.interval}"]`);
      await page.click('#start-button');
      await page.waitForSelector('#chart-dialog[open]');
      assert.equal(await page.textContent('#chart-caption'), mode.caption);
      assert.equal(await page.getByRole('img', { name: mode.chart, exact: true }).count(), 1);
      assert.equal(await page.isVisible('#coverage-caption'), mode.coverage);
      assert.equal(await page.isVisible('#coverage-value'), mode.coverage);
      assert.equal(await page.isVisible('#chart-slow'), !mode.coverage);
      assert.deepEqual(await round(mode.round.length + 1),
        [...mode.round, 'Leerhulp: het menu met hulpmiddelen voor de les'], mode.caption);
      await page.click('#chart-ok');
      await page.waitForSelector('#chart-dialog', { state: 'hidden' });
    }
    assert.deepEqual(problems, []);
  } finally {
    await context.close();
  }
});

test('keyboard alone: from loading to the statistics, in the desktop\'s order of the controls', async () => {
  const { context, page, problems } = await openPage();
  const focused = () => page.evaluate(() => document.activeElement?.id || document.activeElement?.getAttribute('aria-label'));
  try {
    await ready(page);
    assert.equal(await focused(), 'exit-button');
    await page.keyboard.press('Tab');
    assert.equal(await focused(), 'population-button');
    await page.keyboard.press('Enter');
    await page.keyboard.press('Tab'); // stad.pop to klas.pop
    await page.keyboard.press('Enter');
    await page.waitForFunction(() => document.getElementById('pop-persons').textContent === '40');
    assert.equal(await focused(), 'population-button');
    const order = [];
    for (let k = 0; k < 18; ++k) {
      await page.keyboard.press('Tab');
      order.push(await focused());
    }
    assert.deepEqual(order, ['field-0', 'var-list', 'variable-button', 'design-list', 'estimator-list', 'field-1',
      'nrp-list', 'field-2',
      'Genereer non-respons: Nee', 'aux-list', 'Voer weging uit: Nee', 'field-3', 'field-4', 'field-5',
      'Verticale compressiefactor: 1', 'Soort simulatie: Schattingen', 'start-button', 'about-button']);
    await page.keyboard.press('Shift+Tab');
    await page.keyboard.press('Enter');
    await page.waitForSelector('#chart-dialog[open]');
    assert.equal(await focused(), 'chart-ok');
    await page.keyboard.press('Tab');
    assert.equal(await focused(), 'chart-auto');
    await page.keyboard.press('Enter');
    await waitForEnd(page);
    await page.keyboard.press('Tab');
    await page.keyboard.press('Tab');
    assert.equal(await focused(), 'chart-statistics');
    await page.keyboard.press('Enter');
    await page.waitForSelector('#statistics-dialog[open]');
    const [native] = probe('windows', examples, 'file=klas.pop,ratio=1');
    assert.deepEqual(await page.locator('#statistics-panel .statistics-value').allTextContents(),
      statisticsValues(native.statistics));
    await page.keyboard.press('Enter');
    assert.equal(await focused(), 'chart-statistics');
    assert.deepEqual(problems, []);
  } finally {
    await context.close();
  }
});

test('axe-core finds no violation on the main window and every dialog', async () => {
  const { context, page, problems } = await openPage();
  try {
    await ready(page);
    assert.deepEqual(await axeViolations(page), [], 'main window before a load');
    await page.click('#population-button');
    assert.deepEqual(await axeViolations(page), [], 'open dialog');
    await page.click('#example-list button:text-is("klas.pop")');
    await page.waitForFunction(() => document.getElementById('pop-persons').textContent !== '0');
    assert.deepEqual(await axeViolations(page), [], 'main window after a load');
    for (const interval of ['0', '1']) {
      await page.check(`input[name=mode][value="${interval}"]`);
      await runToEnd(page);
      assert.deepEqual(await axeViolations(page), [], `chart window ${interval}`);
      await page.click('#chart-statistics');
      assert.deepEqual(await axeViolations(page), [], 'statistics');
      await page.click('#statistics-ok');
      await page.keyboard.press('Shift+F10');
      await page.click('#aid-menu [role=menuitemcheckbox]:text-is("Laatste steekproef")');
      assert.deepEqual(await axeViolations(page), [], 'last sample');
      await page.click('#last-sample-ok');
      await page.click('#chart-save');
      await page.click('#copy-show');
      assert.deepEqual(await axeViolations(page), [], 'save');
      await page.click('#save-close');
      await page.click('#chart-ok');
    }
    await page.click('#about-button');
    assert.deepEqual(await axeViolations(page), [], 'about');
    await page.click('#about-ok');
    await page.click('#variable-button');
    assert.deepEqual(await axeViolations(page), [], 'variable');
    await page.click('#variable-ok');
    assert.deepEqual(await axeViolations(page), [], 'distribution');
    await page.click('#distribution-ok');
    assert.deepEqual(problems, []);
  } finally {
    await context.close();
  }
});

test('in a sandboxed frame as a learning platform embeds it, the page runs and offers the estimates to copy', async () => {
  copyFileSync(resolve(needed('KAVRUND_PAGE')), join(folder, 'kavrund.html'));
  writeFileSync(join(folder, 'host.html'),
    '<!DOCTYPE html><title>Leeromgeving</title><iframe id="kavrund" title="Kavrund" sandbox="allow-scripts allow-downloads" ' +
    'src="kavrund.html" style="width:1000px;height:800px"></iframe>');
  const { context, page, problems } = await openPage({ url: pathToFileURL(join(folder, 'host.html')).href });
  try {
    const frame = page.frameLocator('#kavrund');
    await page.waitForSelector('#kavrund');
    const inner = page.frames().find((f) => f.url().endsWith('kavrund.html'));
    await ready(inner);
    const run = runs[0];
    await load(inner, run);
    await settle(inner, run);
    await runToEnd(inner);
    await frame.locator('#chart-save').click();
    assert.equal(await frame.locator('#copy-box').isVisible(), true);
    const [native] = probe('windows', examples, probeSettings(run));
    assert.equal(await frame.locator('#copy-text').inputValue(), native.csv);
    assert.deepEqual(problems, []);
  } finally {
    await context.close();
  }
});

// What the aid windows show: the Details text and the last sample's line,
// records and strata rows (tab-separated), and the chart's description.
const aidTexts = (page) => page.evaluate(() => ({
  details: document.getElementById('details-text').textContent,
  lastSample: [document.getElementById('last-sample-summary').textContent, document.getElementById('last-sample-text').textContent,
    [...document.getElementById('last-sample-strata').rows].map((row) => [...row.cells].map((c) => c.textContent).join('\t')).join('\n')]
    .join('\f'),
  description: document.getElementById('chart-description').textContent,
}));
const focused = (page) => page.evaluate(() => document.activeElement?.id);
const isOpen = (page, id) => page.evaluate((d) => document.getElementById(d).open, id);
// The page's text as copied by "Kopiëren" (the clipboard read back).
const copied = async (page, button) => {
  await page.click(button);
  return page.evaluate(() => navigator.clipboard.readText());
};

test('teaching aids from the menu: the chart and its description as the desktop\'s with the same aids; ' +
  'Details and the last sample beside it, following the run', async () => {
  const cases = [
    { run: runs[0], items: ['Gemiddelde van de schattingen', 'Normale kromme'], aids: 5, follow: 3 },
    { run: runs[1], items: ['Gemiste intervallen markeren'], aids: 8 },
  ];
  for (const { run, items, aids, follow } of cases) {
    const [native] = probe('windows', examples, `${probeSettings(run)},aids=${aids}${follow ? `,follow=${follow}` : ''}`);
    // A screen with room for both windows beside the simulation window.
    const { context, page, problems } = await openPage({ viewport: { width: 1920, height: 1080 } });
    await context.grantPermissions(['clipboard-read', 'clipboard-write']);
    const choose = async (item) => {
      await page.keyboard.press('Shift+F10');
      await page.click(`#aid-menu [role^=menuitem]:text-is("${item}")`);
    };
    try {
      await ready(page);
      await load(page, run);
      await settle(page, run);
      await page.click('#start-button');
      await page.waitForSelector('#chart-dialog[open]');
      for (const item of items) await choose(item);
      if (follow) {
        // Both windows open beside it, where the desktop puts them, and the
        // simulation window keeps the keyboard.
        await choose('Details');
        await choose('Laatste steekproef');
        assert.equal(await focused(page), 'chart-ok');
        const box = (selector) => page.locator(selector).boundingBox();
        const [chartBox, detailsBox, sampleBox] = [await box('#chart-dialog > .window'), await box('#details-dialog > .window'),
          await box('#last-sample-dialog > .window')];
        assert.deepEqual([detailsBox.x, detailsBox.y], [chartBox.x + chartBox.width + 8, chartBox.y], 'Details right of it');
        assert.deepEqual([sampleBox.x + sampleBox.width, sampleBox.y], [chartBox.x - 8, chartBox.y], 'the last sample left of it');
        await page.keyboard.press('Shift+F10');
        assert.deepEqual(await page.locator('#aid-menu [role=menuitemcheckbox]').evaluateAll((all) => all.slice(-3)
          .map((item) => `${item.textContent}: ${item.getAttribute('aria-checked')}`)),
        ['Details: true', 'Laatste steekproef: true', 'Vergelijk met de directe schatter: false']);
        await page.keyboard.press('Escape');
        assert.equal(await isOpen(page, 'chart-dialog'), true, 'Escape closed the menu only');
        // Their texts, and the description, as the desktop's after every step.
        assert.deepEqual(await aidTexts(page), native.followed[0], 'opened');
        assert.deepEqual(await axeViolations(page), [], 'both aid windows beside the simulation window');
        for (let k = 1; k <= follow; ++k) {
          await page.click('#chart-next');
          assert.deepEqual(await aidTexts(page), native.followed[k], `step ${k}`);
        }
        // A switch of language makes their texts again, as the desktop's in English, and back.
        const [english] = probe('english', 'windows', examples, `${probeSettings(run)},aids=${aids},follow=${follow}`);
        await page.keyboard.press('Control+L');
        assert.deepEqual(await aidTexts(page), english.followed[follow], 'in English');
        await page.keyboard.press('Control+L');
        assert.deepEqual(await aidTexts(page), native.followed[follow], 'in Dutch again');
        // F6 goes from window to window, Shift+F6 back; Escape in an aid
        // window closes it alone, and the keyboard goes back where it was.
        const order = [];
        for (const key of ['F6', 'F6', 'F6', 'Shift+F6']) {
          await page.keyboard.press(key);
          order.push(await focused(page));
        }
        assert.deepEqual(order, ['details-text', 'last-sample-text', 'chart-next', 'last-sample-text']);
        await page.keyboard.press('Escape');
        assert.deepEqual([await isOpen(page, 'last-sample-dialog'), await isOpen(page, 'chart-dialog')], [false, true]);
        assert.equal(await focused(page), 'chart-next');
        // Snel with Details open: its text at the end as the desktop's.
        await page.click('#chart-auto');
        await waitForEnd(page);
        assert.equal(await page.textContent('#details-text'), native.details);
        assert.equal(await copied(page, '#details-copy'), native.details);
        // "Sluiten": closed and no longer chosen; the keyboard in the simulation window.
        await page.click('#details-ok');
        assert.equal(await isOpen(page, 'details-dialog'), false);
        assert.equal(await page.evaluate(() => document.getElementById('chart-client').contains(document.activeElement)), true);
      } else {
        // Auto with the last sample open: its texts at the end as the desktop's.
        await choose('Laatste steekproef');
        await page.click('#chart-auto');
        await waitForEnd(page);
        assert.equal((await aidTexts(page)).lastSample, native.lastSample);
        const [summary, list, strata] = native.lastSample.split('\f');
        assert.equal(await copied(page, '#last-sample-copy'), `${summary}\n${list}\n\n${strata}`);
      }
      assert.equal(await page.textContent('#chart-description'), native.description);
      const data = await canvasRgb(page, 'chart-canvas');
      assert.deepEqual(differences(rasterise([native.window, native.frames], 1), (i) => data.subarray(i * 3, i * 3 + 3)), [], items.join());
      if (!follow) {
        // The simulation window closing closes the last sample; chosen, it
        // opens again with the next run, until "Sluiten" closes it.
        await page.click('#chart-ok');
        assert.equal(await isOpen(page, 'last-sample-dialog'), false);
        await page.click('#start-button');
        await page.waitForSelector('#chart-dialog[open]');
        assert.equal(await isOpen(page, 'last-sample-dialog'), true);
        assert.equal(await focused(page), 'chart-ok');
        await page.click('#last-sample-ok');
        await page.click('#chart-ok');
        await page.click('#start-button');
        await page.waitForSelector('#chart-dialog[open]');
        assert.equal(await isOpen(page, 'last-sample-dialog'), false);
      }
      assert.deepEqual(problems, []);
    } finally {
      await context.close();
    }
  }
});

test('"Opnieuw beginnen" with seed 0 makes the next run repeat the first, sample for sample', async () => {
  const run = runs[0];
  const { context, page, problems } = await openPage();
  const estimates = async () => {
    await page.click('#chart-save');
    await page.click('#copy-show');
    const csv = await page.inputValue('#copy-text');
    await page.click('#save-close');
    return csv;
  };
  try {
    await ready(page);
    await load(page, run);
    await settle(page, run);
    await runToEnd(page);
    const first = await estimates();
    await page.click('#chart-ok');
    await runToEnd(page);
    const second = await estimates();
    assert.notEqual(second, first);
    await page.keyboard.press('Shift+F10');
    await page.click('#aid-menu [role=menuitem]:text-is("Opnieuw beginnen...")');
    await page.fill('#restart-seed', 'x');
    await page.click('#restart-ok');
    assert.equal(await page.textContent('#message-text'), '"x" is geen startgetal: typ een geheel getal van 0 tot en met 2147483647.');
    await page.click('#message-ok');
    await page.fill('#restart-seed', '0');
    await page.click('#restart-ok');
    await page.click('#chart-ok');
    await runToEnd(page);
    assert.equal(await estimates(), first);
    assert.deepEqual(problems, []);
  } finally {
    await context.close();
  }
});

test('as a SCORM 1.2 lesson the page reports itself completed after a complete run, and its package holds it', async () => {
  const context = await browser.newContext();
  try {
    // A learning platform's API in the window of the page.
    await context.addInitScript(() => {
      window.kavrundCalls = [];
      const status = { 'cmi.core.lesson_status': 'not attempted' };
      const call = (name, result) => (...args) => { window.kavrundCalls.push([name, ...args].join(' ')); return result(...args); };
      window.API = {
        LMSInitialize: call('LMSInitialize', () => 'true'),
        LMSGetValue: call('LMSGetValue', (key) => status[key] ?? ''),
        LMSSetValue: call('LMSSetValue', (key, value) => { status[key] = value; return 'true'; }),
        LMSCommit: call('LMSCommit', () => 'true'),
        LMSFinish: call('LMSFinish', () => 'true'),
      };
    });
    const page = await context.newPage();
    await page.goto(pageUrl);
    await ready(page);
    assert.deepEqual(await page.evaluate(() => window.kavrundCalls), ['LMSInitialize ',
      'LMSGetValue cmi.core.lesson_status', 'LMSSetValue cmi.core.lesson_status incomplete', 'LMSCommit ']);
    await load(page, runs[0]);
    await runToEnd(page);
    assert.deepEqual((await page.evaluate(() => window.kavrundCalls)).slice(4),
      ['LMSSetValue cmi.core.lesson_status completed', 'LMSCommit ']);
  } finally {
    await context.close();
  }
  const { inflateRawSync } = await import('node:zlib');
  const zip = readFileSync(join(dirname(resolve(needed('KAVRUND_PAGE'))), 'kavrund-scorm.zip'));
  const files = {};
  for (let at = 0; zip.readUInt32LE(at) === 0x04034b50;) {
    const size = zip.readUInt32LE(at + 18);
    const nameLength = zip.readUInt16LE(at + 26);
    const name = zip.toString('utf8', at + 30, at + 30 + nameLength);
    files[name] = inflateRawSync(zip.subarray(at + 30 + nameLength, at + 30 + nameLength + size));
    at += 30 + nameLength + size;
  }
  assert.deepEqual(Object.keys(files).slice(0, 2), ['imsmanifest.xml', 'kavrund.html']);
  assert.match(files['imsmanifest.xml'].toString(), /<schemaversion>1\.2<\/schemaversion>[\s\S]*adlcp:scormtype="sco" href="kavrund.html"/);
  assert.ok(files['kavrund.html'].equals(readFileSync(resolve(needed('KAVRUND_PAGE')))));
});

test('a file dropped on the main window loads as "Lees populatie" would; two files are ignored', async () => {
  const { context, page, problems } = await openPage();
  const drop = (files) => page.evaluate(async (list) => {
    const transfer = new DataTransfer();
    for (const [name, text] of list) transfer.items.add(new File([text], name));
    const target = document.getElementById('main-window');
    target.dispatchEvent(new DragEvent('dragover', { dataTransfer: transfer, bubbles: true, cancelable: true }));
    target.dispatchEvent(new DragEvent('drop', { dataTransfer: transfer, bubbles: true, cancelable: true }));
  }, files);
  try {
    await ready(page);
    const klas = readFileSync(join(examples, 'klas.pop'), 'latin1');
    await drop([['klas.pop', klas], ['klas2.pop', klas]]);
    await page.waitForTimeout(200);
    assert.equal(await page.textContent('#pop-persons'), '0');
    await drop([['klas.pop', klas]]);
    await page.waitForFunction(() => document.getElementById('pop-persons').textContent === '40');
    assert.equal(await page.textContent('#pop-variables'), '5');
    assert.deepEqual(problems, []);
  } finally {
    await context.close();
  }
});

test('Volgende draws one sample; an OK during Langzaam draws the rest at once and closes the window on the end state', async () => {
  const run = { file: 'klas.pop', target: 3, fields: { 0: '10', 3: '25' }, interval: 0 };
  const [native] = probe('windows', examples, probeSettings(run));
  const { context, page, problems } = await openPage();
  const drawn = () => page.getAttribute('#progress-area', 'aria-valuenow');
  try {
    await ready(page);
    await load(page, run);
    await settle(page, run);
    await page.click('#start-button');
    await page.waitForSelector('#chart-dialog[open]');
    assert.match(await page.textContent('#chart-description'), /^0 van 25 steekproeven\. Populatiewaarde /);
    for (const expected of ['1', '2']) {
      await page.click('#chart-next');
      assert.equal(await drawn(), expected);
      assert.match(await page.textContent('#chart-description'), new RegExp(`^${expected} van 25 steekproeven\\. Laatste schatting `));
    }
    await page.click('#chart-slow');
    await page.click('#chart-ok');
    // The rest of the run is drawn at once and the window closes on the
    // run's end state (how far the slow run got before the click depends on
    // the machine's speed, so only the end is checked).
    await page.waitForSelector('#chart-dialog', { state: 'hidden' });
    assert.equal(await drawn(), '25');
    assert.equal(await page.textContent('#chart-description'), native.description);
    assert.deepEqual(problems, []);
  } finally {
    await context.close();
  }
});

test('Toon variabele: each variable\'s figures, description and histogram as the desktop\'s', async () => {
  const { context, page, problems } = await openPage();
  try {
    await ready(page);
    await load(page, runs[1]);
    for (const v of [1, 2, 4]) {
      const [native] = probe('distribution', examples, 'stad.pop', String(v));
      // The chooser offers the first variable at every showing; "OK" shows
      // the distribution over it, whose "OK" closes both.
      await page.click('#variable-button');
      assert.equal(await page.inputValue('#variable-choice'), await page.textContent('#variable-choice option'));
      await page.selectOption('#variable-choice', { index: v - 1 });
      await page.click('#variable-ok');
      await page.waitForSelector('#distribution-dialog[open]');
      assert.equal(await page.evaluate(() => document.activeElement.id), 'distribution-ok');
      const figures = native.figures.split('\n');
      const shown = await page.$$eval('#distribution-minimum, #distribution-maximum, #distribution-mean, #distribution-deviation',
        (labels) => labels.map((label) => label.textContent));
      assert.deepEqual(shown, figures.slice(0, 4));
      const names = ['Minimum', 'Maximum', 'Gemiddelde', 'Standaardafwijking'];
      assert.deepEqual(await page.$$eval('#distribution-client [role=note]', (labels) => labels.slice(1).map((label) => label.getAttribute('aria-label'))),
        names.map((name, k) => `${name}: ${figures[k].trim()}`));
      assert.equal(await page.textContent('#variable-description'), native.description);
      const data = await canvasRgb(page, 'distribution-canvas');
      assert.deepEqual(differences(rasterise([native.list], 1), (i) => data.subarray(i * 3, i * 3 + 3)), [], `variable ${v}`);
      await page.click('#distribution-ok');
      await page.waitForSelector('#variable-dialog', { state: 'hidden' });
      assert.equal(await page.evaluate(() => document.activeElement.id), 'variable-button');
    }
    // "Annuleer" shows nothing.
    await page.click('#variable-button');
    await page.click('#variable-cancel');
    assert.equal(await page.isVisible('#distribution-dialog'), false);
    assert.equal(await page.isVisible('#variable-dialog'), false);
    assert.deepEqual(problems, []);
  } finally {
    await context.close();
  }
});

test('Kies variabelen: a table of twelve variables asks which ten at most to load, by keyboard; Escape keeps the population', async () => {
  const names = Array.from({ length: 12 }, (_, k) => `v${k + 1}`);
  const rows = [1, 2, 3, 4, 5].map((i) => names.map((_, k) => String(i * 10 + k + (i % 2))).join(';'));
  const file = join(folder, 'veel.csv');
  writeFileSync(file, `${names.join(';')}\n${rows.join('\n')}\n`);
  const { context, page, problems } = await openPage();
  const focused = () => page.evaluate(() => document.activeElement?.id || document.activeElement?.parentElement?.textContent);
  const count = () => page.textContent('#choice-count');
  try {
    await ready(page);
    await page.click('#population-button');
    await page.setInputFiles('#file-input', file);
    await page.waitForSelector('#choice-dialog[open]');
    assert.equal(await page.textContent('#choice-caption'), 'Kies variabelen');
    assert.equal(await page.textContent('#choice-intro'),
      'Dit bestand heeft 12 bruikbare variabelen; Kavrund laadt er hoogstens 10. Kies welke:');
    const list = page.getByRole('group', { name: 'Bruikbare variabelen' });
    const boxes = list.getByRole('checkbox');
    assert.deepEqual(await boxes.evaluateAll((all) => all.map((box) => `${box.parentElement.textContent}:${box.checked}`)),
      names.map((name, k) => `${name}:${k < 10}`));
    assert.equal(await count(), '10 gekozen.');
    assert.equal(await page.getByRole('button', { name: 'Laad' }).isEnabled(), true);
    assert.equal(await page.textContent('#choice-cancel'), 'Annuleer');
    assert.deepEqual(await axeViolations(page), [], 'the choice');

    // The list is one stop: the arrows move, Space checks; then "Laad" and
    // "Annuleer"; Enter loads while 1 to 10 are checked.
    assert.equal(await focused(), 'v1');
    await page.keyboard.press('End');
    assert.equal(await focused(), 'v12');
    await page.keyboard.press('Space');
    assert.equal(await count(), '11 gekozen: kies er 1 tot 10.');
    assert.equal(await page.isDisabled('#choice-load'), true);
    await page.keyboard.press('Enter');
    assert.equal(await page.isVisible('#choice-dialog'), true, 'no load with eleven');
    await page.keyboard.press('Home');
    for (const k of [0, 1, 2]) {
      if (k > 0) await page.keyboard.press('ArrowDown');
      await page.keyboard.press('Space');
    }
    assert.equal(await count(), '8 gekozen.');
    await page.keyboard.press('Tab');
    assert.equal(await focused(), 'choice-load');
    await page.keyboard.press('Tab');
    assert.equal(await focused(), 'choice-cancel');
    await page.keyboard.press('Shift+Tab');
    await page.keyboard.press('Shift+Tab');
    assert.equal(await focused(), 'v3');
    await page.keyboard.press('Enter');
    await page.waitForSelector('#message-dialog[open]');
    assert.match(await page.textContent('#message-text'), /4 variabelen zijn niet gekozen: "v1", "v2", "v3" en "v11"/);
    await page.keyboard.press('Enter');
    assert.equal(await page.textContent('#pop-variables'), '8');
    assert.deepEqual(await page.locator('#var-list option').allTextContents(), [...names.slice(3, 10), 'v12']);

    // Cancelled, nothing changes.
    const title = await page.textContent('#pop-title');
    await page.click('#population-button');
    await page.setInputFiles('#file-input', file);
    await page.waitForSelector('#choice-dialog[open]');
    await page.keyboard.press('Escape');
    await page.waitForSelector('#choice-dialog', { state: 'hidden' });
    assert.equal(await page.isVisible('#message-dialog'), false);
    assert.equal(await page.textContent('#pop-variables'), '8');
    assert.equal(await page.textContent('#pop-title'), title);
    assert.equal(await focused(), 'population-button');
    assert.deepEqual(problems, []);
  } finally {
    await context.close();
  }
});

// What a finger must reach lies inside the browser's window: every control
// of the window on top (the open dialog, else the main window), and the
// dialog needs no scrolling.
async function outsideViewport(page) {
  return page.evaluate(() => {
    const dialogs = [...document.querySelectorAll('dialog[open]')];
    const top = dialogs.at(-1) ?? document.getElementById('main-window');
    const found = [];
    if (top.scrollHeight > top.clientHeight + 1 || top.scrollWidth > top.clientWidth + 1) found.push(`${top.id} scrolls`);
    for (const item of top.querySelectorAll('button, input, select, canvas, [role=img], [role=progressbar], [role=menuitem]')) {
      const box = item.getBoundingClientRect();
      if (!item.getClientRects().length || getComputedStyle(item).visibility === 'hidden' || item.closest('[hidden]')) continue;
      if (box.left < 0 || box.top < 0 || box.right > innerWidth + 0.5 || box.bottom > innerHeight + 0.5) {
        found.push(`${item.id || item.textContent}: ${Math.round(box.left)},${Math.round(box.top)} to ${Math.round(box.right)},${Math.round(box.bottom)}`);
      }
    }
    return found;
  });
}

// A 10-inch tablet in landscape (1280 x 800, less the browser's bars) and a
// Chromebook's 1366 x 768 screen (less the shelf and the browser's bars).
const touchScreens = [
  { name: 'tablet', options: { viewport: { width: 1280, height: 720 }, deviceScaleFactor: 2, isMobile: true, hasTouch: true } },
  { name: 'Chromebook', options: { viewport: { width: 1366, height: 635 }, hasTouch: true } },
];

test('by touch alone on a tablet and a Chromebook: load, run, statistics, the aids\' menu and a distribution, all within reach', async () => {
  const [native] = probe('windows', examples, 'file=klas.pop,ratio=1,interval=1');
  const [distribution] = probe('distribution', examples, 'klas.pop', '1');
  for (const screen of touchScreens) {
    const { context, page, problems } = await openPage(screen.options);
    const reachable = async (what) => assert.deepEqual(await outsideViewport(page), [], `${screen.name}: ${what}`);
    try {
      await ready(page);
      await reachable('main window');
      await page.tap('#population-button');
      await reachable('open dialog');
      await page.tap('#example-list button:text-is("klas.pop")');
      await page.waitForFunction(() => document.getElementById('pop-persons').textContent === '40');
      // A finger just below a radio button's small circle still chooses it.
      const circle = await page.locator('input[name=mode][value="1"]').boundingBox();
      await page.touchscreen.tap(circle.x + circle.width / 2, circle.y + circle.height + 5);
      assert.equal(await page.isChecked('input[name=mode][value="1"]'), true, `${screen.name}: a tap beside the radio button`);
      await page.tap('#start-button');
      await page.waitForSelector('#chart-dialog[open]');
      await reachable('chart window');
      await page.tap('#chart-auto');
      await waitForEnd(page);
      assert.equal(await page.textContent('#chart-description'), native.description, screen.name);

      // A finger held on the chart opens the teaching aids' menu.
      const cdp = await context.newCDPSession(page);
      const box = await page.locator('#chart-area').boundingBox();
      const point = { x: box.x + box.width / 2, y: box.y + box.height / 2 };
      await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [point] });
      await page.waitForSelector('#aid-menu:not([hidden])');
      await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
      await page.waitForTimeout(50);
      assert.equal(await page.isVisible('#aid-menu'), true, `${screen.name}: the menu stays open when the finger lifts`);
      await reachable('teaching aids\' menu');
      const menu = await page.locator('#aid-menu').boundingBox();
      const client = await page.locator('#chart-client').boundingBox();
      assert.ok(menu.y >= client.y && menu.y + menu.height <= client.y + client.height, `${screen.name}: the menu within the window`);
      const heights = await page.locator('#aid-menu > *').evaluateAll((items) => items.map((item) => item.getBoundingClientRect().height));
      assert.ok(Math.min(...heights) >= 24, `${screen.name}: menu items a finger high: ${heights}`);
      await page.tap('#aid-menu [role=menuitemcheckbox]:text-is("Laatste steekproef")');
      await page.waitForSelector('#last-sample-dialog[open]');
      await reachable('last sample');
      await page.tap('#last-sample-ok');

      await page.tap('#chart-statistics');
      await page.waitForSelector('#statistics-dialog[open]');
      await reachable('statistics');
      assert.deepEqual(await page.locator('#statistics-panel .statistics-value').allTextContents(),
        statisticsValues(native.statistics), screen.name);
      await page.tap('#statistics-ok');
      await page.tap('#chart-ok');
      await page.waitForSelector('#chart-dialog', { state: 'hidden' });

      await page.tap('#variable-button');
      await page.waitForSelector('#variable-dialog[open]');
      await reachable('variable chooser');
      await page.tap('#variable-ok');
      await page.waitForSelector('#distribution-dialog[open]');
      await reachable('distribution');
      assert.equal(await page.textContent('#variable-description'), distribution.description, screen.name);
      await page.tap('#distribution-ok');
      await page.waitForSelector('#variable-dialog', { state: 'hidden' });
      assert.deepEqual(problems, []);
    } finally {
      await context.close();
    }
  }
});

// The page's windows laid out as the desktop's: each control of each window
// where the desktop's Qt window has it (kavrund_window_geometry lays them out
// offscreen and reports them), within its window's client area. An entry is
// [page element, desktop control, what is compared]: a CSS selector, or
// [selector, text, which] for the element of that text (the which-th of
// several); `exact` for what the page draws itself or fills (chart canvases,
// panels, lines, bevels), else within a pixel for what the browser draws
// (labels, fields, lists, buttons), whose text the desktop's must equal
// (`box` where the two hold their items differently).
const radio = (name, value) => `label.radio:has(input[name=${name}][value="${value}"])`;
const panel = (name) => `section[aria-label="Paneel ${name}"]`;
const laidOut = [
  { page: '#main-window > .client', caption: '#main-caption', desktop: 'MainForm', controls: [
    [panel('Populatie'), 'Panel1', 'exact'], [panel('Steekproef'), 'Panel2', 'exact'],
    [panel('Non-respons'), 'Panel3', 'exact'], [panel('Wegen'), 'Panel4', 'exact'],
    [panel('Simulatie'), 'Panel5', 'exact'], ['[aria-label="Soort simulatie"]', 'Panel6', 'exact'],
    [`${panel('Populatie')} h2`, 'Label1'], [`${panel('Populatie')} hr`, 'Shape1', 'exact'],
    ['#pop-title', 'PopLab1'], [['.label', 'Aantal variabelen: '], 'Label2'], ['#pop-variables', 'PopLab2'],
    [['.label', 'Aantal personen:'], 'Label3'], ['#pop-persons', 'PopLab3'],
    [`${panel('Steekproef')} h2`, 'Label4'], [`${panel('Steekproef')} hr`, 'Shape2', 'exact'],
    ['label[for=field-0]', 'PopLab6'], ['#field-0', 'EditSampleSize'], ['label[for=var-list]', 'Label5'],
    ['#var-list', 'VarList'],
    [`${panel('Non-respons')} h2`, 'Label6'], [`${panel('Non-respons')} hr`, 'Shape3', 'exact'],
    [['.label', 'Genereer non-respons:'], 'Label7'], [radio('nonresponse', 1), 'YesButton'],
    [radio('nonresponse', 0), 'NoButton'], ['label[for=nrp-list]', 'Label8'], ['#nrp-list', 'NrpList'],
    [['.label', 'Responspercentage voor', 0], 'PopLab7'], ['label[for=field-1]', 'PopLab8'], ['#field-1', 'EditNrpLow'],
    [['.label', 'Responspercentage voor', 1], 'PopLab9'], ['label[for=field-2]', 'PopLab10'], ['#field-2', 'EditNrpUpp'],
    [`${panel('Wegen')} h2`, 'Label9'], [`${panel('Wegen')} hr`, 'Shape5', 'exact'],
    [['.label', 'Voer weging uit:'], 'Label10'], [radio('weighting', 1), 'YesButton2'], [radio('weighting', 0), 'NoButton2'],
    ['label[for=aux-list]', 'Label11'], ['#aux-list', 'AuxList'],
    [panel('Ontwerp en schatter'), 'DesignPanel', 'exact'], [`${panel('Ontwerp en schatter')} h2`, 'DesignHeading'],
    [`${panel('Ontwerp en schatter')} hr`, 'DesignLine', 'exact'], ['label[for=design-list]', 'DesignLabel'],
    ['#design-list', 'DesignList'], ['label[for=estimator-list]', 'EstimatorLabel'], ['#estimator-list', 'EstimatorList'],
    [`${panel('Simulatie')} h2`, 'Label12'], [`${panel('Simulatie')} hr`, 'Shape4', 'exact'],
    ['label[for=field-3]', 'Label13'], ['#field-3', 'EditSim'], [radio('mode', 0), 'EstButton'], [radio('mode', 1), 'IntButton'],
    ['label[for=field-4]', 'PopLab11'], ['#field-4', 'EditLowBound'], ['label[for=field-5]', 'PopLab13'],
    ['#field-5', 'EditUppBound'], [['.label', 'Verticale compressiefactor:'], 'PopLab14'],
    [radio('compression', 1), 'C1Button'], [radio('compression', 2), 'C2Button'], [radio('compression', 4), 'C4Button'],
    [radio('compression', 8), 'C8Button'],
    ['#population-button', 'PopulationButton'], ['#variable-button', 'VariableButton'], ['#start-button', 'SimulationButton'],
    ['#exit-button', 'ExitButton'], ['#about-button', 'AboutButton'], ['#manual-button', 'ManualButton'],
  ] },
  { page: '#about-dialog .client', caption: '#about-caption', desktop: 'AboutForm', controls: [
    ['#about-picture', 'Image1', 'exact'], ['#about-dialog [aria-label=Versie]', 'Panel1', 'exact'], ['#about-version', 'Label1'],
    ['#about-dialog [aria-label=Titel]', 'Panel2', 'exact'], ['#about-title', 'Label2'], ['#about-dialog hr', 'Shape2', 'exact'],
    ['#about-licence', 'Notice'], ['#about-ok', 'CloseButton'], ['#language-button', 'LanguageButton'],
  ] },
  { page: '#variable-dialog .client', caption: '#variable-caption', desktop: 'VariableForm', controls: [
    ['#variable-dialog .panel', 'Panel2', 'exact'], ['#variable-heading', 'Label4'], ['#variable-choice', 'VarList'],
    ['#variable-ok', 'OKButton'], ['#variable-cancel', 'CancelButton'],
  ] },
  { page: '#distribution-dialog .client', caption: '#distribution-caption', desktop: 'DistributionForm', canvas: '#distribution-canvas', controls: [
    ['#distribution-area', 'Bevel1', 'exact'], ['#distribution-figures', 'Bevel2', 'exact'], ['#distribution-ok', 'OKButton'],
    [['#distribution-client .label', 'Variabele: '], 'Label1'], ['#distribution-name', 'Label2'],
    [['#distribution-client .label', 'Minimum:'], 'Label3'], ['#distribution-minimum', 'Label4'],
    [['#distribution-client .label', 'Maximum:'], 'Label5'], ['#distribution-maximum', 'Label6'],
    [['#distribution-client .label', 'Gemiddelde:'], 'Label7'], ['#distribution-mean', 'Label8'],
    [['#distribution-client .label', 'Std.afwijking:'], 'Label9'], ['#distribution-deviation', 'Label10'],
  ] },
  { page: '#chart-client', caption: '#chart-caption', desktop: 'SimulationForm', canvas: '#chart-canvas', controls: [
    ['#chart-area', 'Bevel1', 'exact'], ['#progress-area', 'Bevel2', 'exact'],
    [['#chart-client > .label', 'Variabele: '], 'Label1'], ['#chart-variable', 'Label2'],
    ['#chart-save', 'SaveButton'], ['#chart-statistics', 'StatisticsButton'], ['#chart-next', 'NextButton'],
    ['#chart-slow', 'SlowAutoButton'], ['#chart-auto', 'AutoButton'], ['#chart-ok', 'CloseButton'],
  ] },
  { page: '#statistics-dialog .client', caption: '#statistics-caption', desktop: 'StatisticsForm', controls: [
    ['#statistics-panel', 'Panel1', 'exact'], ['#statistics-ok', 'CloseButton'],
    ...[1, 2, 3, 4, 5, 6, 7, 8].map((k) => [[`#statistics-panel .label:not(.statistics-value)`, null, k - 1], `Lab${k}`]),
    ...[1, 2, 3, 4, 5, 6, 7, 8].map((k) => [[`#statistics-panel .statistics-value`, null, k - 1], `Lab${k + 10}`]),
  ] },
  { page: '#details-dialog .client', caption: '#details-caption', desktop: 'DetailsWindow', controls: [
    ['#details-text', 'Text'], ['#details-copy', 'CopyButton'], ['#details-ok', 'CloseButton'],
  ] },
  { page: '#last-sample-dialog .client', caption: '#last-sample-caption', desktop: 'LastSampleWindow', controls: [
    ['#last-sample-summary', 'Summary'], ['#last-sample-text', 'Text'], ['#last-sample-copy', 'CopyButton'],
    ['#last-sample-ok', 'CloseButton'],
  ] },
  { page: '#restart-dialog .client', caption: '#restart-caption', desktop: 'SeedDialog', controls: [
    ['#restart-text', 'SeedLabel'], ['#restart-seed', 'SeedEdit'], ['#restart-ok', 'RestartButton'],
    ['#restart-cancel', 'CancelButton'],
  ] },
  { page: '#choice-dialog .client', caption: '#choice-caption', desktop: 'VariableChoiceDialog', controls: [
    ['#choice-intro', 'Intro'], ['#choice-list', 'List', 'box'], ['#choice-count', 'CountLabel'], ['#choice-load', 'LoadButton'],
    ['#choice-cancel', 'CancelButton'],
  ] },
  { page: '#chart-client', caption: '#chart-caption', desktop: 'IntervalsForm', canvas: '#chart-canvas', controls: [
    ['#chart-area', 'Bevel1', 'exact'], ['#progress-area', 'Bevel2', 'exact'],
    [['#chart-client > .label', 'Variabele: '], 'Label1'], ['#chart-variable', 'Label2'],
    ['#coverage-caption', 'Label3'], ['#coverage-value', 'Label4'],
    ['#chart-save', 'SaveButton'], ['#chart-statistics', 'StatisticsButton'], ['#chart-next', 'NextButton'],
    ['#chart-auto', 'AutoButton'], ['#chart-ok', 'CloseButton'],
  ] },
];

// The rectangles of a window's client area and of its controls within it,
// with their texts, in the window's own pixels.
function measureWindow(page, window) {
  return page.evaluate((w) => {
    const client = document.querySelector(w.page);
    const origin = client.getBoundingClientRect();
    const zoom = Number(document.documentElement.style.zoom || 1);
    const rect = (element) => {
      const box = element.getBoundingClientRect();
      return [box.left - origin.left, box.top - origin.top, box.width, box.height].map((v) => Math.round(v / zoom * 100) / 100);
    };
    const find = (which) => {
      if (typeof which === 'string') return document.querySelector(which);
      const [css, text, nth = 0] = which;
      return [...document.querySelectorAll(css)].filter((e) => text === null || e.textContent === text)[nth] ?? null;
    };
    const shown = (element) => (['INPUT', 'SELECT', 'CANVAS'].includes(element.tagName) || element.closest('label.radio') === element
      ? null : element.textContent);
    return {
      caption: document.querySelector(w.caption).textContent,
      client: [client.clientWidth, client.clientHeight],
      canvas: w.canvas ? rect(document.querySelector(w.canvas)) : null,
      controls: w.controls.map(([which, name]) => {
        const element = find(which);
        return element ? { name, rect: rect(element), text: shown(element) } : { name, missing: JSON.stringify(which) };
      }),
    };
  }, window);
}

// What differs between the page's window and the desktop's, one line each.
function layoutDifferences(window, shown, desktop) {
  const found = [];
  const where = `${window.desktop}`;
  if (shown.caption !== desktop.caption) found.push(`${where}: caption "${shown.caption}" != "${desktop.caption}"`);
  if (String(shown.client) !== String(desktop.client)) found.push(`${where}: client ${shown.client} != ${desktop.client}`);
  if (shown.canvas && String(shown.canvas) !== String([0, 0, ...desktop.client])) found.push(`${where}: canvas ${shown.canvas}`);
  const controls = new Map(desktop.controls.map((c) => [c.name, c]));
  // Every control the desktop's window shows has its page element.
  const mapped = new Set(window.controls.map(([, name]) => name));
  for (const name of controls.keys()) if (!mapped.has(name)) found.push(`${where}.${name}: shown on the desktop, not in the table`);
  window.controls.forEach(([, name, compared], k) => {
    const page = shown.controls[k];
    const native = controls.get(name);
    if (page.missing || !native) {
      found.push(`${where}.${name}: ${page.missing ? `no page element ${page.missing}` : 'no desktop control'}`);
      return;
    }
    const slack = compared === 'exact' ? 0 : 1;
    if (page.rect.some((v, i) => Math.abs(v - native.rect[i]) > slack)) found.push(`${where}.${name}: ${page.rect} != ${native.rect}`);
    if (page.text !== null && !compared && page.text !== native.text) {
      found.push(`${where}.${name}: text ${JSON.stringify(page.text)} != ${JSON.stringify(native.text)}`);
    }
  });
  return found;
}

test('every window laid out as the desktop\'s: each control\'s place and size in the client area, the client sizes, the captions',
  { skip: !process.env.KAVRUND_WINDOW_GEOMETRY && 'the desktop program is not built' }, async () => {
    const desktop = new Map(execFileSync(process.env.KAVRUND_WINDOW_GEOMETRY, [examples], { stdio: ['ignore', 'pipe', 'ignore'] })
      .toString().trim().split('\n').map((line) => JSON.parse(line)).map((w) => [w.window, w]));
    const { context, page, problems } = await openPage();
    const found = [];
    const measure = async (name) => {
      const window = laidOut.find((w) => w.desktop === name);
      found.push(...layoutDifferences(window, await measureWindow(page, window), desktop.get(name)));
    };
    try {
      await ready(page);
      await load(page, { file: 'klas.pop' });
      await measure('MainForm');
      // A table of twelve variables: the choice of at most ten.
      const names = Array.from({ length: 12 }, (_, k) => `v${k + 1}`);
      await page.click('#population-button');
      await page.setInputFiles('#file-input', { name: 'breed.csv', mimeType: 'text/csv',
        buffer: Buffer.from(`${names.join(';')}\n${[1, 2, 3].map((i) => names.map((_, k) => String(i * 10 + k + (i % 2))).join(';')).join('\n')}\n`) });
      await page.waitForSelector('#choice-dialog[open]');
      await measure('VariableChoiceDialog');
      await page.keyboard.press('Escape');
      await page.click('#about-button');
      await measure('AboutForm');
      // The program's picture as the desktop draws it: a black frame on grey,
      // the middle bar's top line on row 2 and its maroon down to row 28, the
      // base line on row 29, nine bars of 2 x (1, 5, 14, 21, 26, 21, 14, 5, 1) maroon pixels.
      const picture = await canvasRgb(page, 'about-picture');
      const at = (x, y) => Array.from(picture.subarray((y * 32 + x) * 3, (y * 32 + x) * 3 + 3)).join(',');
      assert.equal(picture.length, 32 * 32 * 3);
      assert.deepEqual([at(0, 0), at(1, 1), at(15, 2), at(15, 3), at(15, 28), at(15, 29), at(30, 29)],
        ['0,0,0', '192,192,192', '0,0,0', '128,0,0', '128,0,0', '0,0,0', '192,192,192']);
      let maroon = 0;
      for (let i = 0; i < picture.length; i += 3) maroon += picture[i] === 128 && picture[i + 1] === 0 && picture[i + 2] === 0;
      assert.equal(maroon, 2 * (1 + 5 + 14 + 21 + 26 + 21 + 14 + 5 + 1));
      await page.click('#about-ok');
      await page.click('#variable-button');
      await measure('VariableForm');
      await page.click('#variable-ok');
      await measure('DistributionForm');
      await page.click('#distribution-ok');
      for (const [mode, name] of [['0', 'SimulationForm'], ['1', 'IntervalsForm']]) {
        await page.check(`input[name=mode][value="${mode}"]`);
        await runToEnd(page);
        await measure(name);
        if (mode === '0') {
          await page.click('#chart-statistics');
          await measure('StatisticsForm');
          await page.click('#statistics-ok');
          for (const [item, name, close] of [['Details', 'DetailsWindow', '#details-ok'],
            ['Laatste steekproef', 'LastSampleWindow', '#last-sample-ok'], ['Opnieuw beginnen...', 'SeedDialog', '#restart-cancel']]) {
            await page.focus('#chart-ok');
            await page.keyboard.press('Shift+F10');
            await page.click(`#aid-menu [role^=menuitem]:text-is("${item}")`);
            await measure(name);
            await page.click(close);
          }
        }
        await page.click('#chart-ok');
      }
      assert.deepEqual(found, []);
      assert.deepEqual(problems, []);
    } finally {
      await context.close();
    }
  });

test('"Theorie onder het responsmodel": its rows in the statistics window and its line in the histogram only ' +
  'when chosen, as the desktop\'s; stad.pop with the settings of exercise 2 expects 43.0', async () => {
  // stad.pop, Stemt Zeelicht, n = 100, non-response on Leeftijd (95% to 5%).
  const run = { file: 'stad.pop', target: 0, fields: { 0: '100', 3: '100' }, nonresp: 1, nrpvar: 1, interval: 0 };
  const [native] = probe('windows', examples, `${probeSettings(run)},aids=32`);
  const { context, page, problems } = await openPage({ viewport: { width: 1920, height: 1080 } });
  const rows = () => page.locator('#statistics-panel .statistics-value').evaluateAll((all) =>
    all.map((value) => value.getAttribute('aria-label')));
  const orange = () => page.evaluate(() => {
    const canvas = document.getElementById('chart-canvas');
    const data = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
    let count = 0;
    for (let i = 0; i < data.length; i += 4) count += data[i] === 230 && data[i + 1] === 120 && data[i + 2] === 0;
    return count;
  });
  try {
    await ready(page);
    await load(page, run);
    await settle(page, run);
    await page.click('#start-button');
    await page.waitForSelector('#chart-dialog[open]');
    // Off at start: the window's eight rows, no line.
    await page.click('#chart-statistics');
    const before = await rows();
    assert.equal(before.length, 8);
    assert.equal(before.some((label) => label.startsWith('Verwachting onder non-respons')), false);
    assert.equal(await page.evaluate(() => document.getElementById('statistics-panel').style.width), '282px');
    await page.click('#statistics-ok');
    assert.equal(await orange(), 0);
    // Chosen from "Leerhulp", then the run.
    await page.keyboard.press('Shift+F10');
    await page.click('#aid-menu [role^=menuitem]:text-is("Theorie onder het responsmodel")');
    await page.click('#chart-auto');
    await waitForEnd(page);
    assert.ok(await orange() > 0, 'the dashed line of the expected value');
    const data = await canvasRgb(page, 'chart-canvas');
    assert.deepEqual(differences(rasterise([native.window, native.frames], 1), (i) => data.subarray(i * 3, i * 3 + 3)), []);
    assert.deepEqual(await statistics(page), statisticsValues(native.statistics));
    await page.click('#chart-statistics');
    const after = await rows();
    assert.ok(after.includes('Verwachting onder non-respons: 43.0'), after.join('\n'));
    assert.ok(after.includes('Weging: nee'));
    assert.ok(after.some((label) => label.startsWith('Standaardfout (theoretisch, volledige respons): ')));
    assert.equal(await page.evaluate(() => document.getElementById('statistics-panel').style.width), '402px');
    await page.click('#statistics-ok');
    // Off again: the rows and the line are gone.
    await page.keyboard.press('Shift+F10');
    await page.click('#aid-menu [role^=menuitem]:text-is("Theorie onder het responsmodel")');
    assert.equal(await orange(), 0);
    await page.click('#chart-statistics');
    assert.equal((await rows()).length, 8);
    await page.click('#statistics-ok');
    // "Vergelijk met de directe schatter": the direct estimator's three rows
    // of the same samples, as "Details" gives them.
    await page.keyboard.press('Shift+F10');
    await page.click('#aid-menu [role^=menuitem]:text-is("Vergelijk met de directe schatter")');
    await page.click('#chart-statistics');
    const compared = await rows();
    assert.equal(compared.length, 11, compared.join('\n'));
    assert.deepEqual(compared.slice(8).map((label) => label.split(': ')[0]), ['Gemiddelde van de directe schattingen',
      'Standaardfout directe schatter (theoretisch)', 'Standaardfout directe schatter (gesimuleerd)']);
    assert.equal(await page.evaluate(() => document.getElementById('statistics-panel').style.width), '402px');
    await page.click('#statistics-ok');
    assert.deepEqual(problems, []);
  } finally {
    await context.close();
  }
});

test('the statistics window with its aids laid out as the desktop\'s: each row\'s caption and value, the panel, OK and ' +
  'the window, for "Theorie onder het responsmodel", "Vergelijk met de directe schatter" and both',
{ skip: !process.env.KAVRUND_WINDOW_GEOMETRY && 'the desktop program is not built' }, async () => {
  // Exercise 2 (stad.pop with non-response on Leeftijd), beside its example.
  const exercises = mkdtempSync(join(tmpdir(), 'kavrund-aids-'));
  copyFileSync(join(examples, 'stad.pop'), join(exercises, 'stad.pop'));
  const exercise = readFileSync(join(examples, 'oefening2.kavrund'), 'latin1');
  const cases = [
    { name: 'response theory', theory: true, compare: false },
    { name: 'direct estimator', theory: false, compare: true },
    { name: 'both', theory: true, compare: true },
  ];
  for (const c of cases) {
    const file = join(exercises, `${c.name.replaceAll(' ', '-')}.kavrund`);
    writeFileSync(file, `${exercise}${c.compare ? 'vergelijk=ja\n' : ''}`, 'latin1');
    const lines = execFileSync(process.env.KAVRUND_WINDOW_GEOMETRY,
      ['--exercise', file, ...(c.theory ? ['--response-theory'] : [])], { encoding: 'utf8', stdio: ['ignore', 'pipe', 'ignore'] })
      .trim().split('\n').map((line) => JSON.parse(line));
    const desktop = lines.find((line) => line.window === 'StatisticsForm');
    const window = { page: '#statistics-dialog .client', caption: '#statistics-caption', desktop: 'StatisticsForm',
      controls: desktop.controls.map(({ name }) => [name === 'Panel1' ? '#statistics-panel' : name === 'CloseButton'
        ? '#statistics-ok' : `#statistics-panel [data-name="${name}"]`, name, name === 'Panel1' ? 'exact' : undefined]) };
    const { context, page, problems } = await openPage({ viewport: { width: 1920, height: 1080 } });
    try {
      await ready(page);
      await page.click('#population-button');
      await page.setInputFiles('#file-input', file);
      await page.waitForFunction(() => document.getElementById('pop-persons').textContent !== '0');
      await page.click('#start-button');
      await page.waitForSelector('#chart-dialog[open]');
      if (c.theory) {
        await page.focus('#chart-ok');
        await page.keyboard.press('Shift+F10');
        await page.click('#aid-menu [role^=menuitem]:text-is("Theorie onder het responsmodel")');
      }
      await page.click('#chart-auto');
      await waitForEnd(page);
      await page.click('#chart-statistics');
      assert.deepEqual(layoutDifferences(window, await measureWindow(page, window), desktop), [], c.name);
      await page.click('#statistics-ok');
      assert.deepEqual(problems, []);
    } finally {
      await context.close();
    }
  }
});
