/*
 * Pure geometry and counting for a field step: moving a point by facing, testing the leader's tile
 * against a screen's edge, placing the party on the next screen, counting down to a random battle,
 * finding the ship's landing box and clamping the ship to the world.
 */
#include "field/step_rules.h"

#include <algorithm>

namespace orun {

// A facing outside 0 to 3 leaves the point unchanged.
Point Moved(Point p, int facing, int length) {
  if (facing == 0) p.y += length;
  if (facing == 1) p.x -= length;
  if (facing == 2) p.x += length;
  if (facing == 3) p.y -= length;
  return p;
}

bool FacingOut(Point leader, int facing, int columns, int rows) {
  constexpr int kTile = 40;
  int c = leader.x / kTile, r = leader.y / kTile;
  switch (facing) {
    case 0: return r == rows - 1;
    case 1: return c == 0;
    case 2: return c == columns - 1;
    default: return r == 0;
  }
}

EdgeCrossing CrossEdge(Point screen, Point cell, Point leader, int screensAcross, int columns, int rows, int tile) {
  EdgeCrossing e;
  // The tests run in this order, so a cell both left of and above the screen counts as left. A
  // cell inside the screen falls through to down.
  if (cell.x < 0) {
    e.facing = 1;
  } else if (cell.x >= columns) {
    e.facing = 2;
  } else if (cell.y < 0) {
    e.facing = 3;
  } else {
    e.facing = 0;
  }
  e.screen = Moved(screen, e.facing, 1);
  if (e.screen.x < 0 || e.screen.x >= screensAcross || e.screen.y < 0 || e.screen.y >= screensAcross) {
    e.blocked = true;
    return e;
  }
  e.leader = leader;
  // Only the crossed axis changes. Leaving left with 15 columns of 40 pixels puts the leader at x
  // 560 and keeps y.
  if (e.facing == 1) e.leader.x = (columns - 1) * tile;
  if (e.facing == 2) e.leader.x = 0;
  if (e.facing == 3) e.leader.y = (rows - 1) * tile;
  if (e.facing == 0) e.leader.y = 0;
  return e;
}

CountdownStep CountDown(int16_t countdown, bool counts) {
  // A countdown of 3 gives 2 and no battle; 2 gives 1 and a battle. From 1 the next step gives 0,
  // and counting then stops.
  if (!counts || countdown == 0) return {countdown, false, false};
  int16_t left = static_cast<int16_t>(countdown - 1);
  return {left, true, left == 1};
}

std::optional<ShipDestination> LandingAt(std::span<const ShipDestination> places, Point p,
                                         std::span<const uint8_t> flags) {
  for (const ShipDestination& d : places) {
    // A flag number past the end of flags keeps the place closed.
    if (d.flag >= 0 && (static_cast<size_t>(d.flag) >= flags.size() || flags[static_cast<size_t>(d.flag)] != 0)) continue;
    if (p.x < d.x0 || p.x > d.x1 || p.y < d.y0 || p.y > d.y1) continue;
    return d;
  }
  return std::nullopt;
}

Point InsideWorld(Point p) { return {std::clamp(p.x, 26, 678), std::clamp(p.y, 30, 695)}; }

}  // namespace orun
