// SPDX-FileCopyrightText: 2026 Kavrund developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The statistics window of a run. Its rows, their places and the window's
// size come from the session (the teaching aid "Theorie onder het
// responsmodel" adds rows and widens the window); the captions are shown as
// the catalogue gives them.
import { placeBesideChart } from './window_place.mjs';
import { onLanguageChange, tr } from './texts.mjs';

const $ = (id) => document.getElementById(id);

export function startStatisticsWindow(ui) {
  const { core, text } = ui;

  // The window's texts, made again after a switch of language while it is
  // open.
  function fillStatistics() {
    const lines = text(core._kv_chart_statistics()).split('\n').filter((line) => line !== '');
    const panel = $('statistics-panel');
    panel.replaceChildren();
    if (lines.length === 0) return;
    const [clientWidth, clientHeight, panelWidth, panelHeight, valueLeft, captionWidth, okLeft, okTop] =
      lines[0].split(' ').map(Number);
    const client = panel.parentElement;
    client.style.width = `${clientWidth}px`;
    client.style.height = `${clientHeight}px`;
    client.parentElement.style.width = `${clientWidth}px`;
    panel.style.width = `${panelWidth}px`;
    panel.style.height = `${panelHeight}px`;
    $('statistics-ok').style.left = `${okLeft}px`;
    $('statistics-ok').style.top = `${okTop}px`;
    lines.slice(1).forEach((line, k) => {
      const [top, captionName, valueName, caption, value] = line.split('\t');
      const shownCaption = tr(caption);
      const spoken = shownCaption.trim().replace(/:$/, '');
      // As the desktop's labels: Arial 13 pixels, the first caption and the
      // values wrapping within their width.
      const label = document.createElement('div');
      label.className = 'label';
      label.dataset.name = captionName;
      label.style.cssText = `left:6px;top:${top}px${k === 0 ? `;width:${captionWidth}px;white-space:normal` : ''}`;
      label.textContent = shownCaption;
      label.setAttribute('aria-hidden', 'true');
      const shown = document.createElement('div');
      shown.className = 'label statistics-value';
      shown.dataset.name = valueName;
      shown.style.cssText = `left:${valueLeft}px;top:${top}px;width:101px;white-space:normal;overflow-wrap:anywhere`;
      shown.textContent = value;
      shown.setAttribute('role', 'note');
      shown.setAttribute('aria-label', `${spoken}: ${value === '-' ? tr('nog niet bekend') : value}`);
      panel.append(label, shown);
    });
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
