// SPDX-FileCopyrightText: 2026 Kavrund developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The page's side of the WebAssembly core: the C functions of core_api.h
// with JavaScript values in and out, and the one way a text is handed to
// the module.

export function startCore(factory, wasmBytes) {
  // The bytes are given, so the loader fetches nothing (no data: URL, no
  // request at all when the page is opened from disk).
  return factory({ wasmBinary: wasmBytes });
}

// A text passed to the module: `call` gets the UTF-8 copy's address, valid
// during the call only. The one place the page hands the module a text.
export function withText(core, value, call) {
  const size = core.lengthBytesUTF8(value) + 1;
  const pointer = core._malloc(size);
  core.stringToUTF8(value, pointer, size);
  try {
    return call(pointer);
  } finally {
    core._free(pointer);
  }
}

export function loadPopulation(core, bytes, name) {
  const data = core._malloc(Math.max(bytes.length, 1));
  core.HEAPU8.set(bytes, data);
  try {
    const loaded = withText(core, name, (namePointer) => core._kv_load_population(data, bytes.length, namePointer));
    return loaded ? null : core.UTF8ToString(core._kv_message());
  } finally {
    core._free(data);
  }
}

// Runs to the end (or to a stop) with the settings given; the refusal text
// when the settings are refused.
export function run(core, s) {
  core._kv_set_settings(s.trgvar, s.mm, s.sim, s.nonresp, s.nrpvar, s.nr1, s.nr2, s.weighting, s.auxvar,
                        s.interval);
  if (!core._kv_check_settings()) return { refusal: core.UTF8ToString(core._kv_message()) };
  core._kv_restart_generator(s.seed);
  core._kv_prepare_run();
  while (core._kv_step()) { /* to the end of the run */ }
  const statistics = core.UTF8ToString(core._kv_statistics_texts()).split('\n');
  // Read after the last call: memory may have grown.
  const drawn = core.HEAP32[core._kv_run_counts() / 4];
  const first = core._kv_estimates() / 8 + 1;
  return { drawn, statistics, estimates: Array.from(core.HEAPF64.subarray(first, first + drawn)) };
}
