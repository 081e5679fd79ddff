// SPDX-FileCopyrightText: 2026 Kavrund developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Texts made while both languages are recorded read, taken out in either
// language, as the same texts made in that language; a refusal of a file
// recorded once reads as the refusal made in Dutch and in English.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "core/population_file.h"
#include "core/texts.h"

namespace {

class TextsTest : public ::testing::Test {
 protected:
  void TearDown() override {
    RecordBothLanguages(false);
    SetLanguage(TLanguage::Dutch);
  }
};

// The refusal of `bytes` as a file named `name`, in the language chosen.
std::string Refusal(std::string_view bytes, const std::string& name) {
  TLoadReport report;
  try {
    LoadPopulationBytes(bytes, name, TAfterLoad::kLoadAction, [](const auto&) { return std::nullopt; }, report);
  } catch (const TPopulationFileError& error) {
    return error.what();
  }
  return {};
}

TEST_F(TextsTest, ARecordedTextReadsInEitherLanguageAsMadeInIt) {
  // A text put into another as its value, one the table lacks, plain bytes.
  const auto make = [] {
    return TxArgs("Regel %1: ", {"7"}) +
           TxArgs("%1 %2 is geen geldig getal (verwacht: een geheel getal dat in 32 bits past).",
                  {Tx("het aantal records"), "\"x\""}) +
           std::string(Tx("geen tekst van de tabel")) + " 12";
  };
  SetLanguage(TLanguage::English);
  const std::string english = make();
  SetLanguage(TLanguage::Dutch);
  const std::string dutch = make();
  ASSERT_NE(english, dutch);
  for (const TLanguage chosen : {TLanguage::Dutch, TLanguage::English}) {
    SetLanguage(chosen);
    RecordBothLanguages(true);
    const std::string recorded = make();
    RecordBothLanguages(false);
    EXPECT_EQ(TextInLanguage(recorded, TLanguage::Dutch), dutch);
    EXPECT_EQ(TextInLanguage(recorded, TLanguage::English), english);
  }
  EXPECT_EQ(TextInLanguage(dutch, TLanguage::English), dutch);
}

TEST_F(TextsTest, ARefusalRecordedOnceReadsAsMadeInEachLanguage) {
  const std::pair<std::string, std::string> files[] = {
      {"Titel\n3 x\n", "a.pop"},
      {"Titel\n3 1\nLengte\n1\n2\n", "b.pop"},
      {"a;b\nx;y\n", "c.csv"},
      {"", "d.pop"},
      {"PK\x03\x04 kapot", "e.xlsx"},
      // A file's own bytes that look like the separators of a recorded text.
      {"Titel\n3 1\n\x1c\x1d\x1e\n1\n2\n\x1c\x1e\n", "f.pop"},
  };
  for (const auto& [bytes, name] : files) {
    SetLanguage(TLanguage::Dutch);
    const std::string dutch = Refusal(bytes, name);
    SetLanguage(TLanguage::English);
    const std::string english = Refusal(bytes, name);
    ASSERT_FALSE(dutch.empty()) << name;
    EXPECT_NE(dutch, english) << name;
    RecordBothLanguages(true);
    const std::string recorded = Refusal(bytes, name);
    RecordBothLanguages(false);
    EXPECT_EQ(TextInLanguage(recorded, TLanguage::Dutch), dutch) << name;
    EXPECT_EQ(TextInLanguage(recorded, TLanguage::English), english) << name;
  }
}

}  // namespace
