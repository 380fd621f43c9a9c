#pragma once
// The core's rooms as rules: the rooms stand on four rings of corners round a centre (ring 1 the
// centre, 4 the outer ring; corners 1 top, 2 right, 3 bottom, 4 left), and a move from one room to
// the next runs in ten frames on which random battles may wait. The core's mode (core_mode.cpp)
// applies a move and draws it.
#include <array>

namespace orun {

// A move of the mark on the core's 200 x 200 map.
struct CoreMove {
  int toRing = 0, toCorner = 0;  // the room reached (the same room when the way is closed)
  int fromX = 0, fromY = 0;      // the rooms' points on the map
  int endX = 0, endY = 0;
  int battleMode = 0;            // 0 no battle on the way, 1 one at frame 5, 2 two at frames 4 and 7
};

// The move from room (ring, corner) towards d (0 down, 1 left, 2 right, 3 up).
CoreMove PlanCoreMove(int ring, int corner, int d);

// Whether a random battle waits at `frame` (0-10) of a move of this battle mode.
bool CoreBattleAt(int battleMode, int frame);

// Where the mark stands in room (ring, corner) on the map.
std::array<int, 2> CoreRoomPoint(int ring, int corner);

}  // namespace orun
