// SPDX-FileCopyrightText: 2026 Kavrund developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "session/run_session.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>

#include "chart/chart_frame.h"
#include "chart/histogram.h"
#include "core/designs.h"
#include "core/estimators.h"
#include "core/number_text.h"
#include "core/response_theory.h"
#include "core/run_checks.h"
#include "core/sampler.h"
#include "core/target_text.h"
#include "core/text_bytes.h"
#include "core/texts.h"
#include "session/statistics_rows.h"

namespace {

std::string Number(int64_t value) { return std::to_string(value); }

// A variable's name as the file gives it, or "-" for none.
std::string VariableName(int32_t variable) {
  // Variables are numbered from 1, so 0 gives "-". The upper bound is MAXVAR, the limit of the
  // numbering, where CaptionLines tests against P, the loaded population's own count.
  if (variable < 1 || variable > MAXVAR) return "-";
  return std::string(Tx(NameText(CoreState.VARNAME[variable])));
}

// A simulation error with one decimal more than the figure it goes with, so
// that 0.061 percentage points shows as 0.06 and not as 0.1.
std::string SimulationErrorText(double value) {
  // A percentage target is held as a fraction, hence the factor 100: an error of 0.00061 becomes
  // 0.061 and shows as 0.06. Other targets keep their own unit and get four decimals.
  return TargetIsPercentage() ? FixedText(100 * value, 1, 2) : FixedText(value, 1, 4);
}

std::string Joined(const std::vector<std::string>& lines) {
  std::string text;
  // The newline goes before each line but the first, so the text ends without one, and an empty
  // list gives an empty text.
  for (size_t i = 0; i < lines.size(); ++i) text += (i ? "\n" : "") + lines[i];
  return text;
}

}  // namespace

// ---- What both kinds share ----

bool TRunSession::Paint(TChartCanvas& CV) {
  // FIRSTTIME decides what a paint means. While it is set, the paint prepares a new run, clears
  // the flag and returns true; later paints find it cleared, redraw what the run has so far and
  // return false. No sample is drawn here: that is left to Step.
  TCoreState& s = CoreState;
  if (!s.FIRSTTIME) {
    InitGraph(CV, chart);
    RedrawChart(CV);
    // The bar is drawn step by step; a repaint puts it back where the run is.
    InitProgress(CV);
    // The fraction comes from the samples accepted so far, so a repaint between two steps shows
    // the same position as the last step left.
    UpdateProgress(CV, ProgressFraction(chart.NUM, s.SIM));
    return false;
  }
  TAidChoices& aids = AidChoices();
  if (aids.restartPending) {
    // "Opnieuw beginnen" chosen during an earlier run: this run starts from
    // the restarted generator.
    aids.restartPending = false;
    // The restart must come before the generator's seed and output count are noted below, or the
    // run would be recorded with the start it no longer has.
    RestartGenerator(aids.restartSeed);
    // The count starts at 0 because the increment that follows counts this run: the first run
    // after a restart becomes run 1.
    GeneratorStart() = {aids.restartSeed, 0};
  }
  // The number is copied to runStart_ at once, so the captions keep naming this run's own start
  // even when GeneratorStart changes later.
  ++GeneratorStart().runs;
  runStart_ = {GeneratorStart().seed, GeneratorStart().runs};
  // Both kinds of session set up the chart's state here with PrepareChartState, so it has to come
  // before InitGraph, which draws from that same chart.
  PrepareData();
  InitGraph(CV, chart);
  InitProgress(CV);
  if (s.WEIGHTING) ComputeAuxPop();
  ComputeDesignPop();
  // The bars' counts live in CoreState and outlast a session's run, so they are emptied here
  // together with the response sum and the redraw counts; otherwise the new run would add to the
  // old one's figures.
  for (int32_t& count : s.FRQ) count = 0;
  s.NRP = 0;
  ClearRunRedraws();
  directEstimates_.clear();
  directTally_ = TIntervalTally();
  // Seed and output count are noted after a pending restart and before the first sample, so
  // together they mark the place in the generator's sequence where this run begins.
  s.RUNSEED = GeneratorSeed();
  s.RUNOUTPUTS = GeneratorOutputs();
  chart.NUM = 0;
  // From here on a paint takes the redraw branch above. Setting the flag again is what makes the
  // next paint start a new run.
  s.FIRSTTIME = false;
  stopped_ = false;
  prepared_ = true;
  progressDirty_ = {};
  // This comes last because the estimates window may already draw its aids here, and these read
  // the sample count and the direct estimates that were just emptied.
  RunPrepared(CV);
  return true;
}

// A run ends in one of two ways: a search that failed, or SIM samples accepted. After a stop NUM
// stays below SIM, so both tests are needed.
bool TRunSession::Over() const { return stopped_ || chart.NUM >= CoreState.SIM; }

// One call draws at most one accepted sample. A call after the end changes nothing and returns
// kDone; kStopped is returned once, by the step whose search failed, and later calls then give
// kDone.
TStepOutcome TRunSession::Step(TChartCanvas& CV) {
  if (Over()) return TStepOutcome::kDone;
  // NUM is handed over by reference and raised inside DrawStep, so the test in Over sees the new
  // count at the next call.
  if (NextSample(CV, chart.NUM)) return TStepOutcome::kStepped;
  Stop(CV);
  return TStepOutcome::kStopped;
}

void TRunSession::Stop(TChartCanvas& CV) {
  stopped_ = true;
  // The bar was advanced for a sample that never came.
  InitProgress(CV);
  // DrawStep had already grown the bar to the next sample. When the search for sample 41 of 100
  // fails, the bar is drawn afresh and filled to 40 of 100.
  UpdateProgress(CV, ProgressFraction(chart.NUM, CoreState.SIM));
}

// The part of a step both windows share: search a sample, store its estimate and update the run's
// sums. NUM and the stored results change only on success, so a false return leaves the run as the
// last accepted sample left it.
bool TRunSession::DrawStep(TChartCanvas& CV, int32_t& NUM) {
  TCoreState& s = CoreState;
  s.ESTIMATOROK = false;
  const int32_t next = NUM + 1;
  // The bar already shows the sample about to be drawn.
  GrowProgress(CV, ProgressFraction(NUM, s.SIM), ProgressFraction(next, s.SIM));
  // Kept apart from what the step draws in the chart, so that the screen
  // update skips the unchanged chart between the two.
  progressDirty_ = progressDirty_.United(CV.TakeChartDirty());
  // Collects the samples set aside during this one search. On failure they are kept for StopText
  // to explain the stop; on success they go into the run's redraw counts.
  TRedraws redraws;
  if (!DrawAcceptableSample(&redraws)) {
    failedSearch_ = redraws;
    return false;
  }
  // NUM is raised before it is used as an index, so results are stored from RES[1] on and RES[NUM]
  // is the latest estimate. Code that reads RES[chart.NUM] must first rule out NUM 0.
  NUM = next;
  s.RES[NUM] = s.EST;
  // The direct estimator on the same sample, for "Vergelijk met de directe
  // schatter"; it draws nothing and leaves EST and DEV as they are.
  const TSampleEstimate direct = EstimateOfSample(DIRECT, s.INTERVAL);
  // This list counts from 0 where RES counts from 1: the direct estimate beside RES[NUM] stands at
  // NUM - 1.
  directEstimates_.push_back(direct.est);
  if (s.INTERVAL) TallyInterval(directTally_, direct.est, direct.dev, chart.MEAN);
  CountAcceptedSample(NUM, redraws);
  // A running sum over the accepted samples, not an average; Paint sets it back to 0 for each new
  // run.
  s.NRP = s.NRP + ResponsePercentage();
  return true;
}

TChartRect TRunSession::TakeProgressDirty() {
  // The area is handed over once and then forgotten, so the caller must use what it gets: a second
  // call before the next step returns an empty rectangle.
  const TChartRect dirty = progressDirty_;
  progressDirty_ = {};
  return dirty;
}

void TRunSession::DrawChart(TChartCanvas& CV) {
  // Draws the frame and then the contents from the state as it is. It prepares nothing, so it
  // needs a run that Paint has already set up.
  InitGraph(CV, chart);
  RedrawChart(CV);
}

bool TRunSession::RedrawForAids(TChartCanvas& CV) {
  // Before the first paint of a run there is nothing to redraw; that paint reads the choices
  // itself. The result tells the caller whether anything was drawn.
  if (!prepared_ || CoreState.FIRSTTIME) return false;
  DrawChart(CV);
  return true;
}

// Takes effect at once only if the current run is prepared, not stopped and still without a
// sample. With a sample drawn, a restart would split the run over two starts, so the seed is kept
// and Paint uses it for the next run.
void TRunSession::RestartWith(uint32_t seed) {
  TAidChoices& aids = AidChoices();
  if (prepared_ && !CoreState.FIRSTTIME && chart.NUM == 0 && !stopped_) {
    aids.restartPending = false;
    RestartGenerator(seed);
    // Paint had already noted the old start for this run, so both figures are noted again from the
    // restarted generator.
    CoreState.RUNSEED = GeneratorSeed();
    CoreState.RUNOUTPUTS = GeneratorOutputs();
    // This run is the first from the new start.
    GeneratorStart() = {seed, 1};
    runStart_ = {seed, 1};
  } else {
    aids.restartPending = true;
    aids.restartSeed = seed;
  }
}

std::string TRunSession::StopText() const {
  if (!stopped_) return std::string();
  // The hurdle the search's best samples still failed at: a standard error
  // for samples with a respondent in every stratum, a respondent in every
  // stratum for samples with 2 respondents, else 2 respondents.
  if (failedSearch_.single > 0)
    return std::string(Tx("Gestopt: geen steekproef gevonden waarvan de standaardfout te schatten is."));
  // The tests go from the last hurdle back to the first, and the first count above 0 decides. A
  // search with 40 samples set aside for an empty stratum and 1 for a single respondent therefore
  // gives the message about the standard error.
  if (failedSearch_.auxiliary > 0)
    return std::string(Tx("Gestopt: geen steekproef gevonden waarop de schatter met de hulpvariabele te berekenen is."));
  if (failedSearch_.empty > 0)
    return std::string(Tx("Gestopt: geen steekproef gevonden met respondenten in elk stratum."));
  return std::string(Tx("Gestopt: geen steekproef met minstens 2 respondenten gevonden."));
}

std::string TRunSession::RedrawText() {
  const TCoreState& s = CoreState;
  // The total is the sum of the four reasons, so the parts listed after it add up to it. With 2
  // for too few respondents and 1 for an empty stratum, the text opens with 3 samples and then
  // names the 2 and the 1.
  const int32_t total = s.REDRAWFEW + s.REDRAWEMPTY + s.REDRAWSINGLE + s.REDRAWAUX;
  std::string text = total == 1 ? std::string(Tx("1 steekproef opnieuw getrokken"))
                                : TxArgs("%1 steekproeven opnieuw getrokken", {Number(total)});
  std::vector<std::string> parts;
  if (s.REDRAWFEW > 0) parts.push_back(TxArgs("%1 met minder dan 2 respondenten", {Number(s.REDRAWFEW)}));
  if (s.REDRAWEMPTY > 0)
    parts.push_back(TxArgs("%1 met een stratum zonder respondenten", {Number(s.REDRAWEMPTY)}));
  if (s.REDRAWSINGLE > 0)
    parts.push_back(TxArgs("%1 met een stratum van 1 respondent (geen standaardfout)", {Number(s.REDRAWSINGLE)}));
  if (s.REDRAWAUX > 0)
    parts.push_back(TxArgs("%1 waarop de schatter met de hulpvariabele niet te berekenen is", {Number(s.REDRAWAUX)}));
  // The colon comes before the first part and commas before the others. Without redraws there are
  // no parts, and the sentence stays "0 steekproeven opnieuw getrokken".
  for (size_t i = 0; i < parts.size(); ++i) text += (i ? ", " : ": ") + parts[i];
  return text;
}

std::vector<std::string> TRunSession::CaptionLines() const {
  const TCoreState& s = CoreState;
  // Gives the name untranslated, as the lines below pass it through Tx themselves. A number
  // outside 1 to P gives "-".
  const auto variable = [&](int32_t v) {
    return v >= 1 && v <= s.P ? NameText(s.VARNAME[v]) : std::string("-");
  };
  std::vector<std::string> lines;
  // An example's title in the language chosen, without the spaces around it.
  std::string title(Tx(DisplayText(s.POPNAME)));
  const char* const spaces = " \t\n\v\f\r";
  const size_t first = title.find_first_not_of(spaces);
  // The length counts both ends: in "  Stad " the first letter is at 2 and the last at 5, so 5 - 2
  // + 1 = 4 characters are kept. A title of spaces alone becomes empty and is replaced by "zonder
  // titel" in the next line.
  title = first == std::string::npos ? std::string() : title.substr(first, title.find_last_not_of(spaces) - first + 1);
  lines.push_back(TxArgs("Populatie: %1 (%2 personen)", {title.empty() ? Tx("zonder titel") : title, Number(s.N)}));
  lines.push_back(TxArgs("Doelvariabele: %1%2; steekproefomvang %3",
                         {Tx(variable(s.TRGVAR)), TargetIsPercentage() ? Tx(" (percentage)") : "", Number(s.MM)}));
  if (s.NONRESP)
    lines.push_back(TxArgs("Non-respons: naar %1, respons %2% bij de laagste en %3% bij de hoogste waarde",
                           {Tx(variable(s.NRPVAR)), Number(ResponsePercentOf(s.NR1)), Number(ResponsePercentOf(s.NR2))}));
  else
    lines.emplace_back(Tx("Non-respons: geen"));
  if (s.WEIGHTING)
    lines.push_back(TxArgs("Weging: naar %1", {Tx(variable(s.AUXVAR))}));
  else
    lines.emplace_back(Tx("Weging: geen"));
  // The design line is added just when the choice differs from the default, so the number of
  // caption lines varies; a caller should not count on a fixed position.
  if (!DefaultDesignAndEstimator())
    lines.push_back(TxArgs("Ontwerp: %1; schatter: %2", {DesignDescription(), EstimatorDescription()}));
  lines.push_back(TxArgs("Steekproeven: %1 van %2 getrokken%3",
                         {Number(chart.NUM), Number(s.SIM), Stopped() ? Tx(" (de run is gestopt)") : ""}));
  lines.push_back(TxArgs("Generator: startwaarde %1, run %2 sinds die start",
                         {std::to_string(RunStart().seed), Number(RunStart().run)}));
  return lines;
}

std::string TRunSession::SampleCountText() const {
  return TxArgs("%1 van %2 steekproeven getrokken", {Number(chart.NUM), Number(CoreState.SIM)});
}

std::string TRunSession::Description() const {
  // The kind of window supplies the first sentences through ChartDescription; what follows here
  // holds for both kinds.
  std::string text = ChartDescription();
  if (!DefaultDesignAndEstimator())
    text += " " + TxArgs("Ontwerp: %1; schatter: %2.", {DesignDescription(), EstimatorDescription()});
  // Samples set aside change what the estimates stand for: never left out.
  const TCoreState& s = CoreState;
  if (s.REDRAWFEW + s.REDRAWEMPTY + s.REDRAWSINGLE + s.REDRAWAUX > 0) text += " " + RedrawText() + ".";
  // The test for an empty list also guards the division below: before the first sample there is no
  // direct estimate to average.
  if (AidChoices().compareDirect && !directEstimates_.empty()) {
    double mean = 0;
    for (const double e : directEstimates_) mean += e;
    mean = mean / static_cast<double>(directEstimates_.size());
    text += " " + TxArgs("Directe schatter op dezelfde steekproeven: gemiddelde %1.", {AxisValueText(mean)});
  }
  // The reason for the stop goes in front, so that a listener hears it before the figures.
  if (stopped_) return StopText() + " " + text;
  return text;
}

std::string TRunSession::DetailsText() const {
  const TCoreState& s = CoreState;
  // Without a valid target the figures below have nothing to refer to, so this test has to precede
  // ComputeRunDetails.
  if (s.TRGVAR < 1 || s.TRGVAR > s.P) return std::string(Tx("Nog geen populatie ingelezen."));
  // k is the number of estimates the figures rest on, held between 0 and the smaller of SIM and
  // MAXSIM. The lines below show a dash for what k estimates cannot give.
  const int32_t k = std::clamp(chart.NUM, 0, std::min(s.SIM, MAXSIM));
  const TRunDetails d = ComputeRunDetails(k, chart.MEAN);
  const std::string dash = "-";
  const bool perc = TargetIsPercentage();
  std::vector<std::string> lines;
  lines.push_back(TxArgs("Doelvariabele: %1%2", {VariableName(s.TRGVAR), perc ? Tx(" (percentage)") : ""}));
  lines.push_back(TxArgs("Steekproeven: %1 van %2", {Number(k), Number(s.SIM)}));
  lines.push_back(TxArgs("Omvang steekproef: %1", {Number(s.MM)}));
  lines.push_back("");
  lines.push_back(TxArgs("Populatiewaarde: %1", {TargetValueText(d.populationValue)}));
  lines.push_back(TxArgs("Gemiddelde van de schattingen: %1", {k > 0 ? TargetValueText(d.meanOfEstimates) : dash}));
  // A bias needs one estimate, its simulation error at least two, because the error comes from the
  // spread between estimates. After a single sample the line therefore shows the bias without the
  // bracketed part.
  lines.push_back(TxArgs("Geschatte vertekening: %1%2",
                         {k > 0 ? TargetValueText(d.bias) : dash,
                          k > 1 ? TxArgs(" (simulatiefout %1)", {SimulationErrorText(d.biasError)}) : ""}));
  const bool theory = AidChoices().responseTheory;
  lines.push_back(theory ? TxArgs("Standaardfout (theoretisch, volledige respons): %1", {TargetValueText(d.theoreticalError)})
                         : TxArgs("Standaardfout (theoretisch): %1", {TargetValueText(d.theoreticalError)}));
  // A spread takes two estimates, so this stays a dash after the first sample, while the root mean
  // squared error below is measured from the population value and needs just one.
  lines.push_back(TxArgs("Standaardfout (gesimuleerd): %1", {k > 1 ? TargetValueText(d.simulatedError) : dash}));
  lines.push_back(TxArgs("Wortel gemiddelde kwadratische fout: %1",
                         {k > 0 ? TargetValueText(d.rootMeanSquaredError) : dash}));
  if (theory) {
    // What the response model lets one expect, beside what the run gave.
    const TResponseTheory t = ComputeResponseTheory();
    const TResponseTheoryTexts texts = ResponseTheoryTexts();
    lines.push_back("");
    lines.emplace_back(Tx("Theorie onder het responsmodel:"));
    lines.push_back(TxArgs("Verwachting onder non-respons: %1", {texts.expectedValue}));
    lines.push_back(TxArgs("Vertekening (verwacht): %1", {texts.bias}));
    // The difference is also given in simulation errors, so the error must be above 0 to divide
    // by. A mean of 0.52 against an expectation of 0.50 with an error of 0.01 gives 2.0.
    if (t.defined && k > 1 && d.biasError > 0)
      lines.push_back(TxArgs("Gemiddelde van de schattingen min verwachting: %1 (%2 simulatiefouten)",
                             {TargetValueText(d.meanOfEstimates - t.expectedValue),
                              FixedText((d.meanOfEstimates - t.expectedValue) / d.biasError, 1, 1)}));
    lines.push_back(TxArgs("Standaardfout onder non-respons: %1", {texts.standardError}));
    lines.push_back(TxArgs("Wortel uit de gemiddelde kwadratische fout: %1", {texts.rootMeanSquaredError}));
    lines.push_back(TxArgs("Ontwerpeffect van de gewichten (1 + CV²): %1", {texts.designEffect}));
    lines.push_back(TxArgs("Kans op opnieuw trekken: %1", {texts.redrawChance}));
  }
  if (AidChoices().compareDirect) {
    // The same samples, the direct estimator: what the estimator of the run buys.
    const TEstimatesSpread direct = SpreadOfEstimates(directEstimates_);
    lines.push_back("");
    lines.emplace_back(Tx("Vergelijk met de directe schatter (dezelfde steekproeven):"));
    lines.push_back(TxArgs("Gemiddelde van de directe schattingen: %1", {direct.count > 0 ? TargetValueText(direct.mean) : dash}));
    lines.push_back(TxArgs("Standaardfout van de directe schatter (gesimuleerd): %1",
                           {direct.count > 1 ? TargetValueText(direct.error) : dash}));
    lines.push_back(TxArgs("Standaardfout van de directe schatter (theoretisch): %1",
                           {TargetValueText(TheoryOf(DIRECT).error)}));
    // DrawStep tallies the direct estimator's intervals just for runs with INTERVAL set, so
    // without it there is no coverage to report.
    if (s.INTERVAL)
      lines.push_back(TxArgs("Percentage correcte intervallen van de directe schatter: %1",
                             {directTally_.count > 0 ? CoveragePercentageText(directTally_.covers, directTally_.count)
                                                     : dash}));
  }
  lines.push_back("");
  lines.push_back(s.WEIGHTING ? TxArgs("Weging: ja, naar %1", {VariableName(s.AUXVAR)})
                              : std::string(Tx("Weging: nee")));
  if (!DefaultDesignAndEstimator()) {
    lines.push_back(TxArgs("Ontwerp: %1", {DesignDescription()}));
    lines.push_back(TxArgs("Schatter: %1", {EstimatorDescription()}));
  }
  if (s.NONRESP)
    lines.push_back(TxArgs("Non-respons: ja, naar %1 (respons %2% bij de laagste, %3% bij de hoogste waarde)",
                           {VariableName(s.NRPVAR), Number(ResponsePercentOf(s.NR1)),
                            Number(ResponsePercentOf(s.NR2))}));
  else
    lines.push_back(std::string(Tx("Non-respons: nee")));
  lines.push_back(
      TxArgs("Waargenomen respons: %1", {k > 0 ? FixedText(d.responsePercentage, 1, 1) + "%" : dash}));
  lines.push_back(RedrawText());
  // The window's own lines go before the closing note on percentages, so that the note covers them
  // too.
  AddDetails(lines);
  if (perc) {
    lines.push_back("");
    lines.push_back(std::string(Tx("Percentages en standaardfouten in procenten (procentpunten).")));
  }
  return Joined(lines);
}

std::string TRunSession::LastSampleSummary() const {
  const TCoreState& s = CoreState;
  // RES is filled from index 1, so without this test the summary would read an estimate that no
  // sample produced.
  if (chart.NUM == 0) return std::string(Tx("Nog geen steekproef getrokken in deze run."));
  std::string text = TxArgs("Steekproef %1 van %2: %3 getrokken, %4 respondenten; schatting %5.",
                            {Number(chart.NUM), Number(s.SIM), Number(s.MM), Number(s.M),
                             TargetValueText(s.RES[chart.NUM])});
  if (stopped_) text += Tx(" De run is gestopt; de lijst toont de laatste poging.");
  return text;
}

namespace {

// `text` right-aligned in `width` characters (a longer text stays whole).
std::string Right(const std::string& text, size_t width) {
  // Counts UTF-8 characters, not bytes: continuation bytes have the form 10xxxxxx and are skipped.
  // A name such as "één" is 5 bytes but counts as 3, so it gets 3 more spaces in a column of 6.
  // This keeps the columns straight for accented names.
  size_t characters = 0;
  for (const char c : text) characters += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  return characters >= width ? text : std::string(width - characters, ' ') + text;
}

// A value as the population file gives it, without needless decimals.
std::string DataText(double value) {
  char text[40];
  // The g format drops trailing zeros: 1250.50 becomes 1250.5 and 3.0 becomes 3. Twelve digits
  // with sign, point and exponent stay well within the 40 bytes.
  std::snprintf(text, sizeof text, "%.12g", value);
  return text;
}

bool HasTarget() { return CoreState.TRGVAR >= 1 && CoreState.TRGVAR <= CoreState.P; }

}  // namespace

std::string TRunSession::LastSampleList() const {
  const TCoreState& s = CoreState;
  // An empty text stands for no list, before the first sample as well as without a valid target
  // variable.
  if (chart.NUM == 0 || !HasTarget()) return std::string();
  std::vector<std::string> lines;
  // Beside today's drawing and estimators, each record's inclusion
  // probability and, for a respondent, its weight in the estimate.
  const bool weights = !DefaultDesignAndEstimator();
  // The weights are requested once for the whole sample and then read by row number; in a default
  // run the vector stays empty and is not read.
  const std::vector<double> weight = weights ? SampleWeights() : std::vector<double>();
  lines.push_back(Right(std::string(Tx("Nr")), 6) + " " + Right(std::string(Tx("Record")), 7) + " " +
                  Right(VariableName(s.TRGVAR), 20) + "  " + std::string(Tx("Respons")) +
                  (weights ? "  " + Right(std::string(Tx("Insluitkans")), 11) + " " + Right(std::string(Tx("Gewicht")), 10)
                           : std::string()));
  int32_t i = 0;
  for (const TSampleRow& row : LastSampleRows()) {
    // Raised before use, so rows count from 1 and the weight of a row is read at that same number,
    // not at one less.
    ++i;
    // The answer is padded to 7 characters, the width of the heading "Respons", only when more
    // columns follow. Otherwise the width 0 leaves it as it is, without spaces before it.
    std::string line = Right(Number(i), 6) + " " + Right(Number(row.record), 7) + " " + Right(DataText(row.value), 20) +
                       "  " + Right(std::string(row.responded ? Tx("ja") : Tx("nee")), weights ? 7 : 0);
    if (weights) {
      // A weight is shown for respondents alone; the size test keeps the index inside the vector.
      // Other rows get "-", while the inclusion probability is given for both.
      const bool counted = row.responded && static_cast<size_t>(i) < weight.size();
      line += "  " + Right(FixedText(InclusionProbabilityOf(row.record), 1, 4), 11) + " " +
              Right(counted ? FixedText(weight[static_cast<size_t>(i)], 1, 2) : std::string("-"), 10);
    }
    lines.push_back(line);
  }
  return Joined(lines);
}

TRunSession::TTable TRunSession::LastSampleStrataTable() const {
  const TCoreState& s = CoreState;
  TTable table;
  // Without weighting there are no strata to list. The table then comes back with neither header
  // nor rows, which a caller can test for.
  if (chart.NUM == 0 || !HasTarget() || !s.WEIGHTING) return table;
  const bool perc = TargetIsPercentage();
  auto value = [perc](double v) { return perc ? FixedText(100 * v, 1, 2) : FixedText(v, 1, 4); };
  // For a percentage variable the stratum number is shown one lower, so strata 1 and 2 appear as 0
  // and 1. For other variables it is shown unchanged.
  const bool auxPercentage = s.AUXVAR >= 1 && s.AUXVAR <= MAXVAR && s.PERCENTAGE[s.AUXVAR];
  double shares = 0;
  double respondentShares = 0;
  int32_t respondents = 0;
  double total = 0;
  for (const TStratumRow& row : LastSampleStrata()) {
    shares += row.W;
    respondentShares += row.respondentShare;
    respondents += row.respondents;
    total = row.contribution + total;
    // A stratum without respondents has no weight or mean to show and gets dashes there, but its
    // share W still counts in the total row.
    table.rows.push_back({Number(row.stratum - (auxPercentage ? 1 : 0)), FixedText(row.W, 1, 4),
                          Number(row.respondents), FixedText(row.respondentShare, 1, 4),
                          row.respondents > 0 ? FixedText(row.weight, 1, 3) : "-",
                          row.respondents > 0 ? value(row.mean) : "-", value(row.contribution)});
  }
  // The sums are formatted from the unrounded values, so the last digit can differ from adding up
  // the rounded rows. Weight and mean stay blank, as a sum of them says nothing.
  table.rows.push_back({std::string(Tx("Totaal")), FixedText(shares, 1, 4), Number(respondents),
                        FixedText(respondentShares, 1, 4), "", "", value(total)});
  table.header = {VariableName(s.AUXVAR), "W", std::string(Tx("Respondenten")), std::string(Tx("Aandeel resp.")),
                  std::string(Tx("Gewicht")), std::string(Tx("Gemiddelde")), std::string(Tx("Bijdrage"))};
  return table;
}

// ---- The estimates window ----

void TEstimatesSession::PrepareData() {
  // A run that drew nothing leaves the one before it as the previous run;
  // runs of another population or target are no previous run at all.
  if (estimatesEpoch_ != ComparableRunsEpoch()) {
    runEstimates_.clear();
    previousEstimates_.clear();
    estimatesEpoch_ = ComparableRunsEpoch();
  }
  // Only a run with estimates replaces the previous one: after a run of 100 samples and then one
  // without any, the 100 are still the previous run. A moved-from vector has no promised contents,
  // hence the clear that follows.
  if (!runEstimates_.empty()) previousEstimates_ = std::move(runEstimates_);
  runEstimates_.clear();
  PrepareChartState(chart);
}

void TEstimatesSession::RunPrepared(TChartCanvas& CV) {
  // The settings may have changed since the last run, so the curve has to be worked out again when
  // it is first needed.
  curveKnown_ = false;
  // Kept as the scale the run began with: CompressionShown compares the current DY2 with it.
  // PrepareData has set DY2 by this time.
  startDY2_ = chart.DY2;
  overflow_ = THistogramOverflow();
  // The previous run's outline is there before the first sample.
  if (AidChoices().previousRun) RedrawHistogramWithAids(CV, chart, AidsToDraw());
}

void TEstimatesSession::KnowCurve() const {
  // Works out the curve at most once a run, on first demand. The flag is set before the ranges are
  // tested, so settings that fail the test leave mean and error at 0 and are not tried again.
  if (curveKnown_) return;
  const TCoreState& s = CoreState;
  curveKnown_ = true;
  curveMean_ = 0;
  curveError_ = 0;
  // The curve's mean and standard error belong to this run's settings (the
  // strata were formed on the run's first paint).
  if (s.N >= 2 && s.MM >= 1 && s.MM <= s.N && s.TRGVAR >= 1 && s.TRGVAR <= s.P) {
    // ComputeParameters leaves its results in CoreState; they are copied so that the curve keeps
    // this run's values.
    ComputeParameters();
    curveMean_ = s.TMEAN;
    curveError_ = s.TERROR;
  }
}

bool TEstimatesSession::NextSample(TChartCanvas& CV, int32_t& NUM) {
  if (!DrawStep(CV, NUM)) return false;
  const double EST = CoreState.EST;
  // The estimate is added before the bar is tested, because FitCompression counts from this list
  // and would otherwise miss the newest sample.
  runEstimates_.push_back(EST);
  const int32_t X = HistogramBin(chart, EST);
  // Tests whether one more estimate still fits in the bar. With DY and DY2 both 8 the height is
  // 240: the 30th estimate reaches 240 and fits, the 31st would need 248. If FitCompression cannot
  // lower the factor further it returns false, and the estimate goes the normal way below.
  if (AidChoices().autoCompression && (CoreState.FRQ[X] + 1) * chart.DY2 > 30 * chart.DY &&
      FitCompression()) {
    // The bars were counted anew at the new factor, this estimate with them:
    // the whole chart is drawn again.
    overflow_ = HistogramOverflow(chart);
    InitGraph(CV, chart);
    RedrawChart(CV);
    return true;
  }
  // What the bars leave out is counted as it happens: the description
  // follows every step.
  if (!AddToHistogram(CV, chart, X)) {
    // Kept per bar and in total; the total is what the description and the details report.
    ++overflow_.notShown[X];
    ++overflow_.notShownTotal;
    DrawFullBarMark(CV, chart, X);
    // The mark may cover the population line, so the line is drawn again if it touches this bar.
    // With XMEAN at 200 a bar that starts at 201 still counts, but one whose right edge is 200
    // does not.
    if (BarLeft(chart, X) <= chart.XMEAN + 1 && chart.XMEAN < BarRight(chart, X))
      DrawPopulationLine(CV, chart);
  }
  if (const int32_t side = BeyondBars(chart, EST)) {
    // A negative side means left of the bars, a positive one right. Such an estimate has also been
    // through the outermost bar above, so these counts overlap with the bars.
    ++(side < 0 ? overflow_.beyondLeft : overflow_.beyondRight);
    DrawBeyondArrow(CV, chart, side);
    // The line stays on top, as a redraw draws it (it can stand beside bar 50).
    DrawPopulationLine(CV, chart);
  }
  // The aids move with every estimate: the whole histogram is drawn again.
  if (AidChoices().AnyEstimatesAid()) RedrawHistogramWithAids(CV, chart, AidsToDraw());
  return true;
}

bool TEstimatesSession::FitCompression() {
  // The same height limit as in NextSample. With DY and DY2 both 8 and 70 estimates in the fullest
  // bar, 560 is over 240; at factor 4 it is 280, at factor 2 it is 140, and there the halving
  // ends.
  const int32_t top = 30 * chart.DY;
  int32_t most = 0;
  {
    // Indexed by bar number, with the bars at 1 to 50 and slot 0 left over. The counts come from
    // the estimates themselves, not from FRQ, so estimates a full bar could not show are included.
    int32_t counted[51] = {};
    for (const double EST : runEstimates_) most = std::max(most, ++counted[HistogramBin(chart, EST)]);
  }
  // False means nothing was changed: either the fullest bar fits or the factor is already 1.
  // Callers recount the overflow only after a true result.
  if (most * chart.DY2 <= top || chart.DY2 <= 1) return false;
  // Each doubling of the factor halves the height of one estimate: 1, 2, 4, 8.
  while (chart.DY2 > 1 && most * chart.DY2 > top) chart.DY2 /= 2;
  const std::array<int32_t, 51> counts = HistogramCounts(chart, runEstimates_);
  // FRQ is replaced as a whole at the new factor. The caller must then renew overflow_ and redraw
  // the chart, since the bars on screen still have the old scale.
  for (int32_t X = 1; X <= 50; ++X) CoreState.FRQ[X] = counts[X];
  return true;
}

int32_t TEstimatesSession::CompressionShown() const {
  // No division by a factor below 1, and no change to report while the factor is what the run
  // began with. After a fall from 8 to 2 a COMPRESSION of 1 is shown as 1 * (8 / 2) = 4; the
  // setting itself is not altered.
  if (chart.DY2 < 1 || chart.DY2 >= startDY2_) return CoreState.COMPRESSION;
  return CoreState.COMPRESSION * (startDY2_ / chart.DY2);
}

void TEstimatesSession::RedrawChart(TChartCanvas& CV) {
  // Switched on during a run: bars already full are fitted at once.
  if (AidChoices().autoCompression && chart.NUM > 0 && FitCompression()) overflow_ = HistogramOverflow(chart);
  if (AidChoices().AnyEstimatesAid())
    RedrawHistogramWithAids(CV, chart, AidsToDraw());
  else
    RedrawHistogram(CV, chart);
}

TEstimatesAids TEstimatesSession::AidsToDraw() const {
  // Gathers what the chosen aids need from the state of this moment. An aid that is off is not
  // computed, so a redraw costs no more than the choices ask.
  const TAidChoices& choices = AidChoices();
  TEstimatesAids aids;
  aids.samples = chart.NUM;
  aids.meanLine = choices.meanLine;
  if (aids.meanLine) aids.meanOfEstimates = MeanOfEstimates(chart.NUM);
  aids.compare = choices.compareDirect;
  if (aids.compare) aids.compareCounts = HistogramCounts(chart, DirectEstimates());
  aids.previousRun = choices.previousRun;
  // The earlier estimates are counted in the bars of the current chart, so both runs share one
  // scale even if the earlier run had another.
  if (aids.previousRun) aids.previousCounts = HistogramCounts(chart, previousEstimates_);
  aids.normalCurve = choices.normalCurve;
  if (aids.normalCurve) KnowCurve();
  // These are this run's values only after KnowCurve, so they should be used together with
  // normalCurve.
  aids.TMEAN = curveMean_;
  aids.TERROR = curveError_;
  // Under the default design and estimator the line uses the full response theory; otherwise the
  // first-order value. In both cases it is drawn only if the theory is defined for these settings.
  if (choices.responseTheory && DefaultDesignAndEstimator()) {
    const TResponseTheory theory = ComputeResponseTheory();
    aids.expectedLine = theory.defined;
    aids.expectedValue = theory.expectedValue;
  } else if (choices.responseTheory) {
    // Beside today's drawing and estimators the line stands at the
    // first-order value that Details and the statistics window show.
    const TFirstOrderResponse first = FirstOrderUnderResponse();
    aids.expectedLine = first.defined;
    aids.expectedValue = first.expectedValue;
  }
  return aids;
}

std::string TEstimatesSession::ChartDescription() const {
  const std::string population = AxisValueText(chart.MEAN);
  std::string text = TxArgs("%1 van %2 steekproeven. ", {Number(chart.NUM), Number(CoreState.SIM)});
  // Without a sample there is no last estimate, and RES[0] holds none, so the text ends with the
  // population value.
  if (chart.NUM == 0) return text + TxArgs("Populatiewaarde %1.", {population});
  const double last = CoreState.RES[chart.NUM];
  const std::string_view where = last < chart.MEAN   ? Tx("onder")
                                 : last > chart.MEAN ? Tx("boven")
                                                     : Tx("gelijk aan");
  text += TxArgs("Laatste schatting %1, %2 de populatiewaarde %3.", {AxisValueText(last), where, population});
  if (AidChoices().meanLine)
    text += TxArgs(" Gemiddelde van de schattingen %1.", {AxisValueText(MeanOfEstimates(chart.NUM))});
  const std::string overflow = OverflowText();
  if (!overflow.empty()) text += " " + overflow;
  // Mentioned only when the factor has really moved away from the setting during the run.
  if (CompressionShown() != CoreState.COMPRESSION)
    text += TxArgs(" Compressie automatisch verhoogd tot %1.", {Number(CompressionShown())});
  return text;
}

void TEstimatesSession::AddDetails(std::vector<std::string>& lines) const {
  const THistogramOverflow& overflow = overflow_;
  lines.push_back("");
  std::string compression = TxArgs("Compressie: %1", {Number(CompressionShown())});
  if (CompressionShown() != CoreState.COMPRESSION)
    compression += TxArgs(" (automatisch verhoogd van %1)", {Number(CoreState.COMPRESSION)});
  lines.push_back(compression);
  lines.push_back(TxArgs("Schattingen niet getoond (staaf vol): %1", {Number(overflow.notShownTotal)}));
  lines.push_back(TxArgs("Schattingen buiten de staven, in de buitenste staaf geteld: %1 links, %2 rechts",
                         {Number(overflow.beyondLeft), Number(overflow.beyondRight)}));
}

std::string TEstimatesSession::OverflowText() const {
  const THistogramOverflow& overflow = overflow_;
  std::vector<std::string> parts;
  if (overflow.notShownTotal > 0)
    parts.push_back(TxArgs("%1 niet getoond omdat hun staaf vol is", {Number(overflow.notShownTotal)}));
  if (overflow.beyondLeft > 0)
    parts.push_back(TxArgs("%1 links buiten de staven, in de eerste staaf geteld", {Number(overflow.beyondLeft)}));
  if (overflow.beyondRight > 0)
    parts.push_back(
        TxArgs("%1 rechts buiten de staven, in de laatste staaf geteld", {Number(overflow.beyondRight)}));
  // An empty result tells ChartDescription to leave the sentence out. With 3 not shown and 1
  // beyond the left side, the text names the 3 first and the 1 after a comma.
  if (parts.empty()) return std::string();
  std::string text(Tx("Schattingen: "));
  for (size_t i = 0; i < parts.size(); ++i) text += (i ? ", " : "") + parts[i];
  return text + ".";
}

// ---- The interval window ----

void TIntervalsSession::PrepareData() {
  PrepareChartState(chart);
  // The count of correct intervals and the marks of what the plot holds belong to one run; left
  // standing they would mix the last run's intervals into the new percentage.
  chart.CORRECT = 0;
  for (bool& present : chart.PRESENT) present = false;
  tally_ = TIntervalTally();
  marks_ = TIntervalMarks();
}

bool TIntervalsSession::NextSample(TChartCanvas& CV, int32_t& NUM) {
  if (!DrawStep(CV, NUM)) return false;
  const double EST = CoreState.EST, DEV = CoreState.DEV;
  // DrawStep has raised NUM, so the standard error lands at the same index as its estimate in RES.
  chart.SE[NUM] = DEV;
  // The limits are kept for the description, which can be asked for long after EST and DEV have
  // been overwritten.
  lastLow_ = EST - Z95 * DEV;
  lastUpp_ = EST + Z95 * DEV;
  // Chart, marks and tally are all kept up whether or not missed intervals are marked, so that the
  // choice can be switched on halfway and show the whole run.
  AddInterval(chart, EST, DEV);
  AddIntervalMark(marks_, chart, EST, DEV);
  TallyInterval(tally_, EST, DEV, chart.MEAN);
  RedrawPlot(CV);
  return true;
}

void TIntervalsSession::RedrawPlot(TChartCanvas& CV) {
  // The leading :: below picks the free function; inside the class its name is hidden by this
  // method.
  if (AidChoices().markMissed)
    RedrawPlotMarked(CV, chart, marks_, tally_);
  else
    ::RedrawPlot(CV, chart);
}

std::string TIntervalsSession::ChartDescription() const {
  const std::string population = AxisValueText(chart.MEAN);
  std::string text = TxArgs("%1 van %2 steekproeven. ", {Number(chart.NUM), Number(CoreState.SIM)});
  // This return also protects the limits of the last interval: PrepareData does not reset them, so
  // before the first sample they may stem from an earlier run.
  if (chart.NUM == 0) return text + TxArgs("Populatiewaarde %1.", {population});
  const bool covers = IntervalCovers(lastLow_, lastUpp_, chart.MEAN);
  text += TxArgs("Laatste interval van %1 tot %2, %3. Percentage correcte intervallen: %4.",
                 {AxisValueText(lastLow_), AxisValueText(lastUpp_),
                  covers ? TxArgs("bevat de populatiewaarde %1", {population})
                         : TxArgs("bevat de populatiewaarde %1 niet", {population}),
                  CoveragePercentageText(chart.CORRECT, chart.NUM)});
  if (AidChoices().markMissed) text += " " + MissesCountText(tally_) + ".";
  return text;
}

void TIntervalsSession::AddDetails(std::vector<std::string>& lines) const {
  lines.push_back("");
  // The dash avoids a percentage of 0 samples; the same goes for the mean standard error below,
  // which divides by the tally's count.
  lines.push_back(TxArgs("Percentage correcte intervallen: %1",
                         {chart.NUM == 0 ? std::string("-") : CoveragePercentageText(chart.CORRECT, chart.NUM)}));
  lines.push_back(
      TxArgs("Gemist, te hoog (interval geheel boven de populatiewaarde): %1", {Number(tally_.tooHigh)}));
  lines.push_back(
      TxArgs("Gemist, te laag (interval geheel onder de populatiewaarde): %1", {Number(tally_.tooLow)}));
  lines.push_back(TxArgs("Gemiddelde geschatte standaardfout: %1",
                         {tally_.count > 0 ? TargetValueText(tally_.sumDEV / tally_.count) : std::string("-")}));
}

// ---- Pacing ----

bool TRunPacer::SlowRunEnded() {
  // The count goes down before the check, so the run that just ended no longer holds the window
  // open. A true result tells the caller to close it now.
  --slowRuns_;
  return RunEnded();
}

bool TRunPacer::FastRunEnded() {
  --fastRuns_;
  return RunEnded();
}

bool TRunPacer::RunEnded() {
  // A postponed close waits for both kinds of run. With one slow and one fast run going, the first
  // to end gives false and the second gives true.
  if (slowRuns_ > 0 || fastRuns_ > 0 || !closeAsked_) return false;
  // Cleared so that the request is answered once; a later run that ends does not close the window
  // again.
  closeAsked_ = false;
  return true;
}

bool TRunPacer::CloseAsked() {
  // A run to its end is completed first, a slow one at full speed; the
  // window closes when it is complete.
  if (slowRuns_ > 0 || fastRuns_ > 0) {
    // The request is remembered, and RunEnded reports it when the last run is over. True from this
    // method means that nothing is running and the window may close at once.
    closeAsked_ = true;
    return false;
  }
  return true;
}
