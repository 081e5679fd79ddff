// SPDX-FileCopyrightText: 2026 Kavrund developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Shared by the Node tests: the WebAssembly core (KAVRUND_CORE_MODULE, its
// .js beside the .wasm) and the desktop's core behind the same functions
// (KAVRUND_CORE_PROBE), with the same requests put to both.
import { execFileSync } from 'node:child_process';
import { readFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { join, resolve } from 'node:path';

const require = createRequire(import.meta.url);

export function needed(name) {
  const value = process.env[name];
  if (!value) throw new Error(`${name} is not set (the tests run from CTest: ctest -R Web)`);
  return value;
}

export async function loadCore() {
  const script = resolve(needed('KAVRUND_CORE_MODULE'));
  const factory = require(script);
  // Node cannot fetch the .wasm itself: the module gets its bytes.
  return factory({ wasmBinary: readFileSync(script.replace(/\.js$/, '.wasm')) });
}

export function hex(value) {
  const view = new DataView(new ArrayBuffer(8));
  view.setFloat64(0, value);
  return view.getBigUint64(0).toString(16).padStart(16, '0');
}

export function fromHex(bits) {
  const view = new DataView(new ArrayBuffer(8));
  view.setBigUint64(0, BigInt('0x' + bits));
  return view.getFloat64(0);
}

export function hex32(value) {
  const view = new DataView(new ArrayBuffer(4));
  view.setFloat32(0, value);
  return view.getUint32(0).toString(16).padStart(8, '0');
}

export function probe(...args) {
  const out = execFileSync(needed('KAVRUND_CORE_PROBE'), args, { encoding: 'utf8', maxBuffer: 1 << 28 });
  return out.trim().split('\n').map((line) => JSON.parse(line));
}

// A C string for the module, freed by the caller.
export function cString(core, text) {
  const size = core.lengthBytesUTF8(text) + 1;
  const pointer = core._malloc(size);
  core.stringToUTF8(text, pointer, size);
  return pointer;
}

export function text(core, pointer) {
  return core.UTF8ToString(pointer);
}

// A run's settings as the native probe reads them: key=value, comma-separated.
export const settingsText = (run) => Object.entries(run).map(([key, value]) => `${key}=${value}`).join(',');

// Loads `run.file` from `examples` into the module and sets the run's
// settings; the reader's refusal ({ loaded: message }) when the file is
// refused, else null.
export function loadWithSettings(core, examples, run) {
  const bytes = readFileSync(join(examples, run.file));
  const data = core._malloc(bytes.length);
  core.HEAPU8.set(bytes, data);
  const name = cString(core, run.file);
  const loaded = core._kv_load_population(data, bytes.length, name);
  core._free(data);
  core._free(name);
  if (!loaded) return { loaded: text(core, core._kv_message()) };
  core._kv_set_settings(run.trgvar, run.mm, run.sim, run.nonresp, run.nrpvar, run.nr1, run.nr2,
                        run.weighting, run.auxvar, run.interval);
  return null;
}

// `run.runs` runs of the chart drawn in the module with `run`'s settings:
// every drawing's display list and description, and after each run the
// "Details" and "Laatste steekproef" texts; as kavrund_core_probe's charts
// gives them. The refusal when the file or the settings are refused.
export function drawInModule(core, examples, run) {
  const refused = loadWithSettings(core, examples, run);
  if (refused) return refused;
  core._kv_set_axis(run.lbound, run.ubound, run.compression);
  if (!core._kv_check_settings()) return { check: text(core, core._kv_message()) };
  core._kv_restart_generator(run.seed);
  const lists = [];
  const descriptions = [];
  const details = [];
  const lastSamples = [];
  const keep = () => {
    lists.push(text(core, core._kv_chart_list()));
    descriptions.push(text(core, core._kv_chart_description()));
  };
  for (let k = 0; k < run.runs; ++k) {
    core._kv_chart_prepare(run.ratio, run.aids);
    keep();
    while (core._kv_chart_step()) keep();
    keep();
    core._kv_chart_repaint();
    keep();
    details.push(text(core, core._kv_chart_details()));
    lastSamples.push(text(core, core._kv_chart_last_sample()));
  }
  return { lists, descriptions, details, lastSamples };
}

// A file of `folder` put in the module's file system and loaded by its name
// as the page loads it: the refusal ({ message }), or the notice, title,
// size, names and figures, with `values` every value of the records (16 hex
// digits each, record after record), and the estimates of a short run on
// the first variable; as kavrund_core_probe's LoadedWorkbook gives them.
export function loadFileInModule(core, folder, name, { values = false } = {}) {
  const call = (fn, ...args) => text(core, core[`_${fn}`](...args));
  core.FS.writeFile(`/${name}`, readFileSync(join(folder, name)));
  const path = cString(core, `/${name}`);
  core._kv_form_start();
  const loaded = core._kv_load_file(path);
  core._free(path);
  if (!loaded) return { message: call('kv_message') };
  const count = core._kv_variable_count();
  const variables = Array.from({ length: count }, (_, k) => k + 1);
  const result = {
    notice: call('kv_load_notice'),
    title: call('kv_population_title'),
    N: core._kv_population_size(),
    names: variables.map((v) => call('kv_list_name', v)),
    figures: variables.map((v) => call('kv_distribution_texts', v)),
  };
  if (values) {
    const at = core._kv_population_values() / 8;
    let all = '';
    for (let i = 1; i <= result.N; ++i) {
      for (const v of variables) all += hex(core.HEAPF64[at + i * 11 + v]);
    }
    result.values = all;
  }
  core._kv_set_settings(1, 3, 20, 0, 1, 0.05, 0.95, 0, 1, 0);
  if (!core._kv_check_settings()) return { ...result, estimates: call('kv_message') };
  core._kv_restart_generator(0);
  core._kv_prepare_run();
  while (core._kv_step()) { /* to the run's end */ }
  const drawn = core.HEAP32[core._kv_run_counts() / 4];
  const at = core._kv_estimates() / 8;
  return { ...result, estimates: Array.from(core.HEAPF64.subarray(at + 1, at + drawn + 1), hex) };
}
