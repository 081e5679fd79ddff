// SPDX-FileCopyrightText: 2026 Kavrund developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Fitting the windows on the screen: the page's zoom on a small screen, the
// chart drawn again at the pixels a zoom or another screen gives it, and a
// chart full screen.
const $ = (id) => document.getElementById(id);

export function startScreenFit(ui) {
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
  // The open chart drawn again, when nothing is running in it.
  const redrawOpenChart = () => {
    if (ui.chart.state.open && !ui.chart.state.running) ui.chart.redraw();
  };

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
    redrawOpenChart();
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
    redrawOpenChart();
    watchRatio();
  }
  // A new zoom draws the open charts again at the pixels it gives them.
  function refit() {
    const before = pageZoom;
    fitZoom();
    if (pageZoom === before) return;
    redrawOpenChart();
    if ($('distribution-dialog').open) ui.distribution.showAgain();
    ui.aids.layout();
  }
  window.addEventListener('resize', refit);
  new MutationObserver(refit).observe(document.body, { subtree: true, attributes: true, attributeFilter: ['open'] });

  return {
    zoom: () => pageZoom,
    fullScale: () => fullScale,
    chartRatio,
    watchRatio,
    leaveFullScreen,
  };
}
