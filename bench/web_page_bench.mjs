// SPDX-FileCopyrightText: 2026 Kavrund developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A "Snel" run of 1000 samples of 1000 on the largest example (30000 records
// of 10 variables, non-response and weighting on) in the page, opened from
// disk in Debian's Chromium, against the same run of the desktop's core and
// chart session compiled natively (kavrund_core_probe; it draws into display
// lists as the page's module does). Best of five each; prints both and their
// ratio. Usage: node bench/web_page_bench.mjs PAGE PROBE EXAMPLES
import { execFileSync } from 'node:child_process';
import { createRequire } from 'node:module';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';

const [pagePath, probePath, examplesPath] = process.argv.slice(2);
if (!examplesPath) throw new Error('usage: node bench/web_page_bench.mjs PAGE PROBE EXAMPLES');
const root = join(dirname(fileURLToPath(import.meta.url)), '..');
const { chromium } = createRequire(join(root, 'web', 'package.json'))('playwright-core');
const examples = resolve(examplesPath);
const tries = 5;
// groot.pop: income (2) in samples of 1000, non-response by income class (3),
// weighting by age class (4).
const runSettings = 'file=groot.pop,target=1,f0=1000,f3=1000,nonresp=1,nrpvar=2,weighting=1,aux=3,interval=0';

const native = [];
for (let k = 0; k < tries; ++k) {
  const out = JSON.parse(execFileSync(resolve(probePath), ['windows', examples, runSettings], { encoding: 'utf8', maxBuffer: 1 << 28 }));
  if (!out.runMs) throw new Error(JSON.stringify(out).slice(0, 200));
  native.push(out.runMs);
}

const browser = await chromium.launch({ executablePath: '/usr/bin/chromium', args: ['--no-sandbox', '--disable-dev-shm-usage'] });
const page = await browser.newPage();
const inPage = [];
try {
  await page.goto(pathToFileURL(resolve(pagePath)).href);
  await page.waitForSelector('body[data-state="klaar"]');
  await page.click('#population-button');
  await page.click('#example-list button:text-is("groot.pop")');
  await page.waitForFunction(() => document.getElementById('pop-persons').textContent !== '0');
  await page.selectOption('#var-list', { index: 1 });
  for (const [k, value] of [[0, '1000'], [3, '1000']]) {
    await page.fill(`#field-${k}`, value);
    await page.press(`#field-${k}`, 'Tab');
  }
  await page.check('input[name=nonresponse][value="1"]');
  await page.selectOption('#nrp-list', { index: 2 });
  await page.check('input[name=weighting][value="1"]');
  await page.selectOption('#aux-list', { index: 3 });
  for (let k = 0; k < tries; ++k) {
    await page.click('#start-button');
    await page.waitForSelector('#chart-dialog[open]');
    await page.evaluate(() => {
      window.kavrundBenchStart = performance.now();
      document.getElementById('chart-auto').click();
    });
    const handle = await page.waitForFunction(() => {
      const bar = document.getElementById('progress-area');
      return bar.getAttribute('aria-valuenow') === bar.getAttribute('aria-valuemax') &&
        performance.now() - window.kavrundBenchStart;
    }, null, { polling: 1, timeout: 300000 });
    inPage.push(await handle.jsonValue());
    await page.click('#chart-ok');
  }
} finally {
  await browser.close();
}
const best = (values) => Math.min(...values);
console.log(`native (desktop's core and charts): ${best(native).toFixed(1)} ms`);
console.log(`page (Chromium, WebAssembly):       ${best(inPage).toFixed(1)} ms`);
console.log(`ratio page / native: ${(best(inPage) / best(native)).toFixed(2)} (goal: at most 2)`);
