#pragma once
// The rules of a step on the field, computed from plain values: where a step leads, what crossing
// a screen's edge makes of the party's place, where the ship lands and how a step counts down to
// the next random battle. The field's step (field_step.cpp) applies them and draws.
#include <cstdint>
#include <optional>
#include <span>

namespace orun {

// Facings: 0 down, 1 left, 2 right, 3 up.
struct Point {
  int x = 0, y = 0;
  bool operator==(const Point&) const = default;
};

// (x, y) moved by `length` towards `facing`.
Point Moved(Point p, int facing, int length);

// Whether the leader at (x, y) in pixels faces out of the screen (its next step leaves it).
bool FacingOut(Point leader, int facing, int columns, int rows);

// Crossing the edge of screen (screenX, screenY) towards the cell (column, row) just outside it.
struct EdgeCrossing {
  bool blocked = false;  // no screen lies there: the step is refused like a wall
  Point screen;          // the screen entered
  int facing = 0;        // the way the party now faces
  Point leader;          // the leader's place on it, in pixels
};
EdgeCrossing CrossEdge(Point screen, Point cell, Point leader, int screensAcross, int columns, int rows, int tile);

// The countdown to the next random battle after a step that `counts`; 0 keeps battles off.
struct CountdownStep {
  int16_t left = 0;
  bool counted = false;
  bool battle = false;  // the step that leaves 1 starts one
};
CountdownStep CountDown(int16_t countdown, bool counts);

// A box of the world map where the ship lands and runs `line`, open while flag `flag` is 0
// (-1: always open).
struct ShipDestination {
  int line;
  int x0, x1, y0, y1;  // inclusive
  int flag;
};
// The first open destination whose box holds (x, y).
std::optional<ShipDestination> LandingAt(std::span<const ShipDestination> places, Point p,
                                         std::span<const uint8_t> flags);
// The ship's place kept inside the world map.
Point InsideWorld(Point p);

}  // namespace orun
