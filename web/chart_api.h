// SPDX-FileCopyrightText: 2026 Kavrund developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A simulation window's run as plain C functions: the run session
// (session/run_session.h) of the window the settings choose, drawing through a
// display list (chart/display_list.h) whose text another front end replays.
// Texts are measured by the chart font's table (chart/chart_font.h), as every
// front end without Qt measures them.
#pragma once

#include <cstdint>

#include "web/api_export.h"

extern "C" {

// The teaching aids, as bits of `aids`.
enum {
  KV_AID_MEAN_LINE = 1,
  KV_AID_PREVIOUS_RUN = 2,
  KV_AID_NORMAL_CURVE = 4,
  KV_AID_MARK_MISSED = 8,
  KV_AID_AUTO_COMPRESSION = 16,
  KV_AID_RESPONSE_THEORY = 32,
  KV_AID_COMPARE_DIRECT = 64,
};

// A new run with the settings in force (kv_set_settings; the window by its
// interval setting), prepared by the window's first paint on a chart surface
// at `ratio` device pixels per logical pixel, with the aids chosen. Each
// window keeps its session: the estimates window's run before is the
// previous run. The paint's list follows in kv_chart_list().
KV_EXPORT void kv_chart_prepare(double ratio, int32_t aids);

// The next step, drawn: 1 when a sample was drawn; 0 when the run stopped
// for want of a usable sample (the bar put back) or was over already.
KV_EXPORT int32_t kv_chart_step(void);

// The chart drawn again as a later paint draws it.
KV_EXPORT void kv_chart_repaint(void);

// The last drawing's display list as text.
KV_EXPORT const char* kv_chart_list(void);

// What the window shows of the run: the chart's description for a screen
// reader (the stop message first when the run stopped), the stop message
// alone (empty while the run goes on), the interval window's percentage of
// correct intervals, and the samples drawn.
KV_EXPORT const char* kv_chart_description(void);
KV_EXPORT const char* kv_chart_stop_text(void);
KV_EXPORT const char* kv_chart_coverage_text(void);
KV_EXPORT int32_t kv_chart_samples(void);

// 1 once the run is over (stopped or all its samples drawn): asked after
// every step, so without building the stop message.
KV_EXPORT int32_t kv_chart_over(void);

// The statistics window for the samples drawn (session/statistics_rows):
// a first line "clientWidth clientHeight panelLeft panelTop panelWidth
// panelHeight okLeft okTop okWidth okHeight labelPixels", then one line a
// row: "captionLeft captionTop captionWrap valueLeft valueTop valueWrap"
// (a wrap of 0: one line as wide as its text, else the width the text wraps
// within), the caption label's name, the value label's name, the Dutch
// caption (to be shown translated by the window catalogue) and the value,
// separated by tabs.
KV_EXPORT const char* kv_chart_statistics(void);

// The "Details" window's text, one figure a line.
KV_EXPORT const char* kv_chart_details(void);

// The "Laatste steekproef" window's text in three parts split by a form feed:
// the line above the list, the list of the sample's records, and the strata
// table (heading row first, cells split by tabs, rows by newlines; empty when
// the run does not weight).
KV_EXPORT const char* kv_chart_last_sample(void);

// "Opnieuw beginnen" with `seed`: the generator restarted at once when the
// run has drawn nothing yet, else when the next run is prepared.
KV_EXPORT void kv_chart_restart(uint32_t seed);

// The name (without extension) a download of this run is offered under.
KV_EXPORT const char* kv_chart_save_name(void);

// The run's estimates as the saved text table.
KV_EXPORT const char* kv_chart_estimates_csv(void);

// "Stop" in the page: everything as when the page was opened, for a fresh
// start without a reload: no population, CoreState at its start values, the
// generator as at the program's start (seed 0, no runs since), no run before
// for "Vorige run tonen", no aid chosen and no restart pending.
KV_EXPORT void kv_fresh_start(void);

// The sunken frames of the chart and progress areas on the window's surface
// at `ratio`, as a display list.
KV_EXPORT const char* kv_chart_frames(double ratio);

// The chart area as "Bewaar" saves it, drawn anew at `ratio`: a first line
// "area <left> <top> <width> <height>" (device pixels of the window), the
// window's drawing, a line "frame", and the frame drawn on the area alone.
KV_EXPORT const char* kv_chart_area_lists(double ratio);

}  // extern "C"

extern "C" {

// The run's chart drawn anew at `ratio` (a screen of another density, a
// browser zoom) with the teaching aids `aids`, as a later paint draws it;
// the list follows in kv_chart_list(). The run goes on where it was.
KV_EXPORT void kv_chart_redraw(double ratio, int32_t aids);

}  // extern "C"

extern "C" {

// The distribution window of variable `v` (1..P) drawn at `ratio` (512 x 421
// logical pixels), as a display list; its chart's description follows in
// kv_distribution_description().
KV_EXPORT const char* kv_distribution_list(int32_t v, double ratio);
KV_EXPORT const char* kv_distribution_description(void);

// The program's picture of "Over Kavrund" (32 x 32 logical pixels) drawn at
// `ratio`, as a display list.
KV_EXPORT const char* kv_program_picture_list(double ratio);

}  // extern "C"

extern "C" {

// The chart's menu "Leerhulp" of the interval window (`interval` 1) or the
// estimates window, as the desktop's (session/aid_menu.h): one item a line,
// "kind<TAB>key<TAB>checked<TAB>caption" with kind one of aid, window,
// restart, zoom, separator; key the aid's bit (aid) or details/lastSample
// (window); checked 1 or 0 (an aid as chosen now); the caption in Dutch.
KV_EXPORT const char* kv_aid_menu(int32_t interval);
// The menu's name, the Dutch source (the page shows it through its catalogue).
KV_EXPORT const char* kv_aid_menu_title(void);
// The aids chosen now, as bits (KV_AID_...), and an aid switched.
KV_EXPORT int32_t kv_aid_bits(void);
KV_EXPORT void kv_aid_choose(int32_t bit, int32_t on);

// How a run is paced (session/run_session.h, TRunPacer), as the desktop's
// simulation window paces it: a new run shown; a run to the end begins or
// ends ("Langzaam" with `slow` 1, "Snel"/"Auto" with 0), the end answering 1
// when the window is to close now; "OK", Escape or the close box asked,
// answering 1 when the window closes now and 0 when the run under way is
// finished first; whether a slow run still pauses between its steps.
KV_EXPORT void kv_pacer_new_run(void);
KV_EXPORT void kv_pacer_run_begins(int32_t slow);
KV_EXPORT int32_t kv_pacer_run_ended(int32_t slow);
KV_EXPORT int32_t kv_pacer_close_asked(void);
KV_EXPORT int32_t kv_pacer_pauses(void);

// The strip under a saved PNG: the run's settings, one line each.
KV_EXPORT const char* kv_chart_caption_lines(void);

}  // extern "C"
