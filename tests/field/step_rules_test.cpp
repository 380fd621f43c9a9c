// The field step's rules alone: moving, crossing a screen's edge, the countdown to a battle and
// the ship's landings.
#include "field/step_rules.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace orun {
namespace {

// Five screens across, each 15 × 10 tiles of 40 px, so the last column starts at x 560 and the
// last row at y 360.
constexpr int kAcross = 5, kColumns = 15, kRows = 10, kTile = 40;

TEST(StepRules, CrossingAnEdgeEntersTheNeighbourOnItsFarSide) {
  struct Case {
    const char* what;
    Point screen, cell, leader;
    bool blocked;
    Point screenAfter;
    int facing;
    Point leaderAfter;
  };
  // A cell one past the grid (-1, 15 or 10) marks the crossing. Facing codes: 0 down, 1 left, 2
  // right, 3 up. The leader moves to the far side: left gives x 560, right x 0, up y 360, down y
  // 0.
  const Case cases[] = {
      {"left", {2, 2}, {-1, 4}, {0, 160}, false, {1, 2}, 1, {560, 160}},
      {"right", {2, 2}, {15, 4}, {560, 160}, false, {3, 2}, 2, {0, 160}},
      {"up", {2, 2}, {6, -1}, {240, 0}, false, {2, 1}, 3, {240, 360}},
      {"down", {2, 2}, {6, 10}, {240, 360}, false, {2, 3}, 0, {240, 0}},
      {"off the map's left", {0, 3}, {-1, 4}, {0, 160}, true, {-1, 3}, 1, {}},
      {"off the map's bottom", {4, 4}, {6, 10}, {240, 360}, true, {4, 5}, 0, {}},
  };
  // A blocked crossing still reports its facing and the screen it would have entered (-1, 3 or 4,
  // 5); its leader position is not checked.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EdgeCrossing e = CrossEdge(c.screen, c.cell, c.leader, kAcross, kColumns, kRows, kTile);
    EXPECT_EQ(e.blocked, c.blocked);
    EXPECT_EQ(e.facing, c.facing);
    EXPECT_EQ(e.screen, c.screenAfter);
    if (!c.blocked) EXPECT_EQ(e.leader, c.leaderAfter);
  }
}

// Facing out means standing on the grid's last cell in the facing direction: x 0 for left, 560 for
// right, y 360 for down, 0 for up. Any other cell, or a different facing, gives false.
TEST(StepRules, FacingOutIsTheLastCellTowardsTheFacing) {
  EXPECT_TRUE(FacingOut({0, 200}, 1, kColumns, kRows));
  EXPECT_FALSE(FacingOut({40, 200}, 1, kColumns, kRows));
  EXPECT_TRUE(FacingOut({560, 200}, 2, kColumns, kRows));
  EXPECT_TRUE(FacingOut({200, 360}, 0, kColumns, kRows));
  EXPECT_FALSE(FacingOut({200, 360}, 3, kColumns, kRows));
  EXPECT_TRUE(FacingOut({200, 0}, 3, kColumns, kRows));
  // `Moved` shifts the point by the given pixels along the facing: down adds to y, left subtracts
  // from x, up subtracts from y.
  EXPECT_EQ(Moved({100, 100}, 0, 5), (Point{100, 105}));
  EXPECT_EQ(Moved({100, 100}, 1, 20), (Point{80, 100}));
  EXPECT_EQ(Moved({100, 100}, 3, 1), (Point{100, 99}));
}

TEST(StepRules, TheStepThatLeavesOneStartsABattle) {
  struct Case {
    const char* what;
    int16_t countdown;
    bool counts;
    CountdownStep after;
  };
  // A counting step takes one from a positive countdown, and the battle falls on the step from 2
  // to 1. A countdown of 0 is never touched, and a non-counting step leaves it as it was.
  const Case cases[] = {
      {"counting", 5, true, {4, true, false}},
      {"the battle's step", 2, true, {1, true, true}},
      {"battles off (0) stay off", 0, true, {0, false, false}},
      {"a step that does not count", 2, false, {2, false, false}},
      {"1 is passed only by a new countdown", 1, true, {0, true, false}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CountdownStep s = CountDown(c.countdown, c.counts);
    EXPECT_EQ(s.left, c.after.left);
    EXPECT_EQ(s.counted, c.after.counted);
    EXPECT_EQ(s.battle, c.after.battle);
  }
}

TEST(StepRules, TheShipLandsAtTheFirstOpenPlaceThatHoldsIt) {
  // The first place spans 0 to 10 on both axes and the next two span 5 to 20, so (15, 15) lies
  // only in the later two.
  const ShipDestination places[] = {{305, 0, 10, 0, 10, -1}, {308, 5, 20, 5, 20, 3}, {309, 5, 20, 5, 20, 4}};
  std::array<uint8_t, 8> flags{};
  // Yields the line of the place the ship would land at, or 0 when there is none.
  auto line = [&](Point p) {
    auto d = LandingAt(places, p, flags);
    return d ? d->line : 0;
  };
  EXPECT_EQ(line({5, 5}), 305);   // the first that holds it, edges inclusive
  EXPECT_EQ(line({10, 10}), 305);
  EXPECT_EQ(line({15, 15}), 308);
  EXPECT_EQ(line({21, 15}), 0);
  flags[3] = 1;  // a closed place is flown over
  EXPECT_EQ(line({15, 15}), 309);
  flags[4] = 1;
  EXPECT_EQ(line({15, 15}), 0);
  // A place whose flag the array does not hold is closed, not read past the end.
  const ShipDestination far[] = {{310, 0, 10, 0, 10, 999}};
  EXPECT_FALSE(LandingAt(far, {5, 5}, flags).has_value());
  // Worked clamps: (0, 1000) becomes (26, 695) and (700, 10) becomes (678, 30), so x is held to 26
  // to 678 and y to 30 to 695.
  EXPECT_EQ(InsideWorld({0, 1000}), (Point{26, 695}));
  EXPECT_EQ(InsideWorld({700, 10}), (Point{678, 30}));
}

}  // namespace
}  // namespace orun
