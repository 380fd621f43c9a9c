/*
 * Turns a room and a direction into a move on the core's map. Destination picks the room reached,
 * and CoreRoomPoint places each room on a 200x200 map around (100,100) at its ring's radius.
 * PlanCoreMove also sets how many battles wait on the way, and CoreBattleAt answers that frame by
 * frame.
 */
#include "field/core_rules.h"

namespace orun {

namespace {

enum Dir { kDown = 0, kLeft = 1, kRight = 2, kUp = 3 };
enum Corner { kTop = 1, kRightCorner = 2, kBottom = 3, kLeftCorner = 4 };

constexpr int kCentre = 1;
constexpr int kOuter = 4;

// Ring 1 and any unknown ring get radius 0, the centre point.
int Radius(int ring) {
  switch (ring) {
    case 4: return 100;
    case 3: return 60;
    case 2: return 30;
    default: return 0;
  }
}

int OutwardOf(int corner) {
  return corner == kTop ? kUp : corner == kRightCorner ? kRight : corner == kBottom ? kDown : kLeft;
}

int InwardOf(int corner) {
  return corner == kTop ? kDown : corner == kRightCorner ? kLeft : corner == kBottom ? kUp : kRight;
}

// The room reached from (ring, corner) in direction d.
void Destination(int ring, int corner, int d, int& toRing, int& toCorner) {
  toRing = ring;
  toCorner = corner;
  // From the centre, every direction leads to the ring 2 corner lying that way.
  if (ring <= kCentre) {
    toRing = 2;
    toCorner = d == kDown ? kBottom : d == kLeft ? kLeftCorner : d == kRight ? kRightCorner : kTop;
    return;
  }
  bool radial = d == OutwardOf(corner) || d == InwardOf(corner);
  if (corner == kBottom && radial) return;  // the bottom corners have no way in or out
  if (d == OutwardOf(corner)) {
    // Outward from the outer ring, the move stays in the same room.
    if (ring < kOuter) toRing = ring + 1;
    return;
  }
  if (d == InwardOf(corner)) {
    toRing = ring - 1;  // from ring 2 into the centre, whose corner plays no role
    return;
  }
  // Sideways along the ring.
  if (corner == kTop || corner == kBottom) toCorner = d == kLeft ? kLeftCorner : kRightCorner;
  // For example, on ring 3 at the right corner, going up reaches ring 3's top corner.
  if (corner == kRightCorner || corner == kLeftCorner) toCorner = d == kUp ? kTop : kBottom;
}

}  // namespace

std::array<int, 2> CoreRoomPoint(int ring, int corner) {
  int r = ring <= kCentre ? 0 : Radius(ring);
  int x = 100, y = 100;
  // Example: ring 3 at the right corner gives (160,100).
  if (r == 0) return {x, y};
  if (corner == kTop) y -= r;
  if (corner == kRightCorner) x += r;
  if (corner == kBottom) y += r;
  if (corner == kLeftCorner) x -= r;
  return {x, y};
}

CoreMove PlanCoreMove(int ring, int corner, int d) {
  CoreMove m;
  Destination(ring, corner, d, m.toRing, m.toCorner);
  auto [fx, fy] = CoreRoomPoint(ring, corner);
  auto [ex, ey] = CoreRoomPoint(m.toRing, m.toCorner);
  m.fromX = fx;
  m.fromY = fy;
  m.endX = ex;
  m.endY = ey;
  // Moves start with two battles. Moves leaving ring 2 get none when they go into the centre and
  // one otherwise, and moves leaving the centre get none.
  m.battleMode = 2;
  if (ring == 2) m.battleMode = m.toRing == kCentre ? 0 : 1;
  if (ring == kCentre) m.battleMode = 0;
  return m;
}

bool CoreBattleAt(int battleMode, int frame) {
  return (battleMode == 1 && frame == 5) || (battleMode == 2 && (frame == 4 || frame == 7));
}

}  // namespace orun
