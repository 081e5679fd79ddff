// SPDX-FileCopyrightText: 2026 Kavrund developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The simulation windows: the chart drawn by the core's chart routines into
// display lists and replayed on a canvas, its texts, and the pacing of a run
// ("Volgende", "Langzaam", "Snel", "Auto") and of "OK" and Escape during it.
import { replayList, WINDOW_COLOUR } from './replay.mjs';
import { startLesson } from './scorm.mjs';
import { undockChart } from './window_place.mjs';
import { bind, nl, onLanguageChange, spokenValue, trArgs } from './texts.mjs';
import { showLayout } from './window_layouts.mjs';

const $ = (id) => document.getElementById(id);

export function startChartWindow(ui) {
  const { core, text, setting } = ui;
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
    // The window's whole area, as its description sizes it.
    canvas.style.width = $('chart-client').style.width;
    canvas.style.height = $('chart-client').style.height;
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
    // Its own name would hide the notice from a screen reader, as on the desktop.
    bind($('stop-label'), 'aria-label', () => spokenValue(nl('Melding: '), stop));
    ui.aids.refresh();
    if (setting.interval()) {
      const coverage = text(core._kv_chart_coverage_text());
      $('coverage-value').textContent = coverage;
      $('coverage-value').setAttribute('aria-label', spokenValue(nl('Percentage correcte intervallen: '), coverage));
    }
  }

  // The window of the mode chosen: its caption, its buttons and labels
  // and their places, as both windows' descriptions have them.
  function configureChartWindow(interval) {
    showLayout('chart', interval ? 'IntervalsForm' : 'SimulationForm');
  }

  function openChartWindow() {
    const interval = setting.interval() === 1;
    configureChartWindow(interval);
    const target = setting.target();
    bind($('chart-variable'), 'text', () => text(core._kv_list_name(target)));
    bind($('chart-variable'), 'aria-label', () => spokenValue(nl('Variabele: '), text(core._kv_list_name(target))));
    chart.ratio = ui.screen.chartRatio();
    chart.running = null;
    core._kv_pacer_new_run();
    core._kv_chart_prepare(chart.ratio, chartAids());
    showList(true);
    showTexts();
    chart.open = true;
    $('chart-dialog').showModal();
    $('chart-ok').focus();
    ui.screen.watchRatio();
    // The aid windows chosen at an earlier run open again beside this one.
    ui.aids.showChosen();
  }

  function redraw() {
    const fullScale = ui.screen.fullScale();
    chart.ratio = fullScale ? (window.devicePixelRatio || 1) * fullScale : ui.screen.chartRatio();
    core._kv_chart_redraw(chart.ratio, chartAids());
    showList(true);
    showTexts();
  }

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
      if (!text(core._kv_chart_stop_text())) lesson.runCompleted(ui.exercises.current());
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
    ui.screen.leaveFullScreen();
    ui.aidMenu.hide();
    ui.aids.closeAll(false);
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
    const aid = ui.aids.windowOf(ui.aids.activeWindow());
    if (!$('aid-menu').hidden) ui.aidMenu.hide();
    else if (aid) ui.aids.close(aid, true);
    else closeChartWindow();
  });

  onLanguageChange(() => {
    if (chart.open) {
      configureChartWindow(setting.interval() === 1);
      redraw();
    }
  });

  return { state: chart, openChartWindow, redraw };
}
