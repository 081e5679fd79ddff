// SPDX-FileCopyrightText: 2026 Kavrund developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The behaviour suite in the page: every scenario of scenarios.json played
// in the self-contained page opened from disk in Debian's Chromium, its
// controls found by role and accessible name as a screen reader finds them
// (the desktop plays the same table: behaviour_desktop_test.cpp). Any
// uncaught error of the page fails the scenario.
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { after, before, test } from 'node:test';
import { fileURLToPath } from 'node:url';

import { closeBrowser, openPage, ready, startBrowser } from '../web/page_support.mjs';

const here = dirname(fileURLToPath(import.meta.url));
const examples = join(here, '..', '..', 'examples');
const { scenarios } = JSON.parse(readFileSync(join(here, 'scenarios.json'), 'utf8'));

// The bound of every wait on a check: far beyond what any check needs, so
// that only a fault reaches it.
const WAIT_BOUND_MS = 60000;

before(startBrowser);
after(closeBrowser);

const exact = (name) => ({ name, exact: true });
// The file the last save wrote.
let saved = null;
const visible = async (locator) => (await locator.count()) > 0 && locator.first().isVisible();

// Every message the page showed in this scenario, as the desktop's seam
// keeps them.
let messages = [];
async function closeMessage(page) {
  const box = page.getByRole('alertdialog');
  if (!(await visible(box))) return false;
  messages.push(await box.textContent());
  await box.getByRole('button', exact('OK')).click();
  return true;
}

// The Leerhulp menu's items, each "caption [x]", "caption [ ]" or "caption".
// The menu is opened from the keyboard (Shift+F10 in the simulation window),
// wherever the aid windows stand.
async function openMenu(page) {
  await page.getByRole('button', exact('OK, venster sluiten')).focus();
  await page.keyboard.press('Shift+F10');
  return page.getByRole('menu', exact('Leerhulp'));
}

async function menuItems(page) {
  await openMenu(page);
  const items = page.getByRole('menu', exact('Leerhulp')).locator('[role^=menuitem]');
  const shown = [];
  for (const item of await items.all()) {
    const checked = await item.getAttribute('aria-checked');
    shown.push(`${await item.textContent()}${checked === null ? '' : checked === 'true' ? ' [x]' : ' [ ]'}`);
  }
  // Tab leaves the menu for the simulation window (Escape would do the same,
  // but the browser may take two of them in a row for closing the window).
  await page.keyboard.press('Tab');
  return shown;
}

// The main window's menu (a right click on it), each item "caption" or
// "caption (off)" when it cannot be chosen; closed again with Escape.
async function mainMenuItems(page) {
  await page.getByRole('group', exact('Paneel Populatie')).click({ button: 'right' });
  const menu = page.getByRole('menu', exact('Menu van het hoofdvenster'));
  const shown = [];
  for (const item of await menu.locator('[role^=menuitem]').all()) {
    shown.push(`${await item.textContent()}${(await item.getAttribute('aria-disabled')) === 'true' ? ' (off)' : ''}`);
  }
  await page.keyboard.press('Escape');
  return shown;
}

// Why the check `step` does not hold, or '' when it does.
async function unmet(page, step) {
  switch (step.see) {
    case 'name':
      return (await visible(page.getByLabel(step.name, { exact: true }))) ? '' : `nothing named ${step.name}`;
    case 'field': {
      const field = page.getByRole('textbox', exact(step.field));
      if (!(await visible(field))) return 'no field';
      const [value, description] = await field.evaluate((input) => [input.value,
        document.getElementById(input.getAttribute('aria-describedby') ?? '')?.textContent ?? '']);
      if (value !== step.text) return `the field shows ${value}`;
      if (step.refusal === '' ? description !== '' : !description.startsWith(step.refusal)) {
        return `its description is ${description}`;
      }
      return '';
    }
    case 'message': {
      // Any message shown so far: one on the screen now is read and closed.
      await closeMessage(page);
      return messages.some((said) => said.includes(step.contains)) ? '' : `the messages said ${messages.join(' | ')}`;
    }
    case 'apart': {
      // The window's box (its caption and client) on the browser window, over none of the others.
      const box = (title) => page.getByRole('dialog', exact(title)).evaluate((dialog) => {
        const shown = (dialog.querySelector(':scope > .window') ?? dialog).getBoundingClientRect();
        return { left: shown.left, top: shown.top, right: shown.right, bottom: shown.bottom };
      });
      if (!(await visible(page.getByRole('dialog', exact(step.title))))) return 'no window';
      const own = await box(step.title);
      const area = page.viewportSize();
      if (own.left < 0 || own.top < 0 || own.right > area.width || own.bottom > area.height) {
        return 'the window is not wholly on the screen';
      }
      for (const title of step.from) {
        const other = await box(title);
        if (own.left < other.right && other.left < own.right && own.top < other.bottom && other.top < own.bottom) {
          return `the window lies over ${title}`;
        }
      }
      return '';
    }
    case 'statistics': {
      const window = page.getByRole('dialog', exact(step.title ?? 'Statistieken van de simulatie'));
      if (!(await visible(window))) return 'no statistics window';
      const shown = await window.getByRole('note').evaluateAll((notes) => notes.map((note) => note.getAttribute('aria-label')));
      const expected = step.rows.map(([caption, value]) => `${caption}: ${value}`);
      return JSON.stringify(shown) === JSON.stringify(expected) ? '' : `the statistics show ${shown.join(' | ')}`;
    }
    case 'window': {
      const open = step.open ?? true;
      return (await visible(page.getByRole('dialog', exact(step.title)))) === open ? ''
        : `the window is ${open ? 'closed' : 'open'}`;
    }
    case 'samples': {
      const bar = page.getByRole('progressbar', exact('Voortgang'));
      if (!(await visible(bar))) return 'no progress bar';
      const now = Number(await bar.getAttribute('aria-valuenow'));
      return now === step.count ? '' : `the bar stands at ${now}`;
    }
    case 'menuItems': {
      // The page has no zoom of its own: the zoom's submenu is the desktop's.
      const expected = step.items.filter((item) => item[2] !== 'zoom')
        .map(([caption, checked]) => `${caption}${checked === null ? '' : checked ? ' [x]' : ' [ ]'}`);
      const shown = await menuItems(page);
      return JSON.stringify(shown) === JSON.stringify(expected) ? '' : `the menu holds ${shown.join(' | ')}`;
    }
    case 'mainMenu': {
      // The desktop's zoom is the browser's here.
      const expected = step.items.filter((item) => item[2] !== 'desktop')
        .map(([caption, enabled]) => `${caption}${enabled ? '' : ' (off)'}`);
      const shown = await mainMenuItems(page);
      return JSON.stringify(shown) === JSON.stringify(expected) ? '' : `the menu holds ${shown.join(' | ')}`;
    }
    case 'file': {
      if (!saved) return 'no file saved';
      if (step.lines !== undefined) {
        const text = saved.toString('utf8');
        const lines = text.split('\n').length - (text.endsWith('\n') ? 1 : 0);
        return lines === step.lines ? '' : `${lines} lines`;
      }
      // The picture's size from its header: a PNG's IHDR, a BMP's info header.
      const png = saved.subarray(1, 4).toString('latin1') === 'PNG';
      const width = png ? saved.readUInt32BE(16) : saved.readInt32LE(18);
      const height = Math.abs(png ? saved.readUInt32BE(20) : saved.readInt32LE(22));
      const high = step.height !== undefined ? height === step.height : height > step.tallerThan;
      return width === step.width && high ? '' : `a picture of ${width} x ${height}`;
    }
    case 'description': {
      // The chart's description, which a screen reader reads with the chart.
      const chart = page.getByRole('img', exact('Histogram van de schattingen'));
      if (!(await visible(chart))) return 'no chart';
      const described = await chart.evaluate((area) =>
        document.getElementById(area.getAttribute('aria-describedby') ?? '')?.textContent ?? '');
      return described.includes(step.contains) ? '' : `the chart is described as ${described}`;
    }
    case 'fullScreen':
      return (await page.evaluate(() => document.fullscreenElement !== null)) === step.on ? ''
        : 'full screen is not as asked';
    default:
      return `unknown check ${step.see}`;
  }
}

async function perform(page, step) {
  switch (step.do) {
    case 'load': {
      // The page reads the file after the dialog has closed: the user sees
      // it loaded when the population's title changes.
      const title = page.locator('#pop-title');
      const before = await title.textContent();
      await page.getByRole('button', exact('Lees populatie: een populatiebestand openen')).click();
      const dialog = page.getByRole('dialog', exact('Read population file'));
      if (step.file) await dialog.getByLabel('Eigen populatiebestand kiezen', { exact: true }).setInputFiles(join(examples, step.file));
      else await dialog.getByRole('button', exact(step.example)).click();
      await page.waitForFunction((shown) => document.getElementById('pop-title').textContent !== shown, before,
        { timeout: WAIT_BOUND_MS });
      return;
    }
    case 'enter': {
      const field = page.getByRole('textbox', exact(step.field));
      await field.fill(step.text);
      await field.press('Tab');
      return;
    }
    case 'escape':
      await page.getByRole('textbox', exact(step.field)).press('Escape');
      return;
    case 'pick':
      await page.getByRole('combobox', exact(step.list)).selectOption({ label: step.item });
      return;
    case 'check':
      await page.getByRole('radio', exact(step.radio)).check();
      return;
    case 'click':
      await page.getByRole('button', exact(step.button)).click();
      return;
    case 'press':
      await page.keyboard.press(step.key);
      return;
    case 'menu':
      {
        const menu = await openMenu(page);
        await menu.locator('[role^=menuitem]').getByText(step.item, { exact: true }).click();
      }
      return;
    case 'restart': {
      // "Opnieuw beginnen...", each seed typed in turn; a refused one's
      // message closed with its OK, the question cancelled when the last is.
      const menu = await openMenu(page);
      await menu.locator('[role^=menuitem]').getByText('Opnieuw beginnen...', { exact: true }).click();
      const question = page.getByRole('dialog', exact('Opnieuw beginnen'));
      for (const seed of step.seeds) {
        await question.getByRole('textbox').fill(seed);
        await question.getByRole('button', exact('Opnieuw beginnen')).click();
        await page.waitForFunction(() => !document.getElementById('restart-dialog').open ||
          document.querySelector('dialog[role=alertdialog][open]') !== null, null, { timeout: WAIT_BOUND_MS });
        await closeMessage(page);
      }
      if (await visible(question)) await question.getByRole('button', exact('Annuleren')).click();
      return;
    }
    case 'save': {
      await page.getByRole('button', exact('Bewaar grafiek')).click();
      const dialog = page.getByRole('dialog', exact('Bewaar'));
      const [download] = await Promise.all([page.waitForEvent('download'),
        dialog.getByRole('button', exact(step.as)).click()]);
      saved = readFileSync(await download.path());
      await dialog.getByRole('button', exact('Sluiten')).click();
      return;
    }
    case 'language':
      await page.keyboard.press('Control+L');
      return;
    default:
      throw new Error(`unknown step ${step.do}`);
  }
}

// Every scenario but those marked as the desktop's alone (with their reason).
for (const scenario of scenarios.filter((played) => (played.only ?? 'page') === 'page')) {
  test(scenario.name, async () => {
    saved = null;
    messages = [];
    const { context, page, problems } = await openPage();
    try {
      await ready(page);
      for (const [k, step] of scenario.steps.entries()) {
        if (step.see) {
          const start = Date.now();
          let why = await unmet(page, step);
          while (why && Date.now() - start < WAIT_BOUND_MS) {
            await page.waitForTimeout(20);
            why = await unmet(page, step);
          }
          assert.equal(why, '', `step ${k + 1}`);
        } else {
          await perform(page, step);
        }
        assert.deepEqual(problems, [], `step ${k + 1}: the page reported a problem`);
      }
    } finally {
      await context.close();
    }
  });
}
