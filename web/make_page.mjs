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
import { deflateRawSync, gzipSync } from 'node:zlib';
import { createRequire } from 'node:module';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';

import { windowTexts } from './window_texts.mjs';

const here = dirname(fileURLToPath(import.meta.url));
const build = process.argv[2];
if (!build) throw new Error('usage: node web/make_page.mjs BUILD');
const esbuild = createRequire(join(here, 'package.json'))('esbuild');

// The numbers of the module's C boundary come from the constants module the
// web build writes beside the module (web/boundary_constants.cpp).
const constants = resolve(build, 'kavrund_constants.mjs');
if (!existsSync(constants)) throw new Error(`${constants} is missing: build the WebAssembly core first`);
const boundary = {
  name: 'kavrund-constants',
  setup(on) {
    on.onResolve({ filter: /^kavrund:constants$/ }, () => ({ path: constants }));
  },
};
const bundle = async (entry) => (await esbuild.build({
  entryPoints: [join(here, 'page', entry)],
  plugins: [boundary],
  bundle: true,
  format: 'iife',
  target: 'es2020',
  minify: true,
  write: false,
  legalComments: 'none',
})).outputFiles[0].text;
const page = await bundle('main.mjs');
// The script of the worker that reads a file: kept as text in the page, run
// behind the core's loader in a worker made from a Blob (file_worker.mjs).
const reader = await bundle('reader_worker.mjs');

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
  '@WINDOW_TEXTS@': inline(JSON.stringify(windowTexts(join(here, '..', 'translations', 'kavrund_en.ts')))),
  '@CORE@': inline(readFileSync(join(build, 'kavrund_core.js'), 'utf8')),
  '@READER@': inline(reader),
  '@PAGE@': inline(page),
};
// What the page is built from, named in it.
const sourceVersion = (name) => {
  const file = join(build, 'debian-src', name, 'VERSION-USED');
  return existsSync(file) ? readFileSync(file, 'utf8').trim() : '?';
};
const packageVersion = (name) => {
  try { return execFileSync('dpkg-query', ['-W', '-f=${Version}', name], { encoding: 'utf8' }); } catch { return '?'; }
};
parts['@BUILT_FROM@'] = [
  `libcsv, zlib, libzip, expat: Debian-bronpakketten ${['libcsv', 'zlib', 'libzip', 'expat'].map(sourceVersion).join(', ')}`,
  `ReadStat: ${sourceVersion('readstat')}`,
  `Emscripten: Debian ${packageVersion('emscripten')}`,
  `Liberation Sans: Debian fonts-liberation2 ${packageVersion('fonts-liberation2')}`,
].join('; ');
let html = readFileSync(join(here, 'page', 'page.html'), 'utf8');
// Each placeholder once, by a function so that "$" in a script stays as it is.
for (const [mark, text] of Object.entries(parts)) html = html.replace(mark, () => text);
writeFileSync(join(build, 'kavrund.html'), html);
console.log(`${join(build, 'kavrund.html')}: ${(html.length / 1024).toFixed(0)} KB`);

// The SCORM 1.2 package for platforms that take only packages: the page with
// its manifest, in one zip.
const manifest = `<?xml version="1.0" encoding="UTF-8"?>
<manifest identifier="nl.kavrund.page" version="1.0"
  xmlns="http://www.imsproject.org/xsd/imscp_rootv1p1p2"
  xmlns:adlcp="http://www.adlnet.org/xsd/adlcp_rootv1p2">
  <metadata>
    <schema>ADL SCORM</schema>
    <schemaversion>1.2</schemaversion>
  </metadata>
  <organizations default="kavrund">
    <organization identifier="kavrund">
      <title>Kavrund: Simulatie van peilingen (polls)</title>
      <item identifier="kavrund-item" identifierref="kavrund-page">
        <title>Kavrund</title>
      </item>
    </organization>
  </organizations>
  <resources>
    <resource identifier="kavrund-page" type="webcontent" adlcp:scormtype="sco" href="kavrund.html">
      <file href="kavrund.html"/>
    </resource>
  </resources>
</manifest>
`;

const crcTable = Array.from({ length: 256 }, (_, n) => {
  let c = n;
  for (let k = 0; k < 8; ++k) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
  return c >>> 0;
});
function crc32(bytes) {
  let c = 0xffffffff;
  for (const byte of bytes) c = crcTable[(c ^ byte) & 255] ^ (c >>> 8);
  return (c ^ 0xffffffff) >>> 0;
}

// A zip of deflated files (no folders, no time stamps beyond a fixed one, so
// that the same page gives the same package).
function zip(files) {
  const locals = [];
  const centrals = [];
  let offset = 0;
  for (const [name, data] of files) {
    const nameBytes = Buffer.from(name, 'utf8');
    const packedData = deflateRawSync(data, { level: 9 });
    const local = Buffer.alloc(30);
    local.writeUInt32LE(0x04034b50, 0);
    local.writeUInt16LE(20, 4);
    local.writeUInt16LE(0x0800, 6); // names in UTF-8
    local.writeUInt16LE(8, 8); // deflate
    local.writeUInt16LE(0, 10);
    local.writeUInt16LE((2026 - 1980) << 9 | 1 << 5 | 1, 12);
    local.writeUInt32LE(crc32(data), 14);
    local.writeUInt32LE(packedData.length, 18);
    local.writeUInt32LE(data.length, 22);
    local.writeUInt16LE(nameBytes.length, 26);
    local.writeUInt16LE(0, 28);
    const central = Buffer.alloc(46);
    central.writeUInt32LE(0x02014b50, 0);
    central.writeUInt16LE(20, 4);
    local.copy(central, 6, 4, 30);
    central.writeUInt32LE(offset, 42);
    locals.push(local, nameBytes, packedData);
    centrals.push(central, nameBytes);
    offset += local.length + nameBytes.length + packedData.length;
  }
  const directory = Buffer.concat(centrals);
  const end = Buffer.alloc(22);
  end.writeUInt32LE(0x06054b50, 0);
  end.writeUInt16LE(files.length, 8);
  end.writeUInt16LE(files.length, 10);
  end.writeUInt32LE(directory.length, 12);
  end.writeUInt32LE(offset, 16);
  return Buffer.concat([...locals, directory, end]);
}

const packagePath = join(build, 'kavrund-scorm.zip');
writeFileSync(packagePath, zip([['imsmanifest.xml', Buffer.from(manifest)], ['kavrund.html', Buffer.from(html)]]));
console.log(`${packagePath}: SCORM 1.2`);
