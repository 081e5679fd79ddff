// SPDX-FileCopyrightText: 2026 Kavrund developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Several windows shown in one place of the page (the two simulation
// windows in one dialog): the page's build writes the controls of them all
// and, beside them, what tells one window from the other (the script
// PREFIX-layouts, web/page_markup.mjs); showLayout makes the place the
// window named: its caption, which controls it shows, and their places,
// captions and accessible names where the windows differ.
import { bind, tr } from './texts.mjs';

const read = new Map();

function layoutsOf(prefix) {
  let layouts = read.get(prefix);
  if (!layouts) {
    layouts = JSON.parse(document.getElementById(`${prefix}-layouts`).textContent);
    read.set(prefix, layouts);
  }
  return layouts;
}

export function showLayout(prefix, name) {
  const layout = layoutsOf(prefix)[name];
  if (!layout) throw new Error(`${prefix}: no window ${name} shown here`);
  bind(document.getElementById(`${prefix}-caption`), 'text', () => tr(layout.caption));
  for (const [id, control] of Object.entries(layout.controls)) {
    const element = document.getElementById(id);
    element.hidden = !control.shown;
    for (const side of ['left', 'top', 'width', 'height']) {
      if (control[side] !== undefined) element.style[side] = `${control[side]}px`;
    }
    if (control.caption !== undefined) bind(element, 'text', () => tr(control.caption));
    if (control.accessibleName !== undefined) {
      bind(element, 'aria-label', () => (control.accessibleName ? tr(control.accessibleName) : ''));
    }
  }
}
