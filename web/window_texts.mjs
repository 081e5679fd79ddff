// SPDX-FileCopyrightText: 2026 Kavrund developers
// SPDX-License-Identifier: GPL-3.0-or-later

import { readFileSync } from 'node:fs';

// The windows' English texts as the desktop's translator has them
// (translations/kavrund_en.ts, Qt Linguist's file, context "Texts"): the
// finished translations, keyed by their Dutch source.
export function windowTexts(tsFile) {
  const xml = readFileSync(tsFile, 'utf8');
  const decoded = (text) => text.replace(/&(#x[0-9a-f]+|#[0-9]+|amp|lt|gt|quot|apos);/gi, (_, name) => {
    if (name[0] === '#') return String.fromCodePoint(name[1] === 'x' || name[1] === 'X' ? parseInt(name.slice(2), 16) : Number(name.slice(1)));
    return { amp: '&', lt: '<', gt: '>', quot: '"', apos: "'" }[name];
  });
  const texts = {};
  for (const context of xml.matchAll(/<context>\s*<name>([^<]*)<\/name>([\s\S]*?)<\/context>/g)) {
    if (context[1] !== 'Texts') continue;
    for (const message of context[2].matchAll(/<message>\s*<source>([\s\S]*?)<\/source>\s*<translation([^>]*)>([\s\S]*?)<\/translation>/g)) {
      if (/type="(unfinished|vanished|obsolete)"/.test(message[2])) continue;
      texts[decoded(message[1])] = decoded(message[3]);
    }
  }
  if (Object.keys(texts).length === 0) throw new Error(`${tsFile} holds no finished translation`);
  return texts;
}
