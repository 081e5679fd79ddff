// SPDX-FileCopyrightText: 2026 Kavrund developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The two catalogues as the tests read them: the windows' English texts
// from translations/kavrund_en.ts and the core's English table.
#pragma once

#include <QSet>
#include <QString>
#include <QStringList>
#include <utility>
#include <vector>

// Every (Dutch source, English translation) pair of kavrund_en.ts, with
// whether the translation is marked finished.
struct TTsMessage {
  QString source;
  QString translation;
  bool finished = false;
};
std::vector<TTsMessage> WindowCatalogue();

// The words (three letters or more, lower case) that only the Dutch side of
// either catalogue uses: a shown text holding one is Dutch.
const QSet<QString>& DutchOnlyWords();

// The Dutch-only words of `text`, if any.
QStringList DutchWordsIn(const QString& text);
