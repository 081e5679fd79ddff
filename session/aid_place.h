// SPDX-FileCopyrightText: 2026 Kavrund developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Where "Details" and "Laatste steekproef" stand when they open beside a
// simulation window, for both front ends: the desktop gives its screen's
// available area and the windows' frames, the page the browser window and
// its windows' boxes, in its own pixels. Each front end only applies what
// comes back.
//
// The rule: every open aid window beside the simulation window, over neither
// it nor the other aid window ("Details" right of it first, the sample left
// of it first, then the other side, then below and above, moved along the
// side to stay on the screen). Where one of them finds no such place (a
// 1366 x 768 laptop, a projector at a large zoom), the simulation window
// moves to the area's top left corner and the aid windows share the room
// right of it and below it, the largest first, each in the room that shows
// most of it, cut to that room (its text then scrolls); the chart stays
// whole in view. A window is never cut below a useful size; what still does
// not fit stays on the screen.
#pragma once

#include <vector>

struct TPlaceRect {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;

  int Right() const { return left + width; }    // one past the last column
  int Bottom() const { return top + height; }   // one past the last row
  bool operator==(const TPlaceRect&) const = default;
};

enum class TAidWindowKind { kDetails, kLastSample };

struct TAidRequest {
  TAidWindowKind kind = TAidWindowKind::kDetails;
  int width = 0;   // the window's own size, its frame included
  int height = 0;
};

struct TAidPlacement {
  // The simulation window moved to the area's corner to make room.
  bool docked = false;
  // The simulation window's frame afterwards (where it was unless docked).
  TPlaceRect owner;
  // One rectangle a request, in the requests' order; smaller than asked
  // where the window is cut to its room.
  std::vector<TPlaceRect> windows;
};

// Between a window and the one it opens beside, and between the area's edge
// and a docked window.
inline constexpr int kAidGap = 8;
// A window is cut to no less than this (frame included) ...
inline constexpr int kAidMinWidth = 200;
inline constexpr int kAidMinHeight = 120;

// The places of the open aid windows `open` beside the simulation window
// whose frame is `owner`, on the screen's available `area`.
TAidPlacement PlaceAidWindows(const TPlaceRect& area, const TPlaceRect& owner,
                              const std::vector<TAidRequest>& open);
