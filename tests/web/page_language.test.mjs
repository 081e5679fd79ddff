// SPDX-FileCopyrightText: 2026 Kavrund developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The page in English, opened from disk in Debian's Chromium: no Dutch left
// on any panel or dialog, the run's texts as the desktop's core gives them
// in English, a switch with windows open changing them at once and a switch
// back giving exactly the Dutch page again; nothing clipped at browser zoom
// 100% and 200%, axe-core content; the choice kept for the next visit (and
// Dutch where the page may keep nothing); the English manual.
import assert from 'node:assert/strict';
import { mkdtempSync, readFileSync, writeFileSync, copyFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join, resolve } from 'node:path';
import { after, before, test } from 'node:test';
import { fileURLToPath, pathToFileURL } from 'node:url';

import { windowTexts } from '../../web/window_texts.mjs';
import { needed, probe } from './core_module.mjs';
import {
  axeViolations, closeBrowser, load, openPage, probeSettings, ready, settle, startBrowser, statisticsValues,
  waitForEnd,
} from './page_support.mjs';

const root = join(dirname(fileURLToPath(import.meta.url)), '..', '..');
const examples = resolve(needed('KAVRUND_EXAMPLES'));

before(startBrowser);
after(closeBrowser);

// The words (three letters or more) that only the Dutch side of the
// catalogue uses, as the desktop's language tests take them: a text holding
// one is Dutch.
const dutchOnly = (() => {
  const words = (text) => (text.match(/\p{L}{3,}/gu) ?? []).map((w) => w.toLowerCase());
  const pairs = Object.entries(windowTexts(join(root, 'translations', 'kavrund_en.ts')));
  const unescape = (field) => field.replace(/\\(.)/g, (_, c) => (c === 'n' ? '\n' : c === 't' ? '\t' : c));
  for (const line of readFileSync(join(root, 'core', 'texts_en.tsv'), 'utf8').split('\n')) {
    if (line && !line.startsWith('#') && line.includes('\t')) pairs.push(line.split('\t', 2).map(unescape));
  }
  const dutch = new Set(pairs.flatMap(([d]) => words(d)));
  for (const [, e] of pairs) for (const w of words(e)) dutch.delete(w);
  return (text) => words(text).filter((w) => dutch.has(w));
})();

// Every text of the document, with where it stands: text nodes, the
// accessible names, descriptions and values, and the language.
function pageTexts(page) {
  return page.evaluate(() => {
    const where = (element) => {
      const named = element.closest('[id]');
      return `${named ? `#${named.id} ` : ''}${element.localName}`;
    };
    const texts = [];
    const walker = document.createTreeWalker(document.documentElement, NodeFilter.SHOW_ELEMENT | NodeFilter.SHOW_TEXT);
    for (let node = walker.currentNode; node; node = walker.nextNode()) {
      if (node.nodeType === Node.TEXT_NODE) {
        if (!node.parentElement.closest('script, style') && node.data.trim()) texts.push([where(node.parentElement), node.data]);
        continue;
      }
      for (const name of ['lang', 'aria-label', 'aria-description', 'aria-valuetext', 'title']) {
        if (node.hasAttribute(name)) texts.push([`${where(node)}@${name}`, node.getAttribute(name)]);
      }
    }
    return texts;
  });
}

const canvasBytes = (page) => page.evaluate(() => {
  const canvas = document.getElementById('chart-canvas');
  return Array.from(canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data.slice(0, 1 << 22))
    .reduce((hash, byte) => (Math.imul(hash, 31) + byte) | 0, 7);
});

async function openMenuItem(page, item) {
  await page.focus('#chart-ok');
  await page.keyboard.press('Shift+F10');
  await page.click(`#aid-menu [role^=menuitem]:text-is("${item}")`);
}

// The interval window's run with weighting and the missed intervals marked
// (words drawn on the chart).
const run = { file: 'stad.pop', target: 3, fields: { 0: '200', 3: '300' }, weighting: 1, aux: 5, interval: 1 };

test('switching with windows open: every text at once in English, none Dutch, the run\'s texts as the desktop\'s in English; and back exactly', async () => {
  const [native] = probe('english', 'windows', examples, `${probeSettings(run)},aids=8`);
  const [refusal] = probe('english', 'refusals', examples, 'stad.pop', '0:abc');
  // The browser's own language does not choose.
  const { context, page, problems } = await openPage({ locale: 'en-GB' });
  try {
    await ready(page);
    assert.equal(await page.getAttribute('html', 'lang'), 'nl');
    assert.equal(await page.textContent('#exit-button'), 'Stop');
    await load(page, run);

    // A refusal under its field.
    await page.fill('#field-0', 'abc');
    await page.press('#field-0', 'Tab');
    const dutchRefusal = await page.textContent('#field-0-refusal');
    await page.keyboard.press('Control+L');
    assert.equal(await page.textContent('#field-0-refusal'), refusal[0]);
    await page.keyboard.press('Control+L');
    assert.equal(await page.textContent('#field-0-refusal'), dutchRefusal);
    await page.press('#field-0', 'Escape');

    await page.click('#variable-button');
    await page.selectOption('#variable-choice', { index: 1 });
    await page.click('#variable-ok');
    await page.click('#distribution-ok');
    // The chooser closes on the distribution window's close event, a task
    // later: until then the main window takes no typing.
    await page.waitForSelector('#variable-dialog:not([open])', { state: 'attached' });
    await settle(page, run);
    await page.click('#start-button');
    await page.waitForSelector('#chart-dialog[open]');
    await openMenuItem(page, 'Gemiste intervallen markeren');
    await page.click('#chart-auto');
    await waitForEnd(page);
    await openMenuItem(page, 'Details');
    await page.click('#details-ok');
    await openMenuItem(page, 'Laatste steekproef');
    await page.click('#last-sample-ok');
    await page.click('#chart-statistics');

    const dutch = await pageTexts(page);
    const dutchChart = await canvasBytes(page);
    await page.keyboard.press('Control+L');
    const english = await pageTexts(page);
    assert.equal(await page.getAttribute('html', 'lang'), 'en');
    assert.equal(await page.title(), 'Kavrund: Simulation of opinion polls');
    // The example files keep their names.
    const dutchLeft = english.filter(([where, shown]) => !where.startsWith('#example-list') && dutchOnly(shown).length)
      .map(([where, shown]) => `${where}: ${shown} (${dutchOnly(shown)})`);
    assert.deepEqual(dutchLeft, []);
    assert.equal(await page.textContent('#chart-description'), native.description);
    assert.deepEqual(await page.locator('#statistics-panel .statistics-value').allTextContents(),
      statisticsValues(native.statistics));
    assert.equal(await page.textContent('#last-sample-summary'), native.lastSample.split('\f')[0]);
    assert.notEqual(await canvasBytes(page), dutchChart, 'the chart\'s words drawn in English');
    assert.equal(await page.evaluate(() => document.activeElement.id), 'statistics-ok');

    await page.keyboard.press('Control+L');
    assert.deepEqual(await pageTexts(page), dutch);
    assert.equal(await canvasBytes(page), dutchChart);
    assert.deepEqual(problems, []);
  } finally {
    await context.close();
  }
});

// The page's texts whose box is too small for them, or that stick out of
// their panel or window, or that run into a control to their right on the
// same line (the measure passes on the Dutch page).
function clipped(page) {
  return page.evaluate(() => {
    const found = [];
    const shown = [...document.querySelectorAll('body *')].filter((element) => {
      if (element.closest('[hidden], dialog:not([open]), script, style, .sr-only, option')) return false;
      const box = element.getBoundingClientRect();
      return box.width > 0 && box.height > 0;
    });
    const ownText = (element) => [...element.childNodes].some((n) => n.nodeType === Node.TEXT_NODE && /\p{L}/u.test(n.data));
    const name = (element) => `${element.id || element.localName}: ${element.textContent.trim().slice(0, 40)}`;
    for (const element of shown.filter(ownText)) {
      if (element.scrollWidth > element.clientWidth + 1 || element.scrollHeight > element.clientHeight + 1) {
        if (element.localName !== 'pre' && getComputedStyle(element).display !== 'inline') found.push(`too small: ${name(element)}`);
      }
      const box = element.getBoundingClientRect();
      // A window docked in a place smaller than itself scrolls its client:
      // what lies beyond its edge is a scroll away, not cut off.
      const scrolled = getComputedStyle(element.closest('.window > .client') ?? element).overflowY === 'auto';
      for (const holder of [element.closest('.panel'), element.closest('.window')]) {
        if (!holder || (scrolled && holder.matches('.window'))) continue;
        const outer = holder.getBoundingClientRect();
        if (box.right > outer.right + 0.5 || box.bottom > outer.bottom + 0.5) found.push(`outside its ${holder.className}: ${name(element)}`);
      }
      // A caption running into the control to its right on its line (a
      // balloon, a menu or the page's message lies over the window, as meant).
      const floating = (e) => e.matches('.balloon, .menu, .menu *, #page-message');
      // A label is its text: the room the desktop's layout gives it beyond
      // its text (its width at least, a column of figures' space at their
      // left) holds nothing to run into.
      const extent = (e) => {
        if (!e.matches('.label')) return e.getBoundingClientRect();
        const range = document.createRange();
        range.selectNodeContents(e);
        const text = range.getBoundingClientRect();
        return text.width > 0 ? text : e.getBoundingClientRect();
      };
      const own = extent(element);
      for (const other of element.parentElement.children) {
        if (floating(element) || floating(other) || other === element || other.contains(element) || element.contains(other) || !shown.includes(other)) continue;
        const next = extent(other);
        const rows = Math.min(own.bottom, next.bottom) - Math.max(own.top, next.top);
        if (next.left > own.left && rows > Math.min(own.height, next.height) / 2 && own.right > next.left + 0.5) {
          found.push(`into ${name(other)}: ${name(element)}`);
        }
      }
    }
    // On the screen (a dialog taller than the screen scrolls).
    for (const window of document.querySelectorAll('dialog[open], #main-window')) {
      const box = window.getBoundingClientRect();
      if (box.left < -0.5 || box.top < -0.5 || box.right > innerWidth + 0.5 || box.bottom > innerHeight + 0.5) {
        found.push(`window off the screen: ${window.id}`);
      }
    }
    return found;
  });
}

// Each panel and dialog in turn, measured (and at zoom 100% given to axe-core).
async function everyWindow(page, check) {
  const klas = { file: 'klas.pop', target: 3, fields: {}, nonresp: 1, nrpvar: 2, weighting: 1, aux: 4 };
  await check('main window before a load');
  await page.click('#population-button');
  await check('open dialog');
  // A table wider than the program holds: the choice of variables, switched
  // while open.
  const names = Array.from({ length: 12 }, (_, k) => `v${k + 1}`);
  const rows = [1, 2, 3].map((i) => names.map((_, k) => String(i * 10 + k + (i % 2))).join(';'));
  await page.setInputFiles('#file-input', { name: 'wide.csv', mimeType: 'text/csv',
    buffer: Buffer.from(`${names.join(';')}\n${rows.join('\n')}\n`) });
  await page.waitForSelector('#choice-dialog[open]');
  assert.equal(await page.textContent('#choice-intro'), 'This file has 12 usable variables; Kavrund loads at most 10. Choose which:');
  await check('choice of variables');
  await page.keyboard.press('Control+L');
  assert.equal(await page.textContent('#choice-count'), '10 gekozen.');
  await page.keyboard.press('Control+L');
  assert.equal(await page.textContent('#choice-count'), '10 chosen.');
  await page.keyboard.press('Escape');
  await page.click('#population-button');
  await page.click('#example-list button:text-is("klas.pop")');
  await page.waitForFunction(() => document.getElementById('pop-persons').textContent !== '0');
  await settle(page, klas);
  await page.fill('#field-1', '101');
  await page.press('#field-1', 'Tab');
  await check('main window with a refusal');
  await page.press('#field-1', 'Escape');
  await page.click('#variable-button');
  await check('variable');
  await page.click('#variable-ok');
  await check('distribution');
  await page.click('#distribution-ok');
  for (const interval of ['0', '1']) {
    await page.check(`input[name=mode][value="${interval}"]`);
    await page.click('#start-button');
    await page.waitForSelector('#chart-dialog[open]');
    await page.click('#chart-auto');
    await waitForEnd(page);
    await page.keyboard.press('Shift+F10');
    await check(`chart window ${interval} with its menu`);
    await page.keyboard.press('Escape');
    await page.click('#chart-statistics');
    await check(`statistics ${interval}`);
    await page.click('#statistics-ok');
    for (const [item, ok] of [['Details', '#details-ok'], ['Last sample', '#last-sample-ok'], ['Start again...', '#restart-cancel']]) {
      await openMenuItem(page, item);
      await check(`${item} ${interval}`);
      if (item === 'Start again...') {
        // A seed refused in a message.
        await page.fill('#restart-seed', 'x');
        await page.click('#restart-ok');
        assert.match(await page.textContent('#message-text'), /^"x" is not a seed: /);
        await check(`message ${interval}`);
        await page.click('#message-ok');
      }
      await page.click(ok);
    }
    await page.click('#chart-save');
    const [saved] = await Promise.all([page.waitForEvent('download'), page.click('#save-csv')]);
    // Named in English after what it holds.
    assert.match(saved.suggestedFilename(),
      new RegExp(`^klas_n40${interval === '1' ? '_intervals' : ''}_nonresponse-[a-z0-9-]+_weighting-[a-z0-9-]+_start0_run\\d\\.csv$`));
    await page.click('#copy-show');
    await check(`save ${interval}`);
    await page.click('#save-close');
    await page.click('#chart-ok');
  }
  await page.click('#about-button');
  await check('about');
  await page.click('#about-ok');
  await page.click('#exit-button');
  await check('main window after Quit');
  await page.click('#manual-button');
  await check('main window after Manual');
}

test('in English at browser zoom 100% and 200% on a 1366 x 768 screen no text is clipped on any panel or dialog; axe-core finds no violation', async () => {
  const screens = [
    { zoom: 100, options: { viewport: { width: 1366, height: 768 } } },
    // A browser zoom of 200% halves the page's viewport and doubles its pixels.
    { zoom: 200, options: { viewport: { width: 683, height: 384 }, deviceScaleFactor: 2 } },
  ];
  for (const { zoom, options } of screens) {
    const { context, page, problems } = await openPage(options);
    try {
      await ready(page);
      // The measure holds for the Dutch page.
      assert.deepEqual(await clipped(page), [], `Dutch at ${zoom}%`);
      await page.click('#about-button');
      await page.click('#language-button');
      assert.equal(await page.textContent('#about-caption'), 'About Kavrund');
      await page.click('#about-ok');
      await everyWindow(page, async (view) => {
        assert.deepEqual(await clipped(page), [], `${view} at ${zoom}%`);
        if (zoom === 100) assert.deepEqual(await axeViolations(page), [], view);
      });
      assert.deepEqual(problems, []);
    } finally {
      await context.close();
    }
  }
});

test('the choice is kept for the next visit; where the page may keep nothing it starts in Dutch and still switches', async () => {
  const { context, page, problems } = await openPage();
  try {
    await ready(page);
    await page.keyboard.press('Control+L');
    await page.reload();
    await ready(page);
    assert.equal(await page.getAttribute('html', 'lang'), 'en');
    assert.equal(await page.textContent('#population-button'), 'Load population');
    await page.click('#about-button');
    assert.equal(await page.getAttribute('#language-button', 'aria-label'), 'Language: Nederlands / English');
    await page.click('#language-button');
    await page.reload();
    await ready(page);
    assert.equal(await page.getAttribute('html', 'lang'), 'nl');
    assert.equal(await page.textContent('#population-button'), 'Lees populatie');
    assert.deepEqual(problems, []);
  } finally {
    await context.close();
  }

  // A learning platform's sandboxed frame: no storage at all.
  const folder = mkdtempSync(join(tmpdir(), 'kavrund-language-'));
  copyFileSync(resolve(needed('KAVRUND_PAGE')), join(folder, 'kavrund.html'));
  writeFileSync(join(folder, 'host.html'),
    '<!DOCTYPE html><title>Leeromgeving</title><iframe id="kavrund" title="Kavrund" sandbox="allow-scripts allow-downloads" ' +
    'src="kavrund.html" style="width:1000px;height:800px"></iframe>');
  const framed = await openPage({ url: pathToFileURL(join(folder, 'host.html')).href });
  try {
    for (const visit of [1, 2]) {
      await framed.page.waitForSelector('#kavrund');
      const inner = framed.page.frames().find((f) => f.url().endsWith('kavrund.html'));
      await ready(inner);
      assert.equal(await inner.getAttribute('html', 'lang'), 'nl', `visit ${visit}`);
      await inner.focus('#exit-button');
      await framed.page.keyboard.press('Control+L');
      assert.equal(await inner.textContent('#exit-button'), 'Quit');
      if (visit === 1) await framed.page.reload();
    }
    assert.deepEqual(framed.problems, []);
  } finally {
    await framed.context.close();
  }
});

test('"Manual" opens the English manual beside the page, and says so in English', async () => {
  const { context, page, problems } = await openPage();
  try {
    await ready(page);
    await page.keyboard.press('Control+L');
    assert.equal(await page.textContent('#manual-button'), 'Manual');
    const asked = [];
    context.on('request', (request) => asked.push(request.url()));
    await Promise.all([context.waitForEvent('page'), page.click('#manual-button')]);
    assert.deepEqual(asked, [new URL('Kavrund-Manual-en.pdf', page.url()).href]);
    assert.equal(await page.textContent('#page-message'),
      'The manual (Kavrund-Manual-en.pdf) is being opened. If it is not beside this page, ask your lecturer where it is.');
    // Back in Dutch, the message too.
    await page.keyboard.press('Control+L');
    assert.equal(await page.textContent('#page-message'),
      'De handleiding (Kavrund-Manual-en.pdf) wordt geopend. Staat ze niet naast deze pagina, vraag dan je docent waar ze staat.');
    assert.deepEqual(problems, []);
  } finally {
    await context.close();
  }
});
