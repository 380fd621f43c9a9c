// The blow's walk on small grids, without a screen: where an attacker aims, which steps the grid
// allows, the moments of a walk that ends in blows, and the end check.
#include "battle/walk_rules.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/battle_rules.h"
#include "tests/support/recording_stage.h"

namespace orun {
namespace {

using test::Bench;
using Moments = std::vector<std::string>;

TEST(FindAim, TheNearestOpponentInLineFirstThenTheNearestAnywhere) {
  struct Case {
    const char* what;
    int actor;
    std::vector<std::string> grid;
    bool aims;
    int x, y;
  };
  // The expectations place string column c at x = 40c and string row r at y = 120 + 40r. In the
  // first case, member 0 at (400, 200) has enemy '0' in its row at (160, 200) and enemy '1' off
  // the line at (360, 160); '1' is nearer, but the one in line is chosen.
  const Case cases[] = {
      {"in line beats a nearer one off the line", 0,
       {"...............", ".........1.....", "....0.....a...."}, true, 160, 200},
      {"a member looks past a wall in its line", 0,
       {"...............", ".........1.....", "....0..#..a...."}, true, 160, 200},
      {"a member looks past a friend in its line", 0,
       {"...............", "........1......", "....0..b..a...."}, true, 160, 200},
      {"an enemy looks past nothing: the nearest anywhere", 10,
       {"...b...........", "...............", "..0..#..a......"}, true, 120, 120},
      {"the rows above the floor are not aimed at", 0,
       {"...............", "...........a..."}, false, 0, 0},
      {"nobody to aim at", 0, {"...............", "..........a...."}, false, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Bench bench(c.grid);
    if (std::string(c.what).find("above") != std::string::npos) {
      bench.Stand(10, 440, 80);  // row 2, above the floor the rules aim at
      // Cells hold 100 plus the slot number, so 110 marks slot 10.
      bench.battle.BattleGrid[2][11] = 110;
    }
    bench.state.Actor = c.actor;
    FindAim(bench.model);
    EXPECT_EQ(!bench.battle.NoAim, c.aims);
    if (c.aims) {
      EXPECT_EQ(bench.battle.AimX, c.x);
      EXPECT_EQ(bench.battle.AimY, c.y);
    }
    // Aiming is decided from the grid alone and takes no draw.
    EXPECT_EQ(bench.draws.used, 0u);
  }
}

TEST(TryMove, RefusesWallsTheEdgeAndTheTrailAndSwapsWithAFriend) {
  struct Case {
    const char* what;
    int x, y;
    bool moves;
    const char* moment;
  };
  // zize ('a') at (400, 200); テリーザ ('b') to her left, a wall below, her trail above.
  const std::vector<std::string> grid = {"...............", "...............", ".........ba....", "..........#...."};
  // Here zize is slot 0 at (400, 200) and 'b' is slot 1 at (360, 200).
  const Case cases[] = {
      {"a wall", 400, 240, false, nullptr},
      {"outside the grid", -40, 200, false, nullptr},
      {"a place of the trail", 400, 160, false, nullptr},
      {"a free cell", 440, 200, true, "step 0 from 400,200"},
      {"a friend's cell", 360, 200, true, "step 0 from 400,200 swapping 1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Bench bench(grid);
    // The trail holds the cells walked this turn, her own included, so the cell above is refused
    // even though it is empty.
    bench.battle.WalkTrail = {{400, 200}, {400, 160}};
    EXPECT_EQ(TryMove(bench.model, bench.stage, c.x, c.y), c.moves);
    EXPECT_EQ(bench.battle.Moved, c.moves);
    if (!c.moves) {
      EXPECT_TRUE(bench.stage.moments.empty());
      // A refused move records nothing and leaves slot 0's code 100 in her cell.
      EXPECT_EQ(bench.Cell(400, 200), 100);
      continue;
    }
    EXPECT_EQ(bench.stage.moments, Moments{c.moment});
    EXPECT_EQ(bench.battle.SlotX[0], c.x);
    EXPECT_EQ(bench.Cell(c.x, c.y), 100);
    // Only the move to 360 lands on a friend. The swap puts slot 1's code 101 in her old cell and
    // moves slot 1 to x 400, while a plain step leaves the old cell at 0.
    bool swapped = c.x == 360;
    EXPECT_EQ(bench.Cell(400, 200), swapped ? 101 : 0);
    EXPECT_EQ(bench.battle.SlotX[1], swapped ? 400 : 360);
  }
}

TEST(TryMove, AWideEnemyMovesOntoItsOwnCellsButNotOntoAnother) {
  Bench bench({"...............", "....0a........."});
  bench.battle.SlotW[10] = 80;  // two cells wide: its second is where zize stands
  bench.state.Actor = 10;
  // Moving right to 200 would cover 200 and 240, and 200 holds zize; moving left to 120 covers 120
  // and its own cell at 160, so that move is allowed.
  EXPECT_FALSE(TryMove(bench.model, bench.stage, 200, 160));
  EXPECT_TRUE(TryMove(bench.model, bench.stage, 120, 160));
  // Both cells take the enemy's code 110, and zize's cell keeps 100.
  EXPECT_EQ(bench.Cell(120, 160), 110);
  EXPECT_EQ(bench.Cell(160, 160), 110);
  EXPECT_EQ(bench.Cell(200, 160), 100);
}

TEST(Blow, WalksUpToItsFoeAndStrikesOnTheStepsLeft) {
  struct Case {
    const char* what;
    int speed;
    int foeHP;
    Moments moments;
    int foeHPAfter;
  };
  // Speed 2 gives three actions: the member at (400, 200) steps to 360, then to 320 beside the foe
  // at 280, then strikes. Each action left after reaching the foe is a blow, so speed 3 strikes
  // twice and speed 0 only steps. Each hit does the attacker's 50, so at 30 HP the first blow
  // fells the foe and the remaining actions are dropped.
  const Case cases[] = {
      {"two steps, then a blow on the third", 2, 1000,
       {"step 0 from 400,200", "step 0 from 360,200", "strike 0 10", "hit 0 10 50", "strike done 0"}, 950},
      {"a blow on each step once beside it", 3, 1000,
       {"step 0 from 400,200", "step 0 from 360,200", "strike 0 10", "hit 0 10 50", "strike done 0", "strike 0 10",
        "hit 0 10 50", "strike done 0"},
       900},
      {"the foe falls: the battle is decided and the walk ends", 4, 30,
       {"step 0 from 400,200", "step 0 from 360,200", "strike 0 10", "hit 0 10 50", "strike done 0", "knock out 10",
        "decided"},
       0},
      {"too slow to reach it", 0, 1000, {"step 0 from 400,200"}, 1000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Bench bench({"...............", "...............", ".......0..a...."});
    bench.state.chr.ChrSpeed[0] = static_cast<int16_t>(c.speed);
    bench.state.chr.ChrAttack[0] = 50;
    bench.state.chr.ChrHP[10] = c.foeHP;
    bench.battle.SlotResist[10] = "000000";
    bench.battle.SlotCommand[0] = 1;
    // Eight zero draws are more than any case uses.
    bench.draws.values.assign(8, 0.0f);  // each hit adds 0
    Blow(bench.model, bench.stage);
    EXPECT_EQ(bench.stage.moments, c.moments);
    EXPECT_EQ(bench.state.chr.ChrHP[10], c.foeHPAfter);
    // Fell is cleared once a fallen foe is knocked out, and stays 0 when nobody falls.
    EXPECT_EQ(bench.battle.Fell[10], 0);
    // A fallen foe leaves the grid; the attacker holds the cell it reached.
    EXPECT_EQ(bench.Cell(280, 200), c.foeHPAfter == 0 ? 0 : 110);
    EXPECT_EQ(bench.Cell(bench.battle.SlotX[0], 200), 100);
    EXPECT_EQ(bench.battle.BattleEnd, c.foeHPAfter == 0 ? 1 : 0);
  }
}

TEST(Blow, AStrikeTurnsTheAttackerTowardsItsFoe) {
  // The party faces left and monsters right: a member striking to its right turns round.
  Bench bench({"...............", "...............", "......a0......."});
  bench.state.chr.ChrSpeed[0] = 0;
  bench.state.chr.ChrAttack[0] = 50;
  bench.battle.SlotCommand[0] = 1;
  bench.draws.values = {0.0f};
  Blow(bench.model, bench.stage);
  ASSERT_FALSE(bench.stage.moments.empty());
  EXPECT_EQ(bench.stage.moments[0], "strike 0 10 mirrored");
  EXPECT_EQ(bench.battle.Mirrored[0], 1);
}

TEST(BattleRules, TheEndCheckAndTheFallenLeavingTheGrid) {
  struct Case {
    int partyHP, enemyHP, end;
  };
  // EndCheck gives 0 while both sides stand, 1 when the enemies are all out, and 2 when the party
  // is out, including when both sides are out.
  for (const Case& c : {Case{10, 10, 0}, Case{10, 0, 1}, Case{0, 10, 2}, Case{0, 0, 2}}) {
    Bench bench({"...............", ".a....0........"});
    bench.state.chr.ChrHP[0] = c.partyHP;
    bench.state.chr.ChrHP[10] = c.enemyHP;
    EXPECT_EQ(EndCheck(bench.model), c.end) << c.partyHP << " " << c.enemyHP;
    EXPECT_EQ(bench.battle.BattleEnd, c.end);
  }
  // 'b' is slot 1 at (0, 200) and '3' is slot 13 at (360, 160); only these two are marked fallen.
  Bench bench({"...............", ".a....0..3.....", "b.............."});
  bench.battle.Fell[13] = bench.battle.Fell[1] = 1;
  KnockOutFallen(bench.model, bench.stage);
  // Moments come out in slot order, 1 before 13, even though 13 was marked first.
  EXPECT_EQ(bench.stage.moments, (Moments{"knock out 1", "knock out 13"}));
  EXPECT_EQ(bench.Cell(0, 200), 0);
  EXPECT_EQ(bench.Cell(360, 160), 0);
  // Member 0 and enemy 10, still standing, keep their cells.
  EXPECT_EQ(bench.Cell(40, 160), 100);
  EXPECT_EQ(bench.Cell(240, 160), 110);
  EXPECT_EQ(bench.battle.Fell[1] + bench.battle.Fell[13], 0);
}

}  // namespace
}  // namespace orun
