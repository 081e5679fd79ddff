// SPDX-FileCopyrightText: 2026 Kavrund developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The page's messages: a message box, and the line under the main window.
import { bind, unbind } from './texts.mjs';

const $ = (id) => document.getElementById(id);

export function startMessages() {
  // A message is made by `make`, again after a switch of language while it
  // is shown.
  let afterMessage = null;
  function showMessage(make, caption = 'Kavrund') {
    return new Promise((resolve) => {
      $('message-caption').textContent = caption;
      bind($('message-text'), 'text', make);
      afterMessage = resolve;
      $('message-dialog').showModal();
      $('message-ok').focus();
    });
  }
  $('message-ok').addEventListener('click', () => $('message-dialog').close());
  $('message-dialog').addEventListener('close', () => {
    // A closed message keeps nothing that a switch of language would leave behind.
    unbind($('message-text'), 'text');
    $('message-text').textContent = '';
    const resolve = afterMessage;
    afterMessage = null;
    if (resolve) resolve();
  });
  const say = (make) => bind($('page-message'), 'text', make);
  return { showMessage, say };
}
