// SPDX-FileCopyrightText: 2026 Kavrund developers
// SPDX-License-Identifier: GPL-3.0-or-later

// "Details" and "Laatste steekproef": windows beside the simulation window,
// as the desktop's: not modal, so that the run goes on while they are open,
// their texts following every step. The simulation window keeps the keyboard
// when one opens; F6 (and Shift+F6) goes from window to window, Tab on
// through all of them. What the user chose holds for the next run (its
// simulation window opens them again) until the user closes them:
// "Sluiten", Escape in them, or their item in the menu again. The simulation
// window closing closes them.
import { copyText } from './copy_text.mjs';
import { fileText } from './file_worker.mjs';
import { PLACE } from 'kavrund:constants';
import { placeAids } from './window_place.mjs';
import { bind, nl, onLanguageChange, spokenValue, tr, trArgs } from './texts.mjs';

const $ = (id) => document.getElementById(id);

export function startAidWindows(ui) {
  const { core, text } = ui;
  const aidMenu = $('aid-menu');
  const chartWindow = $('chart-dialog').querySelector(':scope > .window');
  const details = { dialog: $('details-dialog'), kind: PLACE.DETAILS, chosen: false, fill: fillDetails };
  const lastSample = { dialog: $('last-sample-dialog'), kind: PLACE.LAST_SAMPLE, chosen: false, fill: fillLastSample };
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

  // Where the desktop puts the aid windows (the core's rule): beside the
  // simulation window, not over it nor over each other; where the screen is
  // too small for that (a 1366 x 768 laptop), the simulation window docks at
  // its top left and the aid windows stand right of it and below it, cut to
  // their room and scrolling there: the chart stays whole in view.
  function layoutAids() {
    const open = aidWindows.filter((aid) => aid.dialog.open);
    if (open.length) placeAids($('chart-dialog'), chartWindow, open, ui.screen.zoom(), core);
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
    if (hadFocus && ui.chart.state.open) focusChartWindow(back);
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
    // Read out after the window's caption, as the desktop names it.
    bind($('last-sample-summary'), 'aria-label', () => spokenValue(nl('Laatste steekproef'), $('last-sample-summary').textContent));
    putText($('last-sample-text'), list);
    const table = $('last-sample-strata');
    const box = $('last-sample-strata-box');
    const scrolled = box.scrollTop;
    table.replaceChildren();
    // As the desktop arranges it (the description's rule): the line on top,
    // the records, the strata (when the run weights) below them.
    $('last-sample-summary').hidden = summary === '';
    box.hidden = !strata;
    const places = text(core._kv_aid_window_arrangement(PLACE.LAST_SAMPLE, summary === '' ? 0 : 1, strata ? 1 : 0))
      .split('\n').map((line) => line.split(' ').map(Number));
    const put = (element, [left, top, width, height]) => {
      Object.assign(element.style, { left: `${left}px`, top: `${top}px`, width: `${width}px`, height: `${height}px` });
    };
    put($('last-sample-text'), places[1]);
    if (strata) put(box, places[2]);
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
  // The buttons' names name their window ("Sluit Details"): the
  // description's names with the window's caption, both as written in the
  // page (Dutch), in the language chosen.
  for (const name of ['details', 'last-sample']) {
    const caption = $(`${name}-caption`).textContent;
    for (const button of [$(`${name}-copy`), $(`${name}-ok`)]) {
      const source = button.getAttribute('aria-label');
      bind(button, 'aria-label', () => trArgs(source, tr(caption)));
    }
  }

  // The run's windows, open or not, hold the texts of the last run shown.
  onLanguageChange(() => {
    if ($('details-text').textContent) fillDetails();
    if (lastSampleShown !== null) fillLastSample();
  });

  return {
    details,
    lastSample,
    chartWindow,
    windowOf: aidWindowOf,
    activeWindow: () => activeWindow,
    openWindows: () => aidWindows.filter((aid) => aid.dialog.open),
    focusChartWindow,
    layout: layoutAids,
    refresh: refreshAidWindows,
    choose: chooseAidWindow,
    close: closeAidWindow,
    closeAll: (byUser) => { for (const aid of aidWindows) closeAidWindow(aid, byUser); },
    showChosen: () => { for (const aid of aidWindows) if (aid.chosen) showAidWindow(aid); },
    forgetLastSample: () => { lastSampleShown = null; },
  };
}
