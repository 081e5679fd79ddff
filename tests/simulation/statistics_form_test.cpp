// SPDX-FileCopyrightText: 2026 Kavrund developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The statistics window, opened as a simulation window's "Statistics" opens
// it, and read while it is on screen.
#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTextDocumentFragment>
#include <QTimer>
#include <cmath>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <vector>

#include "core/core_state.h"
#include "core/estimators.h"
#include "core/number_text.h"
#include "simulation/statistics_form.h"
#include "tests/support/core_support.h"
#include "tests/support/gui_support.h"

namespace {

// Everything the window shows, by label name, with the accessible names of
// the value labels under "<name>.a11y".
using TShown = std::map<std::string, std::string>;

// Checks the figures, wording and layout of the statistics window by opening it modally and
// reading its labels while it is on screen. SetPopulation and SetRun write the data and the
// estimates into the global CoreState; Open then shows the window for a given number of samples
// and returns the texts it saw. The window also writes its results back to CoreState, so tests
// look at both the rounded text and the full value. NRP and the non-response and weighting
// switches are set by the tests themselves, before Open.
class StatisticsFormTest : public testing::Test {
 protected:
  void SetUp() override {
    // The global state is reset before the window is built. Open later expects StatisticsForm to
    // point at this very window, since ShowStatistics is not told which one to use.
    FreshProcess();
    form_ = std::make_unique<TStatisticsForm>();
  }

  // One target variable over the given values; TRGVAR = 1.
  static void SetPopulation(const std::vector<double>& values, const char* name, bool percentage) {
    TCoreState& s = CoreState;
    s.N = static_cast<int32_t>(values.size());
    s.P = 1;
    s.VARNAME[1] = name;
    s.PERCENTAGE[1] = percentage;
    // CoreState counts records from 1 and the vector from 0, so record 1 takes values[0].
    for (int i = 1; i <= s.N; ++i) s.DATA[i][1] = values[i - 1];
    s.TRGVAR = 1;
    s.DATAAVAILABLE = true;
  }

  // Stores the estimates from RES[1] on. The number of samples drawn is not set here but given to
  // Open, which lets a test leave old estimates in the later slots.
  static void SetRun(int sim, const std::vector<double>& res, int mm) {
    CoreState.SIM = sim;
    CoreState.MM = mm;
    for (size_t i = 0; i < res.size(); ++i) CoreState.RES[i + 1] = res[i];
  }

  // Opens the window as a simulation window does after `samplesDrawn`
  // samples, reads it while it is shown and closes it with "OK".
  TShown Open(int samplesDrawn) {
    TShown shown;
    bool seen = false;
    // Must be queued before ShowStatistics, which blocks until the window closes; the function
    // then runs inside the modal loop, while the labels hold what a user would see.
    QTimer::singleShot(0, [&] {
      auto* modal = QApplication::activeModalWidget();
      seen = modal == form_.get();
      TStatisticsForm* f = form_.get();
      // Value labels are numbered ten above their captions: Lab11 belongs to Lab1, Lab18 to Lab8.
      const std::pair<const char*, QLabel*> labels[] = {
          {"Lab1", f->Lab1},   {"Lab2", f->Lab2},   {"Lab3", f->Lab3},   {"Lab4", f->Lab4},
          {"Lab5", f->Lab5},   {"Lab6", f->Lab6},   {"Lab7", f->Lab7},   {"Lab8", f->Lab8},
          {"Lab11", f->Lab11}, {"Lab12", f->Lab12}, {"Lab13", f->Lab13}, {"Lab14", f->Lab14},
          {"Lab15", f->Lab15}, {"Lab16", f->Lab16}, {"Lab17", f->Lab17}, {"Lab18", f->Lab18}};
      for (const auto& [name, label] : labels) {
        shown[name] = label->text().toStdString();
        shown[std::string(name) + ".a11y"] = label->accessibleName().toStdString();
      }
      QTest::mouseClick(f->CloseButton, Qt::LeftButton);
      if (f->isVisible()) f->reject();  // never leave the test waiting
    });
    EXPECT_EQ(StatisticsForm, form_.get());
    ShowStatistics(nullptr, samplesDrawn);
    // Without this check a window that never became active would only show up as wrong or empty
    // texts in the calling test.
    EXPECT_TRUE(seen) << "the statistics window was not the active modal window";
    EXPECT_FALSE(form_->isVisible());
    return shown;
  }

  std::unique_ptr<TStatisticsForm> form_;
};

// The estimates 1 and 3 have mean 2. Their squared deviations add up to 2, divided by 2 - 1
// samples, so the simulated standard error is the root of 2, shown as 1.414 but kept unrounded in
// CoreState.
TEST_F(StatisticsFormTest, PlainTargetAfterACompleteRun) {
  SetPopulation({1, 2, 3, 4}, "inkomen", false);
  SetRun(2, {1.0, 3.0}, 2);
  TShown shown = Open(2);

  EXPECT_EQ(shown["Lab11"], "inkomen");
  EXPECT_EQ(shown["Lab12"], "2");
  EXPECT_EQ(shown["Lab13"], "Nee");
  EXPECT_EQ(shown["Lab14"], "2");
  EXPECT_EQ(shown["Lab5"], "Gemiddelde (theoretisch)");
  EXPECT_EQ(shown["Lab6"], "Gemiddelde (gesimuleerd)");
  EXPECT_EQ(shown["Lab7"], "Standaardfout (theoretisch):");
  EXPECT_EQ(shown["Lab8"], "Standaardfout (gesimuleerd):");
  EXPECT_EQ(shown["Lab16"], "2.000");
  EXPECT_EQ(shown["Lab18"], "1.414");
  EXPECT_EQ(CoreState.SMEAN, 2.0);
  EXPECT_EQ(CoreState.SERROR, std::sqrt(2.0));

  EXPECT_EQ(shown["Lab11.a11y"], "Doelvariabele: inkomen");
  EXPECT_EQ(shown["Lab13.a11y"], "Non-respons: Nee");
  EXPECT_EQ(shown["Lab16.a11y"], "Gemiddelde (gesimuleerd): 2.000");
  EXPECT_EQ(shown["Lab18.a11y"], "Standaardfout (gesimuleerd): 1.414");
}

// The sum 1.5e307 still fits in a double, but the square of a deviation of 2.5e306 does not. Plain
// decimals would also need over 300 digits, so the text changes to an exponent and must stay
// within the label.
TEST_F(StatisticsFormTest, FiguresNearTheLargestDoubleFitTheirLabels) {
  SetPopulation({0, 5e306, 1e307}, "groot", false);
  SetRun(2, {5e306, 1e307}, 2);
  TShown shown = Open(2);
  EXPECT_EQ(shown["Lab16"], "7.500000e306");
  for (const char* name : {"Lab15", "Lab16", "Lab17", "Lab18"}) {
    QLabel* label = form_->findChild<QLabel*>(name);
    ASSERT_NE(label, nullptr) << name;
    EXPECT_LE(QFontMetrics(label->font()).horizontalAdvance(QString::fromStdString(shown[name])), label->width())
        << name << ": " << shown[name];
  }
}

// Estimates are stored as fractions and shown times 100. Here 0.4, 0.6 and 0.5 have mean 0.5,
// shown as 50.0; the squared deviations add up to 0.02, over 2 gives 0.01, so the error is 0.1,
// shown as 10.0.
TEST_F(StatisticsFormTest, PercentageTargetShowsPercentagesWithOneDecimal) {
  SetPopulation({1, 0, 0, 1, 0, 1, 0, 0, 1, 0}, "stemt ja", true);
  SetRun(3, {0.4, 0.6, 0.5}, 5);
  CoreState.NONRESP = true;
  CoreState.NRP = 219.6;  // three samples with 73.2% response on average
  TShown shown = Open(3);

  EXPECT_EQ(shown["Lab5"], "Percentage (theoretisch)");
  EXPECT_EQ(shown["Lab6"], "Percentage (gesimuleerd)");
  EXPECT_EQ(shown["Lab13"], "Ja ( 73.2)");
  EXPECT_EQ(shown["Lab16"], "50.0");
  EXPECT_EQ(shown["Lab18"], "10.0");  // percentage points
  EXPECT_EQ(shown["Lab16.a11y"], "Percentage (gesimuleerd): 50.0");
  EXPECT_EQ(shown["Lab13.a11y"], "Non-respons: Ja ( 73.2)");
}

// NRP is a total over the samples, so the window divides it by the number drawn, and zero samples
// must give 0.0 and not a division by zero. Padding keeps the brackets the same width from 0.0 up
// to 100.0.
TEST_F(StatisticsFormTest, MeanResponseIsPaddedToFiveCharacters) {
  struct Case {
    double nrp;
    int k;
    const char* text;
  };
  const Case cases[] = {
      {300.0, 3, "Ja (100.0)"},
      {219.6, 3, "Ja ( 73.2)"},
      {10.5, 2, "Ja (  5.3)"},  // 5.25 rounds away from zero
      {0.0, 0, "Ja (  0.0)"},
  };
  SetPopulation({1, 2, 3, 4}, "inkomen", false);
  SetRun(3, {1, 2, 3}, 2);
  CoreState.NONRESP = true;
  for (const Case& c : cases) {
    CoreState.NRP = c.nrp;
    EXPECT_EQ(Open(c.k)["Lab13"], c.text) << "NRP " << c.nrp << " over " << c.k;
  }
}

TEST_F(StatisticsFormTest, MidRunCountsOnlyTheSamplesDrawnSoFar) {
  SetPopulation({1, 2, 3, 4}, "inkomen", false);
  // Slots 3..5 still hold the estimates of an earlier run.
  SetRun(5, {1.0, 3.0, 100.0, 200.0, 300.0}, 2);
  CoreState.NONRESP = true;
  CoreState.NRP = 80.0 + 70.0;
  TShown shown = Open(2);

  EXPECT_EQ(shown["Lab14"], "5");
  EXPECT_EQ(shown["Lab13"], "Ja ( 75.0)");
  EXPECT_EQ(shown["Lab16"], "2.000");
  EXPECT_EQ(shown["Lab18"], "1.414");
  EXPECT_EQ(CoreState.SMEAN, 2.0);
  EXPECT_EQ(CoreState.SERROR, std::sqrt(2.0));
}

// A mean needs one sample and a standard error two, because of the division by the count less one.
// A figure that does not exist yet is shown as a dash and read out in words, while CoreState gets
// 0 for it.
TEST_F(StatisticsFormTest, BeforeTheFirstAndAfterOneSample) {
  SetPopulation({1, 2, 3, 4}, "inkomen", false);
  SetRun(4, {7.0, 8.0, 9.0, 10.0}, 2);  // an earlier run's estimates
  CoreState.NONRESP = true;
  // Values that no result here produces, so the zeros below prove that the window overwrites old
  // figures.
  CoreState.SMEAN = CoreState.SERROR = 5;

  TShown none = Open(0);
  EXPECT_EQ(none["Lab13"], "Ja (  0.0)");
  EXPECT_EQ(none["Lab16"], "-");
  EXPECT_EQ(none["Lab18"], "-");
  EXPECT_EQ(none["Lab16.a11y"], "Gemiddelde (gesimuleerd): nog niet bekend");
  EXPECT_EQ(CoreState.SMEAN, 0.0);
  EXPECT_EQ(CoreState.SERROR, 0.0);

  CoreState.RES[1] = 2.5;
  CoreState.NRP = 60.0;
  TShown one = Open(1);
  EXPECT_EQ(one["Lab13"], "Ja ( 60.0)");
  EXPECT_EQ(one["Lab16"], "2.500");
  EXPECT_EQ(one["Lab18"], "-");
  EXPECT_EQ(CoreState.SMEAN, 2.5);
  EXPECT_EQ(CoreState.SERROR, 0.0);
}

// Even a complete run has no simulated standard error when it consists of one sample.
TEST_F(StatisticsFormTest, RunOfOneSimulation) {
  SetPopulation({1, 2, 3, 4}, "inkomen", false);
  SetRun(1, {3.25}, 2);
  TShown shown = Open(1);
  EXPECT_EQ(shown["Lab14"], "1");
  EXPECT_EQ(shown["Lab16"], "3.250");
  EXPECT_EQ(shown["Lab18"], "-");
  EXPECT_EQ(CoreState.SERROR, 0.0);
}

// Opening the window must not add to earlier sums: the same two samples give identical texts and
// values the second time.
TEST_F(StatisticsFormTest, SecondOpeningShowsTheSameAndANewSampleCounts) {
  SetPopulation({1, 2, 3, 4}, "inkomen", false);
  SetRun(3, {1.0, 3.0, 5.0}, 2);
  CoreState.NONRESP = true;
  CoreState.NRP = 150.0;
  const TShown first = Open(2);
  const double smean = CoreState.SMEAN, serror = CoreState.SERROR;
  const TShown second = Open(2);
  EXPECT_EQ(first, second);
  EXPECT_EQ(CoreState.SMEAN, smean);
  EXPECT_EQ(CoreState.SERROR, serror);

  // The third sample adds 90 to the response total, so the average is 240 / 3 = 80. The estimates
  // 1, 3 and 5 have mean 3 and squared deviations adding up to 8; the root of 8 / 2 is 2.
  CoreState.NRP = 240.0;
  TShown third = Open(3);
  EXPECT_EQ(third["Lab13"], "Ja ( 80.0)");
  EXPECT_EQ(third["Lab16"], "3.000");
  EXPECT_EQ(third["Lab18"], "2.000");
}

// TMEAN and TERROR come from the core's estimators for the current settings.
TEST_F(StatisticsFormTest, TheoreticalValuesOfTheEstimator) {
  SetPopulation({1, 2, 3, 4}, "inkomen", false);
  SetRun(2, {1.0, 3.0}, 2);
  TShown plain = Open(2);
  EXPECT_EQ(CoreState.TMEAN, 2.5);
  // The variance of 1..4 is 5/3; times (1/2 - 1/4), for 2 records drawn out of 4, it is 5/12,
  // whose root is 0.645.
  EXPECT_EQ(CoreState.TERROR, 0.6454972243679028);
  EXPECT_EQ(plain["Lab15"], "2.500");
  EXPECT_EQ(plain["Lab17"], "0.645");
  EXPECT_EQ(plain["Lab15.a11y"], "Gemiddelde (theoretisch): 2.500");
  EXPECT_EQ(plain["Lab17.a11y"], "Standaardfout (theoretisch): 0.645");

  // Four ones in ten give 40.0. The variance is 2.4 / 9, times (1/5 - 1/10) is 0.0267, and the
  // root 0.163 appears as 16.3.
  SetPopulation({1, 0, 0, 1, 0, 1, 0, 0, 1, 0}, "stemt ja", true);
  CoreState.MM = 5;
  TShown percentage = Open(2);
  EXPECT_EQ(percentage["Lab15"], "40.0");
  EXPECT_EQ(percentage["Lab17"], "16.3");
}

// The weighted values need the strata of the current weighting variable,
// which the window forms itself.
TEST_F(StatisticsFormTest, TheoreticalValuesWithWeighting) {
  SetPopulation({1, 2, 3, 4, 5, 7, 9, 10}, "inkomen", false);
  // Must follow SetPopulation, which sets P to 1; the second variable holds the classes that serve
  // as strata.
  CoreState.P = 2;
  CoreState.VARNAME[2] = "klasse";
  const double classes[] = {1, 1, 1, 1, 2, 2, 2, 2};
  for (int i = 1; i <= 8; ++i) CoreState.DATA[i][2] = classes[i - 1];
  SetRun(2, {1.0, 3.0}, 4);
  CoreState.WEIGHTING = true;
  CoreState.AUXVAR = 2;
  CoreState.TMEAN = CoreState.TERROR = 0;
  CoreState.NSTR = 0;  // strata of an earlier run are not to be relied on
  // With the weights and the number of strata wiped, the right figures can only appear if the
  // window works out the strata before it asks for the theoretical values.
  for (double& w : CoreState.W) w = 0;

  TShown shown = Open(2);
  // Mean 41/8. Two strata of weight 1/2 with variances 5/3 and 59/12; with
  // MM = 4 and N = 8 each adds (1/4 - 1/8) x var / 2 + var / 32 = 3 var / 32,
  // so the error is the root of 79/128.
  EXPECT_EQ(CoreState.TMEAN, 5.125);
  EXPECT_EQ(CoreState.TERROR, 0.7856128181235335);
  EXPECT_EQ(shown["Lab15"], "5.125");
  EXPECT_EQ(shown["Lab17"], "0.786");
}

// A target name wider than its column stays on its line, clear of the
// figures; the whole name is in the tooltip and read out.
struct TLongNameCase {
  const char* name;
  const char* bytes;
};

// Runs the same check for several names, each chosen to be too wide for its column.
class LongNameTest : public StatisticsFormTest, public testing::WithParamInterface<TLongNameCase> {};

TEST_P(LongNameTest, NameStaysClearOfTheFigures) {
  const QString whole = QString::fromUtf8(GetParam().bytes);
  SetPopulation({1, 2, 3, 4}, GetParam().bytes, false);
  SetRun(3, {2.5, 3.0, 2.0}, 2);
  const TShown shown = Open(3);
  TStatisticsForm& f = *form_;
  const QString text = QString::fromStdString(shown.at("Lab11"));
  // Guards the test itself: with a font in which the name fits there is nothing to shorten, and
  // the checks below would mean little.
  ASSERT_NE(text, whole) << "the name fits: no case";
  EXPECT_TRUE(text.endsWith(QChar(0x2026))) << text.toStdString();
  // Without its last character, the ellipsis, the text must be an unchanged beginning of the name.
  EXPECT_TRUE(whole.startsWith(text.chopped(1))) << text.toStdString();
  EXPECT_EQ(shown.at("Lab11.a11y"), "Doelvariabele: " + whole.toStdString());
  // Tooltips can be read as HTML, so the name has to be escaped there; converting back to plain
  // text must return it in full, tags and ampersand included.
  EXPECT_EQ(QTextDocumentFragment::fromHtml(f.Lab11->toolTip()).toPlainText(), whole);
  // One line, within the panel, overlapping no other label.
  const QFontMetrics metrics(f.Lab11->font());
  // A name wrapped onto a second line would need about twice the font's height, so two pixels of
  // slack do not hide it.
  EXPECT_LE(f.Lab11->height(), metrics.height() + 2);
  EXPECT_LE(metrics.horizontalAdvance(text), f.Lab11->width());
  EXPECT_LE(f.Lab11->geometry().right(), f.Panel1->width() - 1);
  for (QLabel* other : {f.Lab1, f.Lab2, f.Lab12, f.Lab13, f.Lab14})
    EXPECT_FALSE(f.Lab11->geometry().intersects(other->geometry())) << other->text().toStdString();
  // The figures beside and below are where they always are.
  EXPECT_EQ(f.Lab12->pos(), QPoint(177, 30));
}

// One name has spaces where a label could wrap, one is wide without any break, and one looks like
// markup.
const TLongNameCase kLongNames[] = {
    {"TwentyBytesWithSpaces", "Reistijd naar school"},
    {"TwentyWideGlyphs", "WWWWWWWWWWWWWWWWWWWW"},
    // Taken as markup it would be short and bold: cut and shown as it stands.
    {"MarkupLikeName", "<b>Wie</b> & <i>wat</i>"},
};

INSTANTIATE_TEST_SUITE_P(StatisticsFormTest, LongNameTest, testing::ValuesIn(kLongNames),
                         [](const testing::TestParamInfo<TLongNameCase>& info) {
                           return std::string(info.param.name);
                         });

// Positions are pinned to the pixel. The button's right edge, 225 + 75 = 300, lines up with the
// panel's, 18 + 282.
TEST_F(StatisticsFormTest, Layout) {
  TStatisticsForm& f = *form_;
  EXPECT_EQ(f.windowTitle(), "Statistics");
  EXPECT_EQ(f.size(), QSize(317, 266));
  // The title bar offers no close button.
  EXPECT_FALSE(f.windowFlags() & Qt::WindowCloseButtonHint);
  EXPECT_EQ(f.Panel1->geometry(), QRect(18, 18, 282, 192));
  EXPECT_EQ(PixelBgr(f.Panel1->grab().toImage(), 1, 1), 0x00EAD2BAu);
  EXPECT_EQ(f.CloseButton->geometry(), QRect(225, 228, 75, 25));
  EXPECT_EQ(f.CloseButton->text(), "OK");
  // Captions start at x = 6 and values at 177, with rows 18 pixels apart and 30 between groups.
  // These are positions within the panel, so the parent is checked as well: Lab11 stands at x = 18
  // + 177 = 195 in the window.
  const std::pair<QLabel*, QPoint> places[] = {
      {f.Lab1, {6, 12}},    {f.Lab2, {6, 30}},    {f.Lab3, {6, 48}},    {f.Lab4, {6, 66}},
      {f.Lab5, {6, 96}},    {f.Lab6, {6, 114}},   {f.Lab7, {6, 144}},   {f.Lab8, {6, 162}},
      {f.Lab11, {177, 12}}, {f.Lab12, {177, 30}}, {f.Lab13, {177, 48}}, {f.Lab14, {177, 66}},
      {f.Lab15, {177, 96}}, {f.Lab16, {177, 114}}, {f.Lab17, {177, 144}}, {f.Lab18, {177, 162}}};
  for (const auto& [label, place] : places) {
    EXPECT_EQ(label->parentWidget(), f.Panel1);
    EXPECT_EQ(label->pos(), place) << label->text().toStdString();
    EXPECT_EQ(label->font().pixelSize(), 13);
    EXPECT_FALSE(label->accessibleName().isEmpty());
  }
  EXPECT_FALSE(f.CloseButton->accessibleName().isEmpty());
}

}  // namespace
