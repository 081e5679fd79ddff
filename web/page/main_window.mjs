// SPDX-FileCopyrightText: 2026 Kavrund developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The main window's settings: the fields with the core's commits and
// refusals, the variable lists, the radio groups, the design and estimator
// lists, and the population's figures.
import { SETTING } from 'kavrund:constants';
import { bind, nl, onLanguageChange, spokenValue, unbind } from './texts.mjs';

const $ = (id) => document.getElementById(id);

export function startMainWindow(ui) {
  const { core, text, withText, setting } = ui;

  // ---- The fields ----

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
    const pageZoom = ui.screen.zoom();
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

  // The fields' text as shown, for the start check.
  const shownFields = () => fields.map((f) => f.value).join('\n');

  // A field the start check refused takes the keyboard.
  function focusRefused(k) {
    fields[k].classList.add('refused');
    fields[k].focus();
    return fields[k];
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

  // ---- The form as a whole ----

  function setValue(id, caption, value) {
    bind($(id), 'text', value);
    bind($(id), 'aria-label', () => spokenValue(caption, value()));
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

  // A population loaded: its variables in the lists, its figures shown.
  function showPopulation() {
    fillList(lists.target);
    fillList(lists.nonResponse);
    fillList(lists.auxiliary);
    lists.target.selectedIndex = setting.target() - 1;
    lists.nonResponse.selectedIndex = setting.nonResponseVariable() - 1;
    lists.auxiliary.selectedIndex = setting.auxiliary() - 1;
    updateInfo();
  }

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

  // "Stop": no refusal, no variable, the start values.
  function startAfresh() {
    for (const field of fields) clearRefusal(field);
    for (const list of Object.values(lists)) list.replaceChildren();
    formCreate();
  }

  onLanguageChange(() => {
    for (const [field, refusal] of [...refusals]) showRefusal(field, refusal);
  });

  return {
    fillList, formCreate, showPopulation, showSettings, showCheckedFields, shownFields, focusRefused, startAfresh,
  };
}
