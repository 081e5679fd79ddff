// SPDX-FileCopyrightText: 2026 Kavrund developers
// SPDX-License-Identifier: GPL-3.0-or-later

// "Kopiëren": a window's text to the clipboard. Where the browser refuses
// the clipboard (a learning platform's frame without the permission), the
// text shown is selected and the window says to press Ctrl+C, which copies
// a selection wherever the page runs.
import { bind, nl, tr } from './texts.mjs';

const SELECTED = nl('Het klembord is hier niet beschikbaar: de tekst is geselecteerd. Druk op Ctrl+C (Cmd+C op een Mac) om hem te kopiëren.');

// The window's status line beside its buttons, made once.
function statusOf(button) {
  const id = `${button.id}-status`;
  let status = document.getElementById(id);
  if (!status) {
    status = document.createElement('p');
    status.id = id;
    status.className = 'label white copy-status';
    status.setAttribute('role', 'status');
    button.parentElement.append(status);
  }
  return status;
}

function copiedBySelection(value, button) {
  const hold = document.createElement('textarea');
  hold.value = value;
  hold.setAttribute('aria-hidden', 'true');
  hold.style.cssText = 'position:fixed;left:0;top:0;opacity:0';
  button.parentElement.append(hold);
  hold.select();
  let copied = false;
  try {
    copied = document.execCommand('copy');
  } catch {
    copied = false;
  }
  hold.remove();
  return copied;
}

// `value` to the clipboard; else the nodes from `first` to `last` selected
// and the reason shown beside `button`.
export async function copyText(value, button, first, last = first) {
  const status = statusOf(button);
  bind(status, 'text', () => '');
  let copied = false;
  try {
    await navigator.clipboard.writeText(value);
    copied = true;
  } catch {
    copied = copiedBySelection(value, button);
  }
  if (copied) {
    button.focus();
    return true;
  }
  const range = document.createRange();
  range.setStartBefore(first);
  range.setEndAfter(last);
  const selection = window.getSelection();
  selection.removeAllRanges();
  selection.addRange(range);
  bind(status, 'text', () => tr(SELECTED));
  return false;
}
