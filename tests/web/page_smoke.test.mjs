// SPDX-FileCopyrightText: 2026 Kavrund developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The self-contained page opened from disk in Debian's Chromium: the core
// runs in it without a single request and shows the statistics of the same
// run as the WebAssembly core gives under Node (whose runs the core tests
// compare with the desktop's).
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
    page.on('request', (request) => { if (request.url() !== url) problems.push(`request ${request.url()}`); });
    await page.goto(url);
    await page.waitForSelector('body:not([data-state="bezig"])');
    assert.equal(await page.getAttribute('body', 'data-state'), 'klaar', await page.textContent('#status'));
    assert.deepEqual(await page.locator('#statistics dd').allTextContents(), expected.statistics);
    assert.equal(await page.textContent('#status'), `${expected.drawn} steekproeven getrokken.`);
    assert.deepEqual(problems, []);
  } finally {
    await browser.close();
  }
});
