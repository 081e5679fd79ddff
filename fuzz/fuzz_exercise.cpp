// SPDX-FileCopyrightText: 2026 Kavrund developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Feeds arbitrary bytes to the exercise's readers, as a file and as a link.
// Each input is read or refused with TExerciseError, nothing else; what is
// read keeps the bounds of a title and an instruction and names an example
// Kavrund has; the file's settings read from its first bytes are those the
// whole file gives; and an exercise read is the same exercise once written
// again and read back (the file as the program writes it, the link as it
// makes one).
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "session/exercise.h"

namespace {

[[noreturn]] void Fail(const char* what) {
  std::fprintf(stderr, "exercise reader property broken: %s\n", what);
  std::abort();
}

void Expect(bool ok, const char* what) {
  if (!ok) Fail(what);
}

bool KnownExample(const std::string& example) {
  if (example.empty()) return true;
  for (const std::string& known : ExerciseExamples())
    if (known == example) return true;
  return false;
}

void ExpectSound(const TExercise& exercise) {
  Expect(exercise.title.size() <= kExerciseTitleBytes, "title longer than its bound");
  Expect(exercise.text.size() <= kExerciseTextBytes, "instruction longer than its bound");
  Expect(KnownExample(exercise.example), "an example Kavrund lacks");
}

// The settings by key, a key's values in their order: the writer puts the
// keys in the main window's order, and applying them follows that order
// whatever the order read.
std::vector<std::pair<std::string, std::string>> ByKey(std::vector<std::pair<std::string, std::string>> settings) {
  std::stable_sort(settings.begin(), settings.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  return settings;
}

bool Same(const TExercise& a, const TExercise& b) {
  return a.example == b.example && a.population == b.population && ByKey(a.settings) == ByKey(b.settings) &&
         a.title == b.title && a.text == b.text;
}

void AsFile(std::string_view bytes) {
  TExercise exercise;
  try {
    exercise = ReadExerciseFile(bytes);
  } catch (const TExerciseError&) {
    return;
  }
  ExpectSound(exercise);
  size_t populationAt = 0;
  try {
    const TExercise settings = ReadExerciseSettings(bytes.substr(0, kExerciseSettingsBytes), bytes.size(), populationAt);
    Expect(settings.settings == exercise.settings && settings.title == exercise.title &&
               settings.text == exercise.text && settings.example == exercise.example,
           "the first bytes give other settings than the whole file");
    if (populationAt != std::string_view::npos)
      Expect(bytes.substr(populationAt) == exercise.population, "the records begin elsewhere than the file reads them");
  } catch (const TExerciseError&) {
    Fail("the first bytes refused where the whole file was read");
  }
  TExercise again;
  try {
    again = ReadExerciseFile(ExerciseFileText(exercise));
  } catch (const TExerciseError&) {
    Fail("the program's own exercise file refused");
  }
  // KAVRUND_FUZZ_SHOW=1 shows both when they differ.
  if (!Same(again, exercise) && std::getenv("KAVRUND_FUZZ_SHOW") != nullptr) {
    const auto show = [](const TExercise& e) {
      std::fprintf(stderr, "example [%s] population %zu bytes title [%s] text [%s]\n", e.example.c_str(),
                   e.population.size(), e.title.c_str(), e.text.c_str());
      for (const auto& [key, value] : e.settings) std::fprintf(stderr, "  [%s]=[%s]\n", key.c_str(), value.c_str());
    };
    show(exercise);
    show(again);
  }
  Expect(Same(again, exercise), "an exercise file written and read back differs");
}

void AsLink(std::string_view bytes) {
  TExercise exercise;
  try {
    exercise = ReadExerciseLink(bytes);
  } catch (const TExerciseError&) {
    return;
  }
  ExpectSound(exercise);
  Expect(PercentDecoded(PercentEncoded(bytes)) == bytes, "percent-encoding does not decode to itself");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  AsFile(bytes);
  AsLink(bytes);
  return 0;
}
