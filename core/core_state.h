// SPDX-FileCopyrightText: 2026 Kavrund developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The one shared record of the program: the loaded population, every setting,
// the current sample and the results of the run under way. Every window and
// every core routine reads and writes it directly by field name.
#pragma once

#include <cstdint>
#include <string>

inline constexpr const char* VERSIONNUMBER = "1.01";
inline constexpr int MAXVAR = 10;     // variables in a population
inline constexpr int MAXREC = 30000;  // records in a population
inline constexpr int MAXSIM = 1000;   // samples in one run
// The 95% confidence interval of a sample is EST -/+ Z95 * DEV.
inline constexpr double Z95 = 1.96;
inline constexpr int EQUAL = 10;    // simple random sampling without replacement (a load sets it)
inline constexpr int UNEQUAL = 11;  // probabilities proportional to SIZEVAR, without replacement
inline constexpr int DIRECT = 20;   // the estimator a load sets (Horvitz-Thompson under UNEQUAL)
inline constexpr int RATIO = 21;
inline constexpr int REGRES = 22;
inline constexpr int STRAT = 23;
inline constexpr int MAXCNF = 30;  // intervals shown at once
inline constexpr int MAXSTRATA = 10;
inline constexpr int MAXBINS = 75;
inline constexpr int MAXNAME = 20;  // bytes of a variable name

// All arrays are indexed from 1; slot 0 exists only to keep that indexing.
struct TCoreState {
  // Population.
  std::string POPNAME;  // path before loading, title line afterwards (raw bytes)
  int32_t N = 0;
  int32_t P = 0;
  std::string VARNAME[MAXVAR + 1];  // at most MAXNAME raw bytes each
  bool PERCENTAGE[MAXVAR + 1] = {};
  double DATA[MAXREC + 1][MAXVAR + 1] = {};
  double VMIN[MAXVAR + 1] = {};
  double VMAX[MAXVAR + 1] = {};
  double YLOW = 0;
  double YUP = 0;

  // Settings.
  int32_t TRGVAR = 0;
  int32_t MM = 0;
  int32_t SIM = 0;
  bool NONRESP = false;
  int32_t NRPVAR = 0;
  double NR1 = 0;
  double NR2 = 0;
  bool WEIGHTING = false;
  int32_t AUXVAR = 0;
  bool INTERVAL = false;
  double LBOUND = 0;
  double UBOUND = 0;
  int32_t COMPRESSION = 0;
  int32_t POPVAR = 0;
  bool DATAAVAILABLE = false;
  // ESTIMATOR is STRAT exactly when WEIGHTING is on: the two are one setting,
  // and the estimators go by WEIGHTING first (EstimatorInForce).
  int32_t ESTIMATOR = 0;
  int32_t DESIGN = 0;
  int32_t SIZEVAR = 0;  // UNEQUAL: the size variable the probabilities follow
  int32_t HLPVAR = 0;   // RATIO and REGRES: the auxiliary variable

  // Derived values of a run.
  double NRA = 0;
  double NRB = 0;
  int32_t NSTR = 0;
  double W[MAXSTRATA + 1] = {};
  bool FIRSTTIME = false;
  // UNEQUAL: each record's inclusion probability MM x SIZEVAR / total, formed
  // by ComputeDesignPop for the run. RATIO and REGRES: the population mean of
  // HLPVAR, known from the population.
  double PI[MAXREC + 1] = {};
  double HLPMEAN = 0;

  // The current sample.
  int32_t SAM[MAXREC + 1] = {};
  int32_t M = 0;
  double EST = 0;
  double DEV = 0;
  bool ESTIMATOROK = false;

  // Results of the run.
  double RES[MAXSIM + 1] = {};
  double NRP = 0;
  int32_t FRQ[MAXBINS + 1] = {};
  double TMEAN = 0;
  double TERROR = 0;
  double SMEAN = 0;
  double SERROR = 0;
  // What each sample k of the run rests on: its respondents M, and how many
  // samples were drawn and set aside before it was accepted.
  int32_t RESM[MAXSIM + 1] = {};
  int32_t REDRAWN[MAXSIM + 1] = {};
  // The samples of the run drawn again, by what was wrong with them: fewer
  // than 2 respondents, a stratum of the population without respondents, a
  // stratum with a single respondent (interval mode: no standard error).
  int32_t REDRAWFEW = 0;
  int32_t REDRAWEMPTY = 0;
  int32_t REDRAWSINGLE = 0;
  int32_t REDRAWAUX = 0;  // ratio or regression: no spread of the auxiliary
  // Where the run starts in the random stream: the generator's seed and the
  // outputs it had given since that seed when the run was prepared.
  uint32_t RUNSEED = 0;
  uint64_t RUNOUTPUTS = 0;
};

extern TCoreState CoreState;

// Puts every field back to its zeroed start value, as at process start.
void ResetCoreState();
