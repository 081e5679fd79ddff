// SPDX-FileCopyrightText: 2026 Kavrund developers
// SPDX-License-Identifier: GPL-3.0-or-later

// One reading of a file in a module of the core of its own, made from the
// compiled module `wasm` by the core's `factory`: the answer the page's own
// module takes (the loaded population as bytes, the usable variables of a
// table too wide to load whole, or the refusal in both languages) and the
// buffers that may be handed over with it. The module is dropped afterwards,
// and with it whatever memory the reading took. Run in a worker
// (reader_worker.mjs), or in the page where it may start no worker.

import { withText } from './core_calls.mjs';

function answer(core, outcome) {
  if (outcome === 1) {
    const start = core._kv_read_population();
    const population = core.HEAPU8.slice(start, start + core._kv_read_population_size()).buffer;
    return [{ outcome: 'loaded', population }, [population]];
  }
  if (outcome === 2) {
    const names = Array.from({ length: core._kv_choice_count() }, (_, k) => core.UTF8ToString(core._kv_choice_name(k)));
    return [{ outcome: 'ask', names }, []];
  }
  const message = { nl: core.UTF8ToString(core._kv_message_in(0)), en: core.UTF8ToString(core._kv_message_in(1)) };
  return [{ outcome: 'refused', message }, []];
}

export async function readInModule(factory, { wasm, bytes, name, chosen }) {
  try {
    const core = await factory({
      instantiateWasm(imports, receive) {
        WebAssembly.instantiate(wasm, imports).then((instance) => receive(instance, wasm));
        return {};
      },
    });
    if (chosen) {
      const list = core._malloc(4 * Math.max(chosen.length, 1));
      core.HEAP32.set(chosen, list / 4);
      core._kv_choose_variables(list, chosen.length);
    }
    const file = new Uint8Array(bytes);
    const at = core._malloc(Math.max(file.length, 1));
    core.HEAPU8.set(file, at);
    return answer(core, withText(core, name, (namePointer) => core._kv_read_bytes(at, file.length, namePointer)));
  } catch {
    // The module gave up (out of memory, say): the page says the file could
    // not be read.
    return [{ outcome: 'failed' }, []];
  }
}
