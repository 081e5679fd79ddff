// SPDX-FileCopyrightText: 2026 Kavrund developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The page's windows written from the windows' descriptions: each control of
// its kind at its place, holders around their controls in keyboard order,
// a window's place in page.html filled once; and no described control
// written by hand in page.html besides.
import assert from 'node:assert/strict';
import { existsSync, readFileSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { test } from 'node:test';
import { fileURLToPath } from 'node:url';

import { controlsMarkup, placeWindows } from '../../web/page_markup.mjs';

const root = join(dirname(fileURLToPath(import.meta.url)), '..', '..');
const layoutsFile = join(dirname(process.env.KAVRUND_CORE_MODULE ?? ''), 'kavrund_layouts.json');

const control = (fields) => ({
  parent: '', caption: '', accessibleName: '', captionOf: '', description: '', fontPixels: 0, bold: false,
  white: false, width: 'fixed', wraps: false, plainText: false, group: '', value: '', isDefault: false,
  handler: '', pageId: '', pageClass: '', pageStyle: '', pageAttributes: '', ...fields,
});

const fixture = {
  name: 'Fixture', caption: 'Proef & co', width: 300, height: 200, accessibleName: '',
  controls: [
    control({ name: 'Panel', kind: 'panel', rect: [10, 10, 192, 120], accessibleName: 'Paneel "Proef"' }),
    control({ name: 'Heading', kind: 'heading', parent: 'Panel', rect: [10, 5, 61, 16], caption: 'Proef', fontPixels: 13, bold: true }),
    control({ name: 'Caption', kind: 'label', parent: 'Panel', rect: [10, 31, 119, 16], caption: 'Omvang <n>:', captionOf: 'Field', fontPixels: 13, width: 'fitted' }),
    control({ name: 'Field', kind: 'edit', parent: 'Panel', rect: [64, 52, 110, 24], accessibleName: 'Omvang', fontPixels: 13, pageId: 'field-0', pageAttributes: 'data-field="0"' }),
    control({ name: 'Yes', kind: 'radio', parent: 'Panel', rect: [66, 90, 33, 20], caption: 'Ja', group: 'answer', value: '1', fontPixels: 13 }),
    control({ name: 'Ok', kind: 'button', rect: [210, 160, 75, 25], caption: 'OK', fontPixels: 13, handler: 'OkClick', pageId: 'ok' }),
  ],
};

test('each control of its kind, holders around their own, texts escaped', () => {
  const lines = controlsMarkup(fixture).split('\n').map((line) => line.trim());
  assert.deepEqual(lines, [
    '<section class="panel" role="group" aria-label="Paneel &quot;Proef&quot;" style="left:10px;top:10px;height:120px">',
    '<h2 style="min-width:61px">Proef</h2>',
    '<label class="label" for="field-0" style="left:10px;top:31px;min-width:119px;height:16px">Omvang &lt;n&gt;:</label>',
    '<input type="text" id="field-0" aria-label="Omvang" data-field="0" style="left:64px;top:52px" autocomplete="off">',
    '<label class="radio" style="left:66px;top:90px;min-width:33px;height:20px"><input type="radio" name="answer" value="1">Ja</label>',
    '</section>',
    '<button class="big" id="ok" data-handler="OkClick" style="left:210px;top:160px;width:75px">OK</button>',
  ]);
});

test('a window fills its place with its caption, its area and the page\'s own additions', () => {
  const html = placeWindows('<dialog><!--form Fixture fix-->\n<canvas id="extra"></canvas>\n<!--after client-->\n<button id="beside"></button>\n<!--/form--></dialog>', [fixture]);
  assert.match(html, /^<dialog><div class="window" style="width:300px">\n<h2 class="caption" id="fix-caption">Proef &amp; co<\/h2>\n<div class="client" id="fix-client" style="width:300px;height:200px">/);
  // The additions after the described controls, inside the area and after it.
  assert.ok(html.indexOf('id="ok"') < html.indexOf('id="extra"'));
  assert.match(html, /<canvas id="extra"><\/canvas>\n<\/div>\n<button id="beside"><\/button>\n<\/div><\/dialog>$/);
  assert.throws(() => placeWindows('<!--form Missing m--><!--/form-->', [fixture]), /Missing, which no description holds/);
  assert.throws(() => placeWindows('<!--form Fixture a--><!--/form--><!--form Fixture b--><!--/form-->', [fixture]), /twice/);
  assert.throws(() => placeWindows('<!--form Fixture a-->', [fixture]), /not closed/);
});

test('the main window is a section of the page headed by its caption; the page\'s own names and a figure\'s caption', () => {
  const main = {
    ...fixture, pageMain: true,
    controls: [
      control({ name: 'Count', kind: 'label', rect: [10, 10, 100, 16], caption: 'Aantal:', captionOf: 'Figure', fontPixels: 13 }),
      control({ name: 'Figure', kind: 'label', rect: [120, 10, 7, 16], fontPixels: 13, pageId: 'figure' }),
      control({ name: 'Stop', kind: 'button', rect: [210, 160, 75, 25], caption: 'Stop', accessibleName: 'Stop: het programma beëindigen',
        pageAccessibleName: 'Stop: opnieuw beginnen', pageId: 'stop' }),
    ],
  };
  const html = placeWindows('<main><!--form Fixture main--><p id="message"></p><!--/form--></main>', [main]);
  assert.match(html, /^<main><section class="window" id="main-window" aria-labelledby="main-caption" style="width:300px">\n<h1 class="caption" id="main-caption">Proef &amp; co<\/h1>\n/);
  assert.match(html, /<p id="message"><\/p>\n<\/div>\n<\/section><\/main>$/);
  // A <label for> names only what takes input; the caption of a figure is a text.
  assert.match(html, /<div class="label" style="[^"]*">Aantal:<\/div>/);
  assert.match(html, /<button id="stop" aria-label="Stop: opnieuw beginnen" /);
});

test('page.html writes no described control itself, and the page holds each placed window\'s controls once', { skip: !existsSync(layoutsFile) && 'the web build has not written kavrund_layouts.json' }, () => {
  const layouts = JSON.parse(readFileSync(layoutsFile, 'utf8'));
  const page = readFileSync(join(root, 'web', 'page', 'page.html'), 'utf8');
  const written = layouts.flatMap((window) => window.controls.filter((c) => c.pageId && page.includes(`id="${c.pageId}"`))
    .map((c) => `${window.name}.${c.name} (#${c.pageId})`));
  assert.deepEqual(written, [], 'written by hand in page.html besides its description');
  const built = placeWindows(page, layouts);
  const placed = [...page.matchAll(/<!--form ([A-Za-z0-9]+) /g)].map((m) => m[1]);
  for (const name of placed) {
    for (const c of layouts.find((window) => window.name === name).controls.filter((c) => c.pageId))
      assert.equal(built.split(`id="${c.pageId}"`).length - 1, 1, `#${c.pageId} of ${name}`);
  }
});
