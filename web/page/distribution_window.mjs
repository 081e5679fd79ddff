// SPDX-FileCopyrightText: 2026 Kavrund developers
// SPDX-License-Identifier: GPL-3.0-or-later

// "Toon variabele": the variable chooser and the distribution window.
import { replayList, sizeTo } from './replay.mjs';
import { nl, onLanguageChange, spokenValue } from './texts.mjs';

const $ = (id) => document.getElementById(id);

export function startDistributionWindow(ui) {
  const { core, text, setting } = ui;

  // The distribution window draws its whole client area, as the desktop's
  // paints it: the histogram area, the figures' panel, the window round them.
  const distributionCanvas = $('distribution-canvas');
  const figureLabels = [['distribution-minimum', nl('Minimum: ')], ['distribution-maximum', nl('Maximum: ')],
    ['distribution-mean', nl('Gemiddelde: ')], ['distribution-deviation', nl('Standaardafwijking: ')]];
  // The variable shown last: a switch of language makes its window's texts
  // again, open or not (a new population forgets it).
  let shownVariable = 0;
  function showDistribution(v) {
    shownVariable = v;
    const ratio = ui.screen.chartRatio();
    const list = text(core._kv_distribution_list(v, ratio));
    sizeTo(distributionCanvas, list);
    distributionCanvas.style.width = '512px';
    distributionCanvas.style.height = '421px';
    replayList(distributionCanvas.getContext('2d', { alpha: false }), list, ratio);
    const figures = text(core._kv_distribution_texts(v)).split('\n');
    const name = text(core._kv_list_name(v));
    $('distribution-name').textContent = name;
    $('distribution-name').setAttribute('aria-label', spokenValue(nl('Variabele: '), name));
    figureLabels.forEach(([id, caption], k) => {
      const figure = figures[k] || '';
      $(id).textContent = figure;
      $(id).setAttribute('aria-label', spokenValue(caption, figure));
    });
    $('variable-description').textContent = text(core._kv_distribution_description());
  }

  // The chooser offers the variables afresh at every showing, the first chosen.
  $('variable-button').addEventListener('click', () => {
    if (!setting.dataAvailable()) return;
    const choice = $('variable-choice');
    ui.form.fillList(choice);
    choice.selectedIndex = 0;
    $('variable-dialog').showModal();
    choice.focus();
  });
  // "OK" shows the distribution of the chosen variable over the chooser;
  // closing it closes the chooser too.
  $('variable-ok').addEventListener('click', () => {
    const k = $('variable-choice').selectedIndex;
    if (k < 0) return;
    showDistribution(k + 1);
    $('distribution-dialog').showModal();
    $('distribution-ok').focus();
  });
  $('variable-cancel').addEventListener('click', () => $('variable-dialog').close());
  $('distribution-ok').addEventListener('click', () => $('distribution-dialog').close());
  $('distribution-dialog').addEventListener('close', () => $('variable-dialog').close());
  $('variable-dialog').addEventListener('close', () => $('variable-button').focus());

  onLanguageChange(() => {
    if (shownVariable) showDistribution(shownVariable);
  });

  return {
    // Drawn again at a new zoom.
    showAgain: () => showDistribution(shownVariable),
    forget: () => { shownVariable = 0; },
  };
}
