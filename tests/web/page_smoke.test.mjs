// SPDX-FileCopyrightText: 2026 Kavrund developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The self-contained page opened from disk in Debian's Chromium: the core
// runs in it without a single request (but for the Blob of its own file
// reader's worker), and a run set up in its main window
// shows in the statistics window the statistics of the same run as the
// WebAssembly core gives under Node (whose runs the core tests compare with
// the desktop's).
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { dirname, join } from 'node:path';
import { test } from 'node:test';
import { fileURLToPath, pathToFileURL } from 'node:url';

import { loadPopulation, run } from '../../web/page/core_calls.mjs';
import { pageRun } from '../../web/page/page_run.mjs';
import { loadCore, needed } from './core_module.mjs';

const root = join(dirname(fileURLToPath(import.meta.url)), '..', '..');
const { chromium } = createRequire(join(root, 'web', 'package.json'))('playwright-core');

test('the page opened from disk runs the core and shows the run of the core under Node', async () => {
  const core = await loadCore();
  assert.equal(loadPopulation(core, readFileSync(join(root, 'examples', 'klas.pop')), 'klas.pop'), null);
  const expected = run(core, pageRun);

  const browser = await chromium.launch({ executablePath: '/usr/bin/chromium', args: ['--no-sandbox', '--disable-dev-shm-usage'] });
  try {
    const page = await browser.newPage();
    const problems = [];
    page.on('pageerror', (error) => problems.push(error.message));
    page.on('console', (message) => { if (message.type() === 'error') problems.push(message.text()); });
    const url = pathToFileURL(needed('KAVRUND_PAGE')).href;
    page.on('request', (request) => {
      if (request.url() !== url && !request.url().startsWith('blob:')) problems.push(`request ${request.url()}`);
    });
    await page.goto(url);
    await page.waitForSelector('body:not([data-state="bezig"])');
    assert.equal(await page.getAttribute('body', 'data-state'), 'klaar', await page.textContent('#page-message'));

    // The same run in the main window: the variables by their place in the
    // lists, the response percentages as typed (a non-response probability
    // of 0.05 is 95 per cent response).
    await page.click('#population-button');
    await page.click('#example-list button:text-is("klas.pop")');
    await page.waitForFunction(() => document.getElementById('pop-persons').textContent !== '0');
    await page.selectOption('#var-list', { index: pageRun.trgvar - 1 });
    const typed = { 0: pageRun.mm, 1: Math.round(100 * (1 - pageRun.nr1)), 2: Math.round(100 * (1 - pageRun.nr2)),
                    3: pageRun.sim };
    for (const [k, value] of Object.entries(typed)) {
      await page.fill(`#field-${k}`, String(value));
      await page.press(`#field-${k}`, 'Tab');
    }
    await page.check(`input[name=nonresponse][value="${pageRun.nonresp}"]`);
    await page.selectOption('#nrp-list', { index: pageRun.nrpvar - 1 });
    await page.check(`input[name=weighting][value="${pageRun.weighting}"]`);
    await page.selectOption('#aux-list', { index: pageRun.auxvar - 1 });
    await page.check(`input[name=mode][value="${pageRun.interval}"]`);
    await page.click('#start-button');
    await page.click('#chart-auto');
    await page.waitForFunction((drawn) => document.getElementById('progress-area').getAttribute('aria-valuenow') === String(drawn),
      expected.drawn);
    await page.click('#chart-statistics');
    const shown = await page.locator('#statistics-panel .statistics-value').allTextContents();
    // Response, then the means and errors, as the statistics texts come.
    assert.deepEqual([shown[2], ...shown.slice(4)], expected.statistics);
    assert.equal(await page.getAttribute('#progress-area', 'aria-valuetext'),
      `${expected.drawn} van ${pageRun.sim} steekproeven getrokken`);
    assert.deepEqual(problems, []);
  } finally {
    await browser.close();
  }
});

test('the page is one file under 2 MB that names the sources of the libraries it was built with', () => {
  const html = readFileSync(needed('KAVRUND_PAGE'), 'utf8');
  assert.ok(Buffer.byteLength(html) < 2 * 1024 * 1024, `${Buffer.byteLength(html)} bytes`);
  const generator = html.match(/<meta name="generator" content="([^"]*)">/)?.[1] ?? '';
  for (const library of ['libcsv, zlib, libzip, expat', 'ReadStat', 'Emscripten']) {
    assert.match(generator, new RegExp(`${library}: [^;?]*[0-9]`), library);
  }
});
