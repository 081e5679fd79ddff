// SPDX-FileCopyrightText: 2026 Kavrund developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "session/aid_place.h"

#include <algorithm>
#include <array>
#include <numeric>
#include <optional>

namespace {

bool Inside(const TPlaceRect& inner, const TPlaceRect& outer) {
  return inner.left >= outer.left && inner.top >= outer.top && inner.Right() <= outer.Right() &&
         inner.Bottom() <= outer.Bottom();
}

bool Meet(const TPlaceRect& a, const TPlaceRect& b) {
  return std::max(a.left, b.left) < std::min(a.Right(), b.Right()) &&
         std::max(a.top, b.top) < std::min(a.Bottom(), b.Bottom());
}

// `value` moved into [low, high - size] (to `low` where that is empty).
int Clamp(int value, int size, int low, int high) { return std::max(low, std::min(value, high - size)); }

// Beside `owner` and on `area`, over neither `owner` nor a window of `taken`.
std::optional<TPlaceRect> BesidePlace(const TPlaceRect& area, const TPlaceRect& owner, const TAidRequest& aid,
                                      const std::vector<TPlaceRect>& taken) {
  const int w = aid.width, h = aid.height;
  const int alongY = Clamp(owner.top, h, area.top, area.Bottom());
  const int alongX = Clamp(owner.left, w, area.left, area.Right());
  const TPlaceRect right{owner.Right() + kAidGap, alongY, w, h};
  const TPlaceRect left{owner.left - kAidGap - w, alongY, w, h};
  const TPlaceRect below{alongX, owner.Bottom() + kAidGap, w, h};
  const TPlaceRect above{alongX, owner.top - kAidGap - h, w, h};
  const bool rightFirst = aid.kind == TAidWindowKind::kDetails;
  for (const TPlaceRect& place : {rightFirst ? right : left, rightFirst ? left : right, below, above}) {
    if (!Inside(place, area) || Meet(place, owner)) continue;
    if (std::none_of(taken.begin(), taken.end(), [&](const TPlaceRect& t) { return Meet(place, t); }))
      return place;
  }
  return std::nullopt;
}

}  // namespace

TAidPlacement PlaceAidWindows(const TPlaceRect& area, const TPlaceRect& owner,
                              const std::vector<TAidRequest>& open) {
  TAidPlacement placement;
  placement.owner = owner;
  for (const TAidRequest& aid : open) {
    const std::optional<TPlaceRect> place = BesidePlace(area, owner, aid, placement.windows);
    if (!place) break;
    placement.windows.push_back(*place);
  }
  if (placement.windows.size() == open.size()) return placement;

  // Docked: the simulation window in the corner, the room right of it and
  // the room below it (as wide as it) for the aid windows.
  placement.docked = true;
  const TPlaceRect o{area.left + kAidGap, area.top + kAidGap, owner.width, owner.height};
  placement.owner = o;
  struct TRoom {
    int left, top, right, bottom;
  };
  std::array<TRoom, 2> rooms{{
      {o.Right() + kAidGap, o.top, area.Right() - kAidGap, area.Bottom() - kAidGap},
      {o.left, o.Bottom() + kAidGap, o.Right(), area.Bottom() - kAidGap},
  }};
  std::vector<size_t> order(open.size());
  std::iota(order.begin(), order.end(), size_t{0});
  // The largest first: it takes the room it needs, the smaller one what is left.
  std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
    return static_cast<long>(open[a].width) * open[a].height > static_cast<long>(open[b].width) * open[b].height;
  });
  placement.windows.assign(open.size(), TPlaceRect{});
  for (const size_t k : order) {
    const int w = open[k].width, h = open[k].height;
    // How much of the window a room shows; nothing where it is too small to use.
    auto shown = [&](const TRoom& room) {
      const int roomW = room.right - room.left, roomH = room.bottom - room.top;
      if (roomW < std::min(w, kAidMinWidth) || roomH < std::min(h, kAidMinHeight)) return 0L;
      return static_cast<long>(std::min(w, roomW)) * std::min(h, roomH);
    };
    TRoom& room = shown(rooms[1]) > shown(rooms[0]) ? rooms[1] : rooms[0];
    // Cut to the room, not below a useful size, never beyond the area.
    const int cutW = std::min({w, std::max(kAidMinWidth, room.right - room.left), area.width});
    const int cutH = std::min({h, std::max(kAidMinHeight, room.bottom - room.top), area.height});
    placement.windows[k] = {Clamp(room.left, cutW, area.left, area.Right()),
                            Clamp(room.top, cutH, area.top, area.Bottom()), cutW, cutH};
    room.top += cutH + kAidGap;
  }
  return placement;
}
