// SPDX-FileCopyrightText: 2026 Kavrund developers
// SPDX-License-Identifier: GPL-3.0-or-later
// How the bytes of a title or a variable name are shown.
#include <gtest/gtest.h>

#include <string>

#include "core/core_state.h"
#include "core/text_bytes.h"

namespace {

struct TNameCase {
  const char* title;
  std::string name;  // the bytes as the loader keeps them
  std::string shown;
};

TEST(NameTextTest, ANameCutInsideACharacterLosesTheFragment) {
  const TNameCase cases[] = {
      // "Gemeentegrootte  één" keeps 20 bytes: the é and the first byte of the next é.
      {"two-byte character cut", "Gemeentegrootte  \xC3\xA9\xC3", "Gemeentegrootte  \xC3\xA9"},
      {"three-byte character cut after one byte", "Prijs in euro's    \xE2", "Prijs in euro's    "},
      {"three-byte character cut after two bytes", "Prijs in euro's   \xE2\x82", "Prijs in euro's   "},
      {"four-byte character cut", "Tevredenheid     \xF0\x9F\x98", "Tevredenheid     "},
      {"whole UTF-8 name of 20 bytes", "Gemeentegrootte  \xC3\xA9z", "Gemeentegrootte  \xC3\xA9z"},
      {"short UTF-8 name", "Leeftijd", "Leeftijd"},
      // Not a cut: shorter than 20 bytes, so the file was written in Windows-1252.
      {"short Windows-1252 name ending in a lead byte", "Caf\xE9", "Caf\xC3\xA9"},
      // Not UTF-8 before the last byte either: Windows-1252 throughout.
      {"Windows-1252 name of 20 bytes", "Gemeentegr\xE9otte    \xC3", "Gemeentegr\xC3\xA9otte    \xC3\x83"},
      {"a broken character inside, not at the end", "Gemeente\xC3 grootte  \xC3", "Gemeente\xC3\x83 grootte  \xC3\x83"},
  };
  for (const TNameCase& c : cases) {
    SCOPED_TRACE(c.title);
    EXPECT_EQ(NameText(c.name), c.shown);
  }
  EXPECT_EQ(std::string("Gemeentegrootte  \xC3\xA9\xC3").size(), static_cast<size_t>(MAXNAME));
}

TEST(NameTextTest, TitlesKeepTheirOwnRule) {
  // A title is cut (and mended) when it is read; shown, its bytes are only
  // told apart as UTF-8 or Windows-1252.
  EXPECT_EQ(DisplayText("Klas 4B \xC3\xA9"), "Klas 4B \xC3\xA9");
  EXPECT_EQ(DisplayText("Klas 4B \xE9"), "Klas 4B \xC3\xA9");
  EXPECT_EQ(Utf8LengthBeforeCut("Klas \xC3\xA9\xE2\x82"), 7u);
  EXPECT_EQ(Utf8LengthBeforeCut("Klas \xC3\xA9"), std::string::npos);
  EXPECT_EQ(Utf8LengthBeforeCut("Kl\xE9s \xC3"), std::string::npos);
}

}  // namespace
