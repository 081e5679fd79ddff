// SPDX-FileCopyrightText: 2026 Kavrund developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Reading a file away from the page: every read runs in a worker of its own
// with a module of the core of its own (reader_worker.mjs), so that the page
// answers the user while a file is read, however long that takes, and the
// memory a read took is given back when its worker is ended (a module's
// memory never shrinks). The worker is made from a Blob of the core's loader
// and the reader's script, both in the page, so that it runs from disk too.

/* global KavrundCore */
import { readInModule } from './reader_core.mjs';

let source = null;
let compiled = null;

// Prepares the reading; `wasm` is the core's WebAssembly.
export function startReader(wasm) {
  const scripts = ['core-script', 'reader-script'].map((id) => document.getElementById(id).textContent);
  source = URL.createObjectURL(new Blob([scripts.join('\n;\n')], { type: 'text/javascript' }));
  compiled = WebAssembly.compile(wasm);
}

// Reads `bytes` as the file `name` (with the variables `chosen` of a wide
// table): { read, cancel }, where `read` resolves to the worker's answer
// ({ outcome: 'loaded', population }, { outcome: 'ask', names },
// { outcome: 'refused', message: { nl, en } }, { outcome: 'failed' }) or to
// { outcome: 'cancelled' } after `cancel`.
export function readFile(bytes, name, chosen) {
  let finish;
  let worker = null;
  let over = false;
  const end = (reply) => {
    if (over) return;
    over = true;
    worker?.terminate();
    finish(reply);
  };
  const read = new Promise((resolve) => { finish = resolve; });
  compiled.then(async (wasm) => {
    if (over) return;
    // A copy of the bytes goes over: the caller may read them again.
    const copy = bytes.slice().buffer;
    try {
      worker = new Worker(source);
    } catch {
      // Where the page may start no worker (a frame whose security policy
      // allows none), the file is read in a module of its own in the page,
      // dropped afterwards: the page waits for it, and the memory still
      // comes back.
      const [reply] = await readInModule(KavrundCore, { wasm, bytes: copy, name, chosen });
      end(reply);
      return;
    }
    worker.onmessage = ({ data }) => end(data);
    worker.onerror = (event) => {
      event.preventDefault();
      end({ outcome: 'failed' });
    };
    worker.postMessage({ wasm, bytes: copy, name, chosen }, [copy]);
  }).catch(() => end({ outcome: 'failed' }));
  return { read, cancel: () => end({ outcome: 'cancelled' }) };
}

// A text with names from a file (a refusal, a notice) as the page shows it:
// without the marks that steer the direction of the text after them (a
// right-to-left mark, an embedding, an override, an isolate), which in a
// column's name would turn the rest of the message around. The program's
// own texts hold none of them.
const DIRECTION_MARKS = /[\u061c\u200e\u200f\u202a-\u202e\u2066-\u2069]/g;
export const fileText = (text) => text.replace(DIRECTION_MARKS, '');
