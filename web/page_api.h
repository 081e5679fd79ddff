// SPDX-FileCopyrightText: 2026 Kavrund developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What the page's main window needs beyond core_api.h, as plain C functions:
// loading a file of any kind the desktop reads (by its name, from the
// module's in-memory file system), and the settings form of session/ with
// its commits and refusal texts. Fields are numbered as TSettingsField
// (KV_FIELD_...). Texts are UTF-8 and stay valid until the next call that
// returns a text. The page reads the numbers of this boundary from the
// constants module the build writes (boundary_constants.cpp).
#pragma once

#include <cstdint>

#include "web/api_export.h"

extern "C" {

// The edit fields, in TSettingsField's order.
enum {
  KV_FIELD_SAMPLE_SIZE = 0,
  KV_FIELD_NRP_LOW = 1,
  KV_FIELD_NRP_UPP = 2,
  KV_FIELD_SIM = 3,
  KV_FIELD_LOW_BOUND = 4,
  KV_FIELD_UPP_BOUND = 5,
  KV_FIELD_COUNT = 6,
};

// "Lees populatie" on the file at `path` (written there by the page): 1 when
// loaded, 0 when refused with the reason in kv_message(). A table with more
// variables than the program holds: 2, nothing loaded, its usable variables
// named by kv_choice_name; the page asks which to keep, gives them to
// kv_choose_variables and loads the file again.
KV_EXPORT int32_t kv_load_file(const char* path);
// The same on a file's bytes, as the page reads an own file in a module of
// its own that it drops afterwards (a worker): `name` stands for the file's
// path. Loaded, the population and the load's report are in
// kv_read_population (kv_read_population_size bytes) for kv_take_population
// in the page's module; refused, the reason is kept in both languages, for
// kv_message_in.
KV_EXPORT int32_t kv_read_bytes(const char* bytes, int32_t length, const char* name);
KV_EXPORT const char* kv_read_population(void);
KV_EXPORT int32_t kv_read_population_size(void);
// The refusal of the last kv_read_bytes in one language: 1 English, 0 Dutch.
KV_EXPORT const char* kv_message_in(int32_t english);
// Commits a population kv_read_bytes gave (in another instance of this
// module) as that load commits it, the load's report with it: 1 done, 0 when
// the bytes are not such a population (CoreState as it was).
KV_EXPORT int32_t kv_take_population(const char* bytes, int32_t length);
KV_EXPORT int32_t kv_choice_count(void);
KV_EXPORT const char* kv_choice_name(int32_t k);  // 0..kv_choice_count() - 1
// The variables the next kv_load_file keeps of a wide table: indices into
// the names above, ascending (at most the program's number of variables).
KV_EXPORT void kv_choose_variables(const int32_t* chosen, int32_t count);
// The population's records: record i's value of variable v (1-based both)
// at [i * 11 + v] (the core's DATA, MAXVAR + 1 values a record).
KV_EXPORT const double* kv_population_values(void);
// What the load left out of a table, for the notice after it; empty when
// nothing was.
KV_EXPORT const char* kv_load_notice(void);
// The name of the user's file a load just read (the page may write it to a
// path of its own): the name downloads are offered under starts with it.
KV_EXPORT void kv_population_file_name(const char* name);
// The population's title as the main window shows it, and a variable's name
// as the lists show it (1..P).
KV_EXPORT const char* kv_population_title(void);
KV_EXPORT const char* kv_list_name(int32_t v);

// A setting in force (a boolean as 1 or 0).
enum {
  KV_SETTING_TRGVAR = 0,
  KV_SETTING_NRPVAR = 1,
  KV_SETTING_AUXVAR = 2,
  KV_SETTING_NONRESP = 3,
  KV_SETTING_WEIGHTING = 4,
  KV_SETTING_INTERVAL = 5,
  KV_SETTING_COMPRESSION = 6,
  KV_SETTING_DATAAVAILABLE = 7,
  KV_SETTING_MM = 8,
  KV_SETTING_SIM = 9,
  KV_SETTING_N = 10,
  KV_SETTING_P = 11,
};
KV_EXPORT int32_t kv_setting(int32_t which);

// The settings form: start values, and the fields after a load.
KV_EXPORT void kv_form_start(void);
KV_EXPORT void kv_form_loaded(void);
// The user leaves `field` with `typed`: 1 accepted, 0 refused; the text the
// field shows (accepted) or the refusal in kv_form_text().
KV_EXPORT int32_t kv_form_commit(int32_t field, const char* typed);
KV_EXPORT const char* kv_form_text(void);
// Escape in `field`: 1 when a refusal was dropped (the field shows its
// accepted text again).
KV_EXPORT int32_t kv_form_restore(int32_t field);
KV_EXPORT const char* kv_form_accepted(int32_t field);
KV_EXPORT int32_t kv_form_is_refused(int32_t field);
KV_EXPORT int32_t kv_form_holds_unaccepted(int32_t field, const char* shown);
KV_EXPORT const char* kv_refusal_text(int32_t field, const char* typed);
// Before "Start simulatie": `shown` is the six fields' texts, one a line.
// The refused field, or -1 when the run may start; the texts the fields
// show afterwards, one a line, in kv_form_text().
KV_EXPORT int32_t kv_form_check_before_start(const char* shown);
// "Start simulatie" as the desktop checks it (TSettingsForm::CheckStart):
// `shown` as above; the outcome KV_START_RUN, KV_START_NO_POPULATION,
// KV_START_FIELD_REFUSED (the field in kv_form_start_field(), the fields'
// texts in kv_form_text()) or KV_START_SETTINGS_REFUSED (the message in
// kv_form_start_message(), made again in the language chosen now).
enum { KV_START_RUN = 0, KV_START_NO_POPULATION = 1, KV_START_FIELD_REFUSED = 2, KV_START_SETTINGS_REFUSED = 3 };
KV_EXPORT int32_t kv_form_check_start(const char* shown);
KV_EXPORT int32_t kv_form_start_field(void);
KV_EXPORT const char* kv_form_start_message(void);
// The lists (index 0 the first variable) and the radio groups; choosing a
// target returns 1 when it rewrote the bounds.
KV_EXPORT int32_t kv_form_choose_target(int32_t index);
KV_EXPORT void kv_form_choose_nonresponse_variable(int32_t index);
KV_EXPORT void kv_form_choose_auxiliary_variable(int32_t index);
KV_EXPORT void kv_form_set_nonresponse(int32_t on);
// Returns 1 when the estimator list shows another item now.
KV_EXPORT int32_t kv_form_set_weighting(int32_t on);
// "Ontwerp en schatter": the items of the design list (0) or the estimator
// list (1), one a line, in the language chosen; the item the settings in
// force stand for; a choice (1 accepted, 3 accepted with WEIGHTING changed,
// 0 refused: the refusal is kv_form_list_refusal); the refusal choosing an
// item would meet now, empty when none.
KV_EXPORT const char* kv_form_list_items(int32_t list);
KV_EXPORT int32_t kv_form_list_index(int32_t list);
KV_EXPORT int32_t kv_form_choose_in_list(int32_t list, int32_t index);
KV_EXPORT const char* kv_form_list_refusal(int32_t list, int32_t index);
KV_EXPORT void kv_form_set_intervals(int32_t on);
KV_EXPORT void kv_form_set_compression(int32_t factor);

}  // extern "C"

extern "C" {

// Where the open aid windows stand beside the simulation window, as the
// desktop places them (session/aid_place.h): the browser window's area (from
// its top left corner), the simulation window's box and each aid window's
// own size (0 x 0: not open), all in the page's pixels. 1 when the
// simulation window docks in the corner; the boxes in kv_aid_place.
enum { KV_PLACE_DETAILS = 0, KV_PLACE_LAST_SAMPLE = 1, KV_PLACE_OWNER = 2 };
enum { KV_PLACE_LEFT = 0, KV_PLACE_TOP = 1, KV_PLACE_WIDTH = 2, KV_PLACE_HEIGHT = 3 };
KV_EXPORT int32_t kv_place_aid_windows(int32_t areaWidth, int32_t areaHeight, int32_t ownerLeft, int32_t ownerTop,
                                       int32_t ownerWidth, int32_t ownerHeight, int32_t detailsWidth,
                                       int32_t detailsHeight, int32_t sampleWidth, int32_t sampleHeight);
// A box of the last kv_place_aid_windows: `window` a KV_PLACE_ window,
// `part` a KV_PLACE_ part (0 for a window that is not open).
KV_EXPORT int32_t kv_aid_place(int32_t window, int32_t part);

// Where the controls of an aid window (`window` a KV_PLACE_ window) stand at
// its described size with its line above the text (`summary` 1) and its
// table (`table` 1) shown or not (forms/form_layout.h, ArrangeAidWindow):
// five lines "left top width height", the line, the text, the table,
// "Kopiëren" and "Sluiten" (0 0 0 0 for a part it has not).
KV_EXPORT const char* kv_aid_window_arrangement(int32_t window, int32_t summary, int32_t table);

// A seed for "Opnieuw beginnen" as typed: 0..2147483647, or -1 when the
// text is none.
KV_EXPORT int32_t kv_read_seed(const char* typed);

// The pause between two samples of "Langzaam", in milliseconds.
KV_EXPORT int32_t kv_slow_step_ms(void);

// A whole number as the windows write it, and the program's version.
KV_EXPORT const char* kv_integer_text(int32_t value);
KV_EXPORT const char* kv_version(void);

// The distribution window's figures of variable `v` (1..P), one a line:
// minimum, maximum, mean, standard deviation.
KV_EXPORT const char* kv_distribution_texts(int32_t v);

// What a screen reader hears for a value shown beside its caption, in the
// language chosen (session/spoken_texts.h): `caption` the caption's Dutch
// source, `shown` the value as the window shows it; a value of the
// statistics window by kv_spoken_statistic.
KV_EXPORT const char* kv_spoken_value(const char* caption, const char* shown);
KV_EXPORT const char* kv_spoken_statistic(const char* caption, const char* shown);

}  // extern "C"

extern "C" {

// The language of every text the core and the run sessions make (the
// refusals, the reader's messages, the charts' words and descriptions, the
// examples' titles and names): 1 English, 0 Dutch.
KV_EXPORT void kv_set_language(int32_t english);

// The English of the Dutch text `dutch` in the core's table (the page's own
// texts are kept there too); empty when the table lacks it.
KV_EXPORT const char* kv_english_text(const char* dutch);

}  // extern "C"

extern "C" {

// The open dialog's filters as "Lees populatie" offers them (core/
// open_filters.h), one a line in the language chosen, and the extensions of
// the kinds the readers know, comma-separated (".pop,.csv,...").
KV_EXPORT const char* kv_open_filters(void);
KV_EXPORT const char* kv_open_extensions(void);
// The open dialog's caption, and the types a chart is saved as, one a line
// in the order the save dialog offers them, in the language chosen.
KV_EXPORT const char* kv_open_caption(void);
KV_EXPORT const char* kv_save_filters(void);

// "Over Kavrund"'s version line and licence notice, and what "Kies
// variabelen" says of a table of `usable` variables of which at most `most`
// load, and of `count` chosen (session/dialog_texts.h); kv_variable_choice_fits: 1
// when `count` chosen can be loaded.
KV_EXPORT const char* kv_version_line(void);
KV_EXPORT const char* kv_licence_notice(void);
KV_EXPORT const char* kv_variable_choice_intro(int32_t usable, int32_t most);
KV_EXPORT const char* kv_variable_choice_count(int32_t count, int32_t most);
KV_EXPORT int32_t kv_variable_choice_fits(int32_t count, int32_t most);

}  // extern "C"

extern "C" {

// A prepared exercise (session/exercise.h), held here between its reading
// and its settings' applying: the page reads it from the link or from a file
// in the module's file system, loads the population it names or holds (with
// kv_load_file, as any population), then applies its settings.
// Reading: 1 held; 0 refused, the reason in kv_message(); from a file also
// -1 when the file is no exercise (it is then a population to load).
// From a file, the page writes only its first bytes (EXERCISE.SETTINGS_BYTES,
// or the whole of a shorter file) to `path` and gives the file's size: the
// records stay with the page, which hands them to the population reader
// from where kv_exercise_population_at() says they begin (-1: it names an
// example).
enum { KV_EXERCISE_SETTINGS_BYTES = 65 * 1024 };
KV_EXPORT int32_t kv_exercise_from_link(const char* fragment);
KV_EXPORT int32_t kv_exercise_from_file(const char* path, double fileSize);
KV_EXPORT double kv_exercise_population_at(void);
// The example it names ("stad.pop" ...), or empty when it holds its records.
KV_EXPORT const char* kv_exercise_example(void);
KV_EXPORT const char* kv_exercise_title(void);
KV_EXPORT const char* kv_exercise_text(void);
// Applies the held exercise's settings to the population loaded: the one
// message naming what was refused and every unknown key, or empty.
KV_EXPORT const char* kv_exercise_apply(void);
// "Bewaar als oefening": the settings in force with `title` and `text` as an
// exercise file (the records inside when `example` is empty); its length is
// returned, its bytes are at kv_exercise_saved_file(). The link of the same
// exercise (for an example) in kv_exercise_saved_link(), the safe file name
// made from the title, without extension, in kv_exercise_file_name().
KV_EXPORT int32_t kv_exercise_save(const char* title, const char* text, const char* example);
KV_EXPORT const char* kv_exercise_saved_file(void);
KV_EXPORT const char* kv_exercise_saved_link(void);
KV_EXPORT const char* kv_exercise_file_name(void);

}  // extern "C"

extern "C" {
// The settings in force as a link's pairs (n=...&doel=...&...), without the
// population, the title or the instruction: what a learning platform is told
// a completed run was made with.
KV_EXPORT const char* kv_exercise_settings(void);
}  // extern "C"

extern "C" {
// The main window's menu as the page shows it (session/main_menu.h): one
// item a line, "handler<TAB>enabled<TAB>caption", enabled 1 or 0 for a
// population loaded (`population`), an exercise with words open
// (`exercise`) and an example in force (`example`); the caption in Dutch.
// kv_main_menu_name() is the menu's name for a screen reader, in Dutch.
KV_EXPORT const char* kv_main_menu(int32_t population, int32_t exercise, int32_t example);
KV_EXPORT const char* kv_main_menu_name(void);
}  // extern "C"
