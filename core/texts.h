// SPDX-FileCopyrightText: 2026 Kavrund developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The program speaks Dutch or English. Texts made without Qt (the readers'
// messages, the refusals, the figures' texts) are written in Dutch and looked
// up in the English table (texts_en.tsv, compiled in) when English is chosen;
// the windows' own texts go through Qt's translator with the same Dutch texts
// as their sources.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

enum class TLanguage { Dutch, English };

// The language every text is shown in; Dutch until chosen otherwise.
TLanguage Language();
void SetLanguage(TLanguage language);

// The text to show for the Dutch text `dutch`: itself in Dutch, its English
// in English (itself too when the table lacks it).
std::string_view Tx(std::string_view dutch);
// Tx with %1 ... %9 replaced by `args` in order (a placeholder the English
// text moves stays with its value).
std::string TxArgs(std::string_view dutch, std::initializer_list<std::string_view> args);
// The English text of `dutch`, or nothing when the table lacks it.
const std::string* EnglishText(std::string_view dutch);
// Every pair of the English table, in the table's order.
const std::vector<std::pair<std::string, std::string>>& EnglishTable();

// While both languages are recorded, every text Tx and TxArgs make carries
// its Dutch and its English side by side, whatever the language chosen, so
// that a message made once can be shown later in either language (the page
// reads a file in a module of its own and shows the reader's refusal in the
// language chosen at any time after). TextInLanguage takes a recorded text's
// one language out; a text made without recording comes out as it is.
void RecordBothLanguages(bool on);
std::string TextInLanguage(std::string_view recorded, TLanguage language);
