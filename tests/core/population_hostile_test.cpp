// SPDX-FileCopyrightText: 2026 Kavrund developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Files far outside what a population file should be: very large, one endless
// line, a giant token. The reader keeps only its fixed buffer and the title's
// first MAXTITLE bytes, and either loads or refuses, leaving CoreState alone.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "core/core_state.h"
#include "core/population_file.h"
#include "core/population_parse.h"
#include "tests/core/population_test_support.h"
#include "tests/support/core_support.h"

namespace {

namespace fs = std::filesystem;

constexpr int64_t kMegabyte = int64_t{1} << 20;

// `head`, then `size` bytes of `fill`, then `tail`. NUL fill is left as a hole
// in a sparse file: the reader still goes through every byte of it, but the
// disk holds nothing.
std::string WriteLarge(const TTempDir& dir, const std::string& name, const std::string& head, char fill,
                       int64_t size, const std::string& tail) {
  const std::string path = dir.Write(name, head);
  if (fill == '\0') {
    fs::resize_file(path, head.size() + static_cast<uintmax_t>(size));
  } else {
    std::ofstream out(path, std::ios::binary | std::ios::app);
    const std::string block(static_cast<size_t>(kMegabyte), fill);
    for (int64_t written = 0; written < size; written += kMegabyte)
      out.write(block.data(), static_cast<std::streamsize>(std::min(kMegabyte, size - written)));
  }
  std::ofstream(path, std::ios::binary | std::ios::app) << tail;
  return path;
}

std::string FailureMessage(const std::string& path) {
  try {
    LoadPopulation(path);
  } catch (const TPopulationFileError& error) {
    return error.what();
  }
  ADD_FAILURE() << "the load succeeded";
  return "";
}

class PopulationHostileTest : public testing::Test {
 protected:
  void SetUp() override { MakeBusyCoreState(); }
  TTempDir dir_;
};

TEST_F(PopulationHostileTest, SeveralHundredMegabytesOfSeparatorsAreReadThrough) {
  LoadPopulation(WriteLarge(dir_, "a.pop", "Groot\n3 1\nx\n", '\0', 400 * kMegabyte, "1\n2 \n3"));
  EXPECT_EQ(CoreState.N, 3);
  EXPECT_EQ(CoreState.DATA[1][1], 1);
  EXPECT_EQ(CoreState.DATA[3][1], 3);
}

TEST_F(PopulationHostileTest, IncompleteAfterTheReadLimitIsRefused) {
  const std::string path = WriteLarge(dir_, "a.pop", "Te groot\n3 1\nx\n1\n", '\0', MAXFILEBYTES, "2\n3\n");
  SnapshotCoreState();
  const std::string message = FailureMessage(path);
  EXPECT_NE(message.find("te groot"), std::string::npos) << message;
  ExpectCoreStateEqualsSnapshot();
}

TEST_F(PopulationHostileTest, LargeFileWhosePopulationIsCompleteEarlyLoads) {
  // Everything after the last record is ignored, however much there is.
  LoadPopulation(WriteLarge(dir_, "a.pop", "T\n2 1\nx\n7\n8\n", '\0', 2 * MAXFILEBYTES, ""));
  EXPECT_EQ(CoreState.N, 2);
  EXPECT_EQ(CoreState.DATA[2][1], 8);
}

TEST_F(PopulationHostileTest, OneHundredMegabyteLineWithoutLineEnd) {
  const std::string path = WriteLarge(dir_, "a.pop", "", 'a', 100 * kMegabyte, "");
  const TPopulationScratch& parsed = ParsePopulationFile(path);
  EXPECT_EQ(parsed.TITLE, std::string(MAXTITLE, 'a'));
  EXPECT_EQ(parsed.N, 0);
  EXPECT_EQ(parsed.P, 0);
  SnapshotCoreState();
  EXPECT_NE(FailureMessage(path).find("geen variabelen"), std::string::npos);
  ExpectCoreStateEqualsSnapshot();
}

TEST_F(PopulationHostileTest, OneHundredMegabyteRestOfLineIsSkipped) {
  LoadPopulation(WriteLarge(dir_, "a.pop", "T\n2 1 ", '#', 100 * kMegabyte, "\nx|D\n0\n1 "));
  EXPECT_EQ(CoreState.N, 2);
  EXPECT_EQ(CoreState.VARNAME[1], "x");
  EXPECT_EQ(CoreState.DATA[2][1], 1);
  LoadPopulation(WriteLarge(dir_, "b.pop", "T\n2 1\nx\n4 ", '#', 10 * kMegabyte, "\n5"));
  EXPECT_EQ(CoreState.DATA[1][1], 4);
  EXPECT_EQ(CoreState.DATA[2][1], 5);
}

TEST_F(PopulationHostileTest, OneHundredMegabyteTokenIsNotAValidNumber) {
  struct Case {
    const char* name;
    std::string head;
    int64_t size;
    const char* expected;
  };
  const Case cases[] = {
      {"value", "T\n2 1\nx\n1\n", 100 * kMegabyte,
       "Regel 5: de waarde \"999999999999999999999999999999\xE2\x80\xA6\" (record 2"},
      {"count", "T\n", kMegabyte, "Regel 2: het aantal records \"999999999999999999999999999999\xE2\x80\xA6\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = WriteLarge(dir_, "a.pop", c.head, '9', c.size, "");
    SnapshotCoreState();
    const std::string message = FailureMessage(path);
    EXPECT_NE(message.find(c.expected), std::string::npos) << message;
    EXPECT_LT(message.size(), 200u);
    ExpectCoreStateEqualsSnapshot();
  }
}

TEST_F(PopulationHostileTest, TokenJustAtTheLengthLimit) {
  // A 400-byte decimal is still read; one byte more is refused unread.
  const std::string digits = "1" + std::string(MAXTOKEN - 1, '0');
  LoadPopulation(dir_.Write("a.pop", "T\n2 1\nx\n" + digits.substr(0, MAXTOKEN - 5) + "e-390\n2\n"));
  EXPECT_EQ(CoreState.DATA[1][1], 1e4);
  const std::string path = dir_.Write("b.pop", "T\n2 1\nx\n1\n" + digits + "0\n");
  SnapshotCoreState();
  EXPECT_NE(FailureMessage(path).find("geen geldig getal"), std::string::npos);
  ExpectCoreStateEqualsSnapshot();
}

}  // namespace
