// SPDX-FileCopyrightText: 2026 Kavrund developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The worker that reads one file (the page prepends the core's loader to
// this script): a module of the core of its own, made from the compiled
// module the page hands over, reads the file's bytes as "Lees populatie"
// does and answers (reader_core.mjs). The page ends the worker after its
// answer, so that whatever memory the reading took goes with it.

/* global KavrundCore */
import { readInModule } from './reader_core.mjs';

self.onmessage = async ({ data }) => {
  self.postMessage(...(await readInModule(KavrundCore, data)));
};
