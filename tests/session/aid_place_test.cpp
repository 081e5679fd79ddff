// SPDX-FileCopyrightText: 2026 Kavrund developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Where "Details" and "Laatste steekproef" open beside a simulation window,
// as both front ends place them: beside it where the screen has room, else
// with the simulation window docked in the corner and the aid windows
// sharing the room right of it and below it.
#include "session/aid_place.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

constexpr TAidRequest kDetails{TAidWindowKind::kDetails, 520, 330};
constexpr TAidRequest kSample{TAidWindowKind::kLastSample, 640, 540};
// The simulation window's frame, centred on a screen of `w` x `h`.
constexpr TPlaceRect Centred(int w, int h) { return {(w - 550) / 2, (h - 393) / 2, 550, 393}; }

struct TAidPlaceCase {
  const char* name;
  TPlaceRect area;
  TPlaceRect owner;
  std::vector<TAidRequest> open;
  bool docked;
  std::vector<TPlaceRect> expected;
  // The windows cannot all stay off the simulation window and each other.
  bool tooSmall = false;
};

void PrintTo(const TAidPlaceCase& c, std::ostream* out) { *out << c.name; }

const TAidPlaceCase kCases[] = {
    // A full HD screen: right of it for the details, left of it for the sample.
    {"DetailsRightOnFullHd", {0, 0, 1920, 1080}, Centred(1920, 1080), {kDetails}, false, {{1243, 343, 520, 330}}},
    {"SampleLeftOnFullHd", {0, 0, 1920, 1080}, Centred(1920, 1080), {kSample}, false, {{37, 343, 640, 540}}},
    {"BothBesideOnFullHd", {0, 0, 1920, 1080}, Centred(1920, 1080), {kDetails, kSample}, false,
     {{1243, 343, 520, 330}, {37, 343, 640, 540}}},
    // Moved to the right edge: the details go left of it.
    {"OtherSideWhenOneIsFull", {0, 0, 1920, 1080}, {1360, 100, 550, 393}, {kDetails}, false, {{832, 100, 520, 330}}},
    // Too narrow for either side but tall: below, moved onto the screen.
    {"BelowOnANarrowScreen", {0, 0, 1024, 1280}, {237, 100, 550, 393}, {kDetails}, false, {{237, 501, 520, 330}}},
    // Low on the screen: the side place moves up, still beside it.
    {"MovedUpToStayOnTheScreen", {0, 0, 1920, 1080}, {685, 900, 550, 180}, {kDetails}, false, {{1243, 750, 520, 330}}},
    // A laptop's 1366 x 768: no side has room, so the simulation window
    // docks and the details stand right of it, whole.
    {"DetailsDockOn1366", {0, 0, 1366, 768}, Centred(1366, 768), {kDetails}, true, {{566, 8, 520, 330}}},
    // Both: the sample (the larger) right of it, the details below it.
    {"BothDockOn1366", {0, 0, 1366, 768}, Centred(1366, 768), {kDetails, kSample}, true,
     {{8, 409, 520, 330}, {566, 8, 640, 540}}},
    // The desktop's panel above the area: the corner is the area's.
    {"DockedBelowAPanel", {0, 27, 1366, 741}, {408, 201, 550, 393}, {kDetails, kSample}, true,
     {{8, 436, 520, 324}, {566, 35, 640, 540}}},
    // Moved near the left edge on a wide screen: the sample has no side left
    // (the details took the right), so both share the docked rooms.
    {"DockWhenTheOtherTookTheOnlySide", {0, 0, 1920, 1080}, {100, 343, 550, 393}, {kDetails, kSample}, true,
     {{566, 556, 520, 330}, {566, 8, 640, 540}}},
    // 800 x 600: each cut to its room, its text scrolling there.
    {"DetailsCutOnASmallScreen", {0, 0, 800, 600}, Centred(800, 600), {kDetails}, true, {{8, 409, 520, 183}}},
    {"BothCutOnASmallScreen", {0, 0, 800, 600}, Centred(800, 600), {kDetails, kSample}, true,
     {{8, 409, 520, 183}, {566, 8, 226, 540}}},
    // No room at all: not cut below a useful size, and on the screen.
    {"OnTheScreenWhereNothingFits", {0, 0, 640, 480}, {45, 43, 550, 393}, {kDetails}, true, {{440, 8, 200, 330}}, true},
};

class AidPlaceTest : public testing::TestWithParam<TAidPlaceCase> {};

TEST_P(AidPlaceTest, BesideTheSimulationWindowOrDockedWithIt) {
  const TAidPlaceCase& c = GetParam();
  const TAidPlacement placed = PlaceAidWindows(c.area, c.owner, c.open);
  EXPECT_EQ(placed.docked, c.docked);
  const TPlaceRect owner = c.docked ? TPlaceRect{c.area.left + 8, c.area.top + 8, 550, 393} : c.owner;
  EXPECT_EQ(placed.owner, owner);
  ASSERT_EQ(placed.windows.size(), c.expected.size());
  auto meet = [](const TPlaceRect& a, const TPlaceRect& b) {
    return a.left < b.Right() && b.left < a.Right() && a.top < b.Bottom() && b.top < a.Bottom();
  };
  for (size_t k = 0; k < c.expected.size(); ++k) {
    const TPlaceRect& r = placed.windows[k];
    EXPECT_EQ(r, c.expected[k]) << "window " << k << " at " << r.left << "," << r.top << " " << r.width << "x"
                                << r.height;
    EXPECT_TRUE(r.left >= c.area.left && r.top >= c.area.top && r.Right() <= c.area.Right() &&
                r.Bottom() <= c.area.Bottom())
        << "window " << k;
    if (c.tooSmall) continue;
    EXPECT_FALSE(meet(r, placed.owner)) << "window " << k << " over the simulation window";
    for (size_t j = 0; j < k; ++j) EXPECT_FALSE(meet(r, placed.windows[j])) << "windows " << j << " and " << k;
  }
}

INSTANTIATE_TEST_SUITE_P(AidPlace, AidPlaceTest, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<TAidPlaceCase>& info) { return std::string(info.param.name); });

}  // namespace
