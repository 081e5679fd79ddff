// SPDX-FileCopyrightText: 2026 Kavrund developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The statistics window of a run. Its frame, panel and OK are described in
// forms/ (the page's markup is written from it); its rows, their labels'
// places and the window's size come from the session, which starts from
// that description (the teaching aids add rows and widen the window); the
// captions are shown as the catalogue gives them.
import { placeBesideChart } from './window_place.mjs';
import { onLanguageChange, spokenStatistic, tr } from './texts.mjs';

const $ = (id) => document.getElementById(id);

export function startStatisticsWindow(ui) {
  const { core, text } = ui;

  // A row's label where the session places it: one line as wide as its
  // text, or wrapping within its width and growing downwards.
  const place = (label, [left, top, wrap]) => {
    label.style.cssText = `left:${left}px;top:${top}px${wrap > 0 ? `;width:${wrap}px;white-space:normal;overflow-wrap:anywhere` : ''}`;
  };
  const px = (element, name, value) => { element.style[name] = `${value}px`; };

  // The window's texts, made again after a switch of language while it is
  // open.
  function fillStatistics() {
    const lines = text(core._kv_chart_statistics()).split('\n').filter((line) => line !== '');
    const panel = $('statistics-panel');
    panel.replaceChildren();
    if (lines.length === 0) return;
    const [clientWidth, clientHeight, panelLeft, panelTop, panelWidth, panelHeight, okLeft, okTop, okWidth, okHeight,
      labelPixels] = lines[0].split(' ').map(Number);
    const client = $('statistics-client');
    px(client, 'width', clientWidth);
    px(client, 'height', clientHeight);
    px(client.parentElement, 'width', clientWidth);
    [['left', panelLeft], ['top', panelTop], ['width', panelWidth], ['height', panelHeight]].forEach(([name, value]) => px(panel, name, value));
    const ok = $('statistics-ok');
    [['left', okLeft], ['top', okTop], ['width', okWidth], ['height', okHeight]].forEach(([name, value]) => px(ok, name, value));
    for (const line of lines.slice(1)) {
      const [places, captionName, valueName, caption, value] = line.split('\t');
      const numbers = places.split(' ').map(Number);
      const shownCaption = tr(caption);
      // The caption is read out with its value.
      const label = document.createElement('div');
      label.className = 'label';
      label.dataset.name = captionName;
      place(label, numbers.slice(0, 3));
      label.style.fontSize = `${labelPixels}px`;
      label.textContent = shownCaption;
      label.setAttribute('aria-hidden', 'true');
      const shown = document.createElement('div');
      shown.className = 'label statistics-value';
      shown.dataset.name = valueName;
      place(shown, numbers.slice(3));
      shown.style.fontSize = `${labelPixels}px`;
      shown.textContent = value;
      shown.setAttribute('role', 'note');
      shown.setAttribute('aria-label', spokenStatistic(caption, value));
      panel.append(label, shown);
    }
  }
  function showStatistics() {
    fillStatistics();
    $('statistics-dialog').showModal();
    // Beside the chart, which stays in view.
    placeBesideChart($('statistics-dialog'), ui.aids.chartWindow,
      ui.aids.openWindows().map((aid) => aid.dialog.querySelector('.window')), ui.screen.zoom());
    $('statistics-ok').focus();
  }
  $('chart-statistics').addEventListener('click', showStatistics);
  $('statistics-ok').addEventListener('click', () => $('statistics-dialog').close());
  $('statistics-dialog').addEventListener('close', () => $('chart-statistics').focus());

  onLanguageChange(() => {
    if ($('statistics-panel').childElementCount) fillStatistics();
  });
}
