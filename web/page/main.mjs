// SPDX-FileCopyrightText: 2026 Kavrund developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The page as it stands: the core starts from the bytes embedded in the page,
// loads the class example, makes one run and shows the statistics window's
// figures of it.
import { loadPopulation, run, startCore } from './core_calls.mjs';
import { pageRun } from './page_run.mjs';

function bytesOf(base64) {
  const text = atob(base64);
  const bytes = new Uint8Array(text.length);
  for (let i = 0; i < text.length; ++i) bytes[i] = text.charCodeAt(i);
  return bytes;
}

async function start() {
  const status = document.getElementById('status');
  try {
    const core = await startCore(KavrundCore, bytesOf(document.getElementById('core-wasm').textContent));
    const refusal = loadPopulation(core, bytesOf(document.getElementById('example').textContent), 'klas.pop');
    if (refusal) throw new Error(refusal);
    const result = run(core, pageRun);
    if (result.refusal) throw new Error(result.refusal);
    const labels = ['Respons', 'Theoretisch gemiddelde', 'Gesimuleerd gemiddelde', 'Theoretische standaardfout',
                    'Gesimuleerde standaardfout'];
    const list = document.getElementById('statistics');
    result.statistics.forEach((value, k) => {
      const term = document.createElement('dt');
      term.textContent = labels[k];
      const detail = document.createElement('dd');
      detail.textContent = value;
      list.append(term, detail);
    });
    status.textContent = `${result.drawn} steekproeven getrokken.`;
    document.body.dataset.state = 'klaar';
  } catch (error) {
    status.textContent = `Fout: ${error.message}`;
    document.body.dataset.state = 'fout';
  }
}

start();
