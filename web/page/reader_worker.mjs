// SPDX-FileCopyrightText: 2026 Kavrund developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The worker that reads one file: a module of the core of its own (the page
// prepends the core's loader to this script), made from the compiled module
// the page hands over, reads the file's bytes as "Lees populatie" does and
// answers with what the page's own module needs: the loaded population as
// bytes, the usable variables of a table too wide to load whole, or the
// refusal in both languages. The page ends the worker after its answer, so
// that whatever memory the reading took goes with it.

/* global KavrundCore */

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

async function read({ wasm, bytes, name, chosen }) {
  const core = await KavrundCore({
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
  const size = core.lengthBytesUTF8(name) + 1;
  const namePointer = core._malloc(size);
  core.stringToUTF8(name, namePointer, size);
  return answer(core, core._kv_read_bytes(at, file.length, namePointer));
}

self.onmessage = async ({ data }) => {
  let reply;
  try {
    reply = await read(data);
  } catch {
    // The module gave up (out of memory, say): the page says the file could
    // not be read.
    reply = [{ outcome: 'failed' }, []];
  }
  self.postMessage(...reply);
};
