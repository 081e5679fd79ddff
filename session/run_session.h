// SPDX-FileCopyrightText: 2026 Kavrund developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A run in a simulation window without the window: what the first paint
// prepares, what a repaint draws, what one step does and how it ends, what
// the teaching aids redraw, "Opnieuw beginnen", and the texts the window
// shows. The desktop's windows call it from their handlers, drawing on their
// image's canvas; another front end calls it the same way on its own back end.
// One session per window kind: estimates (the histogram) or intervals.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "chart/canvas.h"
#include "chart/chart_state.h"
#include "chart/histogram.h"
#include "chart/interval_plot.h"
#include "chart/teaching_aids.h"
#include "core/run_checks.h"
#include "core/teaching_figures.h"

// What a step did.
enum class TStepOutcome {
  kStepped,  // a sample was drawn and shown (the run may be complete now)
  kStopped,  // no acceptable sample was found: the run stops here
  kDone,     // the run was complete or stopped already: nothing was drawn
};

// The generator's start a run was drawn from, and which run since it.
struct TGeneratorStartOfRun {
  uint32_t seed = 0;
  int32_t run = 0;
};

class TRunSession {
 public:
  virtual ~TRunSession() = default;

  TChartState chart;

  // The paint of the window: with CoreState.FIRSTTIME set it prepares a new
  // run (the generator restarted first when "Opnieuw beginnen" was chosen
  // during the run before) and draws the empty chart and progress bar, and
  // returns true; otherwise it draws the chart and the bar as the run stands.
  bool Paint(TChartCanvas& CV);
  // One sample of the run, drawn on CV. The progress bar's part of the
  // drawing is kept apart (TakeProgressDirty), so that a screen can show the
  // bar and the chart each as one rectangle.
  TStepOutcome Step(TChartCanvas& CV);
  // The progress bar's dirty area of the steps since the last call.
  TChartRect TakeProgressDirty();
  // The chart area drawn anew from the run's state: frame, bars or rows.
  void DrawChart(TChartCanvas& CV);
  // The aids chosen have changed: the chart drawn anew with them. False
  // (nothing drawn) before the run is prepared.
  bool RedrawForAids(TChartCanvas& CV);
  // "Opnieuw beginnen" with `seed`: the generator restarted at once when the
  // run has not drawn a sample yet, else when the next run is prepared.
  void RestartWith(uint32_t seed);

  bool Prepared() const { return prepared_; }
  // The generator's start this run was drawn from, so that a saved picture
  // can say which run it shows.
  const TGeneratorStartOfRun& RunStart() const { return runStart_; }
  // The run had to stop because no acceptable sample was found.
  bool Stopped() const { return stopped_; }
  // Every sample of the run drawn, or the run stopped.
  bool Over() const;

  // Why the run stopped (empty while it has not).
  std::string StopText() const;
  // What the strip under a saved PNG says, one line each: the population,
  // the target and sample size, non-response, weighting, the samples drawn
  // and the generator's start, so that a picture in a report tells which run
  // it shows.
  std::vector<std::string> CaptionLines() const;
  // "k van n steekproeven getrokken".
  std::string SampleCountText() const;
  // What the chart shows now, for a screen reader, with the samples drawn
  // again when there were any; a stopped run's reason first.
  std::string Description() const;
  // The samples of the run drawn again, with their reasons.
  static std::string RedrawText();
  // The "Details" window's text, one figure a line.
  std::string DetailsText() const;
  // The line above the "Laatste steekproef" window's list.
  std::string LastSampleSummary() const;
  // That window's list of the sample's records in columns, a heading line
  // first (empty before the run's first sample).
  std::string LastSampleList() const;
  // That window's table of the sample's strata with a total row, when the
  // run weights (else empty).
  struct TTable {
    std::vector<std::string> header;
    std::vector<std::vector<std::string>> rows;
  };
  TTable LastSampleStrataTable() const;
  // "Vergelijk met de directe schatter": the direct estimator (Horvitz-
  // Thompson under unequal probabilities) on each sample of the run, kept
  // whether or not the aid is chosen, so that it can be chosen at any time,
  // with the coverage of its intervals in interval mode.
  const std::vector<double>& DirectEstimates() const { return directEstimates_; }
  const TIntervalTally& DirectTally() const { return directTally_; }

 protected:
  // Fills the chart state for a new run (each kind its own).
  virtual void PrepareData() = 0;
  // The full redraw after the frame: bars or intervals.
  virtual void RedrawChart(TChartCanvas& CV) = 0;
  // One step; false when no acceptable sample was found, with NUM and the
  // results as after the last complete step.
  virtual bool NextSample(TChartCanvas& CV, int32_t& NUM) = 0;
  // What the chart shows, without the stop.
  virtual std::string ChartDescription() const = 0;
  // At the end of the preparation of a run, on its canvas.
  virtual void RunPrepared(TChartCanvas& CV) { (void)CV; }
  // Lines the kind adds to "Details".
  virtual void AddDetails(std::vector<std::string>& lines) const { (void)lines; }

  // The part of a step both kinds share: the progress bar, an acceptable
  // sample, its RES and its response added to NRP. NUM grows only once a
  // sample is found.
  bool DrawStep(TChartCanvas& CV, int32_t& NUM);

 private:
  void Stop(TChartCanvas& CV);

  bool prepared_ = false;
  bool stopped_ = false;
  TGeneratorStartOfRun runStart_;
  TRedraws failedSearch_;  // the samples set aside by the search that gave up
  std::vector<double> directEstimates_;
  TIntervalTally directTally_;
  TChartRect progressDirty_;
};

// The estimates window's run: the histogram with the estimates aids.
class TEstimatesSession : public TRunSession {
 public:
  // The estimates of this run so far, and of the run before (the one "Vorige
  // run tonen" outlines).
  const std::vector<double>& RunEstimates() const { return runEstimates_; }
  const std::vector<double>& PreviousRunEstimates() const { return previousEstimates_; }
  // What the chosen aids draw now.
  TEstimatesAids AidsToDraw() const;

  void PrepareData() override;
  void RedrawChart(TChartCanvas& CV) override;
  bool NextSample(TChartCanvas& CV, int32_t& NUM) override;
  std::string ChartDescription() const override;
  void RunPrepared(TChartCanvas& CV) override;
  void AddDetails(std::vector<std::string>& lines) const override;

  // The compression factor the chart is drawn at now.
  int32_t CompressionShown() const;
  // What the bars of this run leave out so far.
  const THistogramOverflow& Overflow() const { return overflow_; }
  // What the bars do not show, for a screen reader; empty when nothing.
  std::string OverflowText() const;

 private:
  void KnowCurve() const;
  // "Automatische compressie": doubles the run's compression factor (halves
  // DY2) until every bin of the run's estimates fits, at most to 8, and
  // counts FRQ anew at that factor. False when nothing changed.
  bool FitCompression();
  std::vector<double> runEstimates_;
  std::vector<double> previousEstimates_;
  uint32_t estimatesEpoch_ = ComparableRunsEpoch();  // of the population and target of both
  int32_t startDY2_ = 8;  // DY2 as the run began, from the setting
  THistogramOverflow overflow_;  // what the bars of this run leave out so far
  // TMEAN and TERROR of this run's settings, formed when the curve is first
  // drawn in a run.
  mutable bool curveKnown_ = false;
  mutable double curveMean_ = 0;
  mutable double curveError_ = 0;
};

// The interval window's run: the rows of the last intervals, with the misses
// marked when chosen.
class TIntervalsSession : public TRunSession {
 public:
  // The run's intervals by side and the marks of the shown rows.
  const TIntervalTally& Tally() const { return tally_; }
  const TIntervalMarks& Marks() const { return marks_; }
  // The plot, with or without the marks as chosen.
  void RedrawPlot(TChartCanvas& CV);

  void PrepareData() override;
  void RedrawChart(TChartCanvas& CV) override { RedrawPlot(CV); }
  bool NextSample(TChartCanvas& CV, int32_t& NUM) override;
  std::string ChartDescription() const override;
  void AddDetails(std::vector<std::string>& lines) const override;

 private:
  double lastLow_ = 0;
  double lastUpp_ = 0;
  TIntervalTally tally_;
  TIntervalMarks marks_;
};

// How a run is paced: "Volgende" draws one sample; "Snel" and "Auto" draw
// the rest at once, each step shown as it is drawn; "Langzaam" draws them
// one by one with the events handled and a pause of kSlowStepMs between
// them. A close asked ("OK", Escape, the close box) during a slow run has
// the rest of the run drawn at once, as "Snel" draws it; the window then
// closes on the same end state without making the user wait for the pace.
// A close asked during a fast run (only where a fast run hands events on
// between its steps, as the browser's does) closes the window once the run
// is complete, as a click queued behind the desktop's fast run does.
class TRunPacer {
 public:
  static constexpr int kSlowStepMs = 20;

  // A new run is shown: a close asked during the one before is forgotten.
  void NewRun() { closeAsked_ = false; }
  // A slow run begins; ends with SlowRunEnded.
  void SlowRunBegins() { ++slowRuns_; }
  // A fast run begins; ends with FastRunEnded.
  void FastRunBegins() { ++fastRuns_; }
  // True when the window is to close now: the last slow run ended and a
  // close was asked during it.
  bool SlowRunEnded();
  bool FastRunEnded();
  // A close is asked: true when the window closes now, false when it waits
  // for the slow run under way.
  bool CloseAsked();
  bool SlowRunning() const { return slowRuns_ > 0; }
  // Whether a slow run pauses (and handles events) after a step: not once a
  // close is asked.
  bool Pauses() const { return !closeAsked_; }
  // Whether a run going to its end takes another step.
  static bool GoesOn(const TRunSession& session) { return !session.Over(); }

 private:
  // The pace of the last run going to its end: the window closes when
  // both are over.
  bool RunEnded();
  int slowRuns_ = 0;
  int fastRuns_ = 0;
  bool closeAsked_ = false;
};
