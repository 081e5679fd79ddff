// SPDX-FileCopyrightText: 2026 Kavrund developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The browser tests' set-up: Debian's Chromium, the page opened from disk
// with whatever is not the page itself recorded as a problem, and what a
// student does in it (load, settle the main window, run to the end).
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';

import { needed } from './core_module.mjs';

const root = join(dirname(fileURLToPath(import.meta.url)), '..', '..');
const webRequire = createRequire(join(root, 'web', 'package.json'));
const { chromium } = webRequire('playwright-core');
const axeScript = readFileSync(webRequire.resolve('axe-core/axe.min.js'), 'utf8');
const examples = resolve(needed('KAVRUND_EXAMPLES'));
const pageUrl = pathToFileURL(resolve(needed('KAVRUND_PAGE'))).href;

// Runs are given as in page_windows.test.mjs: the file, the target (list
// index), the fields typed (by field number), the radio groups and lists.
export function probeSettings(run, ratio = 1) {
  const parts = [`file=${run.file}`, `ratio=${ratio}`];
  if (run.target !== undefined) parts.push(`target=${run.target}`);
  for (const [k, value] of Object.entries(run.fields)) parts.push(`f${k}=${value}`);
  for (const key of ['nonresp', 'nrpvar', 'weighting', 'aux', 'interval', 'compression', 'seed']) {
    if (run[key] !== undefined) parts.push(`${key}=${run[key]}`);
  }
  return parts.join(',');
}

let browser;
// Debian's Chromium, once for a test file's pages.
export async function startBrowser() {
  browser = await chromium.launch({ executablePath: '/usr/bin/chromium', args: ['--no-sandbox', '--disable-dev-shm-usage'] });
  return browser;
}
export async function closeBrowser() { await browser?.close(); }

// A fresh page (a fresh core: the generator as at the program's start) that
// records anything that is not the page itself being asked for.
export async function openPage(options = {}) {
  const context = await browser.newContext({ acceptDownloads: true, ...options });
  const page = await context.newPage();
  const problems = [];
  page.on('pageerror', (error) => problems.push(error.message));
  page.on('console', (message) => { if (message.type() === 'error') problems.push(message.text()); });
  page.on('request', (request) => {
    const url = request.url();
    if (!url.startsWith('file:') && !url.startsWith('blob:') && !url.startsWith('data:')) problems.push(`request ${url}`);
  });
  await page.goto(options.url ?? pageUrl);
  return { context, page, problems };
}

export async function ready(frame) {
  await frame.waitForSelector('body:not([data-state="bezig"])');
  assert.equal(await frame.getAttribute('body', 'data-state'), 'klaar', await frame.textContent('#page-message'));
}

export async function load(frame, run) {
  await frame.click('#population-button');
  if (run.own) {
    await frame.setInputFiles('#file-input', join(examples, run.file));
  } else {
    await frame.click(`#example-list button:text-is("${run.file}")`);
  }
  await frame.waitForFunction(() => document.getElementById('pop-persons').textContent !== '0');
}

export async function settle(frame, run) {
  if (run.target !== undefined) await frame.selectOption('#var-list', { index: run.target });
  for (const [k, value] of Object.entries(run.fields)) {
    await frame.fill(`#field-${k}`, value);
    await frame.press(`#field-${k}`, 'Tab');
  }
  if (run.nonresp !== undefined) await frame.check(`input[name=nonresponse][value="${run.nonresp}"]`);
  if (run.nrpvar !== undefined) await frame.selectOption('#nrp-list', { index: run.nrpvar });
  if (run.weighting !== undefined) await frame.check(`input[name=weighting][value="${run.weighting}"]`);
  if (run.aux !== undefined) await frame.selectOption('#aux-list', { index: run.aux });
  if (run.interval !== undefined) await frame.check(`input[name=mode][value="${run.interval}"]`);
}

export async function runToEnd(frame) {
  await frame.click('#start-button');
  await frame.waitForSelector('#chart-dialog[open]');
  await frame.click('#chart-auto');
  await waitForEnd(frame);
}

export async function waitForEnd(frame) {
  await frame.waitForFunction(() => {
    const bar = document.getElementById('progress-area');
    return document.getElementById('stop-label').textContent !== '' ||
      bar.getAttribute('aria-valuenow') === bar.getAttribute('aria-valuemax');
  }, null, { timeout: 120000 });
  // The last slice's texts follow its drawing.
  await frame.waitForTimeout(50);
}

// The values of the statistics window's rows, in order, from the core's
// description of the window (kv_chart_statistics: a line of geometry, then
// a row a line, its value last).
export function statisticsValues(text) {
  return text.split('\n').slice(1).filter((line) => line !== '').map((line) => line.split('\t')[4]);
}

export async function statistics(frame) {
  await frame.click('#chart-statistics');
  const values = await frame.locator('#statistics-panel .statistics-value').allTextContents();
  await frame.click('#statistics-ok');
  return values;
}

export async function axeViolations(page) {
  await page.addScriptTag({ content: axeScript });
  const result = await page.evaluate(async () => axe.run(document));
  return result.violations.map((v) => `${v.id}: ${v.nodes.map((n) => n.target.join(' ')).join(', ')}`);
}
