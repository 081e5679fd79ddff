// SPDX-FileCopyrightText: 2026 Kavrund developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A prepared exercise: a population (one of the examples by name, or the
// lecturer's own records), the main window's settings, an optional start of
// the generator, a title and an instruction. It comes as a link (the part of
// kavrund.html#... after the #) or as an exercise file; both front ends
// read it here and apply it through the settings form, setting by setting in
// the main window's order, as if each value were typed and the field left.
// An exercise is data only: nothing in it is ever shown as markup.
//
// The link: key=value pairs joined by &, keys and values percent-encoded
// (UTF-8). The exercise file (.kavrund), a text file:
//
//   Kavrund-oefening 1
//   titel=Oefening%203
//   tekst=Kies%20bij%20Wegen%20...
//   n=100
//   ...                      one key=value a line, encoded as in the link;
//                            empty lines and lines starting with # are skipped
//   voorbeeld=stad.pop       either an example by name (no records follow) ...
//   populatie                ... or this line, and after it a population file
//   Stad Zeelicht            as "Lees populatie" reads it: title, counts,
//   30000 6                  names, records, to the end of the file
//   ...
//
// The records are read by the population file's reader, with its limits and
// its messages.
#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "session/settings_form.h"

// The examples an exercise may name, as the open dialog lists them.
const std::vector<std::string>& ExerciseExamples();

struct TExercise {
  // One of ExerciseExamples(), or empty when `population` holds the records.
  std::string example;
  // A population file's text (title, counts, names, records), or empty.
  std::string population;
  // The settings as given, key and value decoded, in their given order
  // (titel, tekst and voorbeeld are kept apart, not here).
  std::vector<std::pair<std::string, std::string>> settings;
  std::string title;
  std::string text;
};

// Why an exercise file or link cannot be opened (UTF-8, in the language
// chosen); nothing has changed.
class TExerciseError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The first line an exercise file starts with (then a space and its version).
inline constexpr std::string_view kExerciseMark = "Kavrund-oefening";
// True when `bytes` (a file's first bytes will do) begin as an exercise file.
bool IsExerciseFile(std::string_view bytes);

// Longest title and instruction kept (longer ones are cut at a character).
inline constexpr size_t kExerciseTitleBytes = 200;
inline constexpr size_t kExerciseTextBytes = 4000;

// Reads an exercise file; throws TExerciseError naming the line at fault.
TExercise ReadExerciseFile(std::string_view bytes);
// The same from the first bytes of a file of `fileSize` bytes (at least
// kExerciseSettingsBytes of them, or the whole file), without the records:
// `populationAt` is where they begin in the file, npos when it names an
// example. So a front end can hand the records to the population reader
// without holding the file twice.
inline constexpr size_t kExerciseSettingsBytes = 65 * 1024;
TExercise ReadExerciseSettings(std::string_view bytes, size_t fileSize, size_t& populationAt);
// The exercise as a file (embedded records when `population` is set).
std::string ExerciseFileText(const TExercise& exercise);

// Reads the part of a link after the # (a leading # is skipped). Never
// fails: an unknown key is kept with the settings and named when the
// exercise is applied; an example that Kavrund lacks throws TExerciseError.
TExercise ReadExerciseLink(std::string_view fragment);
// The part after the # of the link that opens `exercise` (which names an
// example); keys in the main window's order.
std::string ExerciseLink(const TExercise& exercise);

// The settings in force as an exercise: the fields as they show their
// accepted texts, the lists, the radio groups, and the generator's start
// (the seed it last started from, so that the first run of the exercise is
// the first run from that start). `example` empty: the records embedded.
TExercise CurrentExercise(const TSettingsForm& form, std::string title, std::string text,
                          const std::string& example);

// The population in CoreState as a population file's text.
std::string PopulationFileText();

// Applies the exercise's settings to the loaded population through `form`,
// in the main window's order; a refused value keeps the setting the load
// gave it. Returns one message naming every refused value ("De oefening zet
// Omvang steekproef op 50000: " and the field's own refusal) and every
// unknown key, a line each; empty when everything was applied.
std::string ApplyExercise(TSettingsForm& form, const TExercise& exercise);

// Percent-encoding of a link's keys and values: every byte except letters,
// digits and -._~ as %XX. Decoding leaves a % without two hex digits as it
// stands.
std::string PercentEncoded(std::string_view text);
std::string PercentDecoded(std::string_view text);

// A file name made from a title: letters, digits, spaces, - and _ kept,
// anything else left out, at most 60 bytes; "oefening" when nothing is left.
std::string ExerciseFileName(std::string_view title);
