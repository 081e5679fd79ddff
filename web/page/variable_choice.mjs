// SPDX-FileCopyrightText: 2026 Kavrund developers
// SPDX-License-Identifier: GPL-3.0-or-later

// "Kies variabelen": a table with more usable variables than the program
// holds asks which of them to load, as the desktop's dialog does: every
// usable variable with a check box, the first ones checked, and "Laad" only
// while 1 to the most allowed are checked. The list is one stop of the
// keyboard's order, as the desktop's list is: the arrow keys, Home and End
// move through it, Space checks, Enter loads, Escape cancels.

import { bind } from './texts.mjs';

// Asks which of `names` to load, at most `most`: the chosen indices,
// ascending, or null when the user cancels. Its caption, its list's name and
// its buttons are the description's (forms/variable_choice_layout.cpp); what
// it says of the table and of the choice, and whether a choice loads, the
// core's (session/dialog_texts.cpp), in the language chosen.
export function chooseVariables(names, most, { core, text }) {
  const $ = (id) => document.getElementById(id);
  const dialog = $('choice-dialog');
  const list = $('choice-list');
  const load = $('choice-load');
  bind($('choice-intro'), 'text', () => text(core._kv_variable_choice_intro(names.length, most)));

  const boxes = names.map((name, k) => {
    const label = document.createElement('label');
    const box = document.createElement('input');
    box.type = 'checkbox';
    box.checked = k < most;
    box.tabIndex = k === 0 ? 0 : -1;
    // A name from the file, set apart from what surrounds it in either
    // direction of writing.
    const shown = document.createElement('bdi');
    shown.textContent = name;
    label.append(box, shown);
    return box;
  });
  list.replaceChildren(...boxes.map((box) => box.parentElement));
  const chosen = () => boxes.flatMap((box, k) => (box.checked ? [k] : []));
  function showCount() {
    const count = chosen().length;
    bind($('choice-count'), 'text', () => text(core._kv_variable_choice_count(count, most)));
    load.disabled = core._kv_variable_choice_fits(count, most) !== 1;
  }
  // One box of the list takes the keyboard's focus: the current item.
  function makeCurrent(k) {
    boxes.forEach((box, j) => { box.tabIndex = j === k ? 0 : -1; });
    boxes[k].focus();
  }
  boxes.forEach((box, k) => {
    box.addEventListener('change', showCount);
    box.addEventListener('focus', () => boxes.forEach((other, j) => { other.tabIndex = j === k ? 0 : -1; }));
    box.addEventListener('keydown', (event) => {
      if (event.altKey || event.ctrlKey || event.metaKey) return;
      const to = { ArrowDown: k + 1, ArrowUp: k - 1, Home: 0, End: boxes.length - 1,
        PageDown: k + 10, PageUp: k - 10 }[event.key];
      if (to === undefined) return;
      event.preventDefault();
      makeCurrent(Math.max(0, Math.min(boxes.length - 1, to)));
    });
  });
  showCount();

  return new Promise((resolve) => {
    let answer = null;
    const onLoad = () => {
      answer = chosen();
      dialog.close();
    };
    const onCancel = () => dialog.close();
    // Enter loads, as the desktop's default button does, wherever the focus
    // is but on "Annuleer".
    const onKey = (event) => {
      if (event.key !== 'Enter' || event.target === $('choice-cancel') || event.target === load) return;
      event.preventDefault();
      if (!load.disabled) onLoad();
    };
    load.addEventListener('click', onLoad);
    $('choice-cancel').addEventListener('click', onCancel);
    dialog.addEventListener('keydown', onKey);
    dialog.addEventListener('close', () => {
      load.removeEventListener('click', onLoad);
      $('choice-cancel').removeEventListener('click', onCancel);
      dialog.removeEventListener('keydown', onKey);
      list.replaceChildren();
      resolve(answer);
    }, { once: true });
    dialog.showModal();
    boxes[0]?.focus();
  });
}
