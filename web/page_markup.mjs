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

function common(control, extra = {}) {
  return (
    attribute('id', control.pageId) +
    attribute('aria-label', extra.label ?? (control.pageAccessibleName || control.accessibleName)) +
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
      const parts = [...at, px(control.width === 'fitted' ? 'min-width' : 'width', width), px('height', height),
        ...fontParts(control, LABEL_PIXELS)];
      if (control.wraps) parts.push('white-space:normal', 'overflow:hidden');
      else if (height !== 16) parts.push(px('line-height', height));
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
    default:
      throw new Error(`${control.name}: a control of no known kind (${control.kind})`);
  }
}

// The markup of `control` in a window whose controls flow: in the order of
// the description, sized by their texts, the buttons in a row.
function flowingMarkup(control) {
  const font = control.fontPixels > 0 ? [px('font-size', control.fontPixels)] : [];
  if (control.bold) font.push('font-weight:bold');
  switch (control.kind) {
    case 'label': {
      if (control.wraps) font.push('white-space:pre-wrap', 'overflow-wrap:anywhere');
      return `<p${classes(control.pageClass)}${common(control)}${style(font, control)}>${escaped(control.caption)}</p>`;
    }
    case 'button':
      return `<button${classes(control.pageClass)}${common(control)}${style(font, control)}>${escaped(control.caption)}</button>`;
    default:
      throw new Error(`${control.name}: a control of kind ${control.kind} does not flow`);
  }
}

function flowingControlsMarkup(window) {
  const lines = [];
  let buttons = null;
  for (const control of window.controls) {
    if (control.parent) throw new Error(`${control.name}: a flowing window holds no panels`);
    const markup = flowingMarkup(control);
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

// The page's main window is a section of the page, its caption the page's
// heading; every other window stands in a dialog.
export function windowMarkup(window, prefix, inside = '', after = '', beneath = '') {
  const [tag, heading] = window.pageMain ? ['section', 'h1'] : ['div', 'h2'];
  const named = window.pageMain ? ` id="${prefix}-window" aria-labelledby="${prefix}-caption"` : '';
  const client = window.flows
    ? `<div class="client flow" id="${prefix}-client">`
    : `<div${classes('client', window.standardLook ? 'standard' : '')} id="${prefix}-client" style="width:${window.width}px;height:${window.height}px">`;
  return [
    `<${tag} class="window"${named} style="width:${window.width}px">`,
    `<${heading} class="caption" id="${prefix}-caption">${escaped(window.caption)}</${heading}>`,
    client,
    beneath.trim() ? beneath.replace(/^\n+|\s+$/g, '') : '',
    window.flows ? flowingControlsMarkup(window) : controlsMarkup(window),
    inside.trim() ? inside.replace(/^\n+|\s+$/g, '') : '',
    '</div>',
    after.trim() ? after.replace(/^\n+|\s+$/g, '') : '',
    `</${tag}>`,
  ].filter((line) => line !== '').join('\n');
}

// `html` with each window's place filled from `layouts`; a place naming no
// described window, or a window placed twice, stops the build.
export function placeWindows(html, layouts) {
  const byName = new Map(layouts.map((window) => [window.name, window]));
  const placed = new Set();
  const out = html.replace(/<!--form ([A-Za-z0-9]+) ([a-z0-9-]+)-->([\s\S]*?)<!--\/form-->/g, (_, name, prefix, body) => {
    const window = byName.get(name);
    if (!window) throw new Error(`page.html places ${name}, which no description holds`);
    if (placed.has(name)) throw new Error(`page.html places ${name} twice`);
    placed.add(name);
    const [within, after = ''] = body.split('<!--after client-->');
    const [beneath, inside] = within.includes('<!--controls-->') ? within.split('<!--controls-->') : ['', within];
    return windowMarkup(window, prefix, inside, after, beneath);
  });
  if (/<!--\/?form\b/.test(out)) throw new Error('page.html holds a window place that is not closed');
  return out;
}
