// SPDX-FileCopyrightText: 2026 Kavrund developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The page's texts in Dutch or English, from the program's one catalogue:
// every text is written in Dutch, as the desktop's sources write it, and in
// English looked up first among the windows' texts (translations/
// kavrund_en.ts, which the page's build embeds, keyed by the Dutch source as
// the desktop's translator keys it), then in the core's table
// (core/texts_en.tsv, compiled into the WebAssembly core), as the desktop
// looks them up. A text the catalogue lacks stays as written.
//
// Each shown text is bound to the way it is made, so that a switch of
// language makes every text of every panel and dialog again at once; the
// texts that depend on a window's state (a chart, its description) are made
// again by the window (onLanguageChange).

import { withText } from './core_calls.mjs';

const STORAGE_KEY = 'kavrund.taal';

let english = false;
let windowTexts = new Map();
let core = null;
const coreEnglish = new Map();
const bound = new Map();
const listeners = [];

// The catalogue of the windows' texts (Dutch source to English) and the
// core, whose table holds the other texts and which makes its own texts in
// the language chosen here.
export function startTexts(catalogue, module) {
  windowTexts = new Map(Object.entries(catalogue));
  core = module;
}

export const isEnglish = () => english;

function englishOfCore(dutch) {
  if (!core) return '';
  let found = coreEnglish.get(dutch);
  if (found === undefined) {
    found = withText(core, dutch, (pointer) => core.UTF8ToString(core._kv_english_text(pointer)));
    coreEnglish.set(dutch, found);
  }
  return found;
}

// Whether `dutch` is one of the program's texts (in either catalogue).
export function isCatalogued(dutch) {
  return windowTexts.has(dutch) || englishOfCore(dutch) !== '';
}

// Marks a Dutch text kept to be shown later through tr (the catalogue's
// completeness test finds the page's texts by tr, trArgs and nl).
export const nl = (dutch) => dutch;

// The text to show for the Dutch text `dutch`.
export function tr(dutch) {
  if (!english) return dutch;
  return windowTexts.get(dutch) ?? (englishOfCore(dutch) || dutch);
}

// tr with %1 ... %9 replaced by `values` in order; a value is put in as it
// stands, even when it looks like a placeholder.
export function trArgs(dutch, ...values) {
  const pattern = tr(dutch);
  let out = '';
  for (let k = 0; k < pattern.length; ++k) {
    const next = pattern[k + 1];
    if (pattern[k] === '%' && next >= '1' && next <= '9' && Number(next) <= values.length) {
      out += String(values[Number(next) - 1]);
      ++k;
      continue;
    }
    out += pattern[k];
  }
  return out;
}

function put(node, kind, value) {
  if (kind === 'data') {
    if (node.data !== value) node.data = value;
  } else if (kind === 'text') {
    if (node.textContent !== value) node.textContent = value;
  } else if (node.getAttribute(kind) !== value) {
    node.setAttribute(kind, value);
  }
}

// Shows what `make` makes as the text ('text'), a text node's data ('data')
// or the attribute `kind` of `node`, now and after every switch.
export function bind(node, kind, make) {
  let kinds = bound.get(node);
  if (!kinds) bound.set(node, (kinds = new Map()));
  kinds.set(kind, make);
  put(node, kind, make());
}

// `node`'s `kind` keeps what it shows, whatever the language.
export function unbind(node, kind) {
  bound.get(node)?.delete(kind);
}

// The page's own texts as written in page.html (Dutch): each text and each
// accessible name or description that the catalogue holds is bound to its
// Dutch source. Texts the windows set themselves are bound where they set
// them, and stay so bound.
export function bindPageTexts(root) {
  const walker = document.createTreeWalker(root, NodeFilter.SHOW_ELEMENT | NodeFilter.SHOW_TEXT);
  const own = (node, kind) => bound.get(node)?.has(kind);
  for (let node = walker.currentNode; node; node = walker.nextNode()) {
    if (node.nodeType === Node.TEXT_NODE) {
      const source = node.data;
      const parent = node.parentElement?.localName;
      if (parent !== 'script' && parent !== 'style' && isCatalogued(source) && !own(node, 'data')) {
        bind(node, 'data', () => tr(source));
      }
      continue;
    }
    for (const attribute of ['aria-label', 'aria-description', 'title']) {
      const source = node.getAttribute(attribute);
      if (source && isCatalogued(source) && !own(node, attribute)) bind(node, attribute, () => tr(source));
    }
  }
}

// What a screen reader hears for a value shown beside its caption, in the
// language chosen, as the core composes it for both front ends
// (session/spoken_texts.h): `caption` the caption's Dutch source, `shown`
// the value as the window shows it. spokenStatistic: a value of the
// statistics window.
function spokenBy(name, caption, shown) {
  if (!core) return '';
  return withText(core, caption, (c) => withText(core, shown, (s) => core.UTF8ToString(core[name](c, s))));
}
export const spokenValue = (caption, shown) => spokenBy('_kv_spoken_value', caption, shown);
export const spokenStatistic = (caption, shown) => spokenBy('_kv_spoken_statistic', caption, shown);

// `listener` runs after every switch, once the bound texts are made again.
export function onLanguageChange(listener) {
  listeners.push(listener);
}

function stored() {
  // Storage is blocked in a sandboxed frame and may be on a page from disk:
  // the page then starts in Dutch and works as ever.
  try {
    return window.localStorage.getItem(STORAGE_KEY);
  } catch {
    return null;
  }
}

function store(language) {
  try {
    window.localStorage.setItem(STORAGE_KEY, language);
  } catch {
    /* not kept: the next visit starts in Dutch */
  }
}

// Makes the language `toEnglish` chooses the page's: the core's texts, every
// bound text, the windows' own; kept for the next visit when `keep`.
export function chooseLanguage(toEnglish, keep = true) {
  english = toEnglish;
  core?._kv_set_language(english ? 1 : 0);
  document.documentElement.lang = english ? 'en' : 'nl';
  for (const [node, kinds] of bound) {
    if (!node.isConnected) {
      bound.delete(node);
      continue;
    }
    for (const [kind, make] of kinds) put(node, kind, make());
  }
  for (const listener of listeners) listener();
  if (keep) store(english ? 'en' : 'nl');
}

// The other language than the one in use ("Nederlands / English", Ctrl+L).
export function switchLanguage() {
  chooseLanguage(!english);
}

// The language the page starts in: the one kept at an earlier visit, Dutch
// at the first, whatever the browser's own language.
export function rememberedEnglish() {
  return stored() === 'en';
}
