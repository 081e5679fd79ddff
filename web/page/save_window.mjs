// SPDX-FileCopyrightText: 2026 Kavrund developers
// SPDX-License-Identifier: GPL-3.0-or-later

// "Bewaar": the chart area as a bitmap or a PNG with the run's settings
// under it, the estimates as CSV, and inside a learning platform's frame the
// estimates as text to copy.
import { replayList, sizeTo, WINDOW_COLOUR } from './replay.mjs';
import { bmpBytes } from './bitmap.mjs';
import { bind } from './texts.mjs';

const $ = (id) => document.getElementById(id);

export function download(blob, name) {
  const url = URL.createObjectURL(blob);
  const link = document.createElement('a');
  link.href = url;
  link.download = name;
  document.body.append(link);
  link.click();
  link.remove();
  setTimeout(() => URL.revokeObjectURL(url), 10000);
}

export function startSaveWindow(ui) {
  const { core, text } = ui;
  // The types as the desktop's save dialog offers them, from the core.
  ['save-bmp', 'save-png', 'save-csv'].forEach((id, k) => bind($(id), 'text', () => text(core._kv_save_filters()).split('\n')[k]));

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
    const ratio = ui.chart.state.ratio;
    const { canvas: image } = chartAreaCanvas(ratio);
    const name = `${saveName()}.png`;
    withCaption(image, ratio).toBlob((blob) => download(blob, name), 'image/png');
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
}
