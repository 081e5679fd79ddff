// SPDX-FileCopyrightText: 2026 Kavrund developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "tests/support/core_support.h"

#include <fstream>
#include <random>
#include <stdexcept>

#include "core/core_state.h"
#include "core/sampler.h"

namespace fs = std::filesystem;

// Gives tests a temporary folder that lives as long as its object, and a reset of the core's
// shared state together with its generator.
TTempDir::TTempDir() {
  std::random_device device;
  for (int attempt = 0; attempt < 100; ++attempt) {
    fs::path candidate = fs::temp_directory_path() / ("kavrund-test-" + std::to_string(device()));
    // False when the name already exists, so a folder is never shared; another number is tried.
    if (fs::create_directory(candidate)) {
      path_ = candidate;
      return;
    }
  }
  throw std::runtime_error("no temporary folder");
}

TTempDir::~TTempDir() {
  // With an error code a failed removal doesn't throw, which would end the program in a
  // destructor.
  std::error_code ignored;
  fs::remove_all(path_, ignored);
}

std::string TTempDir::Write(const std::string& name, std::string_view bytes) const {
  const fs::path file = path_ / name;
  // Binary, so line ends stay as given.
  std::ofstream out(file, std::ios::binary);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return file.string();
}

void FreshProcess() {
  ResetCoreState();
  RestartGeneratorForTesting();
}

std::string SourcePath(const std::string& relative) {
  return (fs::path(KAVRUND_SOURCE_DIR) / relative).string();
}
