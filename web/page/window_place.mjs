// SPDX-FileCopyrightText: 2026 Kavrund developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Where the page's windows stand: windows beside the simulation window that
// leave its chart visible, docked beside and below it where the screen is
// too small for the desktop's placement (a 1366 x 768 laptop), and every
// window moved by its caption, with a mouse, a finger or the keyboard.
// Positions are in the page's own pixels, whatever its zoom.

import { PLACE } from 'kavrund:constants';

const GAP = 8;
// Arrow keys move a window by this much, with Shift by one pixel.
const KEY_STEP = 8;

const boxOf = (element, zoom) => {
  const r = element.getBoundingClientRect();
  return { left: r.left / zoom, top: r.top / zoom, right: r.right / zoom, bottom: r.bottom / zoom };
};
const overlap = (a, b) => Math.max(0, Math.min(a.right, b.right) - Math.max(a.left, b.left)) *
  Math.max(0, Math.min(a.bottom, b.bottom) - Math.max(a.top, b.top));
const rect = (left, top, w, h) => ({ left, top, right: left + w, bottom: top + h });

// A window's size as its layout gives it, before any limit docking set.
function naturalSize(windowElement) {
  const client = windowElement.querySelector(':scope > .client');
  windowElement.style.maxWidth = '';
  if (client) {
    client.style.maxHeight = '';
    client.style.maxWidth = '';
    client.style.overflow = '';
  }
  return { w: windowElement.offsetWidth, h: windowElement.offsetHeight };
}

// A window docked in a place smaller than itself: its client scrolls.
function limitSize(windowElement, width, height) {
  const client = windowElement.querySelector(':scope > .client');
  if (!client || (height >= windowElement.offsetHeight && width >= windowElement.offsetWidth)) return;
  const caption = windowElement.offsetHeight - client.offsetHeight;
  const w = Math.max(120, Math.floor(width));
  windowElement.style.maxWidth = `${w}px`;
  client.style.maxWidth = `${w}px`;
  client.style.maxHeight = `${Math.max(40, Math.floor(height - caption))}px`;
  client.style.overflow = 'auto';
}

// The simulation window at the screen's top left, out of the middle: the
// room right of it and below it is for the windows beside it.
export function dockChart(chartDialog) {
  chartDialog.style.left = `${GAP}px`;
  chartDialog.style.top = `${GAP}px`;
  chartDialog.style.translate = 'none';
  chartDialog.dataset.docked = 'ja';
}

export function undockChart(chartDialog) {
  for (const property of ['left', 'top', 'translate']) chartDialog.style[property] = '';
  delete chartDialog.dataset.docked;
}

// The aid windows `aids` ({ dialog, kind }, the open ones; `kind` a PLACE
// window) beside the simulation window `chartWindow` (inside `chartDialog`,
// which holds them), where the core's rule puts them (`core`, its
// kv_place_aid_windows): beside it without covering it or each other; else
// the simulation window docks in the corner and they share the room right
// of it and below it, each cut to its room and scrolling there. True when
// the simulation window docked.
export function placeAids(chartDialog, chartWindow, aids, zoom, core) {
  const sizes = new Map(aids.map((aid) => [aid.kind, naturalSize(aid.dialog.querySelector('.window'))]));
  const size = (kind) => sizes.get(kind) ?? { w: 0, h: 0 };
  const o = boxOf(chartWindow, zoom);
  const docked = core._kv_place_aid_windows(
    Math.floor(window.innerWidth / zoom), Math.floor(window.innerHeight / zoom),
    Math.round(o.left), Math.round(o.top), Math.round(o.right - o.left), Math.round(o.bottom - o.top),
    size(PLACE.DETAILS).w, size(PLACE.DETAILS).h, size(PLACE.LAST_SAMPLE).w, size(PLACE.LAST_SAMPLE).h);
  if (docked) dockChart(chartDialog);
  const origin = boxOf(chartDialog, zoom);
  for (const aid of aids) {
    const part = (which) => core._kv_aid_place(aid.kind, which);
    aid.dialog.style.left = `${part(PLACE.LEFT) - Math.round(origin.left)}px`;
    aid.dialog.style.top = `${part(PLACE.TOP) - Math.round(origin.top)}px`;
    limitSize(aid.dialog.querySelector('.window'), part(PLACE.WIDTH), part(PLACE.HEIGHT));
  }
  return docked === 1;
}

// A modal window opened from the simulation window (its statistics): beside
// it, not over its chart, over as little of the windows beside it as can be.
export function placeBesideChart(dialog, chartWindow, others, zoom) {
  const own = dialog.querySelector('.window');
  const w = own.offsetWidth;
  const h = own.offsetHeight;
  const areaW = window.innerWidth / zoom;
  const areaH = window.innerHeight / zoom;
  const o = boxOf(chartWindow, zoom);
  const clampX = (x) => Math.min(Math.max(x, GAP), Math.max(0, areaW - w - GAP));
  const clampY = (y) => Math.min(Math.max(y, GAP), Math.max(0, areaH - h - GAP));
  const candidates = [
    rect(o.right + GAP, clampY(o.top), w, h), rect(o.left - GAP - w, clampY(o.top), w, h),
    rect(clampX(o.left), o.bottom + GAP, w, h), rect(clampX(o.left), o.top - GAP - h, w, h),
    rect(o.right + GAP, clampY(o.bottom - h), w, h), rect(clampX(o.right - w), o.bottom + GAP, w, h),
  ].filter((r) => r.left >= 0 && r.top >= 0 && r.right <= areaW && r.bottom <= areaH);
  const covered = (r) => others.reduce((sum, other) => sum + overlap(r, boxOf(other, zoom)), 0);
  const place = candidates.reduce((best, r) => (!best || covered(r) < covered(best) ? r : best), null);
  if (!place) return false;
  dialog.style.left = `${Math.floor(place.left)}px`;
  dialog.style.top = `${Math.floor(place.top)}px`;
  dialog.style.translate = 'none';
  return true;
}

// A window shown anew stands where the page puts it, not where it was moved.
export function forgetPlace(dialog) {
  for (const property of ['left', 'top', 'translate']) dialog.style[property] = '';
}

// `dialog` moves by its caption: dragged with a mouse or a finger; with the
// keyboard Alt+F7 in the window (or a click on its caption) focuses the
// caption, the arrow keys then move the window (Shift: by one pixel), and
// Enter, Escape or Tab end the moving. `zoom()` is the page's zoom;
// `moved(dx, dy)` follows each move of the window (the simulation window
// keeps the windows beside it where they stand).
export function makeMovable(dialog, caption, zoom, moved = () => {}) {
  caption.tabIndex = -1;
  caption.style.touchAction = 'none';
  caption.style.cursor = 'move';
  caption.dataset.movable = 'ja';
  const moveBy = (dx, dy) => {
    if (!dx && !dy) return;
    const z = zoom();
    const box = boxOf(dialog, z);
    const holder = dialog.parentElement.closest('dialog');
    const origin = holder ? boxOf(holder, z) : { left: 0, top: 0 };
    // The caption stays on the screen, within reach.
    const areaW = window.innerWidth / z;
    const areaH = window.innerHeight / z;
    const left = Math.min(Math.max(box.left + dx, 40 - (box.right - box.left)), areaW - 40);
    const top = Math.min(Math.max(box.top + dy, 0), areaH - 24);
    dialog.style.left = `${Math.round(left - origin.left)}px`;
    dialog.style.top = `${Math.round(top - origin.top)}px`;
    if (!holder) dialog.style.translate = 'none';
    moved(Math.round(left) - Math.round(box.left), Math.round(top) - Math.round(box.top));
  };
  let drag = null;
  caption.addEventListener('pointerdown', (event) => {
    if (event.button !== 0 || event.target.closest('button')) return;
    drag = { id: event.pointerId, x: event.clientX, y: event.clientY };
    caption.setPointerCapture(event.pointerId);
    event.preventDefault();
  });
  caption.addEventListener('pointermove', (event) => {
    if (!drag || event.pointerId !== drag.id) return;
    const z = zoom();
    const dx = Math.round((event.clientX - drag.x) / z);
    const dy = Math.round((event.clientY - drag.y) / z);
    if (!dx && !dy) return;
    drag.x += dx * z;
    drag.y += dy * z;
    moveBy(dx, dy);
  });
  const endDrag = (event) => {
    if (drag && event.pointerId === drag.id) drag = null;
  };
  caption.addEventListener('pointerup', endDrag);
  caption.addEventListener('pointercancel', endDrag);
  let before = null;
  dialog.addEventListener('keydown', (event) => {
    if (event.key === 'F7' && event.altKey && !event.ctrlKey && !event.metaKey) {
      // The window this keydown is in, not one inside it.
      if (event.target.closest('dialog') !== dialog) return;
      event.preventDefault();
      event.stopPropagation();
      before = document.activeElement === caption ? before : document.activeElement;
      caption.focus();
    }
  });
  caption.addEventListener('keydown', (event) => {
    const steps = { ArrowLeft: [-1, 0], ArrowRight: [1, 0], ArrowUp: [0, -1], ArrowDown: [0, 1] }[event.key];
    if (steps && !event.altKey && !event.ctrlKey && !event.metaKey) {
      event.preventDefault();
      event.stopPropagation();
      const step = event.shiftKey ? 1 : KEY_STEP;
      moveBy(steps[0] * step, steps[1] * step);
      return;
    }
    if (event.key === 'Enter' || event.key === 'Escape' || event.key === 'Tab') {
      // The moving ends; the keyboard goes back where it was.
      if (event.key !== 'Tab') {
        event.preventDefault();
        event.stopPropagation();
      }
      const back = before && before.isConnected && dialog.contains(before) ? before : null;
      before = null;
      if (back && event.key !== 'Tab') back.focus();
    }
  });
}
