// SPDX-FileCopyrightText: 2026 Kavrund developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "web/core_api.h"

#include <cstdio>
#include <string>

#include "core/core_state.h"
#include "core/estimates_table.h"
#include "core/designs.h"
#include "core/estimators.h"
#include "core/number_parse.h"
#include "core/number_text.h"
#include "core/population_figures.h"
#include "core/population_file.h"
#include "core/run_checks.h"
#include "core/sampler.h"
#include "core/teaching_figures.h"

namespace {

// Holds the last refusal until another replaces it. Success does not clear it, so it is to be read
// only after a call has answered 0.
std::string gMessage;
std::string gText;

// The run under way, beside what CoreState keeps of it.
struct TApiRun {
  int32_t counts[5] = {};  // drawn, covers, too high, too low, strata
  // Filled at different moments: 1 to 3 by kv_prepare_run(), 0 and 4 by kv_step() (4 for intervals
  // only), and 5 to 8 by kv_statistics_texts().
  double figures[9] = {};  // NRP, MEAN, NRA, NRB, sum of DEV, TMEAN, TERROR, SMEAN, SERROR
  // Samples count from 1, so index 0 stays unused and the extra element makes room for sample
  // MAXSIM.
  double SE[MAXSIM + 1] = {};
  int32_t M[MAXSIM + 1] = {};
  TIntervalTally tally;
};
TApiRun gRun;

// The text lives until the next call that goes through Keep(), so the page must copy it before
// then.
const char* Keep(std::string text) {
  gText = std::move(text);
  return gText.c_str();
}

}  // namespace

// The page's loader (page_api.cpp) reports its refusals through kv_message().
void KeepWebMessage(std::string message) { gMessage = std::move(message); }

int32_t kv_load_population(const char* bytes, int32_t length, const char* name) {
  // The reader takes a stream; the bytes are read where they lie. A file of
  // no bytes is a stream opened for writing, as reading needs at least one.
  char none[1];
  // The cast is needed because fmemopen takes a non-const buffer; mode "rb" only reads from it.
  // Mode "w+" starts the one-byte buffer as an empty file, so the reader meets the end at once.
  std::FILE* file = length > 0 ? fmemopen(const_cast<char*>(bytes), length, "rb") : fmemopen(none, 1, "w+");
  if (file == nullptr) {
    gMessage = "Het bestand kan niet worden gelezen.";
    return 0;
  }
  // Closes the stream on each way out, the refusal's early return included.
  struct TCloser {
    std::FILE* file;
    ~TCloser() { std::fclose(file); }
  } closer{file};
  try {
    ReadPopulationStream(file, name);
  } catch (const TPopulationFileError& error) {
    gMessage = error.what();
    return 0;
  }
  // Reached only after a successful read; a refused file leaves the settings without this reset.
  ResetSettingsAfterLoad(TAfterLoad::kLoadAction);
  return 1;
}

const char* kv_message(void) { return gMessage.c_str(); }

int32_t kv_population_size(void) { return CoreState.N; }
int32_t kv_variable_count(void) { return CoreState.P; }

const char* kv_variable_name(int32_t v) {
  if (v < 1 || v > CoreState.P) return Keep(std::string());
  return Keep(CoreState.VARNAME[v]);
}

void kv_set_settings(int32_t trgvar, int32_t mm, int32_t sim, int32_t nonresp, int32_t nrpvar, double nr1,
                     double nr2, int32_t weighting, int32_t auxvar, int32_t interval) {
  TCoreState& s = CoreState;
  s.TRGVAR = trgvar;
  s.MM = mm;
  // Held within 0..MAXSIM because the run's arrays end at index MAXSIM. A request of -5 becomes 0,
  // and then kv_step() answers 0 at once.
  s.SIM = sim < 0 ? 0 : sim > MAXSIM ? MAXSIM : sim;
  s.NONRESP = nonresp != 0;
  s.NRPVAR = nrpvar;
  s.NR1 = nr1;
  s.NR2 = nr2;
  s.WEIGHTING = weighting != 0;
  s.AUXVAR = auxvar;
  s.INTERVAL = interval != 0;
}

void kv_set_axis(double lbound, double ubound, int32_t compression) {
  CoreState.LBOUND = lbound;
  CoreState.UBOUND = ubound;
  CoreState.COMPRESSION = compression;
}

int32_t kv_check_settings(void) {
  const auto refusal = CheckRunSettings();
  if (!refusal) return 1;
  gMessage = *refusal;
  return 0;
}

void kv_restart_generator(uint32_t seed) { RestartGenerator(seed); }

// Clears the former run first, then computes the population's figures, and copies NSTR, NRA and
// NRB only after that, so the page sees this run's values. The population mean in figures[1] is
// what each interval is later tallied against.
void kv_prepare_run(void) {
  TCoreState& s = CoreState;
  gRun = TApiRun();
  gRun.figures[1] = PopulationMean(s.TRGVAR);
  ComputeResponseModel();
  if (s.WEIGHTING) ComputeAuxPop();
  ComputeDesignPop();
  for (int32_t& count : s.FRQ) count = 0;
  s.NRP = 0;
  s.FIRSTTIME = false;
  gRun.counts[4] = s.NSTR;
  gRun.figures[2] = s.NRA;
  gRun.figures[3] = s.NRB;
}

int32_t kv_step(void) {
  TCoreState& s = CoreState;
  // A reference into the counts, so raising it also updates what the page reads through
  // kv_run_counts().
  int32_t& NUM = gRun.counts[0];
  if (NUM >= s.SIM) return 0;
  s.ESTIMATOROK = false;
  // A failed draw returns before the count is raised, so the results of earlier samples stay
  // complete.
  if (!DrawAcceptableSample()) return 0;
  NUM = NUM + 1;
  s.RES[NUM] = s.EST;
  // NRP is a running sum, not a mean: after samples with 60 and 70 percent response it is 130, to
  // be divided by the 2 samples drawn.
  s.NRP = s.NRP + ResponsePercentage();
  gRun.M[NUM] = s.M;
  gRun.figures[0] = s.NRP;
  if (s.INTERVAL) {
    gRun.SE[NUM] = s.DEV;
    TallyInterval(gRun.tally, s.EST, s.DEV, gRun.figures[1]);
    gRun.counts[1] = gRun.tally.covers;
    gRun.counts[2] = gRun.tally.tooHigh;
    gRun.counts[3] = gRun.tally.tooLow;
    gRun.figures[4] = gRun.tally.sumDEV;
  }
  return 1;
}

const double* kv_estimates(void) { return CoreState.RES; }
// This pointer and those to M, counts and figures stay the same from run to run, since gRun is
// overwritten in place; the numbers behind them change with each step.
const double* kv_deviations(void) { return gRun.SE; }
const int32_t* kv_respondents(void) { return gRun.M; }
const int32_t* kv_run_counts(void) { return gRun.counts; }
const double* kv_run_figures(void) { return gRun.figures; }

const char* kv_statistics_texts(void) {
  const TCoreState& s = CoreState;
  const TStatisticsTexts t = StatisticsTexts(gRun.counts[0]);
  // Copied after StatisticsTexts() has run, from the live CoreState. Until this function is called
  // in a new run, these four are 0.
  gRun.figures[5] = s.TMEAN;
  gRun.figures[6] = s.TERROR;
  gRun.figures[7] = s.SMEAN;
  gRun.figures[8] = s.SERROR;
  return Keep(t.response + '\n' + t.theoreticalMean + '\n' + t.simulatedMean + '\n' + t.theoreticalError +
              '\n' + t.simulatedError);
}

const char* kv_fixed_text(double value, int32_t width, int32_t decimals) {
  return Keep(FixedText(value, width, decimals));
}

const char* kv_fixed_text_single(float value, int32_t width, int32_t decimals) {
  return Keep(FixedTextSingle(value, width, decimals));
}

const char* kv_shortest_comma_text(double value) { return Keep(ShortestCommaText(value)); }

int32_t kv_read_decimal(const char* text, double* value) {
  // Parsed into a local first, so a refused text leaves the caller's value untouched.
  double x = 0;
  if (!ParseDecimal(text, x)) return 0;
  *value = x;
  return 1;
}
