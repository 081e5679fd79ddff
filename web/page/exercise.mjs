// SPDX-FileCopyrightText: 2026 Kavrund developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Prepared exercises in the page (the rules are session/exercise.h's, in the
// core): a link kavrund.html#voorbeeld=...&n=... opens the example with its
// settings applied, an exercise file opens through "Lees populatie" or a
// drop, and a copy of the page saved with an exercise inside opens with it.
// The main window's menu (right click, Menu key, Shift+F10) holds the items
// the core lists for the page (session/main_menu.h). A title and
// an instruction are only ever shown as text.
import { EXERCISE } from 'kavrund:constants';
import { bind, tr } from './texts.mjs';

const $ = (id) => document.getElementById(id);
const MARK = 'Kavrund-oefening';


function base64Of(bytes) {
  let binary = '';
  for (let k = 0; k < bytes.length; k += 0x8000) binary += String.fromCharCode(...bytes.subarray(k, k + 0x8000));
  return btoa(binary);
}

function bytesOfBase64(base64) {
  const binary = atob(base64);
  const bytes = new Uint8Array(binary.length);
  for (let k = 0; k < binary.length; ++k) bytes[k] = binary.charCodeAt(k);
  return bytes;
}

// True when the bytes begin as an exercise file (session/exercise.h).
export function isExerciseFile(bytes) {
  if (bytes.length < MARK.length) return false;
  for (let k = 0; k < MARK.length; ++k) if (bytes[k] !== MARK.charCodeAt(k)) return false;
  const next = bytes[MARK.length];
  return next === undefined || next === 32 || next === 10 || next === 13;
}

// `page`: what the windows offer an exercise (see windows.mjs).
export function startExercises(page) {
  const { core, text, withText, examples, unpack } = page;
  // The exercise open now (its title, for a learning platform), and the
  // example the population in force was loaded from (null: an own file).
  let current = null;
  let example = null;

  // ---- The panel ----

  const panel = $('exercise-dialog');
  function showPanel(title, instruction) {
    // textContent only: nothing of an exercise becomes markup.
    $('exercise-title').textContent = title;
    $('exercise-title').hidden = !title;
    $('exercise-text').textContent = instruction;
    if (!panel.open) panel.show();
  }
  $('exercise-close').addEventListener('click', () => panel.close());
  panel.addEventListener('cancel', (event) => {
    event.preventDefault();
    panel.close();
  });

  // ---- Opening ----

  // The exercise the core holds: its population (the example it names, or
  // `records`, the part of its file after the settings), then its settings.
  async function openHeld(records = null) {
    const named = text(core._kv_exercise_example());
    const title = text(core._kv_exercise_title());
    const instruction = text(core._kv_exercise_text());
    let bytes;
    if (named) {
      const found = examples.find((e) => e.name === named);
      if (!found) return false;
      bytes = await unpack(found.data);
    } else if (records) {
      bytes = records;
    } else {
      return false;
    }
    if (!(await page.loadPopulation(bytes, named || 'oefening.pop', named || null, true))) return false;
    const refused = text(core._kv_exercise_apply());
    page.showSettings();
    current = { title, instruction };
    if (title || instruction) showPanel(title, instruction);
    else if (panel.open) panel.close();
    // Not waited for: the page is ready while the message is read.
    if (refused) page.showMessage(() => refused);
    return true;
  }

  // An exercise file handed over (chosen, dropped): true when it was one,
  // opened or refused with its reason.
  async function openFile(bytes) {
    // Only the settings go to the page's core; the records are read as any
    // population is (in a worker, its memory given back).
    const path = 'oefening.kavrund';
    core.FS.writeFile(path, bytes.subarray(0, EXERCISE.SETTINGS_BYTES));
    const read = withText(path, (p) => core._kv_exercise_from_file(p, bytes.length));
    try { core.FS.unlink(path); } catch { /* already gone */ }
    if (read < 0) return false;
    if (read === 0) {
      const reason = text(core._kv_message());
      await page.showMessage(() => reason);
      return true;
    }
    const at = core._kv_exercise_population_at();
    await openHeld(at >= 0 ? bytes.subarray(at) : null);
    return true;
  }

  async function openLink(fragment) {
    if (!withText(fragment, (f) => core._kv_exercise_from_link(f))) {
      const reason = text(core._kv_message());
      page.showMessage(() => reason);
      return;
    }
    await openHeld();
  }

  // ---- Saving ----

  function saved(title, instruction, asExample) {
    const size = withText(title, (t) => withText(instruction, (i) =>
      withText(asExample ? example : '', (e) => core._kv_exercise_save(t, i, e))));
    const at = core._kv_exercise_saved_file();
    return {
      bytes: core.HEAPU8.slice(at, at + size),
      link: text(core._kv_exercise_saved_link()),
      name: text(core._kv_exercise_file_name()),
    };
  }
  const linkOf = (fragment) => `${location.href.split('#')[0]}#${fragment}`;

  const saveDialog = $('exercise-save-dialog');
  function openSaveDialog() {
    if (!page.dataAvailable()) return;
    // A field holding text it has not read stops the save there, as a run.
    if (page.readUnreadFields()) return;
    $('exercise-save-title').value = current?.title ?? '';
    $('exercise-save-text').value = current?.instruction ?? '';
    $('exercise-link').hidden = true;
    $('exercise-copy-link').hidden = example === null;
    saveDialog.showModal();
    $('exercise-save-title').focus();
  }
  const entered = () => [$('exercise-save-title').value, $('exercise-save-text').value];
  $('exercise-save-file').addEventListener('click', () => {
    const exercise = saved(...entered(), false);
    page.download(new Blob([exercise.bytes], { type: 'text/plain' }), `${exercise.name}.kavrund`);
  });
  // A copy of this page that opens with the exercise: the page as it came,
  // with the exercise file in its place for one.
  $('exercise-save-page').addEventListener('click', () => {
    const exercise = saved(...entered(), false);
    const inside = JSON.stringify(base64Of(exercise.bytes));
    const copy = page.source.replace(/<script type="application\/json" id="exercise">[\s\S]*?<\/script>/,
      () => `<script type="application/json" id="exercise">${inside}</script>`);
    page.download(new Blob([copy], { type: 'text/html' }), `${exercise.name}.html`);
  });
  $('exercise-copy-link').addEventListener('click', async () => {
    const exercise = saved(...entered(), true);
    if (!exercise.link) return;
    const link = linkOf(exercise.link);
    // Shown as well, for where the browser keeps the clipboard closed.
    $('exercise-link').value = link;
    $('exercise-link').hidden = false;
    // Where the clipboard is closed, the link is left selected to copy by hand.
    if (await page.copyText(link, $('exercise-copy-link'), $('exercise-link'))) {
      page.say(() => tr('De link naar de oefening is gekopieerd.'));
    }
  });
  $('exercise-save-cancel').addEventListener('click', () => saveDialog.close());
  saveDialog.addEventListener('close', () => $('population-button').focus());

  // ---- The main window's menu ----

  const menu = $('main-menu');
  const mainWindow = $('main-window');
  function hideMenu() {
    menu.hidden = true;
  }
  bind(menu, 'aria-label', () => tr(text(core._kv_main_menu_name())));
  // The handlers the menu's items name (session/main_menu.h).
  const handlers = {
    SaveExerciseClick: openSaveDialog,
    ShowExerciseClick: () => panel.show(),
    // The link in the save dialog, with the title and instruction to change.
    CopyLinkClick: () => {
      openSaveDialog();
      if (saveDialog.open) $('exercise-copy-link').click();
    },
  };
  function showMenu(left, top) {
    menu.replaceChildren();
    // The page's items as the core lists them, enabled as the state now allows.
    const exerciseOpen = current !== null && Boolean(current.title || current.instruction);
    const items = text(core._kv_main_menu(page.dataAvailable() ? 1 : 0, exerciseOpen ? 1 : 0, example !== null ? 1 : 0))
      .split('\n').filter(Boolean).map((line) => line.split('\t'))
      .map(([handler, enabled, caption]) => {
        if (!handlers[handler]) throw new Error(`the main window's menu names no handler of the page: ${handler}`);
        return [caption, enabled === '1', handlers[handler]];
      });
    for (const [caption, enabled, action] of items) {
      const item = document.createElement('div');
      item.setAttribute('role', 'menuitem');
      item.tabIndex = -1;
      bind(item, 'text', () => tr(caption));
      if (!enabled) item.setAttribute('aria-disabled', 'true');
      const choose = () => {
        if (!enabled) return;
        hideMenu();
        action();
      };
      item.addEventListener('click', choose);
      item.addEventListener('keydown', (event) => {
        const all = [...menu.children];
        const at = all.indexOf(item);
        if (event.key === 'Enter' || event.key === ' ') choose();
        else if (event.key === 'Escape') { hideMenu(); $('population-button').focus(); }
        else if (event.key === 'ArrowDown') all[(at + 1) % all.length].focus();
        else if (event.key === 'ArrowUp') all[(at + all.length - 1) % all.length].focus();
        else return;
        event.preventDefault();
      });
      menu.append(item);
    }
    menu.style.left = `${left}px`;
    menu.style.top = `${top}px`;
    menu.hidden = false;
    menu.firstElementChild.focus();
  }
  mainWindow.addEventListener('contextmenu', (event) => {
    if (document.querySelector('dialog:modal')) return;
    event.preventDefault();
    showMenu(event.pageX, event.pageY);
  });
  mainWindow.addEventListener('keydown', (event) => {
    const asked = event.key === 'ContextMenu' || (event.key === 'F10' && event.shiftKey);
    if (!asked || document.querySelector('dialog:modal')) return;
    event.preventDefault();
    const box = (document.activeElement ?? mainWindow).getBoundingClientRect();
    showMenu(box.left + window.scrollX, box.bottom + window.scrollY);
  });
  document.addEventListener('pointerdown', (event) => {
    if (!menu.hidden && !menu.contains(event.target)) hideMenu();
  });
  menu.addEventListener('focusout', (event) => {
    if (!menu.contains(event.relatedTarget)) hideMenu();
  });

  return {
    openFile,
    // After every successful load: the example it was, or null. A
    // population loaded on its own ends the exercise open before it.
    loaded(name, fromExercise) {
      example = name;
      if (fromExercise) return;
      current = null;
      if (panel.open) panel.close();
    },
    // The exercise open now, for a learning platform (null without one).
    current() {
      if (!current) return null;
      return { title: current.title, settings: text(core._kv_exercise_settings()) };
    },
    // The link of the address, else the exercise a saved copy holds; and
    // a link followed later in the same tab.
    async openAtStart() {
      window.addEventListener('hashchange', () => {
        const followed = location.hash.slice(1);
        if (followed && !document.querySelector('dialog:modal')) openLink(followed);
      });
      const fragment = location.hash.slice(1);
      if (fragment) {
        await openLink(fragment);
        return;
      }
      const held = JSON.parse($('exercise').textContent || 'null');
      if (typeof held === 'string' && held) await openFile(bytesOfBase64(held));
    },
  };
}
