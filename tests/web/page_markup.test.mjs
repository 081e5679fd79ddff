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
  handler: '', pageId: '', pageClass: '', pageStyle: '', pageAttributes: '', rightAligned: false, role: '', ...fields,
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
  // A window a screen reader names otherwise than its caption: the name beside it, hidden.
  const named = placeWindows('<dialog aria-labelledby="fix-name"><!--form Fixture fix--><!--/form--></dialog>',
    [{ ...fixture, accessibleName: 'Proef <van> co' }]);
  assert.match(named, /<h2 class="caption" id="fix-caption">Proef &amp; co<\/h2>\n<span hidden id="fix-name">Proef &lt;van&gt; co<\/span>\n/);
  assert.doesNotMatch(placeWindows('<!--form Fixture fix--><!--/form-->', [{ ...fixture, accessibleName: fixture.caption }]), /fix-name/);
  assert.match(placeWindows('<main><!--form Fixture main--><!--/form--></main>', [{ ...fixture, pageMain: true, accessibleName: 'Proef' }]),
    /^<main><section class="window" id="main-window" aria-labelledby="main-name" style="width:300px">\n<h1 class="caption" id="main-caption">Proef &amp; co<\/h1>\n<span hidden id="main-name">Proef<\/span>\n/);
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

test('a chart, a frame, a column of figures and a list of check boxes as the desktop reads them', () => {
  const figures = {
    name: 'Figures', caption: 'Kengetallen', width: 300, height: 200, accessibleName: '', controls: [
      control({ name: 'Chart', kind: 'bevel', rect: [15, 15, 200, 100], accessibleName: 'Histogram', role: 'chart' }),
      control({ name: 'Frame', kind: 'bevel', rect: [12, 120, 200, 60], accessibleName: 'Kengetallen', role: 'frame' }),
      control({ name: 'Mean', kind: 'label', rect: [90, 130, 75, 17], fontPixels: 13, rightAligned: true, pageId: 'mean' }),
      control({ name: 'Items', kind: 'checklist', rect: [220, 15, 70, 150], accessibleName: 'Variabelen', pageId: 'items' }),
    ],
  };
  assert.deepEqual(controlsMarkup(figures).split('\n').map((line) => line.trim()), [
    '<div class="at bevel" role="img" aria-label="Histogram" style="left:15px;top:15px;width:200px;height:100px">', '</div>',
    '<div class="at bevel" role="group" aria-label="Kengetallen" style="left:12px;top:120px;width:200px;height:60px">', '</div>',
    '<div class="label" id="mean" style="left:90px;top:130px;width:75px;height:17px;line-height:17px;text-align:right"></div>',
    '<div class="at checklist" role="group" id="items" aria-label="Variabelen" style="left:220px;top:15px;width:70px;height:150px"></div>',
  ]);
});

test('a standard dialog\'s light area, a flowing window\'s texts and buttons, and what the page draws beneath the controls', () => {
  const standard = { ...fixture, standardLook: true };
  assert.match(placeWindows('<!--form Fixture s--><!--/form-->', [standard]), /<div class="client standard" id="s-client" style="width:300px;height:200px">/);
  const flowing = {
    name: 'Flowing', caption: 'Oefening', width: 360, height: 0, accessibleName: '', flows: true, controls: [
      control({ name: 'Title', kind: 'label', rect: [0, 0, 0, 0], fontPixels: 14, bold: true, wraps: true, pageId: 't' }),
      control({ name: 'Text', kind: 'label', rect: [0, 0, 0, 0], fontPixels: 13, pageId: 'x' }),
      control({ name: 'Close', kind: 'button', rect: [0, 0, 0, 0], caption: 'Sluiten', pageId: 'c' }),
      control({ name: 'Other', kind: 'button', rect: [0, 0, 0, 0], caption: 'Meer <>', pageId: 'o' }),
    ],
  };
  assert.equal(placeWindows('<!--form Flowing f--><!--/form-->', [flowing]), [
    '<div class="window" style="width:360px">',
    '<h2 class="caption" id="f-caption">Oefening</h2>',
    '<div class="client flow" id="f-client">',
    '  <p id="t" style="font-size:14px;font-weight:bold;white-space:pre-wrap;overflow-wrap:anywhere"></p>',
    '  <p id="x" style="font-size:13px"></p>',
    '  <div class="buttons"><button id="c">Sluiten</button><button id="o">Meer &lt;&gt;</button></div>',
    '</div>',
    '</div>',
  ].join('\n'));
  assert.throws(() => placeWindows('<!--form Flowing f--><!--/form-->', [{ ...flowing, controls: [control({ name: 'F', kind: 'list', rect: [0, 0, 0, 0] })] }]),
    /F: a control of kind list does not flow/);
  // Beneath the controls (a canvas the page draws the window on), then inside after them, then after the area.
  const html = placeWindows('<!--form Fixture b--><canvas id="under"></canvas><!--controls--><p id="over"></p><!--after client--><i id="out"></i><!--/form-->', [fixture]);
  const at = (id) => html.indexOf(`id="${id}"`);
  assert.ok(at('b-client') < at('under') && at('under') < at('field-0') && at('ok') < at('over'), html);
  assert.match(html, /<p id="over"><\/p>\n<\/div>\n<i id="out"><\/i>\n<\/div>$/);
});

test('page.html writes no described control itself, and the page holds each placed window\'s controls once', { skip: !existsSync(layoutsFile) && 'the web build has not written kavrund_layouts.json' }, () => {
  const layouts = JSON.parse(readFileSync(layoutsFile, 'utf8'));
  const page = readFileSync(join(root, 'web', 'page', 'page.html'), 'utf8');
  const written = layouts.flatMap((window) => window.controls.filter((c) => c.pageId && page.includes(`id="${c.pageId}"`))
    .map((c) => `${window.name}.${c.name} (#${c.pageId})`));
  assert.deepEqual(written, [], 'written by hand in page.html besides its description');
  const built = placeWindows(page, layouts);
  const placed = [...page.matchAll(/<!--form ([A-Za-z0-9+]+) /g)].flatMap((m) => m[1].split('+'));
  for (const name of placed) {
    for (const c of layouts.find((window) => window.name === name).controls.filter((c) => c.pageId))
      assert.equal(built.split(`id="${c.pageId}"`).length - 1, 1, `#${c.pageId} of ${name}`);
  }
});

// Two windows in one place, as the page shows the two simulation windows:
// the chart, a label as large as its text, buttons in keyboard order; the
// second window without "Langzaam" but with a percentage, its buttons
// elsewhere.
const button = (name, left, caption, pageId) => control({ name, kind: 'button', rect: [left, 354, 75, 25], caption, fontPixels: 13, takesFocus: true, pageId });
const estimates = {
  name: 'Estimates', caption: 'Simulatie', width: 550, height: 393, accessibleName: '',
  controls: [
    control({ name: 'Bevel1', kind: 'chartArea', rect: [15, 15, 480, 295], accessibleName: 'Histogram', pageId: 'area' }),
    control({ name: 'Bevel2', kind: 'progressBar', rect: [510, 15, 15, 295], accessibleName: 'Voortgang', pageId: 'bar' }),
    control({ name: 'Label1', kind: 'label', rect: [18, 322, 61, 16], caption: 'Variabele: ', fontPixels: 13, width: 'text' }),
    button('Close', 456, 'OK', 'ok'), button('Save', 15, 'Bewaar', 'save'), button('Slow', 276, 'Langzaam', 'slow'),
  ],
};
const intervals = {
  ...estimates, name: 'Intervals', caption: 'Intervallen',
  controls: [
    control({ ...estimates.controls[0], accessibleName: 'Intervallen' }), estimates.controls[1], estimates.controls[2],
    control({ name: 'Label3', kind: 'label', rect: [272, 323, 182, 16], caption: 'Percentage:', fontPixels: 13, width: 'text', pageId: 'coverage' }),
    button('Close', 456, 'OK', 'ok'), button('Save', 72, 'Bewaar', 'save'),
  ],
};

test('drawn areas over the page\'s canvas and labels as large as their text', () => {
  const lines = controlsMarkup(estimates).split('\n').map((line) => line.trim());
  assert.deepEqual(lines, [
    '<div class="at" role="img" id="area" aria-label="Histogram" style="left:15px;top:15px;width:480px;height:295px"></div>',
    '<div class="at" role="progressbar" id="bar" aria-label="Voortgang" aria-valuemin="0" aria-valuemax="1" aria-valuenow="0" style="left:510px;top:15px;width:15px;height:295px"></div>',
    '<div class="label" style="left:18px;top:322px">Variabele: </div>',
    '<button class="big" id="ok" style="left:456px;top:354px;width:75px">OK</button>',
    '<button class="big" id="save" style="left:15px;top:354px;width:75px">Bewaar</button>',
    '<button class="big" id="slow" style="left:276px;top:354px;width:75px">Langzaam</button>',
  ]);
});

test('windows sharing a place: every control once, the others\' own hidden, their differences as data', () => {
  const html = placeWindows('<!--form Estimates+Intervals chart--><!--/form-->', [estimates, intervals]);
  const ids = [...html.matchAll(/ id="([a-z-]+)"/g)].map((m) => m[1]);
  assert.deepEqual(ids, ['chart-caption', 'chart-client', 'area', 'bar', 'coverage', 'ok', 'save', 'slow', 'chart-layouts']);
  assert.match(html, /<div class="label" id="coverage" hidden style="left:272px;top:323px">Percentage:<\/div>/);
  const layouts = JSON.parse(html.match(/<script type="application\/json" id="chart-layouts">(.*)<\/script>/)[1]);
  assert.deepEqual(layouts, {
    Estimates: { caption: 'Simulatie', controls: {
      area: { shown: true, accessibleName: 'Histogram' }, bar: { shown: true }, coverage: { shown: false },
      ok: { shown: true }, save: { shown: true, left: 15 }, slow: { shown: true } } },
    Intervals: { caption: 'Intervallen', controls: {
      area: { shown: true, accessibleName: 'Intervallen' }, bar: { shown: true }, coverage: { shown: true },
      ok: { shown: true }, save: { shown: true, left: 72 }, slow: { shown: false } } },
  });
  // What cannot share a place stops the build.
  const crossed = { ...intervals, controls: [...intervals.controls.slice(0, 4), intervals.controls[5], intervals.controls[4]] };
  assert.throws(() => placeWindows('<!--form Estimates+Intervals c--><!--/form-->', [estimates, crossed]), /keyboard order differs/);
  const unnamed = { ...intervals, controls: intervals.controls.map((c) => (c.name === 'Label1' ? { ...c, rect: [20, 322, 61, 16] } : c)) };
  assert.throws(() => placeWindows('<!--form Estimates+Intervals c--><!--/form-->', [estimates, unnamed]), /Label1 differs .* has no page id/);
  assert.throws(() => placeWindows('<!--form Estimates+Estimates c--><!--/form-->', [estimates]), /twice/);
});

test('a flowing window\'s fields with their captions, and what only the desktop shows left out', () => {
  const dialog = {
    name: 'Ask', caption: 'Bewaar als oefening', width: 440, height: 0, accessibleName: '', flows: true, controls: [
      control({ name: 'TitleCaption', kind: 'label', rect: [0, 0, 0, 0], caption: 'Titel:', captionOf: 'TitleField' }),
      control({ name: 'TitleField', kind: 'edit', rect: [0, 0, 0, 0], accessibleName: 'Titel', pageId: 'title', pageAttributes: 'maxlength="200"' }),
      control({ name: 'TextField', kind: 'textField', rect: [0, 0, 0, 0], pageId: 'text' }),
      control({ name: 'Save', kind: 'button', rect: [0, 0, 0, 0], caption: 'Bewaar', frontEnds: 'desktop' }),
      control({ name: 'Copy', kind: 'button', rect: [0, 0, 0, 0], caption: 'Kopieer link', pageId: 'copy', frontEnds: 'page' }),
    ],
  };
  const lines = placeWindows('<!--form Ask a--><!--/form-->', [{ ...dialog, description: 'Tab gaat verder.' }]).split('\n').slice(3, -2).map((line) => line.trim());
  assert.deepEqual(lines, [
    '<label for="title">Titel:</label>',
    '<input type="text" id="title" aria-label="Titel" maxlength="200" autocomplete="off">',
    '<textarea id="text"></textarea>',
    '<div class="buttons"><button id="copy">Kopieer link</button></div>',
    // The window's description for a screen reader, after its controls.
    '<p class="sr-only" id="a-hint">Tab gaat verder.</p>',
  ]);
});

test('the texts and the table of a window beside a run: columns or wrapping sentences, a table scrolling in its place', () => {
  const aid = {
    ...fixture,
    controls: [
      control({ name: 'Line', kind: 'label', rect: [12, 12, 276, 36], fontPixels: 13, white: true, wraps: true,
        centredVertically: true, pageId: 'line' }),
      control({ name: 'List', kind: 'text', rect: [12, 52, 276, 60], accessibleName: 'Records', pageId: 'list' }),
      control({ name: 'Sentences', kind: 'text', rect: [12, 52, 276, 60], fontPixels: 13, wraps: true, pageId: 'sentences' }),
      control({ name: 'Strata', kind: 'table', rect: [12, 120, 276, 40], accessibleName: 'Lagen', pageId: 'strata' }),
    ],
  };
  const lines = controlsMarkup(aid).split('\n').map((line) => line.trim());
  assert.deepEqual(lines, [
    '<div class="label white" id="line" style="left:12px;top:12px;width:276px;height:36px;white-space:normal;overflow:hidden;display:flex;align-items:center"></div>',
    '<pre class="table aid-text" role="region" tabindex="0" id="list" aria-label="Records" style="left:12px;top:52px;width:276px;height:60px"></pre>',
    '<pre class="table aid-text" role="region" tabindex="0" id="sentences" style="left:12px;top:52px;width:276px;height:60px;font:13px Arial, &quot;Liberation Sans&quot;, sans-serif;white-space:pre-wrap"></pre>',
    '<div class="at aid-text" role="region" tabindex="0" id="strata-box" aria-label="Lagen" style="left:12px;top:120px;width:276px;height:40px"><table class="strata" id="strata"></table></div>',
  ]);
});
