// SPDX-FileCopyrightText: 2026 Kavrund developers
// SPDX-License-Identifier: GPL-3.0-or-later

// "Over Kavrund", and the language: "Nederlands / English", Ctrl+L, and the
// page's own texts bound to their sources.
import { replayList, sizeTo } from './replay.mjs';
import {
  bind, bindPageTexts, switchLanguage, tr,
} from './texts.mjs';

const $ = (id) => document.getElementById(id);

export function startAboutAndLanguage(ui) {
  const { core, text } = ui;

  // The program's picture, a bell-shaped histogram, as the desktop draws
  // it, at the screen's density.
  function drawAboutPicture() {
    const picture = $('about-picture');
    const ratio = ui.screen.chartRatio();
    const list = text(core._kv_program_picture_list(ratio));
    sizeTo(picture, list);
    replayList(picture.getContext('2d', { alpha: false }), list, ratio);
  }
  bind($('about-version'), 'text', () => text(core._kv_version_line()));
  bind($('about-licence'), 'text', () => text(core._kv_licence_notice()));
  $('about-button').addEventListener('click', () => {
    drawAboutPicture();
    $('about-dialog').showModal();
    $('about-ok').focus();
  });
  $('about-ok').addEventListener('click', () => $('about-dialog').close());
  // "Nederlands / English", as on the desktop; Ctrl+L does the same anywhere
  // in the page.
  $('language-button').addEventListener('click', switchLanguage);
  document.addEventListener('keydown', (event) => {
    if (!event.ctrlKey || event.altKey || event.shiftKey || event.metaKey || event.key.toLowerCase() !== 'l') return;
    event.preventDefault();
    switchLanguage();
  }, true);

  // The texts of page.html and of the windows written from their
  // descriptions, bound to their sources; the windows' texts that depend on their state are made
  // again by each window after a switch.
  bindPageTexts(document.body);
  const pageTitle = document.querySelector('title');
  bind(pageTitle, 'text', () => tr(' Kavrund: Simulatie van peilingen (polls)').trim());
}
