// SPDX-FileCopyrightText: 2026 Kavrund developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Figures of a run for the statistics window and for the teaching aids a
// lecturer can switch on in the simulation windows: the response of a sample,
// the mean and simulated standard error of the estimates, the mean response,
// the bias and its simulation error, the missed intervals by side, the normal
// curve, and the last sample with its strata. Plain functions over CoreState;
// none of them changes it, except where a comment says so.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// Whether the interval from XL to XU contains the population value MEAN: a
// closed interval, so that an end on the value (or an interval of no width at
// the value, as a sample of the whole population gives) covers it. An
// interval with a NaN end covers nothing. The one rule of every count.
inline bool IntervalCovers(double XL, double XU, double MEAN) { return XL <= MEAN && MEAN <= XU; }

// Where an interval lies against the population value, as IntervalCovers
// counts it: otherwise wholly above it ("te hoog") or wholly below ("te laag").
enum class TIntervalSide { Covers, TooHigh, TooLow };
TIntervalSide SideOfInterval(double XL, double XU, double MEAN);

// Running counts of a run's intervals: misses by side and the sum of the
// estimated standard errors, in the order the samples were drawn.
struct TIntervalTally {
  int32_t count = 0;
  int32_t covers = 0;
  int32_t tooHigh = 0;
  int32_t tooLow = 0;
  double sumDEV = 0;
};
// Adds the interval EST +- Z95 DEV (core_state.h) (formed as the interval step forms it).
void TallyInterval(TIntervalTally& tally, double EST, double DEV, double MEAN);

// Reads RES[1..k] (k limited to 0..MAXSIM): the mean of the first k
// estimates, summed in index order and divided by k, as the statistics window
// forms it. 0 when k is 0.
double MeanOfEstimates(int32_t k);

// Reads RES[1..k] (k limited to 0..MAXSIM): the simulated standard error of
// the first k estimates about `mean` (their MeanOfEstimates), the squares of
// RES - mean summed in index order, divided by k - 1, then the square root.
// 0 when k < 2.
double ErrorOfEstimates(int32_t k, double mean);

// The mean and the simulated standard error of estimates kept beside RES
// (the direct estimator's on the run's own samples): the mean is there from
// one estimate on, the error from two.
struct TEstimatesSpread {
  size_t count = 0;
  double mean = 0;
  double error = 0;
};
TEstimatesSpread SpreadOfEstimates(const std::vector<double>& estimates);

// Reads NRP, the sum of the response percentages of the first k samples of a
// run (k limited to 0..MAXSIM): their mean, NRP / k. 0 when k is 0.
double MeanResponse(int32_t k);

// The whole response percentage a non-response probability (NR1, NR2)
// stands for, as the fields show it: 100 (1 - p) rounded half to even, so
// 0.05 gives 95 (also as the field stores it, in single precision).
int32_t ResponsePercentOf(double nonResponse);

// The response percentage 100 M / MM of the current sample. The quotient is
// formed in single precision before it is added to the 64-bit NRP.
float ResponsePercentage();

// The texts of the statistics window for the first samplesDrawn samples of a
// run (limited to 0..SIM and 0..MAXSIM), as the window and the manual show
// them. Writes SMEAN and SERROR (MeanOfEstimates, ErrorOfEstimates), then,
// with WEIGHTING, the strata through ComputeAuxPop, and TMEAN and TERROR
// through ComputeParameters; reads NONRESP and NRP for the response.
struct TStatisticsTexts {
  std::string response;          // "Ja (" FixedText(MeanResponse, 5, 1) ")", or "Nee"
  std::string theoreticalMean;   // TargetValueText(TMEAN)
  std::string simulatedMean;     // TargetValueText(SMEAN); "-" before the first sample
  std::string theoreticalError;  // TargetValueText(TERROR)
  std::string simulatedError;    // TargetValueText(SERROR); "-" with fewer than 2 samples
};
TStatisticsTexts StatisticsTexts(int32_t samplesDrawn);

// The percentage of intervals that cover the population value, CORRECT of
// NUM (NUM >= 1), formed in single precision, one decimal, no padding.
std::string CoveragePercentageText(int32_t CORRECT, int32_t NUM);
// What the percentage reads before the first interval of a run: "0,0" as
// the window has always shown it in Dutch, "0.0" in English (no decimal
// comma in an English text).
std::string CoverageStartText();

// What the "Details" window shows for the first k samples of a run, all in the
// target variable's own units (a percentage variable's as fractions).
// Reads RES[1..k], NRP and, through ComputeParameters (which it calls, so it
// writes TMEAN and TERROR), the settings; with WEIGHTING it forms the strata
// with ComputeAuxPop first. populationValue is the chart's MEAN.
struct TRunDetails {
  int32_t k = 0;
  double populationValue = 0;
  double meanOfEstimates = 0;   // valid when k >= 1
  double bias = 0;              // meanOfEstimates - populationValue
  double biasError = 0;         // simulated error / sqrt(k); valid when k >= 2
  double theoreticalError = 0;  // TERROR
  double simulatedError = 0;    // divisor k - 1; valid when k >= 2
  double rootMeanSquaredError = 0;  // sqrt of the mean of (RES - population value)^2
  double responsePercentage = 0;    // NRP / k; valid when k >= 1
};
TRunDetails ComputeRunDetails(int32_t k, double populationValue);

// The height, in samples per bin, of the normal curve with mean TMEAN and
// standard error TERROR at `value`, scaled to `samples` estimates in bins of
// width binWidth (target units): samples x binWidth x density. 0 when TERROR
// is not positive.
double NormalCurveCount(double value, double TMEAN, double TERROR, int32_t samples,
                        double binWidth);

// One drawn record of the last sample, in drawing order.
struct TSampleRow {
  int32_t record = 0;      // the record's number, 1..N
  double value = 0;        // its TRGVAR
  bool responded = false;  // its slot in SAM still holds it
};
// Reads LastSampleRecords, SAM[1..MM], DATA and TRGVAR: every record the last
// sample drew, respondents and non-respondents alike.
std::vector<TSampleRow> LastSampleRows();

// One row of the last sample's strata under weighting.
struct TStratumRow {
  int32_t stratum = 0;       // 1..NSTR
  double W = 0;              // population share
  int32_t respondents = 0;   // in the sample
  double respondentShare = 0;  // respondents / M
  double weight = 0;           // W / respondentShare; 0 without respondents
  double mean = 0;             // the respondents' mean of TRGVAR
  double contribution = 0;     // W x sum / respondents, as the estimator adds it
};
// Reads SAM[1..MM], M, DATA, TRGVAR, AUXVAR, NSTR and W (after ComputeAuxPop):
// the strata 1..NSTR that carry population weight or respondents. Adding the
// contributions in stratum order, each as contribution + sum, from 0, gives
// the weighted EST bit for bit, because sums and quotients are formed in the
// estimator's own order.
std::vector<TStratumRow> LastSampleStrata();
