// SPDX-FileCopyrightText: 2026 Kavrund developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A chart's display list (chart/display_list.h) replayed on a canvas: fills
// at whole device pixels, so that every rectangle lands on the pixels the
// desktop fills; texts in the embedded chart font at the device size, at
// the place the core measured with the chart font's table.

// 0x00BBGGRR as six hexadecimal digits, to a CSS colour.
function colour(hex) {
  const value = parseInt(hex, 16);
  return `rgb(${value & 255}, ${(value >> 8) & 255}, ${(value >> 16) & 255})`;
}

function unescape(text) {
  return text.replace(/\\(\\|n)/g, (_, c) => (c === 'n' ? '\n' : '\\'));
}

// Replays `list` (its text) on `context`, whose canvas has the list's surface
// size in device pixels, drawn at `ratio` device pixels per pixel.
export function replayList(context, list, ratio) {
  context.textBaseline = 'alphabetic';
  context.textAlign = 'left';
  let start = 0;
  while (start < list.length) {
    let end = list.indexOf('\n', start);
    if (end < 0) end = list.length;
    const line = list.slice(start, end);
    start = end + 1;
    if (line.startsWith('fill ')) {
      const [, left, top, right, bottom, hex] = line.split(' ');
      context.fillStyle = colour(hex);
      context.fillRect(+left, +top, right - left + 1, bottom - top + 1);
    } else if (line.startsWith('text ')) {
      const first = line.indexOf(' ', 5);
      const second = line.indexOf(' ', first + 1);
      const third = line.indexOf(' ', second + 1);
      const x = +line.slice(5, first);
      const baseline = +line.slice(first + 1, second);
      context.fillStyle = colour(line.slice(second + 1, third));
      context.fillText(unescape(line.slice(third + 1)), x, baseline);
    } else if (line.startsWith('font ')) {
      const [, size, bold] = line.split(' ');
      // The chart font is fixed in pixels: its device size follows the ratio.
      context.font = `${bold === '1' ? 'bold ' : ''}${size * ratio}px KavrundChart`;
    }
  }
}

// The colour of a window's face, under the lists drawn on it.
export const WINDOW_COLOUR = 'rgb(74, 86, 102)';

// `target` (a canvas) at the surface size `list` gives, in device pixels.
export function sizeTo(target, list) {
  const [, width, height] = list.slice(0, list.indexOf('\n')).split(' ').map(Number);
  target.width = width;
  target.height = height;
}
