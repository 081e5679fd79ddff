// SPDX-FileCopyrightText: 2026 Kavrund developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The manual's source markers: figures the build could not draw disappear
// with their caption, numbers from runs replace their fallback text, and
// chapters and sections are numbered apart from the unnumbered ones.
#include <gtest/gtest.h>

#include "docs/manual_document.h"

namespace {

TManualContent Content(const char* html) {
  TManualContent content;
  content.html = QString::fromUtf8(html);
  return content;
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
