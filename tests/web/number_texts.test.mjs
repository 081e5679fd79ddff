// SPDX-FileCopyrightText: 2026 Kavrund developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The WebAssembly core writes and reads numbers exactly as the desktop's
// core does: the shortest text of a saved estimate, the fixed-point texts of
// the windows with their rounding rules, the single-precision texts, and the
// decimals a field reads, for values where a conversion tends to go wrong.
import assert from 'node:assert/strict';
import { test } from 'node:test';

import { cString, fromHex, hex, hex32, loadCore, probe, text } from './core_module.mjs';

const doubles = [
  0, -0, 0.1, 0.2, 0.1 + 0.2, 1 / 3, 2 / 3, -2 / 3, 0.5, 1.5, 2.5, -2.5, 3.5,
  // Held just below or above a half at two or three decimals.
  2.675, 1.005, 1.045, 0.125, 0.375, 4.35, 0.045, 2.345, 99.995, 0.0005, 0.9995, 999.9995,
  // Exact halves of the 17th significant digit: rounded to the even digit.
  1234567890123456.25, 1234567890123456.75, 4503599627370495.5,
  // Subnormals, the normal limit and the largest doubles.
  5e-324, fromHex('000fffffffffffff'), fromHex('0010000000000000'), 1e-300, 1e-310,
  1e308, 1.7976931348623157e308, -1.7976931348623157e308,
  // Where fixed and scientific are equally long (fixed is written) or swap places.
  10000, 1200000, 0.001, 0.00012, 1e-5, 0.0001, 0.001234, 1e15, 1e16, 1e21, 1e22, 1e23, 123456, 1234567, 9.999999999999999e22,
  2 ** 53, 2 ** 53 + 2, 9007199254740993, 123456789012345680, 5e-7, 7, 100, 65.5, 1 / 7 * 1e-8,
];

const fixedForms = [[1, 0], [1, 1], [1, 2], [1, 3], [8, 3], [1, 6], [1, 17], [5, 1]];

// Besides the chosen values, a fixed pseudo-random table: doubles of every
// exponent (random bit patterns), and decimals of three places and their
// halves, which the windows' rounding meets most.
function* generator(seed) {
  let x = BigInt(seed);
  const mask = (1n << 64n) - 1n;
  for (;;) {
    x ^= (x << 13n) & mask;
    x ^= x >> 7n;
    x ^= (x << 17n) & mask;
    yield x;
  }
}
const random = generator(0x9e3779b97f4a7c15n);
const spread = Array.from({ length: 300 }, () => fromHex(random.next().value.toString(16).padStart(16, '0')))
  .filter(Number.isFinite);
const places = Array.from({ length: 300 }, (_, k) => {
  const n = Number(random.next().value % 2000000n) - 1000000;
  return k % 2 ? n / 1000 : (n + 0.5) / 1000;
});

const singles = [
  0, -0, 0.05, 0.1, 2.675, 52.5, 53.5, 95, 95.05, 99.95, 1 / 3, 2 ** -15, 16777216, 16777217,
  1e-45, 1.1754942e-38, 3.4028235e38, 12345.678, -0.0004,
].map(Math.fround);

const singleForms = [[1, 0], [1, 1], [5, 1], [1, 3], [1, 10]];

const longDigits = '0.' + '1'.repeat(380) + 'e1';
const decimals = [
  '0.1', '2.675', '  12.5', '-0', '+3E+2', '1e-400', '1e400', '2.4703282292062328e-324',
  '2.4703282292062327e-324', '4.9406564584124654e-324', '2.2250738585072011e-308',
  '1.7976931348623157e308', '1.7976931348623158e308', '1.7976931348623159e308',
  '9007199254740993', '9007199254740993.000000000000001', '0.' + '0'.repeat(330) + '1e10',
  longDigits, '1,5', '', 'inf', 'nan', '1e', '.5', '5.', '1e-2147483649', '1e2147483648', '00012',
];

const items = [
  ...doubles.map((v) => `shortest:${hex(v)}`),
  ...doubles.flatMap((v) => fixedForms.map(([w, d]) => `fixed:${hex(v)}:${w}:${d}`)),
  ...[...spread, ...places].map((v) => `shortest:${hex(v)}`),
  ...spread.flatMap((v) => [`fixed:${hex(v)}:1:3`, `fixed:${hex(v)}:1:17`]),
  ...places.flatMap((v) => [`fixed:${hex(v)}:1:2`, `fixed:${hex(v)}:1:1`]),
  ...singles.flatMap((v) => singleForms.map(([w, d]) => `single:${hex32(v)}:${w}:${d}`)),
  ...decimals.map((t) => `read:${t}`),
];

function answer(core, item) {
  const [kind, bits, width, places] = item.split(':');
  if (kind === 'read') {
    const input = cString(core, item.slice(5));
    const out = core._malloc(8);
    const ok = core._kv_read_decimal(input, out);
    const result = ok ? `ok:${hex(core.HEAPF64[out / 8])}` : 'refused';
    core._free(input);
    core._free(out);
    return result;
  }
  if (kind === 'shortest') return text(core, core._kv_shortest_comma_text(fromHex(bits)));
  if (kind === 'single') {
    const view = new DataView(new ArrayBuffer(4));
    view.setUint32(0, parseInt(bits, 16));
    return text(core, core._kv_fixed_text_single(view.getFloat32(0), +width, +places));
  }
  return text(core, core._kv_fixed_text(fromHex(bits), +width, +places));
}

const [expected] = probe('texts', ...items);
const core = await loadCore();

for (const kind of ['shortest', 'fixed', 'single', 'read']) {
  test(`${kind}: the same texts as the desktop`, () => {
    const chosen = items.map((item, k) => [item, k]).filter(([item]) => item.startsWith(kind + ':'));
    const got = chosen.map(([item]) => `${item} -> ${answer(core, item)}`);
    const want = chosen.map(([item, k]) => `${item} -> ${expected[k]}`);
    assert.deepEqual(got, want);
  });
}

test('known texts of the desktop, so that a shared fault cannot pass', () => {
  // A few results written out, from the rules the windows follow.
  const known = [
    [`shortest:${hex(0.1 + 0.2)}`, '0,30000000000000004'],
    [`shortest:${hex(1e21)}`, '1e+21'],
    [`shortest:${hex(123456)}`, '123456'],
    [`shortest:${hex(0.0001)}`, '1e-04'],
    [`shortest:${hex(0.001)}`, '0,001'],
    [`shortest:${hex(1200000)}`, '1200000'],
    [`shortest:${hex(-0)}`, '-0'],
    [`shortest:${hex(5e-324)}`, '5e-324'],
    [`fixed:${hex(2.675)}:1:2`, '2.68'],
    [`fixed:${hex(0.125)}:1:2`, '0.13'],
    [`fixed:${hex(-0.0004)}:1:3`, '0.000'],
    [`fixed:${hex(1234567890123456.25)}:1:17`, '1234567890123456.20000000000000000'],
    [`fixed:${hex(1234567890123456.75)}:1:17`, '1234567890123456.80000000000000000'],
    [`single:${hex32(Math.fround(2 ** -15))}:1:17`, '0.00003051757812000'],
    [`fixed:${hex(65.5)}:8:3`, '  65.500'],
    [`read:2.4703282292062327e-324`, 'ok:0000000000000000'],
    [`read:2.4703282292062328e-324`, 'ok:0000000000000001'],
    [`read:9007199254740993`, `ok:${hex(2 ** 53)}`],
    [`read:1.7976931348623159e308`, 'refused'],
  ];
  for (const [item, want] of known) assert.equal(answer(core, item), want, item);
});
