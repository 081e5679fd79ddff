// SPDX-FileCopyrightText: 2026 Kavrund developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The main window's buttons "Start simulatie", "Stop" and "Handleiding".
import { START } from 'kavrund:constants';
import { tr, trArgs } from './texts.mjs';

const $ = (id) => document.getElementById(id);

export function startMainButtons(ui) {
  const { core, text, withText } = ui;
  const { showMessage, say } = ui.messages;

  // "Start simulatie" as the desktop checks it (the settings form's start
  // check): a refused field shows its refusal and takes the keyboard;
  // settings that allow no run are named in a message.
  $('start-button').addEventListener('click', async () => {
    const outcome = withText(ui.form.shownFields(), (shown) => core._kv_form_check_start(shown));
    if (outcome === START.NO_POPULATION) return;
    ui.form.showCheckedFields();
    if (outcome === START.FIELD_REFUSED) {
      ui.form.focusRefused(core._kv_form_start_field());
      return;
    }
    if (outcome === START.SETTINGS_REFUSED) {
      await showMessage(() => text(core._kv_form_start_message()));
      $('start-button').focus();
      return;
    }
    ui.chart.openChartWindow();
  });

  // "Stop": where the desktop ends the process, the page starts afresh, as
  // when it was opened: no population, the start values, no aid chosen, and
  // the generator as at the program's start, so that the runs after it draw
  // what a new start of the program draws. A browser does not let a page
  // close its own tab.
  $('exit-button').addEventListener('click', () => {
    ui.chart.state.open = false;
    ui.chart.state.running = null;
    ui.aidMenu.hide();
    ui.aids.closeAll(true);
    for (const open of [...document.querySelectorAll('dialog[open]')].reverse()) open.close();
    core._kv_fresh_start();
    ui.load.forgetRunWindows();
    ui.form.startAfresh();
    say(() => tr('Kavrund begint opnieuw, als na het openen van de pagina. Sluit het tabblad of venster om te stoppen.'));
    $('exit-button').focus();
  });

  // The manual of the language chosen: Kavrund-Manual.pdf, in English
  // Kavrund-Manual-en.pdf (the catalogue names it, as for the desktop).
  const manualElsewhere = (manual) => () =>
    trArgs('De handleiding is het bestand %1; zet het naast deze pagina, of vraag je docent waar het staat.', manual);
  $('manual-button').addEventListener('click', async () => {
    const manual = tr('Kavrund-Manual.pdf');
    // The manual lies beside the page when the lecturer put it there. From a
    // web server the page asks first; from disk it cannot, and opens it.
    if (location.protocol.startsWith('http')) {
      let found = false;
      try {
        found = (await fetch(manual, { method: 'HEAD' })).ok;
      } catch { /* not reachable */ }
      if (!found) {
        say(manualElsewhere(manual));
        return;
      }
    }
    const opened = window.open(manual, '_blank');
    say(opened ? () => trArgs('De handleiding (%1) wordt geopend. Staat ze niet naast deze pagina, vraag dan je docent waar ze staat.', manual)
      : manualElsewhere(manual));
  });
}
