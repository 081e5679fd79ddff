// SPDX-FileCopyrightText: 2026 Kavrund developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The texts "Over Kavrund" and "Kies variabelen" make, as both front ends
// show them, in either language; and when a choice of variables loads.
#include <gtest/gtest.h>

#include <string>

#include "core/texts.h"
#include "session/dialog_texts.h"
#include "tests/support/core_support.h"

namespace {

// The language is never passed to the three text functions; they follow the TLanguageScope that
// lives for one pass of the loop. Each row therefore checks all its texts under a single language.
TEST(DialogTexts, VersionLicenceAndTheChoiceInEitherLanguage) {
  struct TCase {
    TLanguage language;
    const char* version;
    const char* licenceStart;
    const char* intro;
  };
  const TCase cases[] = {
      {TLanguage::Dutch, "Kavrund - Versie 1.01", "Copyright \u00A9 2026 Kavrund-ontwikkelaars. Vrije software",
       "Dit bestand heeft 12 bruikbare variabelen; Kavrund laadt er hoogstens 10. Kies welke:"},
      {TLanguage::English, "Kavrund version 1.01", "Copyright \u00A9 2026 Kavrund developers. Free software",
       "This file has 12 usable variables; Kavrund loads at most 10. Choose which:"},
  };
  for (const TCase& c : cases) {
    const TLanguageScope language(c.language);
    EXPECT_EQ(VersionLine(), c.version);
    const std::string licence = LicenceNotice();
    // rfind with position 0 can only match at the very start, so this tests a prefix; the rest of
    // the notice is left open.
    EXPECT_EQ(licence.rfind(c.licenceStart, 0), 0u) << licence;
    // The address on a line of its own.
    EXPECT_NE(licence.find(":\nwww.gnu.org/licenses/gpl-3.0.html"), std::string::npos) << licence;
    EXPECT_EQ(VariableChoiceIntro(12, 10), c.intro);
  }
}

// With 10 as the most, the rows stand on both edges: 0 and 11 just outside, 1 and 10 just inside.
TEST(DialogTexts, AChoiceLoadsWithOneToTheMostChosen) {
  struct TCase {
    int count;
    bool fits;
    const char* dutch;
    const char* english;
  };
  const TCase cases[] = {
      {0, false, "0 gekozen: kies er 1 tot 10.", "0 chosen: choose 1 to 10."},
      {1, true, "1 gekozen.", "1 chosen."},
      {10, true, "10 gekozen.", "10 chosen."},
      {11, false, "11 gekozen: kies er 1 tot 10.", "11 chosen: choose 1 to 10."},
  };
  for (const TCase& c : cases) {
    {
      // The inner block ends the Dutch scope before the English one is made, so the two never
      // overlap.
      const TLanguageScope language(TLanguage::Dutch);
      const TVariableChoiceCount dutch = VariableChoiceCount(c.count, 10);
      EXPECT_EQ(dutch.fits, c.fits) << c.count;
      EXPECT_EQ(dutch.text, c.dutch);
    }
    const TLanguageScope language(TLanguage::English);
    // Only the wording is compared here; whether the count fits was checked on the Dutch result.
    EXPECT_EQ(VariableChoiceCount(c.count, 10).text, c.english);
  }
}

}  // namespace
