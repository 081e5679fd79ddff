// SPDX-FileCopyrightText: 2026 Kavrund developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A run without a window: the outcome of every step, the texts, a restart
// with a seed, and the pacing of a slow run with a close asked during it.
// Drawn on a display list, measured with the chart font's table, so that
// two runs can be compared drawing by drawing.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "chart/chart_font.h"
#include "chart/display_list.h"
#include "core/designs.h"
#include "core/sampler.h"
#include "session/run_session.h"
#include "core/response_theory.h"
#include "core/number_text.h"
#include "core/teaching_figures.h"
#include "tests/support/core_support.h"
#include "tests/support/run_settings.h"

namespace {

// Steps estimates and intervals sessions on a display list and checks outcomes, texts and
// drawings, then feeds TRunPacer sequences of events. A session reads its settings from the global
// CoreState and AidChoices(), so these are filled in first. With FIRSTTIME set, the next Paint
// prepares a new run and returns true, and Step calls may follow. Sessions and fixture share one
// canvas, whose list is cleared wherever a single step's drawing matters.
enum class TKind { kEstimates, kIntervals };

std::unique_ptr<TRunSession> NewSession(TKind kind) {
  if (kind == TKind::kEstimates) return std::make_unique<TEstimatesSession>();
  return std::make_unique<TIntervalsSession>();
}

class RunSessionTest : public testing::Test {
 protected:
  RunSessionTest() : list_(550, 393, 1, table_), canvas_(&list_) {
    FreshProcess();
    // These choices are global and outlive a test, so they are reset here and again in the
    // destructor; a seed or automatic compression left behind would change later tests.
    AidChoices() = TAidChoices();
  }
  ~RunSessionTest() override { AidChoices() = TAidChoices(); }

  // Sets up the state for a run but does not start it: FIRSTTIME is left true for the next Paint
  // to act on. The population is 200 persons whatever the sample size `mm`.
  void Population(int mm, int sim, TKind kind) {
    MakeIncomeAndRegion(200);
    ApplyRunSettings({.MM = mm, .SIM = sim, .LBOUND = 20, .UBOUND = 40});
    CoreState.INTERVAL = kind == TKind::kIntervals;
    CoreState.FIRSTTIME = true;
  }
  // A step's drawing as text.
  std::string Drawn(TRunSession& session, TStepOutcome expected) {
    // Without this the text would also hold the drawings of earlier steps, and equal steps of two
    // runs would compare unequal.
    list_.Clear();
    EXPECT_EQ(session.Step(canvas_), expected);
    return list_.Serialise();
  }

  // Declaration order matters: list_ is constructed from table_ and canvas_ from the address of
  // list_, and members are initialised in the order they are declared.
  TChartFontTable table_;
  TDisplayList list_;
  TChartCanvas canvas_;
};

TEST_F(RunSessionTest, StepsEndDoneOrStoppedAndSayWhy) {
  struct {
    const char* name;
    TKind kind;
    int mm, sim;
    // What successive Step calls return. With sim 3 there are three kStepped and then kDone; a run
    // that stops says kStopped once and kDone from then on. The two cases with mm 1 stop at the
    // first step, since one person can never make two respondents.
    std::vector<TStepOutcome> outcomes;
    const char* count;
    const char* stop;
  } const cases[] = {
      {"estimates to the end", TKind::kEstimates, 10, 3,
       {TStepOutcome::kStepped, TStepOutcome::kStepped, TStepOutcome::kStepped, TStepOutcome::kDone},
       "3 van 3 steekproeven getrokken", ""},
      {"intervals to the end", TKind::kIntervals, 10, 2,
       {TStepOutcome::kStepped, TStepOutcome::kStepped, TStepOutcome::kDone, TStepOutcome::kDone},
       "2 van 2 steekproeven getrokken", ""},
      {"no sample of two respondents", TKind::kEstimates, 1, 5,
       {TStepOutcome::kStopped, TStepOutcome::kDone},
       "0 van 5 steekproeven getrokken",
       "Gestopt: geen steekproef met minstens 2 respondenten gevonden."},
      {"intervals without a sample", TKind::kIntervals, 1, 5,
       {TStepOutcome::kStopped, TStepOutcome::kDone},
       "0 van 5 steekproeven getrokken",
       "Gestopt: geen steekproef met minstens 2 respondenten gevonden."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The constructor did this only once; each case needs its own clean start, before Population
    // fills in the settings.
    FreshProcess();
    Population(c.mm, c.sim, c.kind);
    const std::unique_ptr<TRunSession> session = NewSession(c.kind);
    ASSERT_TRUE(session->Paint(canvas_));
    EXPECT_FALSE(CoreState.FIRSTTIME);
    for (const TStepOutcome outcome : c.outcomes) {
      list_.Clear();
      EXPECT_EQ(session->Step(canvas_), outcome);
      // Nothing is drawn once the run is over.
      if (outcome == TStepOutcome::kDone) {
        EXPECT_TRUE(list_.Commands().empty());
      }
    }
    EXPECT_TRUE(session->Over());
    EXPECT_EQ(session->SampleCountText(), c.count);
    EXPECT_EQ(session->StopText(), c.stop);
    const std::string description = session->Description();
    // rfind with position 0 matches at the start only, so this asks whether the description opens
    // with the stop text.
    EXPECT_EQ(description.rfind(c.stop, 0), 0u) << description;
    // A repaint draws the chart as it stands and prepares nothing.
    EXPECT_FALSE(session->Paint(canvas_));
  }
}

// Compares serialised drawings of the first four steps of a run of six, once after an immediate
// restart and once after a restart that had to wait for the next run.
TEST_F(RunSessionTest, ARestartWithASeedRepeatsTheRunDrawingForDrawing) {
  for (const TKind kind : {TKind::kEstimates, TKind::kIntervals}) {
    SCOPED_TRACE(kind == TKind::kEstimates ? "estimates" : "intervals");
    FreshProcess();
    Population(10, 6, kind);
    const std::unique_ptr<TRunSession> session = NewSession(kind);
    ASSERT_TRUE(session->Paint(canvas_));
    // Before the first sample: the generator restarts at once.
    session->RestartWith(7);
    EXPECT_FALSE(AidChoices().restartPending);
    std::vector<std::string> first;
    for (int k = 0; k < 4; ++k) first.push_back(Drawn(*session, TStepOutcome::kStepped));
    // Taken after four steps, so the second run must be compared at the same point.
    const std::string details = session->DetailsText();

    // During a run: the next run starts from the seed.
    CoreState.FIRSTTIME = true;
    ASSERT_TRUE(session->Paint(canvas_));
    // One step before RestartWith and one after it: the run has begun, so the seed has to wait,
    // and the current run goes on stepping with the restart still pending.
    Drawn(*session, TStepOutcome::kStepped);
    session->RestartWith(7);
    EXPECT_TRUE(AidChoices().restartPending);
    Drawn(*session, TStepOutcome::kStepped);
    CoreState.FIRSTTIME = true;
    // Preparing the new run is what uses up the pending restart.
    ASSERT_TRUE(session->Paint(canvas_));
    EXPECT_FALSE(AidChoices().restartPending);
    for (int k = 0; k < 4; ++k) EXPECT_EQ(Drawn(*session, TStepOutcome::kStepped), first[k]) << k;
    EXPECT_EQ(session->DetailsText(), details);
  }
}

bool Contains(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

TEST_F(RunSessionTest, EstimatesTextsNameRedrawsWhatTheBarsLeaveOutAndTheCompression) {
  // Three persons a sample, most of them not answering: many samples are
  // drawn again. A range of 29 to 31 leaves most estimates beyond the bars,
  // counted in the outer ones until those are full.
  MakeIncomeAndRegion(200);
  // Each person answers with chance 0.3, so a sample of three has two or more respondents with
  // chance 3 x 0.09 x 0.7 + 0.027 = 0.216: on average between four and five draws for each sample
  // kept.
  ApplyRunSettings({.MM = 3, .SIM = 300, .NONRESP = true, .NR1 = 0.7, .NR2 = 0.7, .LBOUND = 29,
                    .UBOUND = 31});
  CoreState.FIRSTTIME = true;
  for (const bool automatic : {false, true}) {
    SCOPED_TRACE(automatic ? "automatic compression" : "fixed compression");
    AidChoices().autoCompression = automatic;
    // Paint cleared this in the previous turn; without it the second session would not prepare a
    // run of its own.
    CoreState.FIRSTTIME = true;
    TEstimatesSession session;
    ASSERT_TRUE(session.Paint(canvas_));
    // The loop ends on kDone as well as on kStopped; the assertion after it tells the two apart.
    while (session.Step(canvas_) == TStepOutcome::kStepped) {
    }
    ASSERT_FALSE(session.Stopped());
    const TCoreState& s = CoreState;
    // Makes sure there were redraws at all, so that the text checks below have something to show.
    ASSERT_GT(s.REDRAWFEW, 0);
    // The number in front adds up three counters, while only the reason of too few respondents is
    // spelled out; this run does not weight.
    const std::string redraws = std::to_string(s.REDRAWFEW + s.REDRAWEMPTY + s.REDRAWSINGLE) +
                                " steekproeven opnieuw getrokken: " + std::to_string(s.REDRAWFEW) +
                                " met minder dan 2 respondenten";
    EXPECT_EQ(TRunSession::RedrawText(), redraws);
    const THistogramOverflow& overflow = session.Overflow();
    EXPECT_GT(overflow.beyondLeft + overflow.beyondRight, 0);

    const std::string details = session.DetailsText();
    EXPECT_TRUE(Contains(details, "\nGeschatte vertekening: ")) << details;
    // The line breaks on both sides require a whole line, not a fragment of a longer one.
    EXPECT_TRUE(Contains(details, "\n" + redraws + "\n")) << details;
    EXPECT_TRUE(Contains(details, "\nSchattingen niet getoond (staaf vol): " +
                                      std::to_string(overflow.notShownTotal) + "\n"))
        << details;
    EXPECT_TRUE(Contains(details, "\nSchattingen buiten de staven, in de buitenste staaf geteld: " +
                                      std::to_string(overflow.beyondLeft) + " links, " +
                                      std::to_string(overflow.beyondRight) + " rechts"))
        << details;

    const std::string description = session.Description();
    EXPECT_TRUE(Contains(description, " " + redraws + ".")) << description;
    EXPECT_TRUE(Contains(description, " Schattingen: ")) << description;
    if (automatic) {
      // The outer bars overflowed at compression 1: the factor was raised.
      const std::string shown = std::to_string(session.CompressionShown());
      EXPECT_GT(session.CompressionShown(), 1);
      // Raising the factor has to make room for every estimate, whereas the fixed factor below
      // must leave some out.
      EXPECT_EQ(overflow.notShownTotal, 0);
      EXPECT_TRUE(Contains(details, "\nCompressie: " + shown + " (automatisch verhoogd van 1)\n"))
          << details;
      EXPECT_TRUE(Contains(description, " Compressie automatisch verhoogd tot " + shown + "."))
          << description;
    } else {
      EXPECT_EQ(session.CompressionShown(), 1);
      EXPECT_GT(overflow.notShownTotal, 0);
      EXPECT_TRUE(Contains(details, "\nCompressie: 1\n")) << details;
      EXPECT_TRUE(Contains(description, " niet getoond omdat hun staaf vol is")) << description;
      EXPECT_FALSE(Contains(description, "Compressie")) << description;
    }
  }
}

TEST_F(RunSessionTest, AWeightedRunWithAStratumThatNeverAnswersStopsAndSaysSo) {
  // Region 1 never answers: every weighted sample has a stratum without
  // respondents.
  MakeIncomeAndRegion(200);
  // Variable 2 decides both who answers and which stratum a person is in. With NR1 = 1 one whole
  // stratum stays silent, so drawing again cannot help and the first step already stops.
  ApplyRunSettings({.MM = 40, .SIM = 5, .NONRESP = true, .NRPVAR = 2, .NR1 = 1, .NR2 = 0.1,
                    .WEIGHTING = true, .AUXVAR = 2, .LBOUND = 20, .UBOUND = 40});
  CoreState.FIRSTTIME = true;
  TEstimatesSession session;
  ASSERT_TRUE(session.Paint(canvas_));
  EXPECT_EQ(session.Step(canvas_), TStepOutcome::kStopped);
  const std::string stop = "Gestopt: geen steekproef gevonden met respondenten in elk stratum.";
  EXPECT_EQ(session.StopText(), stop);
  // The space after the stop text shows that the description goes on beyond it.
  EXPECT_EQ(session.Description().rfind(stop + " ", 0), 0u) << session.Description();
}

// Beside today's drawing and estimators the run's texts name the design and
// the estimator, and "Laatste steekproef" gives each record's inclusion
// probability and weight; a default run's texts stay as they were.
TEST_F(RunSessionTest, TextsNameTheDesignAndTheEstimator) {
  Population(10, 3, TKind::kEstimates);
  CoreState.DESIGN = EQUAL;
  CoreState.ESTIMATOR = DIRECT;
  {
    TEstimatesSession session;
    ASSERT_TRUE(session.Paint(canvas_));
    session.Step(canvas_);
    EXPECT_EQ(session.DetailsText().find("Ontwerp:"), std::string::npos);
    EXPECT_EQ(session.Description().find("Ontwerp:"), std::string::npos);
    EXPECT_EQ(session.LastSampleList().find("Insluitkans"), std::string::npos);
  }
  CoreState.DESIGN = UNEQUAL;
  CoreState.SIZEVAR = 2;
  CoreState.ESTIMATOR = RATIO;
  CoreState.HLPVAR = 2;
  CoreState.FIRSTTIME = true;
  TEstimatesSession session;
  ASSERT_TRUE(session.Paint(canvas_));
  ASSERT_EQ(session.Step(canvas_), TStepOutcome::kStepped);
  const std::string details = session.DetailsText();
  EXPECT_NE(details.find("Ontwerp: kansen naar Regio\nSchatter: ratio met Regio"), std::string::npos) << details;
  EXPECT_NE(session.Description().find(" Ontwerp: kansen naar Regio; schatter: ratio met Regio."), std::string::npos);
  const std::vector<std::string> caption = session.CaptionLines();
  EXPECT_NE(std::find(caption.begin(), caption.end(), "Ontwerp: kansen naar Regio; schatter: ratio met Regio"),
            caption.end());
  const std::string list = session.LastSampleList();
  EXPECT_NE(list.find("Insluitkans    Gewicht"), std::string::npos) << list;
  // Record k of region r has probability 10 r / 600 and, under the ratio
  // estimator, a weight; every one of the 10 rows shows both.
  size_t rows = 0;
  for (size_t at = list.find('\n'); at != std::string::npos; at = list.find('\n', at + 1)) ++rows;
  EXPECT_EQ(rows, 10u);
}

// "Theorie onder het responsmodel" adds the response model's figures to
// "Details" and renames the full-response standard error; the simulation
// error always carries a decimal more than the bias it goes with.
TEST_F(RunSessionTest, DetailsWithTheResponseModel) {
  Population(20, 40, TKind::kEstimates);
  CoreState.NONRESP = true;
  CoreState.NRPVAR = 2;
  TEstimatesSession session;
  session.Paint(canvas_);
  for (int k = 0; k < 40; ++k) session.Step(canvas_);
  const TRunDetails d = ComputeRunDetails(40, session.chart.MEAN);
  const std::string plain = session.DetailsText();
  EXPECT_NE(plain.find("(simulatiefout " + FixedText(d.biasError, 1, 4) + ")"), std::string::npos) << plain;
  EXPECT_NE(plain.find("Standaardfout (theoretisch): "), std::string::npos);
  EXPECT_EQ(plain.find("Verwachting onder non-respons"), std::string::npos);

  AidChoices().responseTheory = true;
  const std::string text = session.DetailsText();
  const TResponseTheory t = ComputeResponseTheory();
  ASSERT_TRUE(t.defined);
  for (const std::string& line :
       {"Standaardfout (theoretisch, volledige respons): " + FixedText(d.theoreticalError, 1, 3),
        "Verwachting onder non-respons: " + FixedText(t.expectedValue, 1, 3),
        "Vertekening (verwacht): " + FixedText(t.bias, 1, 3),
        "Gemiddelde van de schattingen min verwachting: " + FixedText(d.meanOfEstimates - t.expectedValue, 1, 3) +
            " (" + FixedText((d.meanOfEstimates - t.expectedValue) / d.biasError, 1, 1) + " simulatiefouten)",
        "Standaardfout onder non-respons: " + FixedText(t.standardError, 1, 3),
        "Wortel uit de gemiddelde kwadratische fout: " + FixedText(t.rootMeanSquaredError, 1, 3),
        std::string("Ontwerpeffect van de gewichten (1 + CV²): 1.000"), std::string("Weging: nee")})
    EXPECT_NE(text.find(line), std::string::npos) << line << "\n" << text;
}

// "Theorie onder het responsmodel" beside today's design and estimator: the
// dashed line stands at the first-order expected value that Details and the
// statistics window give, and only with the aid.
TEST_F(RunSessionTest, ResponseTheoryLineAtTheFirstOrderValue) {
  struct {
    const char* name;
    int32_t design, estimator;
  } cases[] = {{"ratio", EQUAL, RATIO}, {"regression", EQUAL, REGRES}, {"pps", UNEQUAL, DIRECT}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Population(20, 30, TKind::kEstimates);
    CoreState.NONRESP = true;
    CoreState.NRPVAR = 2;
    CoreState.DESIGN = c.design;
    CoreState.SIZEVAR = 2;
    CoreState.ESTIMATOR = c.estimator;
    CoreState.HLPVAR = 2;
    RestartGenerator(5);
    TEstimatesSession session;
    ASSERT_TRUE(session.Paint(canvas_));
    while (session.Step(canvas_) == TStepOutcome::kStepped) {
    }
    EXPECT_FALSE(session.AidsToDraw().expectedLine);
    AidChoices().meanLine = true;
    list_.Clear();
    session.DrawChart(canvas_);
    const std::string without = list_.Serialise();
    AidChoices().responseTheory = true;
    const TFirstOrderResponse first = FirstOrderUnderResponse();
    ASSERT_TRUE(first.defined);
    const TEstimatesAids aids = session.AidsToDraw();
    EXPECT_TRUE(aids.expectedLine);
    EXPECT_EQ(aids.expectedValue, first.expectedValue);
    EXPECT_NE(session.DetailsText().find(FixedText(first.expectedValue, 1, 3) + " (eerste orde)"), std::string::npos);
    list_.Clear();
    session.DrawChart(canvas_);
    EXPECT_NE(list_.Serialise(), without);
    AidChoices().responseTheory = false;
    AidChoices().meanLine = false;
  }
}

// "Vergelijk met de directe schatter": on the same samples as a ratio run,
// the direct estimates are those of a direct run from the same start, bit
// for bit; "Details" gives their mean, errors and (intervals) coverage; the
// chart draws their outline only with the aid.
TEST_F(RunSessionTest, CompareWithTheDirectEstimatorOnTheSameSamples) {
  for (const TKind kind : {TKind::kEstimates, TKind::kIntervals}) {
    SCOPED_TRACE(kind == TKind::kEstimates ? "estimates" : "intervals");
    Population(20, 30, kind);
    CoreState.HLPVAR = 2;
    std::vector<double> direct;
    for (const int32_t estimator : {DIRECT, RATIO}) {
      RestartGenerator(5);
      CoreState.ESTIMATOR = estimator;
      CoreState.FIRSTTIME = true;
      std::unique_ptr<TRunSession> session = NewSession(kind);
      ASSERT_TRUE(session->Paint(canvas_));
      while (session->Step(canvas_) == TStepOutcome::kStepped) {
      }
      if (estimator == DIRECT) {
        direct.assign(CoreState.RES + 1, CoreState.RES + 31);
        EXPECT_EQ(session->DirectEstimates(), direct);
        continue;
      }
      EXPECT_EQ(session->DirectEstimates(), direct);
      EXPECT_NE(std::vector<double>(CoreState.RES + 1, CoreState.RES + 31), direct);
      EXPECT_EQ(session->DetailsText().find("Vergelijk met de directe schatter"), std::string::npos);
      list_.Clear();
      session->DrawChart(canvas_);
      const std::string without = list_.Serialise();
      AidChoices().compareDirect = true;
      const std::string details = session->DetailsText();
      EXPECT_NE(details.find("Vergelijk met de directe schatter (dezelfde steekproeven):\nGemiddelde van de directe "
                             "schattingen: "),
                std::string::npos)
          << details;
      EXPECT_EQ(details.find("Percentage correcte intervallen van de directe schatter: ") != std::string::npos,
                kind == TKind::kIntervals);
      EXPECT_NE(session->Description().find("Directe schatter op dezelfde steekproeven: gemiddelde "), std::string::npos);
      list_.Clear();
      session->DrawChart(canvas_);
      EXPECT_EQ(list_.Serialise() != without, kind == TKind::kEstimates);
      AidChoices().compareDirect = false;
    }
  }
}

// Slow runs can nest. In the fourth case the close comes at depth two: CloseAsked answers false,
// the inner end answers false, and only the outer end answers true. In the last case NewRun drops
// the waiting close, so the end answers false and a later close goes ahead at once.
TEST(RunPacer, ACloseDuringASlowRunWaitsForItsEnd) {
  enum TEvent { kBegin, kEnd, kClose, kNewRun };
  struct {
    const char* name;
    std::vector<TEvent> events;
    // True means that the window may close now; false from a close means that it has to wait.
    // kBegin and kNewRun give no answer, so this list can be shorter than `events`.
    std::vector<bool> closesNow;  // what each kEnd and kClose answers, in turn
  } const cases[] = {
      {"close without a slow run", {kClose}, {true}},
      {"slow run without a close", {kBegin, kEnd}, {false}},
      {"close during a slow run", {kBegin, kClose, kEnd}, {false, true}},
      {"slow run started again from its own step", {kBegin, kBegin, kClose, kEnd, kEnd}, {false, false, true}},
      {"a new run forgets the close", {kBegin, kClose, kNewRun, kEnd, kClose}, {false, false, true}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TRunPacer pacer;
    std::vector<bool> answers;
    for (const TEvent event : c.events) {
      if (event == kBegin) pacer.SlowRunBegins();
      if (event == kEnd) answers.push_back(pacer.SlowRunEnded());
      if (event == kClose) answers.push_back(pacer.CloseAsked());
      if (event == kNewRun) pacer.NewRun();
    }
    EXPECT_EQ(answers, c.closesNow);
    // Also holds for the nested case, where two begins are matched by two ends.
    EXPECT_FALSE(pacer.SlowRunning());
  }
}

// Where a fast run hands events on between its steps (the browser's), a
// close asked during it waits for its end, as a click queued behind the
// desktop's fast run does; a fast run inside a slow one ends neither.
TEST(RunPacer, ACloseDuringAFastRunClosesAtItsEnd) {
  TRunPacer pacer;
  pacer.FastRunBegins();
  EXPECT_FALSE(pacer.CloseAsked());
  EXPECT_TRUE(pacer.FastRunEnded());

  pacer.SlowRunBegins();
  pacer.FastRunBegins();  // "Snel" during "Langzaam"
  EXPECT_FALSE(pacer.CloseAsked());
  EXPECT_FALSE(pacer.FastRunEnded());
  EXPECT_TRUE(pacer.SlowRunEnded());
  EXPECT_TRUE(pacer.CloseAsked());  // nothing under way: closes at once
}

TEST(RunPacer, ACloseDuringASlowRunEndsItsPauses) {
  TRunPacer pacer;
  EXPECT_TRUE(pacer.Pauses());
  pacer.SlowRunBegins();
  EXPECT_TRUE(pacer.Pauses());
  // Refused for now but remembered: from here on Pauses() is false, until SlowRunEnded hands over
  // the close and restores the pauses.
  EXPECT_FALSE(pacer.CloseAsked());
  EXPECT_FALSE(pacer.Pauses());  // the rest of the run at once
  EXPECT_TRUE(pacer.SlowRunEnded());
  EXPECT_TRUE(pacer.Pauses());  // the next slow run keeps its pace
}

}  // namespace
