// SPDX-FileCopyrightText: 2026 Kavrund developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Writes BUILD/kavrund.html: one self-contained page with the WebAssembly
// core (base64), its loader, the page's script (bundled by esbuild) and the
// class example, so that it opens from disk or any server without a single
// request. Usage: node web/make_page.mjs BUILD
import { readFileSync, writeFileSync } from 'node:fs';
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
const parts = {
  '@WASM@': readFileSync(join(build, 'kavrund_core.wasm')).toString('base64'),
  '@EXAMPLE@': readFileSync(join(here, '..', 'examples', 'klas.pop')).toString('base64'),
  '@CORE@': inline(readFileSync(join(build, 'kavrund_core.js'), 'utf8')),
  '@PAGE@': inline(page),
};
let html = readFileSync(join(here, 'page', 'page.html'), 'utf8');
// Each placeholder once, by a function so that "$" in a script stays as it is.
for (const [mark, text] of Object.entries(parts)) html = html.replace(mark, () => text);
writeFileSync(join(build, 'kavrund.html'), html);
console.log(`${join(build, 'kavrund.html')}: ${(html.length / 1024).toFixed(0)} KB`);
