// SPDX-FileCopyrightText: 2026 Kavrund developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The windows' texts in the chosen language. Every text a window shows is
// written in Dutch as Texts::tr("...") and translated by Qt's translator
// (kavrund_en.ts, compiled into the program); Qt's own dialogs follow, in
// their own English or with qtbase_nl. The choice is Dutch at the first start and is kept
// in the user's settings for the next.
#pragma once

#include <QCoreApplication>
#include <QString>

#include "core/texts.h"

class QAbstractButton;
class QWidget;

// The translator's context of every window text. Texts::tr also remembers
// the text it returns, so that a switch finds it again on screen.
class Texts {
 public:
  static QString tr(const char* sourceText, const char* disambiguation = nullptr, int n = -1);
};

// The shown text of a Dutch text `dutch` that does not pass through the
// translator's catalogue but through the core's table (reader messages,
// refusals, figures' texts, the example populations' names).
QString CoreText(const std::string& dutch);

// The language a start of the program takes: the one kept in the user's
// settings, Dutch when none was kept.
TLanguage RememberedLanguage();

// Takes `language` before any window exists: the core's texts and the
// translators (InstallTranslators from Qt's own folder), nothing kept.
void StartLanguage(TLanguage language);

// The translators of `language`, in place of those installed before: for
// Dutch, Qt's own texts for its dialogs and standard buttons (qtbase_nl, read
// from `qtFolder`); for English, the program's catalogue (Qt's own texts are
// English). False when Qt's Dutch texts are not there (missing or damaged):
// Qt then speaks English and the program carries on.
bool InstallTranslators(TLanguage language, const QString& qtFolder);

// Makes `language` the program's: the core's texts, the program's and Qt's
// translators, every open window's texts at once; and keeps it for the next
// start. Windows whose texts depend on their state redo them on
// QEvent::LanguageChange.
void ChooseLanguage(TLanguage language);
// The other language than the one in use (Ctrl+L in every window).
void SwitchLanguage();

// Makes Ctrl+L switch the language in every window of the program.
void InstallLanguageKey();

// `text` in the language now chosen when it is a known translation of a
// Dutch source (or that source itself); else `text` unchanged.
QString RetranslatedText(const QString& text);

// Binds the caption `button` shows now to its Dutch source `source`, so that
// a switch of language shows that source's own translation even where two
// sources share one ("Annuleer" and "Annuleren" are both "Cancel").
void KeepSource(QAbstractButton* button, const char* source);

// Retranslates every text of `root` and its children that is a known
// translation of a Dutch source: captions, titles, accessible names and
// descriptions, tool tips, list entries.
void RetranslateTree(QWidget* root);
