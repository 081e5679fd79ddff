// SPDX-FileCopyrightText: 2026 Kavrund developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The page as a class uses it, in Debian's Chromium: "Stop" as a fresh start
// that gives the manual's figures, numbers typed in each language, downloads
// named after what they hold with the English CSV read by a standard CSV
// reader, the browser's question before a population is lost, and
// "Kopiëren" where the clipboard is refused.
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { readFileSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { after, before, test } from 'node:test';
import { fileURLToPath } from 'node:url';

import {
  closeBrowser, load, openPage, ready, runToEnd, settle, startBrowser, statistics,
} from './page_support.mjs';

const root = join(dirname(fileURLToPath(import.meta.url)), '..', '..');

// A figure of the manual, as its build replays it.
function manualFigure(name) {
  const manual = readFileSync(join(root, 'docs', 'handleiding.html'), 'utf8');
  const found = manual.match(new RegExp(`<!--VAL ${name.replace(/\./g, '\\.')}-->([^<]*)<!--/VAL-->`));
  assert.ok(found, name);
  return found[1];
}

before(startBrowser);
after(closeBrowser);

async function english(page) {
  await page.click('#about-button');
  await page.click('#language-button');
  await page.click('#about-ok');
  assert.equal(await page.getAttribute('html', 'lang'), 'en');
}

test('"Stop", then an example, then Oefening 1 step 2 gives the manual\'s figures', async () => {
  const { context, page, problems } = await openPage();
  try {
    await ready(page);
    // A session before: a run that moves the generator on, an aid chosen.
    await load(page, { file: 'klas.pop' });
    await settle(page, { fields: { 0: '10' } });
    await runToEnd(page);
    await page.click('#chart-client', { button: 'right', position: { x: 200, y: 150 } });
    await page.click('#aid-menu [role=menuitemcheckbox]:text-is("Normale kromme")');
    await page.click('#chart-ok');
    await page.click('#exit-button');
    // Everything as at first load.
    assert.equal(await page.textContent('#pop-persons'), '0');
    assert.equal(await page.inputValue('#field-0'), '');
    assert.equal(await page.inputValue('#field-3'), '1000');
    assert.equal(await page.locator('#var-list option').count(), 0);
    assert.equal(await page.locator('dialog[open]').count(), 0);
    assert.equal(await page.evaluate(() => document.activeElement.id), 'exit-button');
    assert.match(await page.textContent('#page-message'), /begint opnieuw/);
    // Oefening 1: stad.pop, Stemt Zeelicht, samples of 50, the X axis as
    // loaded, compression 8, "Snel".
    await load(page, { file: 'stad.pop' });
    await settle(page, { fields: { 0: '50' } });
    await page.check('input[name=compression][value="8"]');
    await runToEnd(page);
    // No aid drawn: the menu shows none chosen.
    await page.click('#chart-client', { button: 'right', position: { x: 200, y: 150 } });
    assert.equal(await page.getAttribute('#aid-menu [role=menuitemcheckbox]:text-is("Normale kromme")', 'aria-checked'), 'false');
    await page.keyboard.press('Escape');
    const shown = await statistics(page);
    const one = (text) => Number(text).toFixed(1);
    assert.equal(one(shown[4]), manualFigure('stad.pct'));
    assert.equal(one(shown[5]), manualFigure('oef1.n50.gem'));
    assert.equal(one(shown[6]), manualFigure('oef1.n50.theo'));
    assert.equal(one(shown[7]), manualFigure('oef1.n50.se'));
    assert.deepEqual(problems, []);
  } finally {
    await context.close();
  }
});

test('numbers in each language: "5,000" refused in English with its reason, "2,5" taken in Dutch', async () => {
  const { context, page, problems } = await openPage();
  try {
    await ready(page);
    await load(page, { file: 'groot.pop' });
    await page.fill('#field-4', '2,5');
    await page.press('#field-4', 'Tab');
    assert.equal(await page.getAttribute('#field-4', 'aria-invalid'), null);
    await english(page);
    await page.fill('#field-5', '5,000');
    await page.press('#field-5', 'Tab');
    assert.equal(await page.getAttribute('#field-5', 'aria-invalid'), 'true');
    await page.waitForFunction(() => document.activeElement.id === 'field-5');
    assert.equal(await page.textContent('#field-5-refusal'),
      'Invalid value: a number with a point as the decimal separator; use a point for decimals; no thousands separators');
    await page.fill('#field-5', '5000');
    await page.press('#field-5', 'Tab');
    assert.equal(await page.getAttribute('#field-5', 'aria-invalid'), null);
    // No decimal comma in an English text: the interval window before its
    // first interval.
    await page.check('input[name=mode][value="1"]');
    await page.click('#start-button');
    assert.equal(await page.textContent('#coverage-value'), '0.0');
    await page.click('#chart-ok');
    assert.deepEqual(problems, []);
  } finally {
    await context.close();
  }
});

// Python's csv module with its defaults, as a student's script reads a file.
function readCsv(text) {
  const read = spawnSync('python3', ['-c', 'import csv, json, sys; print(json.dumps(list(csv.reader(sys.stdin))))'],
    { input: text, encoding: 'utf8' });
  assert.equal(read.status, 0, read.stderr);
  return JSON.parse(read.stdout);
}

test('downloads are named after the population and the run; the English CSV reads with a CSV reader\'s defaults', async () => {
  const { context, page, problems } = await openPage();
  try {
    await ready(page);
    await load(page, { file: 'stad.pop' });
    await settle(page, { fields: { 0: '100', 3: '20' }, weighting: 1, aux: 2 });
    const save = async (button) => {
      await page.click('#chart-save');
      const [file] = await Promise.all([page.waitForEvent('download'), page.click(button)]);
      await page.click('#save-close');
      return file;
    };
    await runToEnd(page);
    await page.click('#chart-ok');
    await runToEnd(page);
    const dutch = await save('#save-csv');
    assert.equal(dutch.suggestedFilename(), 'stad_n100_weging-leeftijdsklasse_start0_run2.csv');
    assert.equal((await save('#save-bmp')).suggestedFilename(), 'stad_n100_weging-leeftijdsklasse_start0_run2.bmp');
    assert.equal((await save('#save-png')).suggestedFilename(), 'stad_n100_weging-leeftijdsklasse_start0_run2.png');
    const dutchText = readFileSync(await dutch.path(), 'utf8');
    assert.match(dutchText.split('\n')[1], /^1;\d+(,\d+)?;/);
    // Off is "-", not the 95 and 5 the fields still show.
    assert.match(dutchText.split('\n')[1], /;nee;-;-;-;ja;Leeftijdsklasse;gelijk;-;poststratificatie;Leeftijdsklasse;0;\d+$/);

    await page.click('#chart-ok');
    await english(page);
    await page.click('#start-button');
    await page.click('#chart-auto');
    await page.waitForFunction(() => document.getElementById('progress-area').getAttribute('aria-valuenow') === '20');
    const saved = await save('#save-csv');
    assert.equal(saved.suggestedFilename(), 'stad_n100_weighting-age-class_start0_run3.csv');
    const rows = readCsv(readFileSync(await saved.path(), 'utf8'));
    assert.deepEqual(rows[0], ['sample', 'estimate_percent', 'respondents', 'redrawn', 'population', 'target_variable',
      'sample_size', 'simulations', 'mode', 'nonresponse', 'nonresponse_variable', 'response_low_percent',
      'response_high_percent', 'weighting', 'weighting_variable', 'design', 'size_variable', 'estimator',
      'auxiliary_variable', 'seed', 'outputs_before_run']);
    assert.equal(rows.length, 21);
    for (const [k, row] of rows.slice(1).entries()) {
      assert.equal(row.length, 21);
      assert.equal(row[0], String(k + 1));
      assert.ok(Number.isFinite(Number(row[1])) && Number(row[1]) >= 0 && Number(row[1]) <= 100, row[1]);
      assert.deepEqual(row.slice(7, 15), ['20', 'estimates', 'no', '-', '-', '-', 'yes', 'Age class']);
    }
    assert.deepEqual(problems, []);
  } finally {
    await context.close();
  }
});

test('with a population loaded a reload or close asks first; without one it does not', async () => {
  const { context, page } = await openPage();
  await ready(page);
  const asked = [];
  page.on('dialog', async (dialog) => {
    asked.push(dialog.type());
    await dialog.accept();
  });
  await load(page, { file: 'klas.pop' });
  await page.close({ runBeforeUnload: true });
  await page.waitForEvent('close');
  assert.deepEqual(asked, ['beforeunload']);
  const second = await openPage();
  await ready(second.page);
  const none = [];
  second.page.on('dialog', async (dialog) => { none.push(dialog.type()); await dialog.accept(); });
  await second.page.close({ runBeforeUnload: true });
  await second.page.waitForEvent('close');
  assert.deepEqual(none, []);
  await context.close();
  await second.context.close();
});

test('"Kopiëren" where the clipboard is refused selects the text and says to press Ctrl+C', async () => {
  const { context, page, problems } = await openPage();
  try {
    await ready(page);
    // As in a learning platform's frame without the clipboard's permission.
    await page.evaluate(() => {
      navigator.clipboard.writeText = () => Promise.reject(new DOMException('refused', 'NotAllowedError'));
      document.execCommand = () => false;
    });
    await load(page, { file: 'klas.pop' });
    await settle(page, { fields: { 0: '10', 3: '5' } });
    await runToEnd(page);
    await page.click('#chart-client', { button: 'right', position: { x: 200, y: 150 } });
    await page.click('#aid-menu [role=menuitemcheckbox]:text-is("Details")');
    await page.click('#details-copy');
    await page.waitForFunction(() => document.getElementById('details-copy-status')?.textContent !== '');
    assert.match(await page.textContent('#details-copy-status'), /Ctrl\+C/);
    assert.equal(await page.evaluate(() => window.getSelection().toString().trim()),
      (await page.textContent('#details-text')).trim());
    assert.deepEqual(problems, []);
  } finally {
    await context.close();
  }
});

// The points of the chart area, every 10 pixels: each one is the chart's,
// not a window's over it.
async function chartCovered(page) {
  return page.evaluate(() => {
    const area = document.getElementById('chart-area').getBoundingClientRect();
    const covered = [];
    for (let x = area.left + 1; x < area.right - 1; x += 10) {
      for (let y = area.top + 1; y < area.bottom - 1; y += 10) {
        const there = document.elementFromPoint(x, y);
        if (!there || !document.getElementById('chart-client').contains(there)) covered.push([Math.round(x), Math.round(y), there?.id || there?.className || there?.tagName]);
      }
    }
    return covered;
  });
}

const noScrollBar = (page) => page.evaluate(() => {
  const root = document.documentElement;
  return root.scrollHeight <= root.clientHeight && root.scrollWidth <= root.clientWidth;
});

test('on a 1366 x 768 screen: no scroll bar; Details, the last sample and Statistics dock beside the chart, whose every bar stays in view', async () => {
  const { context, page, problems } = await openPage({ viewport: { width: 1366, height: 768 } });
  try {
    await ready(page);
    assert.ok(await noScrollBar(page));
    await load(page, { file: 'stad.pop' });
    await settle(page, { fields: { 0: '100' }, weighting: 1, aux: 2 });
    await page.click('#start-button');
    assert.ok(await noScrollBar(page));
    for (const item of ['Details', 'Laatste steekproef']) {
      await page.click('#aid-button');
      await page.click(`#aid-menu [role=menuitemcheckbox]:text-is("${item}")`);
    }
    await page.click('#chart-auto');
    await page.waitForFunction(() => document.getElementById('progress-area').getAttribute('aria-valuenow') === '1000');
    assert.deepEqual(await chartCovered(page), []);
    // Each aid window whole on the screen or scrolling within its place.
    const boxes = await page.evaluate(() => ['details-dialog', 'last-sample-dialog'].map((id) => {
      const shown = document.getElementById(id).querySelector('.window').getBoundingClientRect();
      return { left: shown.left, top: shown.top, right: shown.right, bottom: shown.bottom };
    }));
    for (const box of boxes) assert.ok(box.left >= 0 && box.top >= 0 && box.right <= 1366 && box.bottom <= 768, JSON.stringify(box));
    // ... and not over each other.
    const [a, b] = boxes;
    assert.ok(a.right <= b.left || b.right <= a.left || a.bottom <= b.top || b.bottom <= a.top, JSON.stringify(boxes));
    await page.click('#chart-statistics');
    // Modal over the page (its backdrop takes the clicks), beside the chart.
    const apart = await page.evaluate(() => {
      const [a, b] = ['#chart-dialog > .window', '#statistics-dialog .window'].map((s) => document.querySelector(s).getBoundingClientRect());
      return a.right <= b.left || b.right <= a.left || a.bottom <= b.top || b.bottom <= a.top;
    });
    assert.ok(apart);
    await page.click('#statistics-ok');
    assert.ok(await noScrollBar(page));
    assert.deepEqual(problems, []);
  } finally {
    await context.close();
  }
});

test('every dialog moves by its caption: with the mouse and with Alt+F7 and the arrow keys', async () => {
  const { context, page, problems } = await openPage({ viewport: { width: 1366, height: 768 } });
  try {
    await ready(page);
    const place = (id) => page.evaluate((dialog) => {
      const box = document.querySelector(`#${dialog} .window`).getBoundingClientRect();
      return [Math.round(box.left), Math.round(box.top)];
    }, id);
    await page.click('#about-button');
    const [x, y] = await place('about-dialog');
    const caption = await page.locator('#about-caption').boundingBox();
    await page.mouse.move(caption.x + 60, caption.y + 10);
    await page.mouse.down();
    await page.mouse.move(caption.x + 160, caption.y + 60, { steps: 5 });
    await page.mouse.up();
    assert.deepEqual(await place('about-dialog'), [x + 100, y + 50]);
    // The keyboard: the caption takes the arrows, Enter gives the keyboard back.
    assert.equal(await page.evaluate(() => document.activeElement.id), 'about-ok');
    await page.keyboard.press('Alt+F7');
    assert.equal(await page.evaluate(() => document.activeElement.id), 'about-caption');
    await page.keyboard.press('ArrowLeft');
    await page.keyboard.press('ArrowLeft');
    await page.keyboard.press('ArrowUp');
    await page.keyboard.press('Shift+ArrowDown');
    await page.keyboard.press('Enter');
    assert.deepEqual(await place('about-dialog'), [x + 84, y + 43]);
    assert.equal(await page.evaluate(() => document.activeElement.id), 'about-ok');
    assert.equal(await page.locator('#about-dialog[open]').count(), 1);
    // Shown anew, it stands in the middle again.
    await page.click('#about-ok');
    await page.click('#about-button');
    assert.deepEqual(await place('about-dialog'), [x, y]);
    await page.click('#about-ok');
    // The simulation window moved: the windows beside it stay where they are.
    await load(page, { file: 'klas.pop' });
    await page.click('#start-button');
    await page.click('#aid-button');
    await page.click('#aid-menu [role=menuitemcheckbox]:text-is("Details")');
    const details = await place('details-dialog');
    const chart = await place('chart-dialog');
    await page.focus('#chart-ok');
    await page.keyboard.press('Alt+F7');
    await page.keyboard.press('ArrowDown');
    await page.keyboard.press('Escape');
    assert.deepEqual(await place('chart-dialog'), [chart[0], chart[1] + 8]);
    assert.deepEqual(await place('details-dialog'), details);
    assert.equal(await page.locator('#chart-dialog[open]').count(), 1);
    assert.deepEqual(problems, []);
  } finally {
    await context.close();
  }
});

test('"Leerhulp" on the simulation window opens the aids\' menu by click, keyboard and tap; the chart\'s tip names it', async () => {
  const { context, page, problems } = await openPage({ hasTouch: true });
  try {
    await ready(page);
    await load(page, { file: 'klas.pop' });
    await page.click('#start-button');
    assert.match(await page.getAttribute('#chart-area', 'title'), /Leerhulp/);
    const menuOpen = () => page.evaluate(() => !document.getElementById('aid-menu').hidden);
    await page.click('#aid-button');
    assert.ok(await menuOpen());
    assert.equal(await page.getAttribute('#aid-button', 'aria-expanded'), 'true');
    await page.keyboard.press('Escape');
    assert.ok(!(await menuOpen()));
    assert.equal(await page.evaluate(() => document.activeElement.id), 'aid-button');
    await page.keyboard.press('Enter');
    assert.ok(await menuOpen());
    assert.equal(await page.evaluate(() => document.activeElement.closest('#aid-menu') !== null), true);
    await page.keyboard.press('Escape');
    await page.tap('#aid-button');
    assert.ok(await menuOpen());
    await page.tap('#aid-menu [role=menuitemcheckbox]:text-is("Details")');
    await page.waitForSelector('#details-dialog[open]');
    assert.deepEqual(problems, []);
  } finally {
    await context.close();
  }
});

test('no click is lost while the page starts: a click on "Lees populatie" before the core is ready opens the dialog', async () => {
  const browserContext = await openPage({ url: 'about:blank' });
  const { context, page, problems } = browserContext;
  try {
    // The core made slow to start, as on a slow laptop.
    await page.addInitScript(() => {
      const instantiate = WebAssembly.instantiate;
      WebAssembly.instantiate = (...args) => new Promise((resolve) => setTimeout(resolve, 800)).then(() => instantiate(...args));
    });
    await page.goto(process.env.KAVRUND_PAGE.startsWith('/') ? `file://${process.env.KAVRUND_PAGE}` : process.env.KAVRUND_PAGE,
      { waitUntil: 'domcontentloaded' });
    await page.click('#population-button');
    assert.equal(await page.getAttribute('body', 'data-state'), 'bezig');
    await ready(page);
    await page.waitForSelector('#open-dialog[open]');
    assert.deepEqual(problems, []);
  } finally {
    await context.close();
  }
});
