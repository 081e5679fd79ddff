// SPDX-FileCopyrightText: 2026 Kavrund developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// A test that cannot run on this machine is skipped with its reason when run
// by hand; under CI (CI=true, or KAVRUND_NO_SKIPS=1, which scripts/test.sh
// sets there) it fails with that reason, so a green CI means every test ran.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <string_view>

namespace kavrund_test {

inline bool SkipsFail() {
  const char* ci = std::getenv("CI");
  const char* strict = std::getenv("KAVRUND_NO_SKIPS");
  const std::string_view value = ci ? ci : "";
  return value == "true" || value == "TRUE" || value == "True" || value == "1" || value == "yes" ||
         (strict && std::string_view(strict) == "1");
}

}  // namespace kavrund_test

// Use as GTEST_SKIP: KAVRUND_SKIP_TEST() << "why this cannot run here";
// the reason is shown in either case.
#define KAVRUND_SKIP_TEST()                                                                        \
  return ::testing::internal::AssertHelper(::kavrund_test::SkipsFail()                             \
                                               ? ::testing::TestPartResult::kFatalFailure          \
                                               : ::testing::TestPartResult::kSkip,                 \
                                           __FILE__, __LINE__,                                     \
                                           ::kavrund_test::SkipsFail()                             \
                                               ? "Cannot run here, and under CI every test must run" \
                                               : "Skipped") = ::testing::Message()
