// SPDX-FileCopyrightText: 2026 Kavrund developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Writes BUILD/kavrund.html: one self-contained page with the WebAssembly
// core, the chart font (Liberation Sans from Debian's fonts-liberation2, the
// face the desktop's Arial resolves to) and the example populations, each
// gzip-compressed and in base64, the core's loader and the page's script
// (bundled by esbuild), so that it opens from disk or any server without a
// single request. Usage: node web/make_page.mjs BUILD
import { existsSync, readFileSync, writeFileSync } from 'node:fs';
import { execFileSync } from 'node:child_process';
import { gzipSync } from 'node:zlib';
import { createRequire } from 'node:module';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';

const here = dirname(fileURLToPath(import.meta.url));
const build = process.argv[2];
if (!build) throw new Error('usage: node web/make_page.mjs BUILD');
const esbuild = createRequire(join(here, 'package.json'))('esbuild');

const page = esbuild.buildSync({
  entryPoints: [join(here, 'page', 'main.mjs')],
  bundle: true,
  format: 'iife',
  target: 'es2020',
  minify: true,
  write: false,
  legalComments: 'none',
}).outputFiles[0].text;

// Inside an inline script a closing tag would end it early.
const inline = (script) => script.replaceAll('</script', '<\\/script');
const packed = (bytes) => gzipSync(bytes, { level: 9 }).toString('base64');
const font = '/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf';
if (!existsSync(font)) throw new Error(`${font} is missing: bash scripts/web.sh installs fonts-liberation2`);
// As the desktop's open dialog lists them.
const examples = ['stad.pop', 'klas.pop', 'groot.pop'].map((name) => ({
  name, data: packed(readFileSync(join(here, '..', 'examples', name))),
}));
const parts = {
  '@WASM@': packed(readFileSync(join(build, 'kavrund_core.wasm'))),
  '@FONT@': packed(readFileSync(font)),
  '@EXAMPLES@': JSON.stringify(examples),
  '@CORE@': inline(readFileSync(join(build, 'kavrund_core.js'), 'utf8')),
  '@PAGE@': inline(page),
};
// What the page is built from, named in it.
const libcsv = join(build, 'debian-src', 'libcsv', 'VERSION-USED');
const packageVersion = (name) => {
  try { return execFileSync('dpkg-query', ['-W', '-f=${Version}', name], { encoding: 'utf8' }); } catch { return '?'; }
};
parts['@BUILT_FROM@'] = [
  `libcsv: Debian-bronpakket ${existsSync(libcsv) ? readFileSync(libcsv, 'utf8').trim() : '?'}`,
  `Emscripten: Debian ${packageVersion('emscripten')}`,
  `Liberation Sans: Debian fonts-liberation2 ${packageVersion('fonts-liberation2')}`,
].join('; ');
let html = readFileSync(join(here, 'page', 'page.html'), 'utf8');
// Each placeholder once, by a function so that "$" in a script stays as it is.
for (const [mark, text] of Object.entries(parts)) html = html.replace(mark, () => text);
writeFileSync(join(build, 'kavrund.html'), html);
console.log(`${join(build, 'kavrund.html')}: ${(html.length / 1024).toFixed(0)} KB`);
