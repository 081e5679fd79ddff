// SPDX-FileCopyrightText: 2026 Kavrund developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The windows of the page over the WebAssembly core, each in its module: the
// main window with the settings form of the core (main_window.mjs, its
// buttons main_buttons.mjs), "Lees populatie" (population_load.mjs), the
// simulation windows (chart_window.mjs) with their teaching aids' menu
// (aid_menu.mjs) and the windows beside them (aid_windows.mjs), the
// statistics window, "Bewaar", the variable and its distribution, "Over
// Kavrund" and the language, and the page fitted to the screen.
//
// The modules share one context, `ui`: the core and its texts, the settings
// in force, and what each window offers the others, under the window's name
// (ui.form, ui.chart, ui.aids ...). A module calls another through it only
// once all are started.
import { SETTING } from 'kavrund:constants';
import { withText as withCoreText } from './core_calls.mjs';
import { copyText } from './copy_text.mjs';
import { forgetPlace, makeMovable } from './window_place.mjs';
import { startExercises } from './exercise.mjs';
import { chooseLanguage, rememberedEnglish } from './texts.mjs';
import { startScreenFit } from './screen_fit.mjs';
import { startMessages } from './messages.mjs';
import { startMainWindow } from './main_window.mjs';
import { startPopulationLoad } from './population_load.mjs';
import { startChartWindow } from './chart_window.mjs';
import { startAidMenu } from './aid_menu.mjs';
import { startAidWindows } from './aid_windows.mjs';
import { startStatisticsWindow } from './statistics_window.mjs';
import { download, startSaveWindow } from './save_window.mjs';
import { startMainButtons } from './main_buttons.mjs';
import { startAboutAndLanguage } from './about_language.mjs';
import { startDistributionWindow } from './distribution_window.mjs';

const $ = (id) => document.getElementById(id);

export async function startWindows(core, examples, unpack, source = '') {
  const text = (pointer) => core.UTF8ToString(pointer);
  const withText = (value, call) => withCoreText(core, value, call);
  const setting = {
    target: () => core._kv_setting(SETTING.TRGVAR), nonResponseVariable: () => core._kv_setting(SETTING.NRPVAR),
    auxiliary: () => core._kv_setting(SETTING.AUXVAR), nonResponse: () => core._kv_setting(SETTING.NONRESP),
    weighting: () => core._kv_setting(SETTING.WEIGHTING), interval: () => core._kv_setting(SETTING.INTERVAL),
    dataAvailable: () => core._kv_setting(SETTING.DATAAVAILABLE), simulations: () => core._kv_setting(SETTING.SIM),
    variables: () => core._kv_setting(SETTING.P), persons: () => core._kv_setting(SETTING.N),
  };
  const ui = { core, text, withText, setting, examples, unpack };

  // In this order: each window's language-change handler runs in it.
  ui.screen = startScreenFit(ui);
  ui.messages = startMessages(ui);
  ui.form = startMainWindow(ui);
  ui.load = startPopulationLoad(ui);
  ui.chart = startChartWindow(ui);
  ui.aidMenu = startAidMenu(ui);
  ui.aids = startAidWindows(ui);
  startStatisticsWindow(ui);
  startSaveWindow(ui);
  startMainButtons(ui);
  startAboutAndLanguage(ui);
  ui.distribution = startDistributionWindow(ui);

  const { showMessage, say } = ui.messages;
  ui.exercises = startExercises({
    core, text, withText, examples, unpack, source, loadPopulation: ui.load.loadPopulation,
    showSettings: ui.form.showSettings, showMessage, download, copyText, say,
    dataAvailable: () => setting.dataAvailable() === 1,
    // As before a run: text not yet read is read, and a refusal stops at its field.
    readUnreadFields() {
      const refused = withText(ui.form.shownFields(), (shown) => core._kv_form_check_before_start(shown));
      ui.form.showCheckedFields();
      if (refused < 0) return null;
      return ui.form.focusRefused(refused);
    },
  });

  // A reload or a closed tab would lose the population and the settings:
  // with a population loaded the browser asks first.
  window.addEventListener('beforeunload', (event) => {
    if (!setting.dataAvailable()) return;
    event.preventDefault();
    event.returnValue = '';
  });

  // Every window moves by its caption (mouse, finger, Alt+F7 and the arrow
  // keys); shown anew, it stands where the page puts it. The windows beside
  // the simulation window stay where they are when it moves.
  for (const dialog of document.querySelectorAll('dialog')) {
    const caption = dialog.querySelector(':scope > .window > .caption');
    if (!caption) continue;
    const follow = dialog.id !== 'chart-dialog' ? undefined : (dx, dy) => {
      for (const aid of ui.aids.openWindows()) {
        aid.dialog.style.left = `${parseFloat(aid.dialog.style.left || '0') - dx}px`;
        aid.dialog.style.top = `${parseFloat(aid.dialog.style.top || '0') - dy}px`;
      }
    };
    makeMovable(dialog, caption, ui.screen.zoom, follow);
    dialog.addEventListener('close', () => { if (!dialog.open && dialog.id !== 'chart-dialog') forgetPlace(dialog); });
  }

  ui.form.formCreate();
  if (rememberedEnglish()) chooseLanguage(true, false);
  await ui.exercises.openAtStart();
  $('exit-button').focus();
}
