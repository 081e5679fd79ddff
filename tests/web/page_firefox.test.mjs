// SPDX-FileCopyrightText: 2026 Kavrund developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The page in Debian's Firefox ESR (driven by puppeteer-core over WebDriver
// BiDi), opened from disk: the core starts, an example loads, a run goes to
// its end with "Snel" and the statistics window shows the desktop's figures
// for it (the desktop's core compiled natively, kavrund_core_probe), in
// Dutch and, after Ctrl+L, in English.
import assert from 'node:assert/strict';
import { createRequire } from 'node:module';
import { dirname, join, resolve } from 'node:path';
import { test } from 'node:test';
import { fileURLToPath, pathToFileURL } from 'node:url';

import { needed, probe } from './core_module.mjs';

// The values of the statistics window's rows from the core's description of
// the window (a line of geometry, then a row a line, its value last).
const statisticsValues = (text) =>
  text.split('\n').slice(1).filter((line) => line !== '').map((line) => line.split('\t')[4]);

const root = join(dirname(fileURLToPath(import.meta.url)), '..', '..');
const puppeteer = createRequire(join(root, 'web', 'package.json'))('puppeteer-core');

test('Firefox ESR runs the page from disk and shows the desktop\'s statistics', async () => {
  const examples = resolve(needed('KAVRUND_EXAMPLES'));
  const [native] = probe('windows', examples, 'file=klas.pop,target=3,f0=10,interval=0');
  const browser = await puppeteer.launch({
    browser: 'firefox', executablePath: '/usr/bin/firefox-esr', headless: true,
    extraPrefsFirefox: { 'browser.download.dir': '/tmp' },
  });
  try {
    const page = await browser.newPage();
    const problems = [];
    page.on('pageerror', (error) => problems.push(error.message));
    await page.goto(pathToFileURL(resolve(needed('KAVRUND_PAGE'))).href);
    await page.waitForSelector('body:not([data-state="bezig"])');
    assert.equal(await page.$eval('body', (body) => body.dataset.state), 'klaar',
      await page.$eval('#page-message', (p) => p.textContent));
    await page.click('#population-button');
    const [klas] = await page.$$('xpath/.//div[@id="example-list"]/button[text()="klas.pop"]');
    await klas.click();
    await page.waitForFunction(() => document.getElementById('pop-persons').textContent === '40');
    await page.select('#var-list', (await page.$$eval('#var-list option', (o) => o[3].value)));
    await page.$eval('#field-0', (field) => field.focus());
    await page.$eval('#field-0', (field) => { field.value = ''; });
    await page.type('#field-0', '10');
    await page.keyboard.press('Tab');
    await page.click('#start-button');
    await page.waitForSelector('#chart-dialog[open]');
    await page.click('#chart-auto');
    await page.waitForFunction(() => document.getElementById('progress-area').getAttribute('aria-valuenow') === '1000',
      { timeout: 120000 });
    assert.equal(await page.$eval('#chart-description', (p) => p.textContent), native.description);
    await page.click('#chart-statistics');
    const shown = await page.$$eval('#statistics-panel .statistics-value', (values) => values.map((v) => v.textContent));
    assert.deepEqual(shown, statisticsValues(native.statistics));
    // Ctrl+L: the open statistics window in English, as the desktop's core gives it.
    const [english] = probe('english', 'windows', examples, 'file=klas.pop,target=3,f0=10,interval=0');
    await page.keyboard.down('Control');
    await page.keyboard.press('l');
    await page.keyboard.up('Control');
    assert.equal(await page.$eval('html', (html) => html.lang), 'en');
    assert.deepEqual(await page.$$eval('#statistics-panel .statistics-value', (values) => values.map((v) => v.textContent)),
      statisticsValues(english.statistics));
    assert.deepEqual(problems, []);
  } finally {
    await browser.close();
  }
});

test('Firefox ESR at 1366 x 768: no scroll bar, numbers in each language, the aid windows docked beside the whole chart', async () => {
  const browser = await puppeteer.launch({ browser: 'firefox', executablePath: '/usr/bin/firefox-esr', headless: true });
  try {
    const page = await browser.newPage();
    await page.setViewport({ width: 1366, height: 768 });
    const problems = [];
    page.on('pageerror', (error) => problems.push(error.message));
    await page.goto(pathToFileURL(resolve(needed('KAVRUND_PAGE'))).href);
    await page.waitForSelector('body:not([data-state="bezig"])');
    const noScrollBar = () => page.evaluate(() => {
      const root = document.documentElement;
      return root.scrollHeight <= root.clientHeight && root.scrollWidth <= root.clientWidth;
    });
    assert.ok(await noScrollBar());
    await page.click('#population-button');
    const [stad] = await page.$$('xpath/.//div[@id="example-list"]/button[text()="stad.pop"]');
    await stad.click();
    await page.waitForFunction(() => document.getElementById('pop-persons').textContent === '30000');
    const type = async (id, typed) => {
      await page.$eval(id, (field) => { field.focus(); field.value = ''; });
      await page.type(id, typed);
      await page.keyboard.press('Tab');
    };
    // Dutch takes the decimal comma.
    await type('#field-4', '2,5');
    assert.equal(await page.$eval('#field-4', (field) => field.getAttribute('aria-invalid')), null);
    // English refuses the comma, with its reason.
    await page.keyboard.down('Control');
    await page.keyboard.press('l');
    await page.keyboard.up('Control');
    await type('#field-5', '5,000');
    await page.waitForFunction(() => document.getElementById('field-5').getAttribute('aria-invalid') === 'true');
    assert.equal(await page.$eval('#field-5-refusal', (balloon) => balloon.textContent),
      'Invalid value: a number with a point as the decimal separator; use a point for decimals; no thousands separators');
    await page.waitForFunction(() => document.activeElement.id === 'field-5');
    await type('#field-5', '100');
    await page.click('#start-button');
    await page.waitForSelector('#chart-dialog[open]');
    for (const item of ['Details', 'Last sample']) {
      await page.click('#aid-button');
      const [entry] = await page.$$(`xpath/.//div[@id="aid-menu"]/*[text()="${item}"]`);
      await entry.click();
    }
    await page.click('#chart-auto');
    await page.waitForFunction(() => document.getElementById('progress-area').getAttribute('aria-valuenow') === '1000',
      { timeout: 120000 });
    const covered = await page.evaluate(() => {
      const area = document.getElementById('chart-area').getBoundingClientRect();
      const found = [];
      for (let x = area.left + 1; x < area.right - 1; x += 10) {
        for (let y = area.top + 1; y < area.bottom - 1; y += 10) {
          if (!document.getElementById('chart-client').contains(document.elementFromPoint(x, y))) found.push([x, y]);
        }
      }
      return found;
    });
    assert.deepEqual(covered, []);
    assert.ok(await noScrollBar());
    assert.deepEqual(problems, []);
  } finally {
    await browser.close();
  }
});
