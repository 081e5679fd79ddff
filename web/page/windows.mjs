// SPDX-FileCopyrightText: 2026 Kavrund developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The windows of the page over the WebAssembly core: the main window with the
// settings form of the core (its commits and refusals), "Lees populatie", the
// simulation windows with their chart drawn by the core's chart routines into
// display lists and replayed on a canvas, the statistics window, "Bewaar",
// the variable and its distribution, "Over Kavrund" and "Handleiding".
import { SETTING, START } from 'kavrund:constants';
import { withText as withCoreText } from './core_calls.mjs';
import { replayList } from './replay.mjs';
import { bmpBytes } from './bitmap.mjs';
import { startLesson } from './scorm.mjs';
import { chooseVariables } from './variable_choice.mjs';
import { copyText } from './copy_text.mjs';
import {
  forgetPlace, makeMovable, placeAids, placeBesideChart, undockChart,
} from './window_place.mjs';
import { isExerciseFile, startExercises } from './exercise.mjs';
import { fileText, readFile } from './file_worker.mjs';
import {
  bind, bindPageTexts, chooseLanguage, isEnglish, nl, onLanguageChange, rememberedEnglish, switchLanguage, tr, trArgs, unbind,
} from './texts.mjs';

const $ = (id) => document.getElementById(id);

// Teaching aids, as bits of the core's chart functions.
const AID = { meanLine: 1, previousRun: 2, normalCurve: 4, markMissed: 8 };
const WINDOW_COLOUR = 'rgb(74, 86, 102)';
// Variables a population holds (the core's MAXVAR).
const MOST_VARIABLES = 10;
const LICENCE = nl(
  'Copyright \u00A9 2026 Kavrund-ontwikkelaars. Vrije software onder de GNU GPL, versie 3 of later ' +
  '(GPL-3.0-or-later): verspreiden en wijzigen mag. ZONDER ENIGE GARANTIE. Licentie:\n' +
  'www.gnu.org/licenses/gpl-3.0.html');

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

  // ---- Fitting the windows on a small screen ----

  // The windows keep the desktop's sizes; where the browser's window is too
  // small for the main window (a phone, a small tablet) the page is zoomed
  // out to fit, and the charts are drawn at the pixels that zoom gives them,
  // so that they stay sharp.
  // So does a window open over it that is larger than the main window (the
  // distribution, on a Chromebook's or a tablet's screen below the
  // browser's bars): every part of it stays within reach of a finger.
  let pageZoom = 1;
  function fitZoom() {
    let fit = Math.min(1, window.innerWidth / 685, window.innerHeight / 560);
    for (const open of document.querySelectorAll('dialog[open] > .window')) {
      // Sizes in the page's own pixels, whatever the zoom; a dialog keeps
      // 2em and a few pixels from the browser window's edges.
      fit = Math.min(fit, (window.innerWidth - 8) / (open.offsetWidth + 24),
        (window.innerHeight - 8) / (open.offsetHeight + 24));
    }
    pageZoom = Math.max(0.5, Math.floor(fit * 100) / 100);
    document.documentElement.style.zoom = pageZoom === 1 ? '' : String(pageZoom);
  }
  fitZoom();
  const chartRatio = () => (window.devicePixelRatio || 1) * pageZoom;

  // ---- Messages ----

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

  // ---- The main window's fields ----

  const fields = [0, 1, 2, 3, 4, 5].map((k) => $(`field-${k}`));
  // A tablet offers digits for the whole-number fields and the seed (the
  // X-axis bounds take a sign and a decimal separator: the whole keyboard).
  [...fields.slice(0, 4), $('restart-seed')].forEach((field) => { field.inputMode = 'numeric'; });
  const client = $('main-window').querySelector('.client');
  let puttingFocusBack = false;

  // The refused fields, each with the way its refusal is made (in the
  // language chosen at the time it is shown).
  const refusals = new Map();

  function clearRefusal(field) {
    refusals.delete(field);
    field.classList.remove('refused');
    field.removeAttribute('aria-invalid');
    field.removeAttribute('aria-describedby');
    const balloon = $(`${field.id}-refusal`);
    if (balloon) balloon.remove();
  }

  function showRefusal(field, refusal) {
    refusals.set(field, refusal);
    field.classList.add('refused');
    field.setAttribute('aria-invalid', 'true');
    let balloon = $(`${field.id}-refusal`);
    if (!balloon) {
      balloon = document.createElement('div');
      balloon.id = `${field.id}-refusal`;
      balloon.className = 'balloon';
      // Announced at once, wherever the focus is.
      balloon.setAttribute('role', 'alert');
      client.append(balloon);
    }
    bind(balloon, 'text', refusal);
    field.setAttribute('aria-describedby', balloon.id);
    // Under the field, above it where the window ends.
    const fieldBox = field.getBoundingClientRect();
    const clientBox = client.getBoundingClientRect();
    const left = Math.min(Math.max(fieldBox.left - clientBox.left, 4 * pageZoom), (client.clientWidth - 4 - 240) * pageZoom);
    let top = fieldBox.bottom - clientBox.top + 3;
    // The boxes are in the zoomed page's pixels, the balloon's place in the
    // window's own.
    balloon.style.left = `${left / pageZoom}px`;
    top /= pageZoom;
    balloon.style.top = `${top}px`;
    if (top + balloon.offsetHeight > client.clientHeight - 4) {
      top = (fieldBox.top - clientBox.top - 3) / pageZoom - balloon.offsetHeight;
      balloon.style.top = `${top}px`;
    }
  }

  function showAccepted(k) {
    const accepted = text(core._kv_form_accepted(k));
    if (fields[k].value !== accepted) fields[k].value = accepted;
    clearRefusal(fields[k]);
  }

  function focusBack(field) {
    setTimeout(() => {
      puttingFocusBack = true;
      field.focus();
      puttingFocusBack = false;
    }, 0);
  }

  const refusalOf = (k, typed) => () => withText(typed, (value) => text(core._kv_refusal_text(k, value)));

  function commit(k) {
    const field = fields[k];
    const typed = field.value;
    const accepted = withText(typed, (value) => core._kv_form_commit(k, value));
    const shown = text(core._kv_form_text());
    if (accepted) {
      if (field.value !== shown) field.value = shown;
      clearRefusal(field);
    } else {
      showRefusal(field, refusalOf(k, typed));
      focusBack(field);
    }
  }

  fields.forEach((field, k) => {
    field.addEventListener('blur', () => {
      // Another window or tab becoming active is no leaving of the field, nor
      // is a refused field taking the focus back.
      if (!document.hasFocus() || puttingFocusBack) return;
      commit(k);
    });
    field.addEventListener('keydown', (event) => {
      if (event.key !== 'Escape' || event.ctrlKey || event.altKey || event.shiftKey || event.metaKey) return;
      if (core._kv_form_restore(k)) {
        showAccepted(k);
        event.preventDefault();
      }
    });
  });

  // After the start check: the fields show what it read.
  function showCheckedFields() {
    const shown = text(core._kv_form_text()).split('\n');
    fields.forEach((field, k) => {
      const now = shown[k] ?? '';
      if (field.value !== now) field.value = now;
      if (core._kv_form_is_refused(k)) {
        showRefusal(field, refusalOf(k, now));
      } else if (!withText(now, (value) => core._kv_form_holds_unaccepted(k, value))) {
        clearRefusal(field);
      }
    });
  }

  // ---- Lists and radio groups ----

  const lists = { target: $('var-list'), nonResponse: $('nrp-list'), auxiliary: $('aux-list') };
  function fillList(list) {
    list.replaceChildren();
    for (let v = 1; v <= setting.variables(); ++v) {
      const option = document.createElement('option');
      // An example's names in the language chosen.
      bind(option, 'text', () => text(core._kv_list_name(v)));
      list.append(option);
    }
  }
  lists.target.addEventListener('change', () => {
    if (!core._kv_form_choose_target(lists.target.selectedIndex)) return;
    showAccepted(4);
    showAccepted(5);
  });
  lists.nonResponse.addEventListener('change',
    () => core._kv_form_choose_nonresponse_variable(lists.nonResponse.selectedIndex));
  lists.auxiliary.addEventListener('change',
    () => core._kv_form_choose_auxiliary_variable(lists.auxiliary.selectedIndex));

  const radios = (name) => [...document.querySelectorAll(`input[name=${name}]`)];
  const select = (name, value) => radios(name).forEach((r) => { r.checked = r.value === String(value); });
  const onRadio = (name, handler) => radios(name).forEach((r) => r.addEventListener('change', () => {
    if (r.checked) handler(Number(r.value));
  }));
  onRadio('nonresponse', (on) => core._kv_form_set_nonresponse(on));
  // "Ontwerp en schatter": the design list (0) and the estimator list (1),
  // their items made by the core in the language chosen. A refused choice
  // puts the list back at the setting in force, its refusal beside it.
  const designLists = [$('design-list'), $('estimator-list')];
  function showDesignLists() {
    designLists.forEach((list, k) => {
      const count = text(core._kv_form_list_items(k)).split('\n').length;
      for (const option of list.options) unbind(option, 'text');
      list.replaceChildren();
      for (let i = 0; i < count; ++i) {
        const option = document.createElement('option');
        bind(option, 'text', () => text(core._kv_form_list_items(k)).split('\n')[i] ?? '');
        list.append(option);
      }
      list.selectedIndex = core._kv_form_list_index(k);
    });
  }
  designLists.forEach((list, k) => list.addEventListener('change', () => {
    const index = list.selectedIndex;
    const outcome = core._kv_form_choose_in_list(k, index);
    if (outcome === 0) {
      list.selectedIndex = core._kv_form_list_index(k);
      showRefusal(list, () => text(core._kv_form_list_refusal(k, index)));
      return;
    }
    clearRefusal(list);
    // Post-stratification is "Voer weging uit": the two show one setting.
    if (outcome === 3) select('weighting', setting.weighting());
  }));
  onRadio('weighting', (on) => {
    if (core._kv_form_set_weighting(on)) designLists[1].selectedIndex = core._kv_form_list_index(1);
  });
  onRadio('mode', (on) => core._kv_form_set_intervals(on));
  onRadio('compression', (factor) => core._kv_form_set_compression(factor));

  function setValue(id, caption, value) {
    bind($(id), 'text', value);
    bind($(id), 'aria-label', () => `${tr(caption)}: ${value()}`);
  }

  function formCreate() {
    setValue('pop-title', nl('Populatie'), () => '-');
    setValue('pop-variables', nl('Aantal variabelen'), () => '0');
    setValue('pop-persons', nl('Aantal personen'), () => '0');
    core._kv_form_start();
    fields.forEach((_, k) => showAccepted(k));
    select('nonresponse', 0);
    select('compression', 1);
    select('weighting', 0);
    select('mode', 0);
    showDesignLists();
  }

  function updateInfo() {
    // An example's title in the language chosen.
    setValue('pop-title', nl('Populatie'), () => text(core._kv_population_title()));
    const variables = text(core._kv_integer_text(setting.variables()));
    const persons = text(core._kv_integer_text(setting.persons()));
    setValue('pop-variables', nl('Aantal variabelen'), () => variables);
    setValue('pop-persons', nl('Aantal personen'), () => persons);
    core._kv_form_loaded();
    fields.forEach((_, k) => showAccepted(k));
    lists.target.selectedIndex = setting.target() - 1;
    select('nonresponse', setting.nonResponse());
    // A load always shows compression 1 and weighting off.
    select('compression', 1);
    select('weighting', 0);
    select('mode', setting.interval());
    designLists.forEach(clearRefusal);
    showDesignLists();
  }

  // ---- "Lees populatie" ----

  // A file is read in a worker (file_worker.mjs): the page waits for it
  // behind a dialog that appears only when the reading takes a while, and
  // whose "Annuleer" stops it.
  let readings = 0;
  async function readInWorker(bytes, name, chosen) {
    const reading = readFile(bytes, name, chosen);
    const dialog = $('reading-dialog');
    const cancel = () => reading.cancel();
    const onCancel = (event) => {
      event.preventDefault();
      cancel();
    };
    $('reading-cancel').addEventListener('click', cancel);
    dialog.addEventListener('cancel', onCancel);
    readings += 1;
    document.body.dataset.reading = 'ja';
    if (!dialog.open) dialog.showModal();
    $('reading-cancel').focus();
    const reply = await reading.read;
    $('reading-cancel').removeEventListener('click', cancel);
    dialog.removeEventListener('cancel', onCancel);
    readings -= 1;
    if (readings === 0) {
      dialog.close();
      delete document.body.dataset.reading;
    }
    return reply;
  }

  // The population a worker read, into the page's module as its own load
  // commits it.
  function takePopulation(population) {
    const bytes = new Uint8Array(population);
    const at = core._malloc(Math.max(bytes.length, 1));
    core.HEAPU8.set(bytes, at);
    const taken = core._kv_take_population(at, bytes.length);
    core._free(at);
    return taken === 1;
  }

  // `example`: the example's name when it is one; `fromExercise`: the
  // population of an exercise, whose settings follow.
  async function loadPopulation(bytes, name, example = null, fromExercise = false) {
    // An exercise file opens as an exercise (exercise.mjs).
    if (!fromExercise && isExerciseFile(bytes)) return exercises.openFile(bytes);
    // The core's loader takes the file's name for its path: by its extension
    // it knows how to read the file, by its name it names it.
    const path = (name || 'populatie').replace(/[/\\]/g, '_');
    let reply = await readInWorker(bytes, path, null);
    if (reply.outcome === 'ask') {
      // More variables than the program holds: the user chooses, then the
      // file is read again with the choice; cancelled, nothing changes.
      const chosen = await chooseVariables(reply.names, MOST_VARIABLES);
      if (!chosen) return false;
      reply = await readInWorker(bytes, path, chosen);
    }
    if (reply.outcome === 'cancelled' || reply.outcome === 'ask') return false;
    if (reply.outcome !== 'loaded' || !takePopulation(reply.population)) {
      // The reader's refusal came in both languages: a switch of language
      // shows the other, without reading the file again.
      const refusal = reply.message;
      await showMessage(() => fileText(refusal ? (isEnglish() ? refusal.en : refusal.nl)
        : trArgs('Het bestand "%1" kan niet worden gelezen.', path)));
      return false;
    }
    // Downloads are named after the user's file.
    withText(name || path, (p) => core._kv_population_file_name(p));
    forgetRunWindows();
    fillList(lists.target);
    fillList(lists.nonResponse);
    fillList(lists.auxiliary);
    lists.target.selectedIndex = setting.target() - 1;
    lists.nonResponse.selectedIndex = setting.nonResponseVariable() - 1;
    lists.auxiliary.selectedIndex = setting.auxiliary() - 1;
    updateInfo();
    exercises.loaded(example, fromExercise);
    if (text(core._kv_load_notice())) await showMessage(() => fileText(text(core._kv_load_notice())));
    return true;
  }

  // The windows of the run before belong to the population before: a
  // switch of language no longer makes their texts.
  function forgetRunWindows() {
    for (const id of ['details-text', 'last-sample-summary', 'last-sample-text', 'variable-description', 'distribution-name',
      'distribution-minimum', 'distribution-maximum', 'distribution-mean', 'distribution-deviation']) $(id).textContent = '';
    shownVariable = 0;
    lastSampleShown = null;
    $('statistics-panel').replaceChildren();
    $('last-sample-strata').replaceChildren();
  }

  for (const example of examples) {
    const button = document.createElement('button');
    button.textContent = example.name;
    button.addEventListener('click', async () => {
      $('open-dialog').close();
      await loadPopulation(await unpack(example.data), example.name, example.name);
      $('population-button').focus();
    });
    $('example-list').append(button);
  }
  $('file-input').addEventListener('change', async () => {
    const file = $('file-input').files[0];
    if (!file) return;
    $('open-dialog').close();
    const bytes = new Uint8Array(await file.arrayBuffer());
    $('file-input').value = '';
    await loadPopulation(bytes, file.name);
    $('population-button').focus();
  });
  // The filters as the desktop's open dialog lists them, from the core.
  const openFilter = (k) => () => text(core._kv_open_filters()).split('\n')[k];
  bind($('open-population-kind'), 'text', openFilter(0));
  bind($('open-all-kinds'), 'text', openFilter(1));
  $('file-input').accept = `${text(core._kv_open_extensions())},*/*`;
  $('open-cancel').addEventListener('click', () => $('open-dialog').close());
  $('population-button').addEventListener('click', () => {
    $('open-dialog').showModal();
    $('example-list').querySelector('button')?.focus();
  });

  // ---- The simulation windows ----

  const canvas = $('chart-canvas');
  const context = canvas.getContext('2d', { alpha: false });
  const lesson = startLesson();
  const slowStepMs = core._kv_slow_step_ms();
  const chart = { ratio: 1, running: null, open: false, frames: '' };
  // The aids chosen, kept by the module for both windows as the desktop
  // keeps them.
  const chartAids = () => core._kv_aid_bits();

  function sizeCanvas(list) {
    const [, width, height] = list.slice(0, list.indexOf('\n')).split(' ').map(Number);
    if (canvas.width !== width || canvas.height !== height) {
      canvas.width = width;
      canvas.height = height;
    }
    canvas.style.width = '550px';
    canvas.style.height = '393px';
  }

  function showList(whole) {
    const list = text(core._kv_chart_list());
    if (whole) {
      sizeCanvas(list);
      context.fillStyle = WINDOW_COLOUR;
      context.fillRect(0, 0, canvas.width, canvas.height);
      chart.frames = text(core._kv_chart_frames(chart.ratio));
    }
    replayList(context, list, chart.ratio);
    replayList(context, chart.frames, chart.ratio);
  }

  function runDone() {
    return core._kv_chart_over() !== 0;
  }

  function showTexts() {
    const drawn = core._kv_chart_samples();
    const total = setting.simulations();
    $('chart-description').textContent = text(core._kv_chart_description());
    const progress = $('progress-area');
    progress.setAttribute('aria-valuemax', String(Math.max(total, 1)));
    progress.setAttribute('aria-valuenow', String(drawn));
    progress.setAttribute('aria-valuetext', trArgs('%1 van %2 steekproeven getrokken', drawn, total));
    const stop = text(core._kv_chart_stop_text());
    if ($('stop-label').textContent !== stop) $('stop-label').textContent = stop;
    refreshAidWindows();
    if (setting.interval()) {
      const coverage = text(core._kv_chart_coverage_text());
      $('coverage-value').textContent = coverage;
      $('coverage-value').setAttribute('aria-label', trArgs('Percentage correcte intervallen: %1', coverage));
    }
  }

  function configureChartWindow(interval) {
    bind($('chart-caption'), 'text', () => tr(interval ? 'Betrouwbaarheidsintervallen' : 'Simulatie'));
    bind($('chart-area'), 'aria-label', () => tr(interval ? 'Betrouwbaarheidsintervallen' : 'Histogram van de schattingen'));
    $('coverage-caption').hidden = !interval;
    $('coverage-value').hidden = !interval;
    $('chart-slow').hidden = interval;
    const place = (id, left) => { $(id).style.left = `${left}px`; };
    const auto = $('chart-auto');
    bind(auto, 'text', () => tr(interval ? 'Auto' : 'Snel'));
    bind(auto, 'aria-label', () => tr(interval ? 'Automatisch tot het einde' : 'Snel tot het einde'));
    place('chart-save', interval ? 72 : 15);
    place('chart-statistics', interval ? 156 : 96);
    place('chart-next', interval ? 264 : 192);
    place('chart-auto', interval ? 348 : 360);
    $('chart-variable').style.left = interval ? '80px' : '84px';
  }

  function openChartWindow() {
    const interval = setting.interval() === 1;
    configureChartWindow(interval);
    const target = setting.target();
    bind($('chart-variable'), 'text', () => text(core._kv_list_name(target)));
    bind($('chart-variable'), 'aria-label', () => tr('Variabele: ') + text(core._kv_list_name(target)));
    chart.ratio = chartRatio();
    chart.running = null;
    core._kv_pacer_new_run();
    core._kv_chart_prepare(chart.ratio, chartAids());
    showList(true);
    showTexts();
    chart.open = true;
    $('chart-dialog').showModal();
    $('chart-ok').focus();
    watchRatio();
    // The aid windows chosen at an earlier run open again beside this one.
    for (const aid of aidWindows) if (aid.chosen) showAidWindow(aid);
  }

  function redraw() {
    chart.ratio = fullScale ? (window.devicePixelRatio || 1) * fullScale : chartRatio();
    core._kv_chart_redraw(chart.ratio, chartAids());
    showList(true);
    showTexts();
  }

  // Full screen, as on the desktop: F11 or a double-click on the chart
  // switches; the browser's Escape returns (the window stays open). The
  // chart is drawn again at the pixels the scale gives it.
  // The scale of the chart window's area in full screen, 0 outside it.
  let fullScale = 0;
  const chartClient = $('chart-client');
  function switchFullScreen() {
    const shown = $('chart-dialog').querySelector(':scope > .window');
    if (document.fullscreenElement) document.exitFullscreen().catch(() => {});
    else if (shown.requestFullscreen) shown.requestFullscreen().catch(() => {});
  }
  function leaveFullScreen() {
    if (document.fullscreenElement) document.exitFullscreen().catch(() => {});
  }
  document.addEventListener('fullscreenchange', () => {
    const shown = $('chart-dialog').querySelector(':scope > .window');
    const on = document.fullscreenElement === shown;
    fullScale = on ? Math.max(1, Math.floor(Math.min(window.innerWidth / 550, window.innerHeight / 393) * 100) / 100) : 0;
    chartClient.style.zoom = on ? String(fullScale / pageZoom) : '';
    if (chart.open && !chart.running) redraw();
  });
  $('chart-area').addEventListener('dblclick', (event) => {
    event.preventDefault();
    switchFullScreen();
  });
  $('chart-dialog').addEventListener('keydown', (event) => {
    if (event.key !== 'F11' || event.ctrlKey || event.altKey || event.shiftKey || event.metaKey) return;
    event.preventDefault();
    switchFullScreen();
  });

  // A browser zoom or another screen changes the device pixel ratio: the
  // chart is drawn again at the new one, sharp.
  let ratioQuery = null;
  function watchRatio() {
    if (ratioQuery) ratioQuery.removeEventListener('change', ratioChanged);
    ratioQuery = matchMedia(`(resolution: ${window.devicePixelRatio || 1}dppx)`);
    ratioQuery.addEventListener('change', ratioChanged);
  }
  function ratioChanged() {
    if (chart.open && !chart.running) redraw();
    watchRatio();
  }
  // A new zoom draws the open charts again at the pixels it gives them.
  function refit() {
    const before = pageZoom;
    fitZoom();
    if (pageZoom === before) return;
    if (chart.open && !chart.running) redraw();
    if ($('distribution-dialog').open) showDistribution(shownVariable);
    layoutAids();
  }
  window.addEventListener('resize', refit);
  new MutationObserver(refit).observe(document.body, { subtree: true, attributes: true, attributeFilter: ['open'] });

  function step() {
    core._kv_chart_step();
    showList(false);
    showTexts();
  }

  // A run to its end is over: the window closes now when "OK" or Escape
  // was asked during it (the module's pacer decides, as the desktop's).
  // A slow run that "Snel" completed ends after it, with nothing more to show.
  function finishRun(slow) {
    const first = chart.running !== null;
    chart.running = null;
    if (first) {
      showTexts();
      if (!text(core._kv_chart_stop_text())) lesson.runCompleted(exercises.current());
    }
    if (core._kv_pacer_run_ended(slow ? 1 : 0)) shutChartWindow();
  }

  // During a slow run "Volgende" and "Snel" step the same run further, as on
  // the desktop (a click on "Snel" completes it; the slow run then ends).
  function nextClick() {
    if (chart.running === 'snel' || runDone()) return;
    step();
  }

  // "Langzaam": a step, the page's events, then 20 ms, as the desktop paces
  // it. "OK" or Escape during it has the rest of the run drawn at once, as
  // "Snel" draws it, and the window closes on the run's end.
  function slowClick() {
    if (chart.running || runDone()) return;
    chart.running = 'langzaam';
    core._kv_pacer_run_begins(1);
    const tick = () => {
      if (!chart.open) return;
      if (!runDone()) step();
      if (runDone()) finishRun(true);
      else if (!core._kv_pacer_pauses()) runFast(true);
      else setTimeout(tick, slowStepMs);
    };
    tick();
  }

  // "Snel" and "Auto": steps in slices of a few milliseconds, the chart shown
  // after each slice, so that the page stays responsive however long the run.
  function autoClick() {
    if (chart.running === 'snel' || runDone()) return;
    chart.running = 'snel';
    core._kv_pacer_run_begins(0);
    runFast(false);
  }

  // The next slice as soon as the page has handled what came meanwhile: a
  // message to itself, which the browser does not hold back as it holds
  // back a chain of timeouts.
  const sliceChannel = new MessageChannel();
  let nextSlice = null;
  sliceChannel.port1.onmessage = () => nextSlice?.();
  function runFast(slow) {
    const slice = () => {
      if (!chart.open) return;
      const start = performance.now();
      while (performance.now() - start < 16) {
        if (!core._kv_chart_step() || runDone()) break;
      }
      core._kv_chart_repaint();
      showList(false);
      if (runDone()) {
        finishRun(slow);
      } else {
        showTexts();
        nextSlice = slice;
        sliceChannel.port2.postMessage(0);
      }
    };
    slice();
  }

  // "OK", Escape: a run under way is finished first (a slow one at once).
  function closeChartWindow() {
    if (core._kv_pacer_close_asked()) shutChartWindow();
  }

  function shutChartWindow() {
    chart.open = false;
    chart.running = null;
    leaveFullScreen();
    hideAidMenu();
    for (const aid of aidWindows) closeAidWindow(aid, false);
    $('chart-dialog').close();
    undockChart($('chart-dialog'));
    $('start-button').focus();
  }

  $('chart-next').addEventListener('click', nextClick);
  $('chart-slow').addEventListener('click', slowClick);
  $('chart-auto').addEventListener('click', autoClick);
  $('chart-ok').addEventListener('click', closeChartWindow);
  $('chart-dialog').addEventListener('cancel', (event) => {
    event.preventDefault();
    const aid = aidWindowOf(activeWindow);
    if (!$('aid-menu').hidden) hideAidMenu();
    else if (aid) closeAidWindow(aid, true);
    else closeChartWindow();
  });

  // ---- The teaching aids' menu ----

  const aidMenu = $('aid-menu');
  function hideAidMenu() {
    const hadFocus = aidMenu.contains(document.activeElement);
    aidMenu.hidden = true;
    $('aid-button').setAttribute('aria-expanded', 'false');
    // The keyboard back where it was in the window (the "Leerhulp" button
    // when the menu came from it).
    if (hadFocus && chart.open) focusChartWindow();
  }
  function showAidMenu(left, top) {
    const interval = setting.interval() === 1;
    aidMenu.replaceChildren();
    // The items as the desktop's menu has them (the module's list); the page
    // has no zoom of its own (the browser's zoom serves), so "Weergave" is
    // left out, and so are separators.
    const entries = text(core._kv_aid_menu(interval ? 1 : 0)).split('\n').filter(Boolean)
      .map((line) => line.split('\t'))
      .filter(([kind]) => kind === 'aid' || kind === 'window' || kind === 'restart')
      .map(([kind, key, checked, caption]) => [caption, kind === 'aid' ? Number(key)
        : kind === 'window' ? (key === 'details' ? details : lastSample) : 'restart', checked === '1']);
    // The aid windows are checked while they are open, as on the desktop:
    // choosing one again closes it.
    for (const [caption, bit, checked] of entries) {
      const item = document.createElement('div');
      const isWindow = typeof bit === 'object';
      const isAid = typeof bit === 'number';
      item.setAttribute('role', isAid || isWindow ? 'menuitemcheckbox' : 'menuitem');
      item.tabIndex = -1;
      bind(item, 'text', () => tr(caption));
      if (isAid) item.setAttribute('aria-checked', String(checked));
      if (isWindow) item.setAttribute('aria-checked', String(bit.dialog.open));
      const choose = () => {
        hideAidMenu();
        if (isWindow) {
          // The keyboard back in the simulation window first: the window
          // opened lies over it.
          focusChartWindow();
          if (bit.dialog.open) closeAidWindow(bit, true);
          else chooseAidWindow(bit);
          return;
        }
        if (bit === 'restart') {
          $('restart-seed').value = '0';
          $('restart-dialog').showModal();
          $('restart-seed').select();
          return;
        }
        core._kv_aid_choose(bit, (chartAids() & bit) ? 0 : 1);
        redraw();
        focusChartWindow();
      };
      item.addEventListener('click', choose);
      item.addEventListener('keydown', (event) => {
        if (event.key === 'Enter' || event.key === ' ') { event.preventDefault(); choose(); }
        if (event.key === 'ArrowDown') { event.preventDefault(); (item.nextElementSibling || aidMenu.firstElementChild).focus(); }
        if (event.key === 'ArrowUp') { event.preventDefault(); (item.previousElementSibling || aidMenu.lastElementChild).focus(); }
        if (event.key === 'Tab') { event.preventDefault(); hideAidMenu(); focusChartWindow(); }
      });
      aidMenu.append(item);
    }
    aidMenu.style.left = `${Math.min(left, 550 - 230)}px`;
    aidMenu.hidden = false;
    // Within the window, whatever the height of its items (taller on a
    // touch screen).
    aidMenu.style.top = `${Math.max(0, Math.min(top, 393 - aidMenu.offsetHeight - 8))}px`;
    $('aid-button').setAttribute('aria-expanded', 'true');
    aidMenu.firstElementChild.focus();
  }
  const aidMenuAt = (event) => {
    const box = $('chart-client').getBoundingClientRect();
    const zoom = fullScale || pageZoom;
    showAidMenu((event.clientX - box.left) / zoom, (event.clientY - box.top) / zoom);
  };
  $('chart-client').addEventListener('contextmenu', (event) => {
    event.preventDefault();
    if (press.opened) return;
    endPress();
    aidMenuAt(event);
  });
  // A finger has no right button: held still on the window for half a
  // second, it opens the menu where it is; the click of lifting it then
  // leaves the menu open, and the browser's own long-press menu is not shown.
  const press = { timer: null, x: 0, y: 0, opened: false, swallowClick: false };
  const endPress = () => { clearTimeout(press.timer); press.timer = null; };
  $('chart-client').addEventListener('pointerdown', (event) => {
    press.opened = false;
    if (event.pointerType !== 'touch' || !aidMenu.hidden) return;
    endPress();
    press.x = event.clientX;
    press.y = event.clientY;
    press.timer = setTimeout(() => {
      press.timer = null;
      press.opened = true;
      aidMenuAt({ clientX: press.x, clientY: press.y });
    }, 500);
  });
  $('chart-client').addEventListener('pointermove', (event) => {
    if (press.timer && Math.hypot(event.clientX - press.x, event.clientY - press.y) > 10) endPress();
  });
  $('chart-client').addEventListener('pointercancel', endPress);
  $('chart-client').addEventListener('pointerup', () => {
    endPress();
    if (!press.opened) return;
    press.swallowClick = true;
    setTimeout(() => { press.swallowClick = false; }, 300);
  });
  $('chart-client').addEventListener('click', (event) => {
    if (!press.swallowClick) return;
    press.swallowClick = false;
    event.stopPropagation();
    event.preventDefault();
  }, true);
  $('chart-dialog').addEventListener('keydown', (event) => {
    // The menu belongs to the simulation window, not to the windows beside it.
    if (aidWindowOf(event.target)) return;
    if ((event.key === 'F10' && event.shiftKey) || event.key === 'ContextMenu') {
      event.preventDefault();
      showAidMenu(40, 40);
    }
  });
  $('chart-dialog').addEventListener('click', (event) => {
    if (!aidMenu.hidden && !aidMenu.contains(event.target)) hideAidMenu();
  });
  // "Leerhulp" on the window's caption bar: the same menu for a click, a
  // tap, Enter, Space and the down arrow, under the button.
  const aidButton = $('aid-button');
  const menuFromButton = (event) => {
    event.stopPropagation();
    if (!aidMenu.hidden) {
      hideAidMenu();
      return;
    }
    showAidMenu(550, 0);
  };
  aidButton.addEventListener('click', menuFromButton);
  aidButton.addEventListener('keydown', (event) => {
    if (event.key !== 'ArrowDown' || event.altKey || event.ctrlKey || event.metaKey) return;
    event.preventDefault();
    if (aidMenu.hidden) menuFromButton(event);
  });

  // ---- "Details" and "Laatste steekproef" ----

  // Windows beside the simulation window, as the desktop's: not modal, so
  // that the run goes on while they are open, their texts following every
  // step. The simulation window keeps the keyboard when one opens; F6 (and
  // Shift+F6) goes from window to window, Tab on through all of them.
  // What the user chose holds for the next run (its simulation window opens
  // them again) until the user closes them: "Sluiten", Escape in them, or
  // their item in the menu again. The simulation window closing closes them.
  const chartWindow = $('chart-dialog').querySelector(':scope > .window');
  const details = { dialog: $('details-dialog'), rightFirst: true, chosen: false, fill: fillDetails };
  const lastSample = { dialog: $('last-sample-dialog'), rightFirst: false, chosen: false, fill: fillLastSample };
  const aidWindows = [details, lastSample];
  const aidWindowOf = (node) => aidWindows.find((aid) => node instanceof Node && aid.dialog.contains(node));

  // The window the user works in (clicked or focused last): Escape closes it
  // and it lies over the others.
  let activeWindow = chartWindow;
  let topLayer = 2;
  const raise = (shown) => {
    if (shown.style.zIndex !== String(topLayer)) shown.style.zIndex = String(++topLayer);
  };
  function activate(node) {
    const aid = aidWindowOf(node);
    activeWindow = aid ? aid.dialog : chartWindow;
    raise(activeWindow);
  }
  // Where the keyboard was in the simulation window, to go back to.
  let chartFocus = null;
  chartWindow.addEventListener('focusin', (event) => {
    if (!aidMenu.contains(event.target)) chartFocus = event.target;
  });
  for (const shown of [chartWindow, ...aidWindows.map((aid) => aid.dialog)]) {
    shown.addEventListener('pointerdown', (event) => activate(event.target));
    shown.addEventListener('focusin', (event) => activate(event.target));
  }
  function focusChartWindow(where = chartFocus) {
    const back = where && where.isConnected && !where.closest('[hidden]') ? where : $('chart-ok');
    back.focus();
    activate(back);
  }
  // The first control of a window that takes the keyboard, or the one it
  // had last.
  function focusAidWindow(aid) {
    const last = aid.focus;
    const first = [...aid.dialog.querySelectorAll('[tabindex="0"], button')]
      .find((control) => control.getClientRects().length && !control.closest('[hidden]'));
    (last && aid.dialog.contains(last) && last.getClientRects().length ? last : first).focus();
  }
  for (const aid of aidWindows) {
    aid.dialog.addEventListener('focusin', (event) => { aid.focus = event.target; });
    // Escape in an aid window closes it alone (the browser does not hand it
    // to the simulation window's dialog as a cancel from here).
    aid.dialog.addEventListener('keydown', (event) => {
      if (event.key !== 'Escape' || event.ctrlKey || event.altKey || event.shiftKey || event.metaKey) return;
      event.preventDefault();
      event.stopPropagation();
      closeAidWindow(aid, true);
    });
  }
  $('chart-dialog').addEventListener('keydown', (event) => {
    if (event.key !== 'F6' || event.ctrlKey || event.altKey || event.metaKey || !$('aid-menu').hidden) return;
    const order = [null, ...aidWindows.filter((aid) => aid.dialog.open)];
    if (order.length === 1) return;
    event.preventDefault();
    const here = order.indexOf(aidWindowOf(document.activeElement) ?? null);
    const next = order[(here + (event.shiftKey ? order.length - 1 : 1)) % order.length];
    if (next) focusAidWindow(next);
    else focusChartWindow();
  });

  // Where the desktop puts an aid window: beside the simulation window, not
  // over it nor over the other aid window (right of it first for "Details",
  // left of it for the sample), else below or above it; where the screen is
  // too small for that (a 1366 x 768 laptop), the simulation window docks at
  // its top left and the aid windows stand right of it and below it, cut to
  // their room and scrolling there: the chart stays whole in view.
  function layoutAids() {
    const open = aidWindows.filter((aid) => aid.dialog.open);
    if (open.length) placeAids($('chart-dialog'), chartWindow, open, pageZoom);
  }

  // Opened beside the simulation window, over it and the other aid window;
  // the keyboard stays where it was.
  function showAidWindow(aid) {
    aid.fill(true);
    if (aid.dialog.open) return;
    const focused = document.activeElement;
    aid.dialog.show();
    // Not where the user left it: F6 goes to its first control.
    aid.focus = null;
    layoutAids();
    // show() hands the keyboard to the new window: back to the simulation
    // window with it.
    if (chartWindow.contains(focused) && !aidMenu.contains(focused)) {
      if (document.activeElement !== focused) focused.focus({ preventScroll: true });
    } else {
      focusChartWindow();
    }
    raise(aid.dialog);
  }
  function chooseAidWindow(aid) {
    aid.chosen = true;
    showAidWindow(aid);
  }
  // Closed by the user, the window is no longer chosen; with the simulation
  // window, it opens again with the next. The keyboard goes back to the
  // simulation window.
  function closeAidWindow(aid, byUser) {
    if (byUser) aid.chosen = false;
    if (!aid.dialog.open) return;
    const hadFocus = aid.dialog.contains(document.activeElement);
    // close() gives the keyboard to where it was when the window opened.
    const back = chartFocus;
    aid.dialog.close();
    if (activeWindow === aid.dialog) activeWindow = chartWindow;
    if (hadFocus && chart.open) focusChartWindow(back);
  }
  // The open windows' texts after a step, a redraw or a switch of language.
  function refreshAidWindows() {
    for (const aid of aidWindows) if (aid.dialog.open) aid.fill(false);
  }

  // A text put in anew keeps the reader's place in it.
  function putText(element, made) {
    // The names and title in it are the file's: without their direction marks.
    const value = fileText(made);
    if (element.textContent === value) return;
    const scrolled = element.scrollTop;
    element.textContent = value;
    element.scrollTop = scrolled;
  }

  // "Details": the run's figures.
  function fillDetails() {
    putText($('details-text'), text(core._kv_chart_details()));
  }

  // "Laatste steekproef": the records of the sample drawn last, and its
  // strata when the run weights. `whole` makes it all again (a new run's
  // window); else only what changed.
  let lastSampleShown = null;
  function fillLastSample(whole = true) {
    const made = text(core._kv_chart_last_sample());
    if (!whole && made === lastSampleShown) return;
    lastSampleShown = made;
    const [summary, list, strata] = made.split('\f');
    putText($('last-sample-summary'), summary);
    putText($('last-sample-text'), list);
    $('last-sample-text').hidden = list === '';
    const table = $('last-sample-strata');
    const box = $('last-sample-strata-box');
    const scrolled = box.scrollTop;
    table.replaceChildren();
    table.hidden = !strata;
    // As the desktop arranges it: the line on top, the records, the strata
    // (when the run weights) below them.
    $('last-sample-summary').hidden = summary === '';
    box.hidden = !strata;
    const top = summary === '' ? 12 : 52;
    $('last-sample-text').style.top = `${top}px`;
    $('last-sample-text').style.height = `${(strata ? 287 : 495) - top}px`;
    if (!strata) return;
    strata.split('\n').forEach((line, k) => {
      const row = document.createElement('tr');
      for (const cell of line.split('\t')) {
        const item = document.createElement(k === 0 ? 'th' : 'td');
        if (k === 0) item.scope = 'col';
        item.textContent = cell;
        row.append(item);
      }
      table.append(row);
    });
    box.scrollTop = scrolled;
  }

  $('details-ok').addEventListener('click', () => closeAidWindow(details, true));
  $('last-sample-ok').addEventListener('click', () => closeAidWindow(lastSample, true));

  // "Kopiëren": the window's whole text as the desktop copies it: the line,
  // the records, and after an empty line the strata, tab-separated.
  $('details-copy').addEventListener('click', () => copyText($('details-text').textContent, $('details-copy'), $('details-text')));
  $('last-sample-copy').addEventListener('click', () => {
    const summary = $('last-sample-summary').textContent;
    let all = (summary ? `${summary}\n` : '') + $('last-sample-text').textContent;
    const rows = [...$('last-sample-strata').rows].map((row) => [...row.cells].map((cell) => cell.textContent).join('\t'));
    if (rows.length) all += `\n\n${rows.join('\n')}`;
    const shown = ['last-sample-summary', 'last-sample-text', 'last-sample-strata-box'].map($).filter((part) => !part.hidden);
    copyText(all, $('last-sample-copy'), shown[0] ?? $('last-sample-text'), shown[shown.length - 1] ?? $('last-sample-text'));
  });
  for (const [name, caption] of [['details', nl('Details')], ['last-sample', nl('Laatste steekproef')]]) {
    bind($(`${name}-copy`), 'aria-label', () => tr('Kopieer de tekst van ') + tr(caption));
    bind($(`${name}-ok`), 'aria-label', () => tr('Sluit ') + tr(caption));
  }

  // "Opnieuw beginnen": a seed for the generator.
  $('restart-ok').addEventListener('click', async () => {
    const typed = $('restart-seed').value;
    const seed = withText(typed, (p) => core._kv_read_seed(p));
    if (seed < 0) {
      await showMessage(() => trArgs('"%1" is geen startgetal: typ een geheel getal van 0 tot en met 2147483647.', typed));
      $('restart-seed').focus();
      return;
    }
    core._kv_chart_restart(seed);
    $('restart-dialog').close();
  });
  $('restart-cancel').addEventListener('click', () => $('restart-dialog').close());
  $('restart-dialog').addEventListener('close', () => $('chart-ok').focus());

  // ---- The statistics window ----

  // The statistics window's texts, made again after a switch of language
  // while it is open. Its rows, their places and the window's size come from
  // the session (the teaching aid "Theorie onder het responsmodel" adds rows
  // and widens the window); the captions are shown as the catalogue gives them.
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
    placeBesideChart($('statistics-dialog'), chartWindow,
      aidWindows.filter((aid) => aid.dialog.open).map((aid) => aid.dialog.querySelector('.window')), pageZoom);
    $('statistics-ok').focus();
  }
  $('chart-statistics').addEventListener('click', showStatistics);
  $('statistics-ok').addEventListener('click', () => $('statistics-dialog').close());
  $('statistics-dialog').addEventListener('close', () => $('chart-statistics').focus());

  // ---- "Bewaar" ----

  function download(blob, name) {
    const url = URL.createObjectURL(blob);
    const link = document.createElement('a');
    link.href = url;
    link.download = name;
    document.body.append(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(url), 10000);
  }

  // The chart area as "Bewaar" writes it, drawn anew at `ratio`.
  function chartAreaCanvas(ratio) {
    const lists = text(core._kv_chart_area_lists(ratio));
    const firstLine = lists.indexOf('\n');
    const [, left, top, width, height] = lists.slice(0, firstLine).split(' ').map(Number);
    const frameAt = lists.indexOf('\nframe\n');
    const windowList = lists.slice(firstLine + 1, frameAt + 1);
    const frameList = lists.slice(frameAt + 7);
    const whole = document.createElement('canvas');
    sizeTo(whole, windowList);
    const wholeContext = whole.getContext('2d', { alpha: false });
    wholeContext.fillStyle = WINDOW_COLOUR;
    wholeContext.fillRect(0, 0, whole.width, whole.height);
    replayList(wholeContext, windowList, ratio);
    const area = document.createElement('canvas');
    area.width = width;
    area.height = height;
    const areaContext = area.getContext('2d', { alpha: false });
    areaContext.drawImage(whole, left, top, width, height, 0, 0, width, height);
    replayList(areaContext, frameList, ratio);
    return { canvas: area, context: areaContext };
  }
  function sizeTo(target, list) {
    const [, width, height] = list.slice(0, list.indexOf('\n')).split(' ').map(Number);
    target.width = width;
    target.height = height;
  }

  const estimatesText = () => text(core._kv_chart_estimates_csv());
  // What the file holds, from the population and the run, as the desktop's
  // save dialog offers it.
  const saveName = () => text(core._kv_chart_save_name());
  const inFrame = (() => { try { return window.self !== window.top; } catch { return true; } })();

  function openSave() {
    // Inside a learning platform's frame downloads may be blocked: the
    // estimates are offered as text to copy as well.
    $('copy-box').hidden = !inFrame;
    if (inFrame) $('copy-text').value = estimatesText();
    $('save-dialog').showModal();
    $('save-bmp').focus();
  }
  $('chart-save').addEventListener('click', openSave);
  $('save-bmp').addEventListener('click', () => {
    const { context: area, canvas: image } = chartAreaCanvas(1);
    const pixels = area.getImageData(0, 0, image.width, image.height);
    download(new Blob([bmpBytes(pixels)], { type: 'image/bmp' }), `${saveName()}.bmp`);
  });
  $('save-png').addEventListener('click', () => {
    const { canvas: image } = chartAreaCanvas(chart.ratio);
    const name = `${saveName()}.png`;
    withCaption(image, chart.ratio).toBlob((blob) => download(blob, name), 'image/png');
  });

  // The PNG as the desktop writes it: the chart's pixels unchanged, under
  // them a white strip with the run's settings (the module's lines, each
  // wrapped at spaces to the chart's width, a continued line indented), in
  // the labels' font.
  function withCaption(image, ratio) {
    const margin = 6;
    const logicalWidth = Math.round(image.width / ratio);
    const measure = document.createElement('canvas').getContext('2d');
    const font = '13px KavrundChart';
    measure.font = font;
    const rows = [];
    for (const line of text(core._kv_chart_caption_lines()).split('\n').filter(Boolean)) {
      let row = '';
      for (const word of line.split(' ')) {
        const longer = row === '' ? word : `${row} ${word}`;
        if (row !== '' && measure.measureText(longer).width > logicalWidth - 2 * margin) {
          rows.push(row);
          row = `  ${word}`;
        } else {
          row = longer;
        }
      }
      rows.push(row);
    }
    const metrics = measure.measureText('Hg');
    const ascent = Math.round(metrics.fontBoundingBoxAscent);
    const lineHeight = ascent + Math.round(metrics.fontBoundingBoxDescent);
    const stripTop = Math.ceil(image.height / ratio - 1e-9);
    const picture = document.createElement('canvas');
    picture.width = image.width;
    picture.height = Math.round((stripTop + 2 * margin + rows.length * lineHeight) * ratio);
    const drawing = picture.getContext('2d', { alpha: false });
    drawing.fillStyle = '#fff';
    drawing.fillRect(0, 0, picture.width, picture.height);
    drawing.drawImage(image, 0, 0);
    drawing.scale(ratio, ratio);
    drawing.font = font;
    drawing.fillStyle = '#000';
    drawing.textBaseline = 'alphabetic';
    rows.forEach((row, k) => drawing.fillText(row, margin, stripTop + margin + k * lineHeight + ascent));
    return picture;
  }
  $('save-csv').addEventListener('click', () => {
    download(new Blob([estimatesText()], { type: 'text/csv;charset=utf-8' }), `${saveName()}.csv`);
  });
  $('copy-show').addEventListener('click', () => {
    $('copy-box').hidden = false;
    $('copy-text').value = estimatesText();
    $('copy-text').focus();
    $('copy-text').select();
  });
  $('copy-button').addEventListener('click', async () => {
    $('copy-text').focus();
    $('copy-text').select();
    try {
      await navigator.clipboard.writeText($('copy-text').value);
    } catch {
      document.execCommand('copy');
    }
  });
  $('save-close').addEventListener('click', () => $('save-dialog').close());
  $('save-dialog').addEventListener('close', () => $('chart-save').focus());

  // ---- The main window's buttons ----

  // "Start simulatie" as the desktop checks it (the settings form's start
  // check): a refused field shows its refusal and takes the keyboard;
  // settings that allow no run are named in a message.
  $('start-button').addEventListener('click', async () => {
    const outcome = withText(fields.map((f) => f.value).join('\n'), (shown) => core._kv_form_check_start(shown));
    if (outcome === START.NO_POPULATION) return;
    showCheckedFields();
    if (outcome === START.FIELD_REFUSED) {
      const refused = fields[core._kv_form_start_field()];
      refused.classList.add('refused');
      refused.focus();
      return;
    }
    if (outcome === START.SETTINGS_REFUSED) {
      await showMessage(() => text(core._kv_form_start_message()));
      $('start-button').focus();
      return;
    }
    openChartWindow();
  });

  // "Stop": where the desktop ends the process, the page starts afresh, as
  // when it was opened: no population, the start values, no aid chosen, and
  // the generator as at the program's start, so that the runs after it draw
  // what a new start of the program draws. A browser does not let a page
  // close its own tab.
  $('exit-button').addEventListener('click', () => {
    chart.open = false;
    chart.running = null;
    hideAidMenu();
    for (const aid of aidWindows) closeAidWindow(aid, true);
    for (const open of [...document.querySelectorAll('dialog[open]')].reverse()) open.close();
    core._kv_fresh_start();
    forgetRunWindows();
    for (const field of fields) clearRefusal(field);
    for (const list of Object.values(lists)) list.replaceChildren();
    formCreate();
    say(() => tr('Kavrund begint opnieuw, als na het openen van de pagina. Sluit het tabblad of venster om te stoppen.'));
    $('exit-button').focus();
  });

  // The program's picture, a bell-shaped histogram, pixel for pixel as the
  // desktop draws it, at the screen's density.
  function drawAboutPicture() {
    const picture = $('about-picture');
    const ratio = chartRatio();
    const size = Math.round(32 * ratio);
    picture.width = size;
    picture.height = size;
    const drawing = picture.getContext('2d', { alpha: false });
    const at = (v) => Math.round(v * ratio);
    const cell = (x, y, w, h, colour) => {
      drawing.fillStyle = colour;
      drawing.fillRect(at(x), at(y), at(x + w) - at(x), at(y + h) - at(y));
    };
    cell(0, 0, 32, 32, '#000');
    cell(1, 1, 30, 30, 'rgb(192, 192, 192)');
    cell(2, 29, 28, 1, '#000');
    [1, 5, 14, 21, 26, 21, 14, 5, 1].forEach((height, bar) => {
      const left = 2 + 3 * bar;
      const top = 28 - height;
      cell(left, top, 4, 29 - top, '#000');
      cell(left + 1, top + 1, 2, height, 'rgb(128, 0, 0)');
    });
  }
  const version = text(core._kv_version());
  bind($('about-version'), 'text', () => tr('Kavrund - Versie ') + version);
  bind($('about-licence'), 'text', () => tr(LICENCE));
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

  // A population file dropped on the main window loads as "Lees populatie"
  // would; anything else dropped there is ignored.
  const mainWindow = $('main-window');
  const droppedFile = (event) => {
    const items = event.dataTransfer?.items;
    if (!items || items.length !== 1 || items[0].kind !== 'file') return null;
    return items[0];
  };
  mainWindow.addEventListener('dragover', (event) => {
    if (droppedFile(event) && !document.querySelector('dialog[open]')) event.preventDefault();
  });
  mainWindow.addEventListener('drop', async (event) => {
    const item = droppedFile(event);
    if (!item || document.querySelector('dialog[open]')) return;
    event.preventDefault();
    const file = item.getAsFile();
    if (file) await loadPopulation(new Uint8Array(await file.arrayBuffer()), file.name);
  });

  // ---- "Toon variabele": the variable chooser and the distribution window ----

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
    const ratio = chartRatio();
    const list = text(core._kv_distribution_list(v, ratio));
    sizeTo(distributionCanvas, list);
    distributionCanvas.style.width = '512px';
    distributionCanvas.style.height = '421px';
    replayList(distributionCanvas.getContext('2d', { alpha: false }), list, ratio);
    const figures = text(core._kv_distribution_texts(v)).split('\n');
    const name = text(core._kv_list_name(v));
    $('distribution-name').textContent = name;
    $('distribution-name').setAttribute('aria-label', tr('Variabele: ') + name);
    figureLabels.forEach(([id, caption], k) => {
      const figure = figures[k] || '';
      $(id).textContent = figure;
      const spoken = k === 3 && figure.trim() === '-' ? tr('niet te berekenen') : figure.trim();
      $(id).setAttribute('aria-label', tr(caption) + spoken);
    });
    $('variable-description').textContent = text(core._kv_distribution_description());
  }

  // The chooser offers the variables afresh at every showing, the first chosen.
  $('variable-button').addEventListener('click', () => {
    if (!setting.dataAvailable()) return;
    const choice = $('variable-choice');
    fillList(choice);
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

  // ---- The language ----

  // The texts of page.html, and the compression factors' names, bound to
  // their sources; the windows' texts that depend on their state are made
  // again here after a switch.
  bindPageTexts(document.body);
  const pageTitle = document.querySelector('title');
  bind(pageTitle, 'text', () => tr(' Kavrund: Simulatie van peilingen (polls)').trim());
  for (const radio of radios('compression')) {
    bind(radio, 'aria-label', () => tr('Verticale compressiefactor: ') + radio.value);
  }
  onLanguageChange(() => {
    for (const [field, refusal] of [...refusals]) showRefusal(field, refusal);
    if (chart.open) {
      configureChartWindow(setting.interval() === 1);
      redraw();
    }
    // The run's windows, open or not, hold the texts of the last run shown.
    if ($('details-text').textContent) fillDetails();
    if (lastSampleShown !== null) fillLastSample();
    if ($('statistics-panel').childElementCount) fillStatistics();
    if (shownVariable) showDistribution(shownVariable);
  });

  // Every control as the settings in force give it (after an exercise's).
  function showSettings() {
    fields.forEach((_, k) => showAccepted(k));
    lists.target.selectedIndex = setting.target() - 1;
    lists.nonResponse.selectedIndex = setting.nonResponseVariable() - 1;
    lists.auxiliary.selectedIndex = setting.auxiliary() - 1;
    select('nonresponse', setting.nonResponse());
    select('weighting', setting.weighting());
    select('mode', setting.interval());
    select('compression', core._kv_setting(SETTING.COMPRESSION));
  }
  const exercises = startExercises({
    core, text, withText, examples, unpack, source, loadPopulation, showSettings, showMessage, download, copyText, say,
    dataAvailable: () => setting.dataAvailable() === 1,
    // As before a run: text not yet read is read, and a refusal stops at its field.
    readUnreadFields() {
      const refused = withText(fields.map((f) => f.value).join('\n'), (shown) => core._kv_form_check_before_start(shown));
      showCheckedFields();
      if (refused < 0) return null;
      fields[refused].classList.add('refused');
      fields[refused].focus();
      return fields[refused];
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
      for (const aid of aidWindows) {
        if (!aid.dialog.open) continue;
        aid.dialog.style.left = `${parseFloat(aid.dialog.style.left || '0') - dx}px`;
        aid.dialog.style.top = `${parseFloat(aid.dialog.style.top || '0') - dy}px`;
      }
    };
    makeMovable(dialog, caption, () => pageZoom, follow);
    dialog.addEventListener('close', () => { if (!dialog.open && dialog.id !== 'chart-dialog') forgetPlace(dialog); });
  }

  formCreate();
  if (rememberedEnglish()) chooseLanguage(true, false);
  await exercises.openAtStart();
  $('exit-button').focus();
}
