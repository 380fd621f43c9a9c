// The core's rooms alone: where each way leads and where battles wait on the way.
#include "field/core_rules.h"

#include <gtest/gtest.h>

namespace orun {
namespace {

// Direction and corner numbers as `PlanCoreMove` and `CoreRoomPoint` take them; ring 1 is the
// centre, ring 4 the outermost.
constexpr int kDown = 0, kLeft = 1, kRight = 2, kUp = 3;
constexpr int kTop = 1, kRightCorner = 2, kBottom = 3, kLeftCorner = 4;

TEST(CoreRules, EachWayLeadsToItsRoom) {
  struct Case {
    const char* what;
    int ring, corner, d;
    int toRing, toCorner, battleMode;
  };
  // In these cases a move leaving ring 2 has battle mode 1, except into the centre, which has 0.
  // Moves from rings 3 and 4 have mode 2, even when blocked.
  const Case cases[] = {
      {"out of the centre, up", 1, 0, kUp, 2, kTop, 0},
      {"out of the centre, down", 1, 3, kDown, 2, kBottom, 0},
      {"outwards from the inner top", 2, kTop, kUp, 3, kTop, 1},
      {"inwards from the inner ring to the centre", 2, kLeftCorner, kRight, 1, kLeftCorner, 0},
      {"inwards from the middle ring", 3, kRightCorner, kLeft, 2, kRightCorner, 2},
      {"the outer ring goes no further out", 4, kTop, kUp, 4, kTop, 2},
      {"a bottom corner has no way out", 3, kBottom, kDown, 3, kBottom, 2},
      {"nor a way in", 3, kBottom, kUp, 3, kBottom, 2},
      {"sideways from the top", 4, kTop, kLeft, 4, kLeftCorner, 2},
      {"sideways from the right corner", 3, kRightCorner, kDown, 3, kBottom, 2},
      {"sideways from the left corner", 2, kLeftCorner, kUp, 2, kTop, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CoreMove m = PlanCoreMove(c.ring, c.corner, c.d);
    EXPECT_EQ(m.toRing, c.toRing);
    EXPECT_EQ(m.toCorner, c.toCorner);
    EXPECT_EQ(m.battleMode, c.battleMode);
    // A move's start and end points must match the rooms' own points, so a blocked move ends where
    // it began.
    auto from = CoreRoomPoint(c.ring, c.corner);
    auto to = CoreRoomPoint(c.toRing, c.toCorner);
    EXPECT_EQ(m.fromX, from[0]);
    EXPECT_EQ(m.fromY, from[1]);
    EXPECT_EQ(m.endX, to[0]);
    EXPECT_EQ(m.endY, to[1]);
  }
}

// Rooms lie around (100, 100) at radius 30, 60 and 100 for rings 2 to 4: top subtracts from y,
// right adds to x, bottom adds to y, left subtracts from x. For example, ring 4's bottom is (100,
// 200).
TEST(CoreRules, RoomsStandOnTheRingsRadii) {
  EXPECT_EQ(CoreRoomPoint(1, kTop), (std::array<int, 2>{100, 100}));
  EXPECT_EQ(CoreRoomPoint(2, kTop), (std::array<int, 2>{100, 70}));
  EXPECT_EQ(CoreRoomPoint(3, kRightCorner), (std::array<int, 2>{160, 100}));
  EXPECT_EQ(CoreRoomPoint(4, kBottom), (std::array<int, 2>{100, 200}));
  EXPECT_EQ(CoreRoomPoint(4, kLeftCorner), (std::array<int, 2>{0, 100}));
}

// Over frames 0 to 10, mode 0 never fights, mode 1 fights only at frame 5, and mode 2 fights at
// frames 4 and 7.
TEST(CoreRules, BattlesWaitOnTheirFrames) {
  for (int frame = 0; frame <= 10; ++frame) {
    SCOPED_TRACE(frame);
    EXPECT_FALSE(CoreBattleAt(0, frame));
    EXPECT_EQ(CoreBattleAt(1, frame), frame == 5);
    EXPECT_EQ(CoreBattleAt(2, frame), frame == 4 || frame == 7);
  }
}

}  // namespace
}  // namespace orun
