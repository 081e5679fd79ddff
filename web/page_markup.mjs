// SPDX-FileCopyrightText: 2026 Kavrund developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The page's windows written from the windows' descriptions (forms/, as
// JSON: kavrund_layouts.json of the web build), as the desktop makes its
// windows from them: each control of its kind at its place, with its
// caption and accessible name (Dutch: the page binds its texts to the
// catalogue when it starts), in the keyboard order of the description.
//
// page.html holds the page's frame; where a window goes it says
//   <!--form NAME PREFIX-->
//   ...the page's own additions beneath the controls (a canvas the page
//   draws the window's area on), when followed by <!--controls-->...
//   <!--controls-->
//   ...the page's own additions inside the window's area...
//   <!--after client-->
//   ...the page's own additions after it, inside the window...
//   <!--/form-->
// and gets <div class="window"> with its caption (id PREFIX-caption) and
// its area (id PREFIX-client), the described controls first.
//
// Where the page shows several windows in one place (the two simulation
// windows in one dialog), the place names them all, `NAME+OTHER`: it gets
// the controls of them all, each once, those the first window lacks hidden,
// and after the area what tells one from the other as JSON (a script of id
// PREFIX-layouts, see sharedLayouts), which the page applies as it shows the
// one or the other (window_layouts.mjs).

const escaped = (text) =>
  String(text).replaceAll('&', '&amp;').replaceAll('<', '&lt;').replaceAll('>', '&gt;').replaceAll('"', '&quot;');

const attribute = (name, value) => (value === '' || value === undefined ? '' : ` ${name}="${escaped(value)}"`);

// The page's default size of a field, a list and a button's height.
const FIELD = [110, 24];
const BUTTON_HEIGHT = 25;
// The font a label has in the page's style sheet (.label) and a window's own.
const LABEL_PIXELS = 13;
const WINDOW_PIXELS = 12;
// The kinds a <label for> can name.
const LABELLED = new Set(['edit', 'list', 'text']);

function style(parts, control) {
  const all = parts.filter(Boolean);
  if (control.pageStyle) all.push(control.pageStyle);
  return all.length > 0 ? ` style="${escaped(all.join(';'))}"` : '';
}

const px = (name, value) => `${name}:${value}px`;

function fontParts(control, defaultPixels) {
  const parts = [];
  const pixels = control.fontPixels > 0 ? control.fontPixels : WINDOW_PIXELS;
  if (pixels !== defaultPixels) parts.push(px('font-size', pixels));
  if (control.bold) parts.push('font-weight:bold');
  return parts;
}

function common(control) {
  return (
    attribute('id', control.pageId) +
    attribute('aria-label', control.pageAccessibleName || control.accessibleName) +
    attribute('aria-description', control.description) +
    attribute('data-handler', control.handler) +
    (control.pageAttributes ? ` ${control.pageAttributes}` : '')
  );
}

function classes(...names) {
  const all = names.filter(Boolean).join(' ');
  return all ? ` class="${all}"` : '';
}

// The markup that opens `control` (and, for a holder, the one that closes it).
function controlMarkup(control, byName) {
  const [left, top, width, height] = control.rect;
  const at = [px('left', left), px('top', top)];
  switch (control.kind) {
    case 'panel':
      return [`<section${classes('panel', control.pageClass)} role="group"${common(control)}${style(
        [...at, width !== 192 ? px('width', width) : '', px('height', height)], control)}>`, '</section>'];
    case 'group':
    case 'bevel': {
      const role = control.role === 'chart' ? ' role="img"'
        : control.kind === 'group' || control.accessibleName ? ' role="group"' : '';
      return [`<div${classes('at', control.kind === 'bevel' ? 'bevel' : '', control.pageClass)}${role}${common(control)}${style(
        [...at, px('width', width), px('height', height)], control)}>`, '</div>'];
    }
    case 'heading': {
      const place = left !== 10 || top !== 5 ? at : [];
      return [`<h2${classes(control.pageClass)}${common(control)}${style([...place, px('min-width', width)], control)}>${escaped(control.caption)}</h2>`];
    }
    case 'line': {
      const parts = [left !== 0 ? px('left', left) : '', top !== 25 ? px('top', top) : '',
        width !== 192 ? px('width', width) : '', height !== 1 ? px('height', height) : ''];
      return [`<hr${classes(control.pageClass)}${common(control)}${style(parts, control)}>`];
    }
    case 'label': {
      // A <label> for a field or a list; the caption of a figure stays a text.
      const target = control.captionOf ? byName.get(control.captionOf) : null;
      const tag = target && LABELLED.has(target.kind) ? 'label' : 'div';
      // As large as its text: the page's label is, as the desktop's grows.
      const sized = control.width !== 'text';
      const parts = [...at, sized ? px(control.width === 'fitted' ? 'min-width' : 'width', width) : '',
        sized ? px('height', height) : '', ...fontParts(control, LABEL_PIXELS)];
      if (control.wraps) parts.push('white-space:normal', 'overflow:hidden');
      else if (sized && height !== 16) parts.push(px('line-height', height));
      if (control.rightAligned) parts.push('text-align:right');
      if (control.centredVertically) parts.push('display:flex', 'align-items:center');
      return [`<${tag}${classes('label', control.white ? 'white' : '', control.pageClass)}${attribute('for', tag === 'label' ? target.pageId : '')}${common(control)}${style(parts, control)}>${escaped(control.caption)}</${tag}>`];
    }
    case 'picture':
      return [`<canvas${classes('at', control.pageClass)} role="img"${common(control)} width="${width}" height="${height}"${style(
        [...at, px('width', width), px('height', height)], control)}></canvas>`];
    case 'edit': {
      const size = width !== FIELD[0] || height !== FIELD[1] ? [px('width', width), px('height', height)] : [];
      return [`<input type="text"${classes(control.pageClass)}${common(control)}${style([...at, ...size], control)} autocomplete="off">`];
    }
    case 'list': {
      const size = width !== FIELD[0] || height !== FIELD[1] ? [px('width', width), px('height', height)] : [];
      return [`<select${classes(control.pageClass)}${common(control)}${style([...at, ...size], control)}></select>`];
    }
    case 'radio': {
      const parts = [...at, px('min-width', width), px('height', height), ...fontParts(control, LABEL_PIXELS)];
      return [`<label${classes('radio', control.pageClass)}${style(parts, control)}><input type="radio"${attribute('name', control.group)}${attribute('value', control.value)}${common(control)}>${escaped(control.caption)}</label>`];
    }
    case 'button': {
      const big = control.fontPixels === LABEL_PIXELS ? 'big' : '';
      const parts = [...at, px('width', width), height !== BUTTON_HEIGHT ? px('height', height) : ''];
      return [`<button${classes(big, control.pageClass)}${common(control)}${style(parts, control)}>${escaped(control.caption)}</button>`];
    }
    case 'text': {
      // Columns in the page's fixed font unless the description gives a font;
      // sentences wrap where it says.
      const parts = [...at, px('width', width), px('height', height)];
      if (control.fontPixels > 0) parts.push(`font:${control.bold ? 'bold ' : ''}${control.fontPixels}px Arial, "Liberation Sans", sans-serif`);
      if (control.wraps) parts.push('white-space:pre-wrap');
      return [`<pre${classes('table', 'aid-text', control.pageClass)} role="region" tabindex="0"${common(control)}${style(parts, control)}></pre>`];
    }
    case 'table':
      // Scrolling within its place (id PAGEID-box), which the keyboard reaches.
      return [`<div${classes('at', 'aid-text', control.pageClass)} role="region" tabindex="0"${attribute('id', control.pageId ? `${control.pageId}-box` : '')}${attribute('aria-label', control.pageAccessibleName || control.accessibleName)}${style(
        [...at, px('width', width), px('height', height)], control)}><table class="strata"${attribute('id', control.pageId)}${attribute('data-handler', control.handler)}></table></div>`];
    case 'checklist':
      return [`<div${classes('at', 'checklist', control.pageClass)} role="group"${common(control)}${style(
        [...at, px('width', width), px('height', height)], control)}></div>`];
    // Over what the page draws beneath (a canvas of the whole area): only a
    // place for the pointer and a screen reader.
    case 'chartArea':
      return [`<div${classes('at', control.pageClass)} role="img"${common(control)}${style(
        [...at, px('width', width), px('height', height)], control)}></div>`];
    case 'progressBar':
      return [`<div${classes('at', control.pageClass)} role="progressbar"${common(control)} aria-valuemin="0" aria-valuemax="1" aria-valuenow="0"${style(
        [...at, px('width', width), px('height', height)], control)}></div>`];
    default:
      throw new Error(`${control.name}: a control of no known kind (${control.kind})`);
  }
}

// The markup of `control` in a window whose controls flow: in the order of
// the description, sized by their texts, the buttons in a row.
function flowingMarkup(control, byName) {
  const font = control.fontPixels > 0 ? [px('font-size', control.fontPixels)] : [];
  if (control.bold) font.push('font-weight:bold');
  switch (control.kind) {
    case 'label': {
      if (control.wraps) font.push('white-space:pre-wrap', 'overflow-wrap:anywhere');
      // The caption of a field leads to it.
      const target = control.captionOf ? byName.get(control.captionOf) : null;
      if (target?.pageId) {
        return `<label${classes(control.pageClass)} for="${escaped(target.pageId)}"${common(control)}${style(font, control)}>${escaped(control.caption)}</label>`;
      }
      return `<p${classes(control.pageClass)}${common(control)}${style(font, control)}>${escaped(control.caption)}</p>`;
    }
    case 'button':
      return `<button${classes(control.pageClass)}${common(control)}${style(font, control)}>${escaped(control.caption)}</button>`;
    case 'edit':
      return `<input type="text"${classes(control.pageClass)}${common(control)}${style(font, control)} autocomplete="off">`;
    case 'textField':
      return `<textarea${classes(control.pageClass)}${common(control)}${style(font, control)}></textarea>`;
    default:
      throw new Error(`${control.name}: a control of kind ${control.kind} does not flow`);
  }
}

function flowingControlsMarkup(window) {
  const byName = new Map(window.controls.map((control) => [control.name, control]));
  const lines = [];
  let buttons = null;
  for (const control of window.controls) {
    if (control.parent) throw new Error(`${control.name}: a flowing window holds no panels`);
    const markup = flowingMarkup(control, byName);
    if (control.kind === 'button') {
      if (!buttons) {
        buttons = [];
        lines.push(buttons);
      }
      buttons.push(markup);
    } else {
      buttons = null;
      lines.push(markup);
    }
  }
  return lines.map((line) => (Array.isArray(line) ? `  <div class="buttons">${line.join('')}</div>` : `  ${line}`)).join('\n');
}

// The controls of `window`, each holder around its own, one a line.
export function controlsMarkup(window) {
  const byName = new Map(window.controls.map((control) => [control.name, control]));
  const lines = [];
  const open = [];
  for (const control of window.controls) {
    while (open.length > 0 && open.at(-1).name !== control.parent) lines.push(`${'  '.repeat(open.length)}${open.pop().close}`);
    const [opening, closing] = controlMarkup(control, byName);
    lines.push(`${'  '.repeat(open.length + 1)}${opening}`);
    if (closing) open.push({ name: control.name, close: closing });
  }
  while (open.length > 0) lines.push(`${'  '.repeat(open.length)}${open.pop().close}`);
  return lines.join('\n');
}

// What the windows `windows` shown in one place differ in, by window name:
// the caption, and for each control with a page id whether it is shown and
// whichever of its place, size, caption and accessible name are not the
// same in all (the markup has the first window's). A control the first
// window lacks comes after the one it follows in its own window. Stops the
// build where they cannot share one place: a control of another kind, id or
// parent, a control without a page id that differs, keyboard orders that
// disagree.
export function sharedLayouts(windows) {
  const [first, ...others] = windows;
  const merged = [...first.controls];
  for (const other of others) {
    let after = -1;
    for (const control of other.controls) {
      const at = merged.findIndex((c) => c.name === control.name);
      if (at >= 0) {
        const shared = merged[at];
        if (shared.kind !== control.kind || shared.pageId !== control.pageId || shared.parent !== control.parent) {
          throw new Error(`${first.name} and ${other.name} hold ${control.name} differently`);
        }
        after = at;
      } else {
        merged.splice(++after, 0, { ...control, pageAttributes: [control.pageAttributes, 'hidden'].filter(Boolean).join(' ') });
      }
    }
  }
  const focusOrder = merged.filter((c) => c.takesFocus).map((c) => c.name);
  for (const window of windows) {
    const own = new Set(window.controls.map((c) => c.name));
    const expected = window.controls.filter((c) => c.takesFocus).map((c) => c.name);
    if (String(focusOrder.filter((name) => own.has(name))) !== String(expected)) {
      throw new Error(`${window.name}: its keyboard order differs from the others' in the place they share`);
    }
  }
  const fields = [['left', (c) => c.rect[0]], ['top', (c) => c.rect[1]], ['width', (c) => c.rect[2]],
    ['height', (c) => c.rect[3]], ['caption', (c) => c.caption], ['accessibleName', (c) => c.pageAccessibleName || c.accessibleName]];
  const layouts = {};
  for (const window of windows) layouts[window.name] = { caption: window.caption, controls: {} };
  for (const control of merged) {
    const found = windows.map((window) => window.controls.find((c) => c.name === control.name));
    const differing = fields.filter(([, get]) => new Set(found.filter(Boolean).map(get)).size > 1);
    if (!control.pageId) {
      if (differing.length > 0 || found.includes(undefined)) {
        throw new Error(`${control.name} differs between ${windows.map((w) => w.name).join(' and ')} and has no page id`);
      }
      continue;
    }
    windows.forEach((window, k) => {
      const shown = { shown: found[k] !== undefined };
      if (found[k]) for (const [field, get] of differing) shown[field] = get(found[k]);
      layouts[window.name].controls[control.pageId] = shown;
    });
  }
  return { window: { ...first, controls: merged }, layouts };
}

// The page's main window is a section of the page, its caption the page's
// heading; every other window stands in a dialog. A window a screen reader
// names otherwise than its caption has its name beside the caption, hidden
// (PREFIX-name, which names the main window's section and, through its
// aria-labelledby, a window's dialog).
export function windowMarkup(window, prefix, inside = '', after = '', beneath = '') {
  const [tag, heading] = window.pageMain ? ['section', 'h1'] : ['div', 'h2'];
  const ownName = Boolean(window.accessibleName) && window.accessibleName !== window.caption;
  const named = window.pageMain ? ` id="${prefix}-window" aria-labelledby="${prefix}-${ownName ? 'name' : 'caption'}"` : '';
  const client = window.flows
    ? `<div class="client flow" id="${prefix}-client">`
    : `<div${classes('client', window.standardLook ? 'standard' : '')} id="${prefix}-client" style="width:${window.width}px;height:${window.height}px">`;
  return [
    `<${tag} class="window"${named} style="width:${window.width}px">`,
    `<${heading} class="caption" id="${prefix}-caption">${escaped(window.caption)}</${heading}>`,
    ownName ? `<span hidden id="${prefix}-name">${escaped(window.accessibleName)}</span>` : '',
    client,
    beneath.trim() ? beneath.replace(/^\n+|\s+$/g, '') : '',
    window.flows ? flowingControlsMarkup(window) : controlsMarkup(window),
    window.description ? `<p class="sr-only" id="${prefix}-hint">${escaped(window.description)}</p>` : '',
    inside.trim() ? inside.replace(/^\n+|\s+$/g, '') : '',
    '</div>',
    after.trim() ? after.replace(/^\n+|\s+$/g, '') : '',
    `</${tag}>`,
  ].filter((line) => line !== '').join('\n');
}

// `html` with each window's place filled from `layouts`; a place naming no
// described window, or a window placed twice, stops the build.
export function placeWindows(html, layouts) {
  // The page shows what is not the desktop's alone.
  const byName = new Map(layouts.map((window) => [window.name,
    { ...window, controls: window.controls.filter((control) => control.frontEnds !== 'desktop') }]));
  const placed = new Set();
  const out = html.replace(/<!--form ([A-Za-z0-9+]+) ([a-z0-9-]+)-->([\s\S]*?)<!--\/form-->/g, (_, names, prefix, body) => {
    const windows = names.split('+').map((name) => {
      const window = byName.get(name);
      if (!window) throw new Error(`page.html places ${name}, which no description holds`);
      if (placed.has(name)) throw new Error(`page.html places ${name} twice`);
      placed.add(name);
      return window;
    });
    const [within, after = ''] = body.split('<!--after client-->');
    const [beneath, inside] = within.includes('<!--controls-->') ? within.split('<!--controls-->') : ['', within];
    if (windows.length === 1) return windowMarkup(windows[0], prefix, inside, after, beneath);
    const { window, layouts } = sharedLayouts(windows);
    const data = JSON.stringify(layouts).replaceAll('<', '\\u003c');
    return windowMarkup(window, prefix, inside, `${after}\n<script type="application/json" id="${prefix}-layouts">${data}</script>`, beneath);
  });
  if (/<!--\/?form\b/.test(out)) throw new Error('page.html holds a window place that is not closed');
  return out;
}
