// SPDX-FileCopyrightText: 2026 Kavrund developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The page: the WebAssembly core starts from the bytes embedded in the page,
// the chart font is loaded from its embedded bytes, and the windows come to
// life (windows.mjs).
import { startCore } from './core_calls.mjs';
import { startReader } from './file_worker.mjs';
import { trArgs, startTexts } from './texts.mjs';
import { startWindows } from './windows.mjs';

function bytesOf(base64) {
  const text = atob(base64.trim());
  const bytes = new Uint8Array(text.length);
  for (let i = 0; i < text.length; ++i) bytes[i] = text.charCodeAt(i);
  return bytes;
}

// The embedded parts are gzip-compressed: the browser unpacks them itself,
// without a request.
async function unpack(base64) {
  const stream = new Blob([bytesOf(base64)]).stream().pipeThrough(new DecompressionStream('gzip'));
  return new Uint8Array(await new Response(stream).arrayBuffer());
}

// The page as it came, before anything in it changes: a saved copy with an
// exercise inside is made from it.
const source = `<!DOCTYPE html>\n${document.documentElement.outerHTML}`;

async function start() {
  const status = document.getElementById('page-message');
  try {
    const [wasm, font] = await Promise.all([
      unpack(document.getElementById('core-wasm').textContent),
      unpack(document.getElementById('chart-font').textContent),
    ]);
    const face = new FontFace('KavrundChart', font);
    await face.load();
    document.fonts.add(face);
    const core = await startCore(KavrundCore, wasm);
    startReader(wasm);
    startTexts(JSON.parse(document.getElementById('window-texts').textContent), core);
    const examples = JSON.parse(document.getElementById('examples').textContent);
    await startWindows(core, examples, unpack, source);
    document.body.dataset.state = 'klaar';
    // The clicks made while the page started.
    window.kavrundStarted?.();
  } catch (error) {
    status.textContent = trArgs('Fout: %1', error.message);
    document.body.dataset.state = 'fout';
  }
}

start();
