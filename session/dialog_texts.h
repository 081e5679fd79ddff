// SPDX-FileCopyrightText: 2026 Kavrund developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The texts windows make from what they show, once for both front ends, in
// the language chosen: "Over Kavrund"'s version line and licence notice, and
// what "Kies variabelen" says of a wide table and of the choice made.
#pragma once

#include <string>

// "Kavrund - Versie 1.01".
std::string VersionLine();

// The licence notice under the title: copyright, the licence and where to
// read it, no warranty.
std::string LicenceNotice();

// What "Kies variabelen" asks of a table of `usable` variables, of which at
// most `most` are loaded.
std::string VariableChoiceIntro(int usable, int most);

// The choice of `count` variables: whether it can be loaded (1 to `most`)
// and how the dialog says so.
struct TVariableChoiceCount {
  bool fits = false;
  std::string text;
};
TVariableChoiceCount VariableChoiceCount(int count, int most);
