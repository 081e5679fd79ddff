// SPDX-FileCopyrightText: 2026 Kavrund developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The catalogues are complete: every text the sources write for a window is
// in kavrund_en.ts with a finished English translation, every text the core
// and the session write is in the English table, and each translation keeps
// the values (%1 ...) of its Dutch text.
#include <gtest/gtest.h>

#include <QFile>
#include <QRegularExpression>
#include <QXmlStreamReader>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>

#include "core/texts.h"
#include "tests/language/language_support.h"

namespace {

std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The C++ literal `literal` ("..." with escapes) as the text it stands for.
std::string Unquoted(const std::string& literal) {
  std::string out;
  for (size_t k = 1; k + 1 < literal.size(); ++k) {
    if (literal[k] == '\\') {
      const char next = literal[++k];
      if (next == 'u') {
        // \uXXXX: the character in UTF-8.
        const char32_t code = static_cast<char32_t>(std::stoul(literal.substr(k + 1, 4), nullptr, 16));
        out += QString::fromUcs4(&code, 1).toStdString();
        k += 4;
        continue;
      }
      out += next == 'n' ? '\n' : next == 't' ? '\t' : next;
    } else {
      out += literal[k];
    }
  }
  return out;
}

// Every text written as "..." "..." right after what `before` matches, in
// the .cpp files of `folders`.
std::vector<std::string> LiteralsOf(const std::vector<std::string>& folders, const std::string& before) {
  const std::regex pattern(before + R"(\s*((?:"(?:[^"\\]|\\.)*"\s*)+))");
  const std::regex literal(R"("(?:[^"\\]|\\.)*")");
  std::vector<std::string> texts;
  for (const std::string& folder : folders)
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(KAVRUND_SOURCE_DIR) / folder)) {
      if (entry.path().extension() != ".cpp") continue;
      const std::string source = ReadFile(entry.path());
      for (auto m = std::sregex_iterator(source.begin(), source.end(), pattern); m != std::sregex_iterator(); ++m) {
        const std::string group = (*m)[1].str();
        std::string text;
        for (auto part = std::sregex_iterator(group.begin(), group.end(), literal); part != std::sregex_iterator();
             ++part)
          text += Unquoted(part->str());
        texts.push_back(text);
      }
    }
  return texts;
}

QStringList Placeholders(const QString& text) {
  static const QRegularExpression pattern(QStringLiteral("%[1-9]"));
  QStringList found;
  for (auto m = pattern.globalMatch(text); m.hasNext();) found << m.next().captured();
  found.sort();
  found.removeDuplicates();
  return found;
}

TEST(CatalogueTest, EveryWindowTextHasAFinishedEnglishTranslationKeepingItsValues) {
  std::map<QString, TTsMessage> catalogue;
  for (const TTsMessage& message : WindowCatalogue()) catalogue[message.source] = message;
  ASSERT_FALSE(catalogue.empty());
  std::vector<std::string> texts =
      LiteralsOf({"app", "main_window", "simulation", "intervals", "inspection", "widgets", "docs"}, R"(Texts::tr\()");
  ASSERT_FALSE(texts.empty());
  // The windows' descriptions and the menus decided without a window mark
  // their texts for the catalogue as Qt's lupdate finds them.
  const std::vector<std::string> marked = LiteralsOf({"forms", "session"}, R"(QT_TRANSLATE_NOOP\("Texts",)");
  ASSERT_FALSE(marked.empty());
  texts.insert(texts.end(), marked.begin(), marked.end());
  for (const std::string& text : texts) {
    const QString source = QString::fromStdString(text);
    const auto found = catalogue.find(source);
    ASSERT_NE(found, catalogue.end()) << "not in kavrund_en.ts: " << text;
    EXPECT_TRUE(found->second.finished) << "unfinished: " << text;
    EXPECT_FALSE(found->second.translation.isEmpty()) << text;
    EXPECT_EQ(Placeholders(found->second.translation), Placeholders(source)) << text;
  }
  for (const auto& [source, message] : catalogue) EXPECT_TRUE(message.finished) << source.toStdString();
}

TEST(CatalogueTest, EveryCoreAndSessionTextIsInTheEnglishTableKeepingItsValues) {
  // Written as Tx("...") or TxArgs("...", ...), and the texts handed to
  // the helpers that look them up: a reader's counted nouns, the kind of a
  // refused document and what to do with it.
  std::vector<std::string> texts;
  const std::string literal = R"("(?:[^"\\]|\\.)*"\s*)";
  for (const std::string& before :
       {std::string(R"(\bTx\()"), std::string(R"(\bTxArgs\()"), std::string(R"(RefuseKind\(path,)"),
        R"(RefuseKind\(path,\s*)" + literal + ",", std::string(R"(\bCount\([^;"]*?,(?=\s*"[^"]*"\s*,\s*"[^"]*"\s*\)))"),
        std::string(R"(\bCount\([^;"]*?,\s*"[^"]*"\s*,(?=\s*"[^"]*"\s*\)))"),
        std::string(R"(const char\* const k\w+ =)")}) {
    const std::vector<std::string> found = LiteralsOf({"core", "session", "chart", "app"}, before);
    texts.insert(texts.end(), found.begin(), found.end());
  }
  ASSERT_GT(texts.size(), 20u);
  for (const std::string& text : texts) {
    const std::string* english = EnglishText(text);
    ASSERT_NE(english, nullptr) << "not in texts_en.tsv: " << text;
    EXPECT_EQ(Placeholders(QString::fromStdString(*english)), Placeholders(QString::fromStdString(text))) << text;
  }
  // One English text for each Dutch text.
  std::map<std::string, int> seen;
  for (const auto& [dutch, english] : EnglishTable()) EXPECT_EQ(++seen[dutch], 1) << "twice: " << dutch;
}

TEST(CatalogueTest, ATextInBothCataloguesHasTheSameEnglishInEach) {
  // A caption the windows translate and the session reads out with its value
  // stands in both; a screen reader must hear what the window shows.
  std::map<QString, QString> windows;
  for (const TTsMessage& message : WindowCatalogue()) windows[message.source] = message.translation;
  int both = 0;
  for (const auto& [dutch, english] : EnglishTable()) {
    const auto found = windows.find(QString::fromStdString(dutch));
    if (found == windows.end()) continue;
    ++both;
    EXPECT_EQ(found->second.toStdString(), english) << dutch;
  }
  EXPECT_GT(both, 0);
}

TEST(CatalogueTest, TextsShowAsTheChosenLanguageGivesThem) {
  struct TCase {
    TLanguage language;
    const char* dutch;
    std::initializer_list<std::string_view> values;
    const char* shown;
  };
  const TCase cases[] = {
      {TLanguage::Dutch, "De steekproefomvang moet liggen tussen 2 en %1.", {"30000"},
       "De steekproefomvang moet liggen tussen 2 en 30000."},
      {TLanguage::English, "De steekproefomvang moet liggen tussen 2 en %1.", {"30000"},
       "The sample size must lie between 2 and 30000."},
      // Values keep their places when the English moves them.
      {TLanguage::English, "Ongeldige waarde: een geheel getal van %1 tot en met %2", {"2", "30000"},
       "Invalid value: a whole number from 2 to 30000 inclusive"},
      // A value that looks like a placeholder is put in as it stands.
      {TLanguage::English, "Het bestand \"%1\" kan niet worden gelezen.", {"%2.csv"},
       "The file \"%2.csv\" cannot be read."},
      // A text the table lacks stays as it is, in either language.
      {TLanguage::English, "Geen vertaling %1", {"1.5"}, "Geen vertaling 1.5"},
      {TLanguage::English, "Niet alles uit het bestand is geladen.\n", {}, "Not everything in the file was loaded.\n"},
  };
  for (const TCase& c : cases) {
    SetLanguage(c.language);
    EXPECT_EQ(TxArgs(c.dutch, c.values), c.shown) << c.dutch;
  }
  SetLanguage(TLanguage::Dutch);
  // In Dutch every text of the table is shown exactly as written.
  for (const auto& [dutch, english] : EnglishTable()) EXPECT_EQ(Tx(dutch), dutch);
}

}  // namespace

std::vector<TTsMessage> WindowCatalogue() {
  QFile file(QStringLiteral(KAVRUND_SOURCE_DIR "/translations/kavrund_en.ts"));
  if (!file.open(QIODevice::ReadOnly)) return {};
  QXmlStreamReader xml(&file);
  std::vector<TTsMessage> messages;
  TTsMessage message;
  while (!xml.atEnd()) {
    xml.readNext();
    if (!xml.isStartElement()) continue;
    if (xml.name() == QLatin1String("message")) {
      message = TTsMessage();
    } else if (xml.name() == QLatin1String("source")) {
      message.source = xml.readElementText();
    } else if (xml.name() == QLatin1String("translation")) {
      const QString type = xml.attributes().value(QLatin1String("type")).toString();
      message.finished = type.isEmpty();
      message.translation = xml.readElementText();
      messages.push_back(message);
    }
  }
  return messages;
}

namespace {

QStringList Words(const QString& text) {
  static const QRegularExpression word(QStringLiteral("[\\p{L}]{3,}"));
  QStringList words;
  for (auto m = word.globalMatch(text); m.hasNext();) words << m.next().captured().toLower();
  return words;
}

}  // namespace

const QSet<QString>& DutchOnlyWords() {
  static const QSet<QString> words = [] {
    QSet<QString> dutch;
    QSet<QString> english;
    for (const TTsMessage& message : WindowCatalogue()) {
      for (const QString& w : Words(message.source)) dutch.insert(w);
      for (const QString& w : Words(message.translation)) english.insert(w);
    }
    for (const auto& [d, e] : EnglishTable()) {
      for (const QString& w : Words(QString::fromStdString(d))) dutch.insert(w);
      for (const QString& w : Words(QString::fromStdString(e))) english.insert(w);
    }
    return dutch - english;
  }();
  return words;
}

QStringList DutchWordsIn(const QString& text) {
  QStringList found;
  for (const QString& w : Words(text))
    if (DutchOnlyWords().contains(w)) found << w;
  return found;
}
