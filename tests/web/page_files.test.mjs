// SPDX-FileCopyrightText: 2026 Kavrund developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Own files in the page, as an attacker would craft them (made here): the
// page answers while a file is read and gives back the memory a refused one
// took (each file is read in a worker of its own); a refusal changes language
// without the file being read again; a file named like a folder of the
// module's file system loads; a file's direction marks do not turn a message
// around, and a message keeps its line breaks.
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { resolve } from 'node:path';
import { pathToFileURL } from 'node:url';
import { after, before, test } from 'node:test';

import { longAttributeWorkbook, sharedTextsWorkbook } from './attack_files.mjs';
import { closeBrowser, load, openPage, ready, startBrowser } from './page_support.mjs';
import { needed } from './core_module.mjs';

let browser;
before(async () => { browser = await startBrowser(); });
after(closeBrowser);

async function upload(page, name, buffer) {
  await page.click('#population-button');
  await page.setInputFiles('#file-input', { name, mimeType: 'application/octet-stream', buffer });
}

// Workers the page starts, one for each reading of a file.
function countWorkers(page) {
  const workers = { made: 0 };
  page.on('worker', () => { workers.made += 1; });
  return workers;
}

test('a file named tmp, dev, home or proc loads', async () => {
  const { context, page, problems } = await openPage();
  try {
    await ready(page);
    for (const [k, name] of ['tmp', 'dev', 'home', 'proc'].entries()) {
      await upload(page, name, Buffer.from(`Titel ${name}\n${k + 2} 1\nx\n${'1\n'.repeat(k + 2)}`));
      await page.waitForFunction((n) => document.getElementById('pop-persons').textContent === String(n), k + 2);
      assert.equal(await page.textContent('#pop-title'), `Titel ${name}`);
    }
    assert.deepEqual(problems, []);
  } finally {
    await context.close();
  }
});

test('a workbook with a 64 MB attribute: the page answers while it is read, and its refusal changes language without a second reading', async () => {
  // The table of texts comes first and takes a while to read: the reading
  // is still under way when the page is asked something.
  const file = longAttributeWorkbook(64, 300000);
  assert.ok(file.length < 100 * 1024, `${file.length} bytes`);
  const { context, page, problems } = await openPage();
  const workers = countWorkers(page);
  try {
    await ready(page);
    await load(page, { file: 'klas.pop' });
    const made = workers.made;
    await upload(page, 'aanval.xlsx', file);
    await page.waitForSelector('body[data-reading]');
    // A switch of language (Ctrl+L) made while the file is read: the
    // reading dialog speaks English before the reading is over.
    await page.keyboard.press('Control+L');
    assert.deepEqual(await page.evaluate(() => [document.getElementById('reading-text').textContent,
      document.getElementById('reading-cancel').textContent, document.body.hasAttribute('data-reading')]),
    ['Reading the file.', 'Cancel', true]);
    await page.waitForSelector('#message-dialog[open]', { timeout: 60000 });
    const english = await page.textContent('#message-text');
    assert.equal(workers.made, made + 1);
    await page.keyboard.press('Control+L');
    const dutch = await page.textContent('#message-text');
    await page.keyboard.press('Control+L');
    assert.equal(await page.textContent('#message-text'), english);
    assert.notEqual(dutch, english);
    assert.ok(dutch.length > 20, dutch);
    assert.equal(workers.made, made + 1, 'no second reading for the other language');
    await page.click('#message-ok');
    assert.equal(await page.textContent('#pop-persons'), '40', 'the population before stays');
    // The attack's own file, 66 KB, the attribute alone: the same refusal.
    const alone = longAttributeWorkbook(64);
    assert.ok(alone.length < 70 * 1024, `${alone.length} bytes`);
    await upload(page, 'aanval.xlsx', alone);
    await page.waitForSelector('#message-dialog[open]', { timeout: 60000 });
    assert.equal(await page.textContent('#message-text'), english);
    await page.click('#message-ok');
    assert.equal(await page.textContent('#pop-persons'), '40');
    assert.deepEqual(problems, []);
  } finally {
    await context.close();
  }
});

// The resident memory of the browser's page processes (a dedicated worker
// lives in its page's), in MB.
async function pagesMemory(cdp) {
  const { processInfo } = await cdp.send('SystemInfo.getProcessInfo');
  let kilobytes = 0;
  for (const { type, id } of processInfo) {
    if (type !== 'renderer') continue;
    try {
      kilobytes += Number(readFileSync(`/proc/${id}/status`, 'utf8').match(/VmRSS:\s+(\d+)/)[1]);
    } catch { /* gone meanwhile */ }
  }
  return kilobytes / 1024;
}

// The memory once an ended worker's is given back (the browser frees it a
// moment after the end): at most `limit` MB, or what it is after a while.
async function memoryBackTo(cdp, limit) {
  let now = await pagesMemory(cdp);
  for (let k = 0; k < 100 && now > limit; ++k) {
    await new Promise((resolve) => { setTimeout(resolve, 100); });
    now = await pagesMemory(cdp);
  }
  return now;
}

test('a refused workbook with a huge table of texts leaves the page\'s memory as it was; "Annuleer" stops a reading', async () => {
  const file = sharedTextsWorkbook(200);
  const { context, page, problems } = await openPage();
  const cdp = await page.context().browser().newBrowserCDPSession();
  try {
    await ready(page);
    await load(page, { file: 'stad.pop' });
    const persons = await page.textContent('#pop-persons');
    const start = await pagesMemory(cdp);
    // The memory the worker takes while it reads is seen, which shows that
    // the measure counts it.
    let most = start;
    let reading = true;
    const watch = (async () => {
      while (reading) {
        most = Math.max(most, await pagesMemory(cdp));
        await new Promise((resolve) => { setTimeout(resolve, 50); });
      }
    })();
    await upload(page, 'teksten.xlsx', file);
    await page.waitForSelector('#message-dialog[open]', { timeout: 60000 });
    reading = false;
    await watch;
    assert.match(await page.textContent('#message-text'), /meer dan 2097152 verschillende teksten/);
    await page.click('#message-ok');
    await load(page, { file: 'stad.pop' });
    const end = await memoryBackTo(cdp, start + 100);
    assert.ok(most - start > 300, `while reading ${most.toFixed(0)} MB, before ${start.toFixed(0)} MB`);
    assert.ok(end - start < 100, `after ${end.toFixed(0)} MB, before ${start.toFixed(0)} MB`);

    // The same file again, stopped while it is read.
    await upload(page, 'teksten.xlsx', file);
    await page.waitForSelector('body[data-reading]');
    await page.click('#reading-cancel');
    await page.waitForSelector('#reading-dialog', { state: 'hidden' });
    assert.equal(await page.evaluate(() => document.body.hasAttribute('data-reading')), false);
    assert.equal(await page.isVisible('#message-dialog'), false);
    assert.equal(await page.textContent('#pop-persons'), persons);
    const stopped = await memoryBackTo(cdp, start + 100);
    assert.ok(stopped - start < 100, `after the stop ${stopped.toFixed(0)} MB, before ${start.toFixed(0)} MB`);
    assert.deepEqual(problems, []);
  } finally {
    await cdp.detach();
    await context.close();
  }
});

// Where the characters of `text` stand in `id`'s box: their left edges and tops.
function placesOf(page, id, text) {
  return page.evaluate(([where, part]) => {
    const node = document.getElementById(where).firstChild;
    const from = node.data.indexOf(part);
    const range = document.createRange();
    return Array.from(part, (_, k) => {
      range.setStart(node, from + k);
      range.setEnd(node, from + k + 1);
      const box = range.getBoundingClientRect();
      return { left: box.left, top: box.top };
    });
  }, [id, text]);
}

test('a notice keeps its line breaks, and a name with direction marks does not turn the rest of it around', async () => {
  const { context, page, problems } = await openPage();
  try {
    await ready(page);
    // Two text columns, the first named with a right-to-left mark and a
    // right-to-left override, and a record with a missing value.
    const names = ['\u200f\u202enaam', 'adres', 'leeftijd', 'lengte'];
    await upload(page, 'richting.csv', Buffer.from(`${names.join(';')}\nAn;Dorp 1;20;170\nBo;Stad 2;31;\nCor;Weg 3;44;180\nDe;Laan 4;52;175\n`));
    await page.waitForSelector('#message-dialog[open]');
    const notice = await page.textContent('#message-text');
    const lines = notice.split('\n');
    assert.equal(lines.length, 3, notice);
    // Each line starts at the box's left edge, below the one before.
    const starts = [];
    for (const line of lines) starts.push((await placesOf(page, 'message-text', line.slice(0, 4)))[0]);
    for (let k = 1; k < starts.length; ++k) {
      assert.ok(starts[k].top > starts[k - 1].top, JSON.stringify(starts));
      assert.ok(Math.abs(starts[k].left - starts[0].left) < 1, JSON.stringify(starts));
    }
    // What follows the name reads from left to right.
    assert.match(lines[1], /"naam".*"adres"\.$/);
    const places = await placesOf(page, 'message-text', lines[1].slice(lines[1].indexOf('naam')));
    for (let k = 1; k < places.length; ++k) assert.ok(places[k].left > places[k - 1].left, JSON.stringify(places));
    assert.deepEqual(problems, []);
  } finally {
    await context.close();
  }
});

test('where the page may start no worker, a file is read in a module of its own in the page all the same', async () => {
  const context = await browser.newContext();
  // As a frame whose security policy allows no worker.
  await context.addInitScript(() => {
    window.Worker = function Worker() { throw new DOMException('no worker here', 'SecurityError'); };
  });
  const page = await context.newPage();
  const problems = [];
  page.on('pageerror', (error) => problems.push(error.message));
  const workers = countWorkers(page);
  try {
    await page.goto(pathToFileURL(resolve(needed('KAVRUND_PAGE'))).href);
    await ready(page);
    await load(page, { file: 'klas.pop' });
    assert.equal(await page.textContent('#pop-persons'), '40');
    await upload(page, 'tekst.csv', Buffer.from('a;b\nx;y\nz;w\n'));
    await page.waitForSelector('#message-dialog[open]');
    assert.match(await page.textContent('#message-text'), /geen bruikbare variabele/);
    await page.keyboard.press('Control+L');
    assert.match(await page.textContent('#message-text'), /no usable variable/);
    assert.equal(workers.made, 0);
    assert.deepEqual(problems, []);
  } finally {
    await context.close();
  }
});
