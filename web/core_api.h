// SPDX-FileCopyrightText: 2026 Kavrund developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The core as plain C functions, for a front end in another language (the
// browser's script calls these in the WebAssembly module). Everything works on
// the one CoreState; texts are UTF-8 and stay valid until the next call that
// returns a text. A run here is a simulation window's run without its chart:
// prepared as on the window's first paint, then step after step.
#pragma once

#include <cstdint>

#include "web/api_export.h"

extern "C" {

// Reads the bytes of a population file (`.pop`) as "Lees populatie" does and
// puts its defaults in force; `name` stands for the file in messages. 1 when
// loaded; 0 when refused, CoreState as it was and the reason in kv_message().
KV_EXPORT int32_t kv_load_population(const char* bytes, int32_t length, const char* name);

// The Dutch message of the last refusal.
KV_EXPORT const char* kv_message(void);

KV_EXPORT int32_t kv_population_size(void);    // N
KV_EXPORT int32_t kv_variable_count(void);     // P
KV_EXPORT const char* kv_variable_name(int32_t v);  // VARNAME[v], 1..P

// The main window's settings of a run; `interval` chooses the window (1 the
// interval window, 0 the estimates window).
KV_EXPORT void kv_set_settings(int32_t trgvar, int32_t mm, int32_t sim, int32_t nonresp, int32_t nrpvar, double nr1,
                     double nr2, int32_t weighting, int32_t auxvar, int32_t interval);

// The X axis of the charts (LBOUND..UBOUND) and the histogram's compression
// (1, 2, 4 or 8 samples per bar unit), as the main window's fields set them.
KV_EXPORT void kv_set_axis(double lbound, double ubound, int32_t compression);

// 1 when a run can start with these settings; 0 with the reason in kv_message().
KV_EXPORT int32_t kv_check_settings(void);

// "Opnieuw beginnen": the generator as if the program had started with `seed`.
KV_EXPORT void kv_restart_generator(uint32_t seed);

// Prepares a run as a window's first paint does: the response model, the
// strata with weighting, the counters at zero.
KV_EXPORT void kv_prepare_run(void);

// Draws the next sample of the run: 1 when drawn, 0 when no acceptable sample
// was found (the run stops there) or the run is complete.
KV_EXPORT int32_t kv_step(void);

// The run so far, indexed from 1 like CoreState: the estimates (RES), the
// standard errors of the interval window (0 in the estimates window) and the
// respondents of each sample.
KV_EXPORT const double* kv_estimates(void);
KV_EXPORT const double* kv_deviations(void);
KV_EXPORT const int32_t* kv_respondents(void);

// Counts of the run: samples drawn, intervals that cover the population value,
// that lie above it, that lie below it; strata formed (NSTR).
KV_EXPORT const int32_t* kv_run_counts(void);

// Figures of the run: the sum of the response percentages (NRP), the
// population value, the response model (NRA, NRB), the sum of the standard
// errors; then, after kv_statistics_texts, TMEAN, TERROR, SMEAN, SERROR.
KV_EXPORT const double* kv_run_figures(void);

// The statistics window's texts for the samples drawn, one a line: response,
// theoretical mean, simulated mean, theoretical error, simulated error.
KV_EXPORT const char* kv_statistics_texts(void);

// The number texts of the windows and of the saved estimates.
KV_EXPORT const char* kv_fixed_text(double value, int32_t width, int32_t decimals);
KV_EXPORT const char* kv_fixed_text_single(float value, int32_t width, int32_t decimals);
KV_EXPORT const char* kv_shortest_comma_text(double value);

// A decimal as a field reads it: 1 with *value set, or 0 when refused.
KV_EXPORT int32_t kv_read_decimal(const char* text, double* value);

}  // extern "C"
