// SPDX-FileCopyrightText: 2026 Kavrund developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "session/dialog_texts.h"

#include "core/core_state.h"
#include "core/texts.h"

// Each function builds its text afresh in the language in force at the call, through Tx or TxArgs,
// and keeps nothing between calls.
std::string VersionLine() { return std::string(Tx("Kavrund - Versie ")) + VERSIONNUMBER; }

std::string LicenceNotice() {
  return std::string(
      Tx("Copyright \u00A9 2026 Kavrund-ontwikkelaars. Vrije software onder de GNU GPL, versie 3 of later "
         "(GPL-3.0-or-later): verspreiden en wijzigen mag. ZONDER ENIGE GARANTIE. Licentie:\n"
         "www.gnu.org/licenses/gpl-3.0.html"));
}

std::string VariableChoiceIntro(int usable, int most) {
  return TxArgs("Dit bestand heeft %1 bruikbare variabelen; Kavrund laadt er hoogstens %2. Kies welke:",
                {std::to_string(usable), std::to_string(most)});
}

// The text follows `fits`, so the two cannot disagree. With `most` 20, a count of 20 fits, while 0
// and 21 get the sentence that names the bounds.
TVariableChoiceCount VariableChoiceCount(int count, int most) {
  TVariableChoiceCount shown;
  shown.fits = count >= 1 && count <= most;
  shown.text = shown.fits ? TxArgs("%1 gekozen.", {std::to_string(count)})
                          : TxArgs("%1 gekozen: kies er 1 tot %2.", {std::to_string(count), std::to_string(most)});
  return shown;
}
