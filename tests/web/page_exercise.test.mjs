// SPDX-FileCopyrightText: 2026 Kavrund developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Prepared exercises in the page opened from disk: a link with every key
// opens with each field, list and radio button as it names them and the run
// the desktop's core gives for the same settings typed; a refused value and
// an unknown key are named in one message and the rest applies; a title and
// an instruction stay text; "Bewaar als oefening" gives a file and a copy of
// the page that open with the exercise; the manuals' exercise links give the
// figures the manuals quote; the SCORM package validates against its
// schemas and reports a named exercise's completed run to a platform's API.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { createServer } from 'node:http';
import { mkdtempSync, readFileSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join, resolve } from 'node:path';
import { after, before, test } from 'node:test';
import { fileURLToPath, pathToFileURL } from 'node:url';
import { inflateRawSync } from 'node:zlib';

import { needed, probe } from './core_module.mjs';
import {
  axeViolations, closeBrowser, load, openPage, probeSettings, ready, runToEnd, settle, startBrowser, statistics,
  statisticsValues,
} from './page_support.mjs';

const root = join(dirname(fileURLToPath(import.meta.url)), '..', '..');
const examples = resolve(needed('KAVRUND_EXAMPLES'));
const pagePath = resolve(needed('KAVRUND_PAGE'));
const pageUrl = pathToFileURL(pagePath).href;

let browser;
before(async () => { browser = await startBrowser(); });
after(closeBrowser);

// What the main window shows: the six fields, the three lists' choices and
// the checked radio buttons.
const shownControls = (page) => page.evaluate(() => ({
  fields: [0, 1, 2, 3, 4, 5].map((k) => document.getElementById(`field-${k}`).value),
  lists: ['var-list', 'nrp-list', 'aux-list'].map((id) => document.getElementById(id).selectedOptions[0]?.textContent),
  radios: ['nonresponse', 'weighting', 'mode', 'compression']
    .map((name) => document.querySelector(`input[name=${name}]:checked`)?.value),
}));

const everyKey = {
  link: 'voorbeeld=stad.pop&n=250&doel=Leeftijd&nonrespons=ja&nrvar=4&nrlaag=90&nrhoog=20&weging=ja&' +
    'weegvar=Leeftijdsklasse&simulaties=300&modus=intervallen&xmin=30%2C5&xmax=60&compressie=4&start=7&' +
    'titel=Oefening%20%3Cb%3E9%3C%2Fb%3E&tekst=Kijk%20goed.%0A%3Cimg%20src%3Dx%20onerror%3D%22window.hit%3D1%22%3E',
  // The same settings typed and chosen, for the desktop's core.
  run: { file: 'stad.pop', target: 1, fields: { 0: '250', 1: '90', 2: '20', 3: '300', 4: '30,5', 5: '60' },
    nonresp: 1, nrpvar: 3, weighting: 1, aux: 2, interval: 1, compression: 4, seed: 7 },
};

test('a link with every key opens with every control as it names them and gives the desktop\'s run', async () => {
  const [native] = probe('windows', examples, probeSettings(everyKey.run));
  assert.ok(native.statistics, JSON.stringify(native).slice(0, 300));
  const { context, page, problems } = await openPage({ url: `${pageUrl}#${everyKey.link}` });
  try {
    await ready(page);
    assert.deepEqual(await shownControls(page), {
      fields: ['250', '90', '20', '300', '30,5', '60'],
      lists: ['Leeftijd', 'Inkomen', 'Leeftijdsklasse'],
      radios: ['1', '1', '1', '4'],
    });
    assert.equal(await page.locator('#message-dialog[open]').count(), 0);
    // The title and the instruction as text, nothing of them as markup.
    assert.ok(await page.locator('#exercise-dialog[open]').count());
    assert.equal(await page.textContent('#exercise-title'), 'Oefening <b>9</b>');
    assert.equal(await page.textContent('#exercise-text'), 'Kijk goed.\n<img src=x onerror="window.hit=1">');
    assert.equal(await page.locator('#exercise-dialog img, #exercise-dialog b').count(), 0);
    // Closed, and opened again from the main window's menu.
    await page.click('#exercise-close');
    assert.equal(await page.locator('#exercise-dialog[open]').count(), 0);
    await page.click('#main-window', { button: 'right', position: { x: 300, y: 200 } });
    await page.click('#main-menu [role=menuitem]:text-is("Toon oefening")');
    assert.ok(await page.locator('#exercise-dialog[open]').count());
    assert.deepEqual(await axeViolations(page), []);
    // On a laptop's screen the exercise stands beside the main window, not over it.
    const viewport = page.viewportSize();
    await page.setViewportSize({ width: 1366, height: 768 });
    const main = await page.locator('#main-window').boundingBox();
    const exercise = await page.locator('#exercise-dialog > .window').boundingBox();
    assert.ok(exercise.x >= main.x + main.width, `exercise from ${exercise.x}, main window to ${main.x + main.width}`);
    assert.ok(exercise.x + exercise.width <= 1366);
    await page.setViewportSize(viewport);

    await runToEnd(page);
    assert.equal(await page.textContent('#chart-description'), native.description);
    assert.deepEqual(await statistics(page), statisticsValues(native.statistics));
    assert.equal(await page.evaluate(() => window.hit), undefined);
    assert.deepEqual(problems, []);
  } finally {
    await context.close();
  }
});

test('a refused value and an unknown key are named in one message and the rest of the link applies', async () => {
  const { context, page, problems } = await openPage({
    url: `${pageUrl}#voorbeeld=klas.pop&n=50000&kleur=rood&simulaties=20&compressie=8&weging=ja`,
  });
  try {
    await ready(page);
    await page.waitForSelector('#message-dialog[open]');
    assert.equal(await page.textContent('#message-text'),
      'De oefening zet Omvang steekproef op 50000: Ongeldige waarde: een geheel getal van 2 tot en met 40\n' +
      'De oefening noemt een onbekende instelling: kleur');
    await page.click('#message-ok');
    const shown = await shownControls(page);
    // The sample size as the load left it, not refused; the rest as named.
    assert.equal(shown.fields[0], '40');
    assert.equal(await page.locator('#field-0.refused').count(), 0);
    assert.equal(shown.fields[3], '20');
    assert.deepEqual(shown.radios, ['0', '1', '0', '8']);
    // Another exercise's link followed in the same tab opens that one.
    await page.evaluate(() => { location.hash = '#voorbeeld=stad.pop&n=77'; });
    await page.waitForFunction(() => document.getElementById('field-0').value === '77');
    assert.equal(await page.textContent('#pop-persons'), '30000');
    assert.deepEqual(problems, []);
  } finally {
    await context.close();
  }
});

test('"Bewaar als oefening" gives a file and a copy of the page that open with the exercise and its run', async () => {
  const run = { file: 'klas.pop', target: 2, fields: { 0: '12', 3: '150', 1: '70' }, nonresp: 1, nrpvar: 1 };
  const [native] = probe('windows', examples, probeSettings({ ...run, seed: 0 }));
  const folder = mkdtempSync(join(tmpdir(), 'kavrund-exercise-'));
  const saved = {};
  {
    const { context, page, problems } = await openPage();
    try {
      await ready(page);
      await load(page, run);
      await settle(page, run);
      await page.click('#main-window', { button: 'right', position: { x: 300, y: 200 } });
      await page.click('#main-menu [role=menuitem]:text-is("Bewaar als oefening...")');
      await page.waitForSelector('#exercise-save-dialog[open]');
      assert.deepEqual(await axeViolations(page), []);
      await page.fill('#exercise-save-title', 'Klas: fietsen?');
      await page.fill('#exercise-save-text', 'Zet de omvang op 12.\n<script>window.hit = 1</script>');
      for (const [button, name] of [['#exercise-save-file', 'file'], ['#exercise-save-page', 'page']]) {
        const [download] = await Promise.all([page.waitForEvent('download'), page.click(button)]);
        saved[name] = join(folder, download.suggestedFilename());
        await download.saveAs(saved[name]);
      }
      // An own example's link: the example with every setting in force.
      await page.click('#exercise-copy-link');
      const link = await page.inputValue('#exercise-link');
      assert.match(link, /#voorbeeld=klas\.pop&n=12&doel=/);
      assert.deepEqual(problems, []);
    } finally {
      await context.close();
    }
  }
  assert.equal(saved.file, join(folder, 'Klas fietsen.kavrund'));
  assert.equal(saved.page, join(folder, 'Klas fietsen.html'));
  assert.match(readFileSync(saved.file, 'latin1'), /^Kavrund-oefening 1\n[\s\S]*\npopulatie\nKlas 4B/);

  // Opened on the desktop: its main window as saved, the same run.
  if (process.env.KAVRUND_WINDOW_GEOMETRY) {
    const lines = execFileSync(process.env.KAVRUND_WINDOW_GEOMETRY, ['--exercise', saved.file],
      { encoding: 'utf8', stdio: ['ignore', 'pipe', 'ignore'] }).trim().split('\n').map((line) => JSON.parse(line));
    assert.deepEqual(lines.filter((line) => line.said), []);
    const windows = new Map(lines.filter((line) => line.window).map((line) => [line.window,
      new Map(line.controls.map((control) => [control.name, control.text]))]));
    const main = windows.get('MainForm');
    assert.deepEqual(['EditSampleSize', 'EditNrpLow', 'EditNrpUpp', 'EditSim'].map((name) => main.get(name)),
      ['12', '70', '5', '150']);
    const values = statisticsValues(native.statistics);
    const shown = windows.get('StatisticsForm');
    assert.equal(shown.get('Lab16').trim(), values[5].trim());
    assert.equal(shown.get('Lab18').trim(), values[7].trim());
  }

  // Opened again: through "Lees populatie", and as the saved page from disk.
  const expectOpened = async (page) => {
    assert.equal(await page.textContent('#exercise-title'), 'Klas: fietsen?');
    assert.equal(await page.textContent('#exercise-text'), 'Zet de omvang op 12.\n<script>window.hit = 1</script>');
    const shown = await shownControls(page);
    assert.deepEqual(shown.fields.slice(0, 4), ['12', '70', '5', '150']);
    await runToEnd(page);
    assert.deepEqual(await statistics(page), statisticsValues(native.statistics));
    assert.equal(await page.evaluate(() => window.hit), undefined);
  };
  {
    const { context, page, problems } = await openPage();
    try {
      await ready(page);
      // Another run first: the exercise starts the generator where it says.
      await load(page, { file: 'stad.pop' });
      await runToEnd(page);
      await page.click('#chart-ok');
      await page.click('#population-button');
      await page.setInputFiles('#file-input', saved.file);
      await page.waitForFunction(() => document.getElementById('pop-persons').textContent === '40');
      await expectOpened(page);
      assert.deepEqual(problems, []);
    } finally {
      await context.close();
    }
  }
  {
    const { context, page, problems } = await openPage({ url: pathToFileURL(saved.page).href });
    try {
      await ready(page);
      await expectOpened(page);
      assert.deepEqual(problems, []);
    } finally {
      await context.close();
    }
  }
});

test('an exercise file\'s records are read with a population file\'s rules and messages', async () => {
  const folder = mkdtempSync(join(tmpdir(), 'kavrund-records-'));
  const records = 'Fout\n3 1\nx\n1\n2,5\n3\n';
  writeFileSync(join(folder, 'fout.pop'), records);
  writeFileSync(join(folder, 'fout.kavrund'), `Kavrund-oefening 1\ntitel=T\nn=2\npopulatie\n${records}`);
  writeFileSync(join(folder, 'kop.kavrund'), 'Kavrund-oefening 1\nn 2\npopulatie\nA\n2 1\nx\n1\n2\n');
  const { context, page, problems } = await openPage();
  try {
    await ready(page);
    const refusal = async (file) => {
      await page.click('#population-button');
      await page.setInputFiles('#file-input', join(folder, file));
      await page.waitForSelector('#message-dialog[open]');
      const message = await page.textContent('#message-text');
      await page.click('#message-ok');
      return message;
    };
    const asPopulation = await refusal('fout.pop');
    assert.match(asPopulation, /2,5/);
    assert.equal(await refusal('fout.kavrund'), asPopulation.replaceAll('fout.pop', 'oefening.pop'));
    assert.equal(await refusal('kop.kavrund'), 'Regel 2 van de oefening is geen instelling (sleutel=waarde): n 2');
    // Nothing was loaded, no panel opened.
    assert.equal(await page.textContent('#pop-persons'), '0');
    assert.equal(await page.locator('#exercise-dialog[open]').count(), 0);
    assert.deepEqual(problems, []);
  } finally {
    await context.close();
  }
});

// The figure the manual quotes under `name`.
const figure = (html, name) => html.match(new RegExp(`<!--VAL ${name.replaceAll('.', '\\.')}-->(.*?)<!--/VAL-->`))?.[1];
// Each exercise's link, in the order of the exercises, and the figures of
// its first run (the run the link sets up).
const manualRuns = [['oef1.n50', 'gem', 'se'], ['oef2.n100', 'gem', 'se'], ['oef3.klasse', 'gem', 'se'],
  ['oef4.zonder', 'dekking'], ['oef5.direct', 'gem', 'se']];

for (const manual of ['handleiding.html', 'manual-en.html']) {
  test(`${manual}: each exercise's link opens and gives the figures the manual quotes`, async () => {
    const html = readFileSync(join(root, 'docs', manual), 'utf8');
    const links = [...html.matchAll(/<a class="oefening" href="kavrund\.html#([^"]+)"/g)].map((m) => m[1].replaceAll('&amp;', '&'));
    assert.equal(links.length, manualRuns.length);
    // The Dutch manual's links are the examples' exercise files.
    const pairs = (lines) => new Map(lines.filter((l) => l.includes('=') && !l.startsWith('#'))
      .map((l) => [decodeURIComponent(l.slice(0, l.indexOf('='))), decodeURIComponent(l.slice(l.indexOf('=') + 1))]));
    if (manual === 'handleiding.html') {
      for (const [k, link] of links.entries()) {
        const file = readFileSync(join(examples, `oefening${k + 1}.kavrund`), 'utf8').split('\n').slice(1);
        assert.deepEqual(pairs(link.split('&')), pairs(file), `oefening${k + 1}.kavrund`);
      }
    }
    for (const [k, link] of links.entries()) {
      const [name, ...kinds] = manualRuns[k];
      const { context, page, problems } = await openPage({ url: `${pageUrl}#${link}` });
      try {
        await ready(page);
        assert.equal(await page.locator('#message-dialog[open]').count(), 0, link);
        await runToEnd(page);
        if (kinds.includes('dekking')) {
          assert.equal((await page.textContent('#coverage-value')).trim().replace(/%$/, ''), figure(html, `${name}.dekking`));
        } else {
          const values = await statistics(page);
          assert.equal(values[5].trim(), figure(html, `${name}.gem`), link);
          assert.equal(values[7].trim(), figure(html, `${name}.se`), link);
        }
        assert.deepEqual(problems, []);
      } finally {
        await context.close();
      }
    }
  });
}

function unzip(path) {
  const zip = readFileSync(path);
  const files = {};
  for (let at = 0; zip.readUInt32LE(at) === 0x04034b50;) {
    const size = zip.readUInt32LE(at + 18);
    const nameLength = zip.readUInt16LE(at + 26);
    const name = zip.toString('utf8', at + 30, at + 30 + nameLength);
    files[name] = inflateRawSync(zip.subarray(at + 30 + nameLength, at + 30 + nameLength + size));
    at += 30 + nameLength + size;
  }
  return files;
}

test('the SCORM package holds the page, the manuals, the exercises and the schemas its manifest validates against', () => {
  const files = unzip(join(dirname(pagePath), 'kavrund-scorm.zip'));
  for (const name of ['imsmanifest.xml', 'kavrund.html', 'imscp_rootv1p1p2.xsd', 'adlcp_rootv1p2.xsd', 'ims_xml.xsd',
    'Kavrund-Manual.pdf', 'Kavrund-Manual-en.pdf', 'oefening1.kavrund', 'oefening4.kavrund']) {
    assert.ok(files[name], `${name} is missing from the package: ${Object.keys(files).join(', ')}`);
  }
  assert.ok(files['kavrund.html'].equals(readFileSync(pagePath)));
  const folder = mkdtempSync(join(tmpdir(), 'kavrund-scorm-'));
  for (const [name, bytes] of Object.entries(files)) writeFileSync(join(folder, name), bytes);
  // The standard tool, strict: the manifest against the content packaging
  // schema and the SCORM extension it uses (adlcp:scormtype), both from the
  // package, through a schema that imports the two.
  writeFileSync(join(folder, 'both.xsd'), `<?xml version="1.0"?>
<xsd:schema xmlns:xsd="http://www.w3.org/2001/XMLSchema">
  <xsd:import namespace="http://www.imsproject.org/xsd/imscp_rootv1p1p2" schemaLocation="imscp_rootv1p1p2.xsd"/>
  <xsd:import namespace="http://www.adlnet.org/xsd/adlcp_rootv1p2" schemaLocation="adlcp_rootv1p2.xsd"/>
</xsd:schema>
`);
  const validate = (manifest) => {
    writeFileSync(join(folder, 'check.xml'), manifest);
    try {
      execFileSync('xmllint', ['--noout', '--schema', join(folder, 'both.xsd'), join(folder, 'check.xml')], { stdio: 'pipe' });
      return true;
    } catch {
      return false;
    }
  };
  assert.ok(validate(files['imsmanifest.xml']));
  // ... and the schemas do hold it to them: a wrong SCORM type fails.
  assert.ok(!validate(files['imsmanifest.xml'].toString().replace('adlcp:scormtype="sco"', 'adlcp:scormtype="les"')));
  const manifest = files['imsmanifest.xml'].toString();
  // One item for the page and one per exercise, each opening its link.
  assert.match(manifest, /<item identifier="oefening-1" identifierref="kavrund-page" parameters="#voorbeeld=stad\.pop&amp;/);
  for (const name of Object.keys(files).filter((n) => n !== 'imsmanifest.xml' && !n.endsWith('.xsd'))) {
    assert.match(manifest, new RegExp(`<file href="${name.replaceAll('.', '\\.')}"/>`));
  }
});

test('a platform\'s SCORM 1.2 API in a parent frame hears of a named exercise\'s completed run', async () => {
  // The platform and the lesson from one server, as a platform serves them:
  // the lesson reaches the platform's window.
  const link = 'voorbeeld=klas.pop&n=20&simulaties=50&titel=Oefening%201%3A%20klas';
  const platform = `<!DOCTYPE html><html><body><script>
    window.calls = [];
    const data = { 'cmi.core.lesson_status': 'not attempted', 'cmi.suspend_data': '' };
    window.API = {
      LMSInitialize: () => { calls.push('LMSInitialize'); return 'true'; },
      LMSGetValue: (key) => data[key] ?? '',
      LMSSetValue: (key, value) => { calls.push(key + '=' + value); data[key] = value; return 'true'; },
      LMSCommit: () => 'true',
      LMSFinish: () => { calls.push('LMSFinish'); return 'true'; },
      LMSGetLastError: () => '0',
    };
  </script><iframe id="lesson" style="width:1200px;height:900px" src="kavrund.html#${link}"></iframe></body></html>`;
  const server = createServer((request, response) => {
    const page = request.url.startsWith('/kavrund.html');
    response.writeHead(page || request.url === '/' ? 200 : 404, { 'content-type': 'text/html; charset=utf-8' });
    response.end(page ? readFileSync(pagePath) : request.url === '/' ? platform : '');
  });
  await new Promise((done) => server.listen(0, '127.0.0.1', done));
  const context = await browser.newContext();
  try {
    const page = await context.newPage();
    const problems = [];
    page.on('pageerror', (error) => problems.push(error.message));
    await page.goto(`http://127.0.0.1:${server.address().port}/`);
    await page.waitForSelector('#lesson');
    const lesson = page.frames().find((f) => f.url().includes('/kavrund.html'));
    await ready(lesson);
    await runToEnd(lesson);
    const calls = await page.evaluate(() => window.calls);
    assert.ok(calls.includes('cmi.core.lesson_status=completed'), calls.join('\n'));
    const suspend = calls.filter((c) => c.startsWith('cmi.suspend_data=')).pop();
    assert.ok(suspend, calls.join('\n'));
    const done = JSON.parse(suspend.slice('cmi.suspend_data='.length));
    assert.equal(done.oefeningen.length, 1);
    assert.equal(done.oefeningen[0].titel, 'Oefening 1: klas');
    assert.match(done.oefeningen[0].instellingen, /^n=20&doel=Fietst&.*simulaties=50&/);
    assert.deepEqual(problems, []);
  } finally {
    await context.close();
    server.close();
  }
});

test('in a sandboxed frame without an API an exercise link still opens and runs', async () => {
  const folder = mkdtempSync(join(tmpdir(), 'kavrund-sandbox-'));
  writeFileSync(join(folder, 'frame.html'), `<!DOCTYPE html><html><body><iframe sandbox="allow-scripts"
    style="width:1200px;height:900px" src="${pageUrl}#voorbeeld=klas.pop&amp;simulaties=30&amp;titel=T"></iframe></body></html>`);
  const { context, page, problems } = await openPage({ url: pathToFileURL(join(folder, 'frame.html')).href });
  try {
    await page.waitForSelector('iframe');
    const lesson = page.frames().find((f) => f.url().startsWith(pageUrl));
    await ready(lesson);
    assert.equal(await lesson.textContent('#exercise-title'), 'T');
    await runToEnd(lesson);
    assert.deepEqual(problems, []);
  } finally {
    await context.close();
  }
});
