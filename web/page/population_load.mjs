// SPDX-FileCopyrightText: 2026 Kavrund developers
// SPDX-License-Identifier: GPL-3.0-or-later

// "Lees populatie": the examples, a file chosen or dropped on the main
// window, read in a worker and taken into the page's module.
import { chooseVariables } from './variable_choice.mjs';
import { isExerciseFile } from './exercise.mjs';
import { fileText, readFile } from './file_worker.mjs';
import { bind, isEnglish, trArgs } from './texts.mjs';

const $ = (id) => document.getElementById(id);

// Variables a population holds (the core's MAXVAR).
const MOST_VARIABLES = 10;

export function startPopulationLoad(ui) {
  const { core, text, withText, examples, unpack } = ui;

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
    if (!fromExercise && isExerciseFile(bytes)) return ui.exercises.openFile(bytes);
    // The core's loader takes the file's name for its path: by its extension
    // it knows how to read the file, by its name it names it.
    const path = (name || 'populatie').replace(/[/\\]/g, '_');
    let reply = await readInWorker(bytes, path, null);
    if (reply.outcome === 'ask') {
      // More variables than the program holds: the user chooses, then the
      // file is read again with the choice; cancelled, nothing changes.
      const chosen = await chooseVariables(reply.names, MOST_VARIABLES, ui);
      if (!chosen) return false;
      reply = await readInWorker(bytes, path, chosen);
    }
    if (reply.outcome === 'cancelled' || reply.outcome === 'ask') return false;
    if (reply.outcome !== 'loaded' || !takePopulation(reply.population)) {
      // The reader's refusal came in both languages: a switch of language
      // shows the other, without reading the file again.
      const refusal = reply.message;
      await ui.messages.showMessage(() => fileText(refusal ? (isEnglish() ? refusal.en : refusal.nl)
        : trArgs('Het bestand "%1" kan niet worden gelezen.', path)));
      return false;
    }
    // Downloads are named after the user's file.
    withText(name || path, (p) => core._kv_population_file_name(p));
    forgetRunWindows();
    ui.form.showPopulation();
    ui.exercises.loaded(example, fromExercise);
    if (text(core._kv_load_notice())) await ui.messages.showMessage(() => fileText(text(core._kv_load_notice())));
    return true;
  }

  // The windows of the run before belong to the population before: a
  // switch of language no longer makes their texts.
  function forgetRunWindows() {
    for (const id of ['details-text', 'last-sample-summary', 'last-sample-text', 'variable-description', 'distribution-name',
      'distribution-minimum', 'distribution-maximum', 'distribution-mean', 'distribution-deviation']) $(id).textContent = '';
    ui.distribution.forget();
    ui.aids.forgetLastSample();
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
  bind($('open-caption'), 'text', () => text(core._kv_open_caption()));
  $('file-input').accept = `${text(core._kv_open_extensions())},*/*`;
  $('open-cancel').addEventListener('click', () => $('open-dialog').close());
  $('population-button').addEventListener('click', () => {
    $('open-dialog').showModal();
    $('example-list').querySelector('button')?.focus();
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

  return { loadPopulation, forgetRunWindows };
}
