// SPDX-FileCopyrightText: 2026 Kavrund developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A simulation window's run as plain C functions: the run session
// (session/run_session.h) of the window the settings choose, drawing through a
// display list (chart/display_list.h) whose text another front end replays.
// Texts are measured by the chart font's table (chart/chart_font.h), as every
// front end without Qt measures them.
#pragma once

#include <cstdint>

extern "C" {

// The teaching aids, as bits of `aids`.
enum { KV_AID_MEAN_LINE = 1, KV_AID_PREVIOUS_RUN = 2, KV_AID_NORMAL_CURVE = 4, KV_AID_MARK_MISSED = 8 };

// A new run with the settings in force (kv_set_settings; the window by its
// interval setting), prepared by the window's first paint on a chart surface
// at `ratio` device pixels per logical pixel, with the aids chosen. Each
// window keeps its session: the estimates window's run before is the
// previous run. The paint's list follows in kv_chart_list().
void kv_chart_prepare(double ratio, int32_t aids);

// The next step, drawn: 1 when a sample was drawn; 0 when the run stopped
// for want of a usable sample (the bar put back) or was over already.
int32_t kv_chart_step(void);

// The chart drawn again as a later paint draws it.
void kv_chart_repaint(void);

// The last drawing's display list as text.
const char* kv_chart_list(void);

// What the window shows of the run: the chart's description for a screen
// reader, and the "Details" window's text.
const char* kv_chart_description(void);
const char* kv_chart_details(void);

}  // extern "C"
