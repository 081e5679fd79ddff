// SPDX-FileCopyrightText: 2026 Kavrund developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The page against the desktop's core and charts, on the same work: a "Snel"
// run of 1000 samples of 1000 on the largest example (30000 records of 10
// variables, non-response and weighting on), each try from the generator as
// at the program's start. In the page (opened from disk in Debian's
// Chromium) "Opnieuw beginnen" with seed 0 restarts it before each run, and
// the run is timed inside the page from "Snel" to its last drawing; natively
// each try is a fresh kavrund_core_probe (the same session code drawing the
// same charts into display lists, the whole chart drawn and written out at
// the end as the page's last slice does). The tries alternate, page and
// native, so that both see the machine alike; each pair gives a ratio, and
// their median is held against the goal. Both sides must describe the same
// chart at the end. The first WARMUP tries of each side (alternated as the
// rest) are run and shown but left out of the ratios: they measure the
// browser's compiler tiers (WebAssembly's baseline code before the optimised
// code replaces it) and the disk cache, not the steady speed a class sees
// from the second run on. Exits 1 when the goal is missed.
// Usage: node bench/web_page_bench.mjs PAGE PROBE EXAMPLES [TRIES [WARMUP]]
import { execFileSync } from 'node:child_process';
import { createRequire } from 'node:module';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';

const [pagePath, probePath, examplesPath, triesText, warmupText] = process.argv.slice(2);
if (!examplesPath) throw new Error('usage: node bench/web_page_bench.mjs PAGE PROBE EXAMPLES [TRIES]');
const root = join(dirname(fileURLToPath(import.meta.url)), '..');
const { chromium } = createRequire(join(root, 'web', 'package.json'))('playwright-core');
const examples = resolve(examplesPath);
const tries = Number(triesText ?? 9);
const warmup = Number(warmupText ?? 5);
const GOAL = 1.3;
// groot.pop: income (2) in samples of 1000, non-response by income class (3),
// weighting by age class (4).
const runSettings = 'file=groot.pop,target=1,f0=1000,f3=1000,nonresp=1,nrpvar=2,weighting=1,aux=3,interval=0,bench=1';

function nativeTry() {
  const out = JSON.parse(execFileSync(resolve(probePath), ['windows', examples, runSettings],
    { encoding: 'utf8', maxBuffer: 1 << 28 }));
  if (!out.runMs) throw new Error(JSON.stringify(out).slice(0, 200));
  return out;
}

const browser = await chromium.launch({ executablePath: '/usr/bin/chromium', args: ['--no-sandbox', '--disable-dev-shm-usage'] });
const page = await browser.newPage({ viewport: { width: 1920, height: 1080 } });
const pairs = [];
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
  const pageTry = async () => {
    await page.click('#start-button');
    await page.waitForSelector('#chart-dialog[open]');
    // The generator as at the program's start.
    await page.click('#aid-button');
    await page.click('#aid-menu [role=menuitem]:text-is("Opnieuw beginnen...")');
    await page.fill('#restart-seed', '0');
    await page.click('#restart-ok');
    await page.waitForSelector('#restart-dialog', { state: 'hidden' });
    // Timed in the page: from the click to the drawing that completes the
    // run, seen by an observer of the progress bar (no polling beside the run).
    const ms = await page.evaluate(() => new Promise((done) => {
      const bar = document.getElementById('progress-area');
      let start = 0;
      const seen = new MutationObserver(() => {
        if (bar.getAttribute('aria-valuenow') !== bar.getAttribute('aria-valuemax')) return;
        seen.disconnect();
        done(performance.now() - start);
      });
      seen.observe(bar, { attributes: true, attributeFilter: ['aria-valuenow'] });
      start = performance.now();
      document.getElementById('chart-auto').click();
    }));
    await page.waitForTimeout(30);
    const description = await page.textContent('#chart-description');
    await page.click('#chart-ok');
    return { ms, description };
  };
  for (let k = 0; k < warmup + tries; ++k) {
    // Alternating which goes first.
    let inPage;
    let native;
    if (k % 2 === 0) {
      inPage = await pageTry();
      native = nativeTry();
    } else {
      native = nativeTry();
      inPage = await pageTry();
    }
    if (inPage.description !== native.description) {
      throw new Error(`the page drew another run:\n  page:   ${inPage.description}\n  native: ${native.description}`);
    }
    const pair = { page: inPage.ms, native: native.runMs, ratio: inPage.ms / native.runMs };
    if (k < warmup) {
      console.log(`warm-up ${k + 1} (left out): page ${pair.page.toFixed(1)} ms, native ${pair.native.toFixed(1)} ms, ratio ${pair.ratio.toFixed(2)}`);
    } else {
      pairs.push(pair);
    }
  }
} finally {
  await browser.close();
}
const median = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  const middle = Math.floor(sorted.length / 2);
  return sorted.length % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
};
for (const [k, pair] of pairs.entries()) {
  console.log(`try ${k + 1}: page ${pair.page.toFixed(1)} ms, native ${pair.native.toFixed(1)} ms, ratio ${pair.ratio.toFixed(2)}`);
}
const ratio = median(pairs.map((pair) => pair.ratio));
console.log(`${pairs.length} paired tries after ${warmup} warm-up tries on each side`);
console.log(`median page (Chromium, WebAssembly): ${median(pairs.map((p) => p.page)).toFixed(1)} ms`);
console.log(`median native (desktop's core and charts): ${median(pairs.map((p) => p.native)).toFixed(1)} ms`);
console.log(`median of the paired ratios page / native: ${ratio.toFixed(2)} (goal: at most ${GOAL})`);
if (!(ratio <= GOAL)) {
  console.log('goal missed');
  process.exit(1);
}
