// SPDX-FileCopyrightText: 2026 Kavrund developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The manual's source markers: figures the build could not draw disappear
// with their caption, numbers from runs replace their fallback text, and
// chapters and sections are numbered apart from the unnumbered ones.
#include <gtest/gtest.h>

#include <QFile>

#include "docs/manual_document.h"
#include "tests/support/core_support.h"

namespace {

TManualContent Content(const char* html) {
  TManualContent content;
  content.html = QString::fromUtf8(html);
  return content;
}

// What the manual says about the statistics it teaches: the corrected
// claims are there, the wrong ones gone.
TEST(ManualSource, StatesTheStatisticsRight) {
  QFile file(QString::fromStdString(SourcePath("docs/handleiding.html")));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  // One line, so that a phrase may be broken over lines in the source.
  const QString html = QString::fromUtf8(file.readAll()).simplified();
  struct {
    const char* phrase;
    bool present;
  } const cases[] = {
      // Weighting removes the bias under missing at random given the strata,
      // not whenever the weighting variable relates to response and target.
      {"<b>missing at random gegeven de weegvariabele</b>", true},
      {"Weging haalt vertekening door non-respons weg als de weegvariabele samenhangt met <b>allebei</b>", false},
      // Unequal weights raise the variance by about 1 + CV^2, not only with tiny strata.
      {"factor 1 + CV&sup2;", true},
      {"Alleen met heel kleine strata", false},
      // The finite population correction is the factor (1 - n/N).
      {"factor (1 &minus; n/N). Die factor is de <b>eindige-populatiecorrectie</b>", true},
      {"ontbreekt de term &minus;1/N", false},
      // The theoretical mean is the population value.
      {"<td>De populatiewaarde: het gemiddelde van de doelvariabele in de hele populatie.", true},
      {"De verwachte waarde van de schatter volgens de theorie", false},
      // Precision against accuracy.
      {"hoeveel <b>precisie</b> de non-respons kost", true},
      {"laat het verlies aan nauwkeurigheid zien", false},
      // Coverage: bias against the standard error, and the normal approximation's limits.
      {"de vertekening <b>vergeleken met de standaardfout</b>", true},
      {"bij percentages dicht bij 0 of 100", true},
      {"Een goed 95%-interval heeft een dekking van ongeveer 95%.", false},
      // Samples drawn again: both modes, counted, and what it means.
      {"Kavrund trekt zo'n steekproef daarom opnieuw, in beide modi", true},
      {"In de modus Schattingen telt ze gewoon mee", false},
      {"de gesimuleerde waarden gaan alleen over de steekproeven die bruikbaar waren", true},
      // Exercise 3, step 5: bias and simulation noise, each quoted.
      {"Dat verschil is deels vertekening en deels toeval", true},
      // The bars stand over their values; the marks and the aid.
      {"een staaf verzamelt de schattingen rond haar linkerrand", false},
      {"Elk staafje staat gecentreerd boven de waarde die het telt", true},
      {"<b>geel pijltje</b>", true},
      {"<b>Automatische compressie</b>", true},
      // Wording, pooling, and the pictures named after the steps they replay.
      {"<b>Geschatte vertekening</b>", true},
      {"anders uitkomen", true},
      {"Geef daarom iedere student een <b>eigen startgetal</b>", true},
      {"1000 intervallen", true},
      {"daarna 100 intervallen", false},
      {"Oefening 3, stap 3 (weging naar Wijk", true},
  };
  for (const auto& c : cases)
    EXPECT_EQ(html.contains(QString::fromUtf8(c.phrase), Qt::CaseInsensitive), c.present) << c.phrase;
}

TEST(ManualSource, DropsAFigureWhosePictureIsMissingAndKeepsOneThatExists) {
  TManualContent content = Content(
      "<!--FIG er--><p><img src=\"kavrund:er\"></p><p>onderschrift er</p><!--/FIG-->"
      "<p>tussen</p>"
      "<!--FIG weg--><p><img src=\"kavrund:weg\"></p><p>onderschrift weg</p><!--/FIG-->");
  content.pictures[QStringLiteral("er")] = QImage(4, 4, QImage::Format_RGB32);
  const QString html = PrepareManualHtml(content);
  EXPECT_TRUE(html.contains(QStringLiteral("onderschrift er")));
  EXPECT_TRUE(html.contains(QStringLiteral("tussen")));
  EXPECT_FALSE(html.contains(QStringLiteral("weg")));
}

TEST(ManualSource, FillsValuesFromRunsAndKeepsTheFallbackOtherwise) {
  TManualContent content = Content("<p><!--VAL a.b-->35<!--/VAL-->% en <!--VAL c-->ongeveer 57<!--/VAL-->%</p>");
  content.values[QStringLiteral("a.b")] = QStringLiteral("35.7");
  const QString html = PrepareManualHtml(content);
  EXPECT_TRUE(html.contains(QStringLiteral("<p>35.7% en ongeveer 57%</p>"))) << html.toStdString();
}

// The text must say what the replay of its exercise shows: a figure written
// otherwise, or one the replay did not make, is reported by name.
TEST(ManualSource, ReportsFiguresThatDifferFromTheirReplay) {
  const QString html = QStringLiteral(
      "<p><!--VAL oef.se-->4.8<!--/VAL--> en <!--VAL oef.gem-->36.0<!--/VAL--> en <!--VAL weg-->1<!--/VAL--></p>");
  std::map<QString, QString> values{{QStringLiteral("oef.se"), QStringLiteral("4.8")},
                                    {QStringLiteral("oef.gem"), QStringLiteral("35.6")}};
  const QStringList mismatches = ManualValueMismatches(html, values);
  ASSERT_EQ(mismatches.size(), 2) << mismatches.join(QStringLiteral("\n")).toStdString();
  EXPECT_TRUE(mismatches[0].startsWith(QStringLiteral("oef.gem: "))) << mismatches[0].toStdString();
  EXPECT_TRUE(mismatches[0].contains(QStringLiteral("\"35.6\"")));
  EXPECT_TRUE(mismatches[1].startsWith(QStringLiteral("weg: ")));
  values[QStringLiteral("oef.gem")] = QStringLiteral("36.0");
  values[QStringLiteral("weg")] = QStringLiteral("1");
  EXPECT_TRUE(ManualValueMismatches(html, values).isEmpty());
}

TEST(ManualSource, NumbersChaptersAndSectionsButNotUnnumberedHeadingsOrComments) {
  const QString html = PrepareManualHtml(Content(
      "<!-- notes may mention <h1> and <h2> tags --><h1 class=\"los\">Inhoud</h1><!--TOC-->"
      "<h1>Een</h1><h2>Eerste</h2><h2>Tweede</h2><h1 class=\"nieuw\">Twee</h1><h2>Derde</h2>"));
  EXPECT_TRUE(html.contains(QStringLiteral("<h1 class=\"los\">Inhoud</h1>")));
  EXPECT_TRUE(html.contains(QStringLiteral("<h1>1&nbsp;&nbsp;Een</h1>")));
  EXPECT_TRUE(html.contains(QStringLiteral("<h2>1.2&nbsp;&nbsp;Tweede</h2>")));
  EXPECT_TRUE(html.contains(QStringLiteral("<h1 class=\"nieuw\">2&nbsp;&nbsp;Twee</h1>")));
  EXPECT_TRUE(html.contains(QStringLiteral("<h2>2.1&nbsp;&nbsp;Derde</h2>")));
  EXPECT_TRUE(html.contains(QStringLiteral("<!--TOC-->")));
  EXPECT_FALSE(html.contains(QStringLiteral("notes may mention")));
}

}  // namespace
