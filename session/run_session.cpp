// SPDX-FileCopyrightText: 2026 Kavrund developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "session/run_session.h"

#include <algorithm>
#include <cstdio>

#include "chart/chart_frame.h"
#include "chart/histogram.h"
#include "core/estimators.h"
#include "core/number_text.h"
#include "core/run_checks.h"
#include "core/sampler.h"
#include "core/target_text.h"
#include "core/text_bytes.h"

namespace {

std::string Number(int64_t value) { return std::to_string(value); }

// A variable's name as the file gives it, or "-" for none.
std::string VariableName(int32_t variable) {
  if (variable < 1 || variable > MAXVAR) return "-";
  return NameText(CoreState.VARNAME[variable]);
}

std::string Joined(const std::vector<std::string>& lines) {
  std::string text;
  for (size_t i = 0; i < lines.size(); ++i) text += (i ? "\n" : "") + lines[i];
  return text;
}

}  // namespace

// ---- What both kinds share ----

bool TRunSession::Paint(TChartCanvas& CV) {
  TCoreState& s = CoreState;
  if (!s.FIRSTTIME) {
    InitGraph(CV, chart);
    RedrawChart(CV);
    // The bar is drawn step by step; a repaint puts it back where the run is.
    InitProgress(CV);
    UpdateProgress(CV, ProgressFraction(chart.NUM, s.SIM));
    return false;
  }
  TAidChoices& aids = AidChoices();
  if (aids.restartPending) {
    // "Opnieuw beginnen" chosen during an earlier run: this run starts from
    // the restarted generator.
    aids.restartPending = false;
    RestartGenerator(aids.restartSeed);
  }
  PrepareData();
  InitGraph(CV, chart);
  InitProgress(CV);
  if (s.WEIGHTING) ComputeAuxPop();
  for (int32_t& count : s.FRQ) count = 0;
  s.NRP = 0;
  chart.NUM = 0;
  s.FIRSTTIME = false;
  stopped_ = false;
  prepared_ = true;
  progressDirty_ = {};
  RunPrepared(CV);
  return true;
}

bool TRunSession::Over() const { return stopped_ || chart.NUM >= CoreState.SIM; }

TStepOutcome TRunSession::Step(TChartCanvas& CV) {
  if (Over()) return TStepOutcome::kDone;
  if (NextSample(CV, chart.NUM)) return TStepOutcome::kStepped;
  Stop(CV);
  return TStepOutcome::kStopped;
}

void TRunSession::Stop(TChartCanvas& CV) {
  stopped_ = true;
  // The bar was advanced for a sample that never came.
  InitProgress(CV);
  UpdateProgress(CV, ProgressFraction(chart.NUM, CoreState.SIM));
}

bool TRunSession::DrawStep(TChartCanvas& CV, int32_t& NUM) {
  TCoreState& s = CoreState;
  s.ESTIMATOROK = false;
  const int32_t next = NUM + 1;
  // The bar already shows the sample about to be drawn.
  GrowProgress(CV, ProgressFraction(NUM, s.SIM), ProgressFraction(next, s.SIM));
  // Kept apart from what the step draws in the chart, so that the screen
  // update skips the unchanged chart between the two.
  progressDirty_ = progressDirty_.United(CV.TakeChartDirty());
  if (!DrawAcceptableSample()) return false;
  NUM = next;
  s.RES[NUM] = s.EST;
  s.NRP = s.NRP + ResponsePercentage();
  return true;
}

TChartRect TRunSession::TakeProgressDirty() {
  const TChartRect dirty = progressDirty_;
  progressDirty_ = {};
  return dirty;
}

void TRunSession::DrawChart(TChartCanvas& CV) {
  InitGraph(CV, chart);
  RedrawChart(CV);
}

bool TRunSession::RedrawForAids(TChartCanvas& CV) {
  if (!prepared_ || CoreState.FIRSTTIME) return false;
  DrawChart(CV);
  return true;
}

void TRunSession::RestartWith(uint32_t seed) {
  TAidChoices& aids = AidChoices();
  if (prepared_ && !CoreState.FIRSTTIME && chart.NUM == 0 && !stopped_) {
    aids.restartPending = false;
    RestartGenerator(seed);
  } else {
    aids.restartPending = true;
    aids.restartSeed = seed;
  }
}

std::string TRunSession::StopText() const {
  if (!stopped_) return std::string();
  return CoreState.M < 2
             ? "Gestopt: geen steekproef met minstens 2 respondenten gevonden."
             : "Gestopt: geen steekproef gevonden waarvan de standaardfout te schatten is.";
}

std::string TRunSession::SampleCountText() const {
  return Number(chart.NUM) + " van " + Number(CoreState.SIM) + " steekproeven getrokken";
}

std::string TRunSession::Description() const {
  if (stopped_) return StopText() + " " + ChartDescription();
  return ChartDescription();
}

std::string TRunSession::DetailsText() const {
  const TCoreState& s = CoreState;
  if (s.TRGVAR < 1 || s.TRGVAR > s.P) return "Nog geen populatie ingelezen.";
  const int32_t k = std::clamp(chart.NUM, 0, std::min(s.SIM, MAXSIM));
  const TRunDetails d = ComputeRunDetails(k, chart.MEAN);
  const std::string dash = "-";
  const bool perc = TargetIsPercentage();
  std::vector<std::string> lines;
  lines.push_back("Doelvariabele: " + VariableName(s.TRGVAR) + (perc ? " (percentage)" : ""));
  lines.push_back("Steekproeven: " + Number(k) + " van " + Number(s.SIM));
  lines.push_back("Omvang steekproef: " + Number(s.MM));
  lines.push_back("");
  lines.push_back("Populatiewaarde: " + TargetValueText(d.populationValue));
  lines.push_back("Gemiddelde van de schattingen: " +
                  (k > 0 ? TargetValueText(d.meanOfEstimates) : dash));
  lines.push_back("Vertekening: " + (k > 0 ? TargetValueText(d.bias) : dash) +
                  (k > 1 ? " (simulatiefout " + TargetValueText(d.biasError) + ")" : ""));
  lines.push_back("Standaardfout (theoretisch): " + TargetValueText(d.theoreticalError));
  lines.push_back("Standaardfout (gesimuleerd): " +
                  (k > 1 ? TargetValueText(d.simulatedError) : dash));
  lines.push_back("Wortel gemiddelde kwadratische fout: " +
                  (k > 0 ? TargetValueText(d.rootMeanSquaredError) : dash));
  lines.push_back("");
  lines.push_back(s.WEIGHTING ? "Weging: ja, naar " + VariableName(s.AUXVAR) : "Weging: nee");
  if (s.NONRESP)
    lines.push_back("Non-respons: ja, naar " + VariableName(s.NRPVAR) + " (respons " +
                    Number(ResponsePercentOf(s.NR1)) + "% bij de laagste, " +
                    Number(ResponsePercentOf(s.NR2)) + "% bij de hoogste waarde)");
  else
    lines.push_back("Non-respons: nee");
  lines.push_back("Waargenomen respons: " +
                  (k > 0 ? FixedText(d.responsePercentage, 1, 1) + "%" : dash));
  AddDetails(lines);
  if (perc) {
    lines.push_back("");
    lines.push_back("Percentages en standaardfouten in procenten (procentpunten).");
  }
  return Joined(lines);
}

std::string TRunSession::LastSampleSummary() const {
  const TCoreState& s = CoreState;
  if (chart.NUM == 0) return "Nog geen steekproef getrokken in deze run.";
  std::string text = "Steekproef " + Number(chart.NUM) + " van " + Number(s.SIM) + ": " +
                     Number(s.MM) + " getrokken, " + Number(s.M) + " respondenten; schatting " +
                     TargetValueText(s.RES[chart.NUM]) + ".";
  if (stopped_) text += " De run is gestopt; de lijst toont de laatste poging.";
  return text;
}

namespace {

// `text` right-aligned in `width` characters (a longer text stays whole).
std::string Right(const std::string& text, size_t width) {
  size_t characters = 0;
  for (const char c : text) characters += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  return characters >= width ? text : std::string(width - characters, ' ') + text;
}

// A value as the population file gives it, without needless decimals.
std::string DataText(double value) {
  char text[40];
  std::snprintf(text, sizeof text, "%.12g", value);
  return text;
}

bool HasTarget() { return CoreState.TRGVAR >= 1 && CoreState.TRGVAR <= CoreState.P; }

}  // namespace

std::string TRunSession::LastSampleList() const {
  const TCoreState& s = CoreState;
  if (chart.NUM == 0 || !HasTarget()) return std::string();
  std::vector<std::string> lines;
  lines.push_back(Right("Nr", 6) + " " + Right("Record", 7) + " " + Right(VariableName(s.TRGVAR), 20) +
                  "  Respons");
  int32_t i = 0;
  for (const TSampleRow& row : LastSampleRows())
    lines.push_back(Right(Number(++i), 6) + " " + Right(Number(row.record), 7) + " " +
                    Right(DataText(row.value), 20) + "  " + (row.responded ? "ja" : "nee"));
  return Joined(lines);
}

TRunSession::TTable TRunSession::LastSampleStrataTable() const {
  const TCoreState& s = CoreState;
  TTable table;
  if (chart.NUM == 0 || !HasTarget() || !s.WEIGHTING) return table;
  const bool perc = TargetIsPercentage();
  auto value = [perc](double v) { return perc ? FixedText(100 * v, 1, 2) : FixedText(v, 1, 4); };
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
    table.rows.push_back({Number(row.stratum - (auxPercentage ? 1 : 0)), FixedText(row.W, 1, 4),
                          Number(row.respondents), FixedText(row.respondentShare, 1, 4),
                          row.respondents > 0 ? FixedText(row.weight, 1, 3) : "-",
                          row.respondents > 0 ? value(row.mean) : "-", value(row.contribution)});
  }
  table.rows.push_back({"Totaal", FixedText(shares, 1, 4), Number(respondents),
                        FixedText(respondentShares, 1, 4), "", "", value(total)});
  table.header = {VariableName(s.AUXVAR), "W", "Respondenten", "Aandeel resp.", "Gewicht",
                  "Gemiddelde", "Bijdrage"};
  return table;
}

// ---- The estimates window ----

void TEstimatesSession::PrepareData() {
  // A run that drew nothing leaves the one before it as the previous run.
  if (!runEstimates_.empty()) previousEstimates_ = std::move(runEstimates_);
  runEstimates_.clear();
  PrepareChartState(chart);
}

void TEstimatesSession::RunPrepared(TChartCanvas& CV) {
  curveKnown_ = false;
  // The previous run's outline is there before the first sample.
  if (AidChoices().previousRun) RedrawHistogramWithAids(CV, chart, AidsToDraw());
}

void TEstimatesSession::KnowCurve() const {
  if (curveKnown_) return;
  const TCoreState& s = CoreState;
  curveKnown_ = true;
  curveMean_ = 0;
  curveError_ = 0;
  // The curve's mean and standard error belong to this run's settings (the
  // strata were formed on the run's first paint).
  if (s.N >= 2 && s.MM >= 1 && s.MM <= s.N && s.TRGVAR >= 1 && s.TRGVAR <= s.P) {
    ComputeParameters();
    curveMean_ = s.TMEAN;
    curveError_ = s.TERROR;
  }
}

bool TEstimatesSession::NextSample(TChartCanvas& CV, int32_t& NUM) {
  if (!DrawStep(CV, NUM)) return false;
  runEstimates_.push_back(CoreState.EST);
  AddToHistogram(CV, chart, HistogramBin(chart, CoreState.EST));
  // The aids move with every estimate: the whole histogram is drawn again.
  if (AidChoices().AnyEstimatesAid()) RedrawHistogramWithAids(CV, chart, AidsToDraw());
  return true;
}

void TEstimatesSession::RedrawChart(TChartCanvas& CV) {
  if (AidChoices().AnyEstimatesAid())
    RedrawHistogramWithAids(CV, chart, AidsToDraw());
  else
    RedrawHistogram(CV, chart);
}

TEstimatesAids TEstimatesSession::AidsToDraw() const {
  const TAidChoices& choices = AidChoices();
  TEstimatesAids aids;
  aids.samples = chart.NUM;
  aids.meanLine = choices.meanLine;
  if (aids.meanLine) aids.meanOfEstimates = MeanOfEstimates(chart.NUM);
  aids.previousRun = choices.previousRun;
  if (aids.previousRun) aids.previousCounts = HistogramCounts(chart, previousEstimates_);
  aids.normalCurve = choices.normalCurve;
  if (aids.normalCurve) KnowCurve();
  aids.TMEAN = curveMean_;
  aids.TERROR = curveError_;
  return aids;
}

std::string TEstimatesSession::ChartDescription() const {
  const std::string population = AxisValueText(chart.MEAN);
  std::string text = Number(chart.NUM) + " van " + Number(CoreState.SIM) + " steekproeven. ";
  if (chart.NUM == 0) return text + "Populatiewaarde " + population + ".";
  const double last = CoreState.RES[chart.NUM];
  const char* where = last < chart.MEAN ? "onder" : last > chart.MEAN ? "boven" : "gelijk aan";
  text += "Laatste schatting " + AxisValueText(last) + ", " + where + " de populatiewaarde " +
          population + ".";
  if (AidChoices().meanLine)
    text += " Gemiddelde van de schattingen " + AxisValueText(MeanOfEstimates(chart.NUM)) + ".";
  return text;
}

// ---- The interval window ----

void TIntervalsSession::PrepareData() {
  PrepareChartState(chart);
  chart.CORRECT = 0;
  for (bool& present : chart.PRESENT) present = false;
  tally_ = TIntervalTally();
  marks_ = TIntervalMarks();
}

bool TIntervalsSession::NextSample(TChartCanvas& CV, int32_t& NUM) {
  if (!DrawStep(CV, NUM)) return false;
  const double EST = CoreState.EST, DEV = CoreState.DEV;
  chart.SE[NUM] = DEV;
  lastLow_ = EST - 1.96 * DEV;
  lastUpp_ = EST + 1.96 * DEV;
  AddInterval(chart, EST, DEV);
  AddIntervalMark(marks_, chart, EST, DEV);
  TallyInterval(tally_, EST, DEV, chart.MEAN);
  RedrawPlot(CV);
  return true;
}

void TIntervalsSession::RedrawPlot(TChartCanvas& CV) {
  if (AidChoices().markMissed)
    RedrawPlotMarked(CV, chart, marks_, tally_);
  else
    ::RedrawPlot(CV, chart);
}

std::string TIntervalsSession::ChartDescription() const {
  const std::string population = AxisValueText(chart.MEAN);
  std::string text = Number(chart.NUM) + " van " + Number(CoreState.SIM) + " steekproeven. ";
  if (chart.NUM == 0) return text + "Populatiewaarde " + population + ".";
  const bool covers = lastLow_ < chart.MEAN && chart.MEAN < lastUpp_;
  text += "Laatste interval van " + AxisValueText(lastLow_) + " tot " + AxisValueText(lastUpp_) +
          ", bevat de populatiewaarde " + population + (covers ? "" : " niet") +
          ". Percentage correcte intervallen: " + CoveragePercentageText(chart.CORRECT, chart.NUM) +
          ".";
  if (AidChoices().markMissed) text += " " + MissesCountText(tally_) + ".";
  return text;
}

void TIntervalsSession::AddDetails(std::vector<std::string>& lines) const {
  lines.push_back("");
  lines.push_back("Percentage correcte intervallen: " +
                  (chart.NUM == 0 ? std::string("-") : CoveragePercentageText(chart.CORRECT, chart.NUM)));
  lines.push_back("Gemist, te hoog (interval geheel boven de populatiewaarde): " + Number(tally_.tooHigh));
  lines.push_back("Gemist, te laag (interval geheel onder de populatiewaarde): " + Number(tally_.tooLow));
  lines.push_back("Gemiddelde geschatte standaardfout: " +
                  (tally_.count > 0 ? TargetValueText(tally_.sumDEV / tally_.count) : std::string("-")));
}

// ---- Pacing ----

bool TRunPacer::SlowRunEnded() {
  --slowRuns_;
  if (slowRuns_ > 0 || !closeAsked_) return false;
  closeAsked_ = false;
  return true;
}

bool TRunPacer::CloseAsked() {
  // A slow run goes on to its end; the window closes when it is complete.
  if (slowRuns_ > 0) {
    closeAsked_ = true;
    return false;
  }
  return true;
}
