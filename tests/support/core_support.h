// SPDX-FileCopyrightText: 2026 Kavrund developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Helpers for tests of the core: fixture files and a clean start.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "core/texts.h"

// A fresh folder below the system's temporary folder, removed with the object.
class TTempDir {
 public:
  TTempDir();
  ~TTempDir();
  TTempDir(const TTempDir&) = delete;
  TTempDir& operator=(const TTempDir&) = delete;
  const std::filesystem::path& Path() const { return path_; }
  // Writes `bytes` exactly as given to a file in the folder; returns its path.
  std::string Write(const std::string& name, std::string_view bytes) const;

 private:
  std::filesystem::path path_;
};

// `language` chosen for the core's texts while the object lives; the
// language chosen before comes back with it, however the test ends.
class TLanguageScope {
 public:
  explicit TLanguageScope(TLanguage language) : before_(Language()) { SetLanguage(language); }
  ~TLanguageScope() { SetLanguage(before_); }
  TLanguageScope(const TLanguageScope&) = delete;
  TLanguageScope& operator=(const TLanguageScope&) = delete;

 private:
  TLanguage before_;
};

// CoreState zeroed and the generator as in a fresh process.
void FreshProcess();

// The path of a file of the source tree, e.g. "examples/stad.pop".
std::string SourcePath(const std::string& relative);
