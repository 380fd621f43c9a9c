// Spells without a screen: the caster's practice roll and what it casts instead, the runaway, the
// heal on the party's side, and the revival's rows in the back column.
#include "battle/cast_rules.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/support/recording_stage.h"

namespace orun {
namespace {

using test::Bench;
using Moments = std::vector<std::string>;

// One cast of spell 12 per case. For example, mastery 0 becomes 500 after the cast (0.5 in
// thousandths), so a roll of 0.7 gives 70 + 0.5 = 70.5 and succeeds, leaving 20 - 16 = 4 MP. A
// roll of 0.69 gives 69.5 and fails, and the weaker spell is cast instead.
TEST(CastSpell, ThePracticeRollDecidesWhatIsCast) {
  struct Case {
    const char* what;
    int mastery, oneMastery, runaways;
    bool boss;
    float roll;
    // The moments expected from the stage, leaving out those starting with "healed".
    Moments moments;
    // MP left from the 20 the member starts with.
    int mpAfter;
    // The runaway count after the cast: it resets to 0 on a runaway and rises by one on a failure.
    int runawaysAfter;
  };
  // zize casts ファイア (12, cost 16) at no enemy: only the practice roll draws. A roll of r
  // succeeds when 100 r plus the practice (in thousandths, after this cast's 500) reaches 70.
  const Case cases[] = {
      {"a roll that reaches 70 casts the spell", 0, 0, 0, false, 0.7f, {"cast 0", "spell 0 12", "shown 12", "cast done"}, 4, 0},
      {"a failure casts the weaker spell once it is mastered", 0, 10000, 0, false, 0.69f,
       {"cast 0", "failed 0 12 -> 1", "spell 0 1", "shown 1", "cast done"}, 19, 1},
      {"else the heal", 0, 9999, 0, false, 0.69f, {"cast 0", "failed 0 12 -> 4", "spell 0 4", "shown 4", "cast done"}, 19, 1},
      {"the ninth failure since the last runaway casts the explosion for nothing", 0, 0, 8, false, 0.0f,
       {"cast 0", "runaway 0", "spell 0 28", "shown 28", "cast done"}, 20, 0},
      {"a boss battle never runs away", 0, 0, 8, true, 0.0f,
       {"cast 0", "failed 0 12 -> 4", "spell 0 4", "shown 4", "cast done"}, 19, 9},
      {"a mastered spell never rolls", 9500, 0, 8, false, 0.0f, {"cast 0", "spell 0 12", "shown 12", "cast done"}, 4, 8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Bench bench({"...............", "..........a...."});
    bench.model.bossBattle = c.boss;
    bench.state.chr.ChrNo[0] = 1;
    bench.state.chr.ChrMP[0] = 20;
    bench.state.chr.ChrHP[0] = bench.state.chr.ChrMaxHP[0];  // the heal changes nothing
    bench.state.Mastery[0][12] = static_cast<int16_t>(c.mastery);
    bench.state.Mastery[0][1] = static_cast<int16_t>(c.oneMastery);
    bench.battle.RunawayCount = static_cast<uint8_t>(c.runaways);
    // The command and its argument pick spell 12 for slot 0.
    bench.battle.SlotCommand[0] = 2;
    bench.battle.SlotCommandArg[0] = 12;
    // Only an unmastered spell gets a roll queued, because at 9500 or more no roll is drawn.
    if (c.mastery < 9500) bench.draws.values = {c.roll};
    CastSpell(bench.model, bench.stage);
    Moments seen;
    for (const std::string& m : bench.stage.moments) {
      // rfind with position 0 is a starts-with test, so heal moments are dropped here.
      if (m.rfind("healed", 0) != 0) seen.push_back(m);
    }
    EXPECT_EQ(seen, c.moments);
    EXPECT_EQ(bench.state.chr.ChrMP[0], c.mpAfter);
    EXPECT_EQ(bench.battle.RunawayCount, c.runawaysAfter);
    // Practice rises by 500 on every cast, whether it succeeds, fails or runs away, and stops at
    // 10000: 9500 + 500 = 10000.
    EXPECT_EQ(bench.state.Mastery[0][12], std::min(10000, c.mastery + 500));
    EXPECT_FALSE(bench.magic.FreeCast);
  }
}

TEST(CastSpell, ASilencedCasterCastsNothingAndTheHealReachesEveryLivingMember) {
  Bench silenced({"...............", "..........a...."});
  silenced.battle.Silenced[0] = 1;
  silenced.state.chr.ChrMP[0] = 20;
  silenced.battle.SlotCommandArg[0] = 12;
  CastSpell(silenced.model, silenced.stage);
  EXPECT_EQ(silenced.stage.moments, (Moments{"cast 0", "silenced 0"}));
  // A silenced caster spends nothing: MP stays at 20 and no spell moment follows.
  EXPECT_EQ(silenced.state.chr.ChrMP[0], 20);

  // An enemy casts without practice; ヒーリング (30) heals the living of the caster's own side.
  Bench heal({"...............", "..0..1..2.a...."});
  // Slot 10 acts and casts spell 4, as set in its argument below.
  heal.state.Actor = 10;
  heal.battle.SlotCommandArg[10] = 4;
  heal.state.chr.ChrMaxHP[10] = heal.state.chr.ChrMaxHP[12] = 200;
  heal.state.chr.ChrHP[12] = 185;
  // Slot 11 is down, so it gets no healed moment and stays at 0.
  heal.state.chr.ChrHP[11] = 0;
  CastSpell(heal.model, heal.stage);
  EXPECT_EQ(heal.stage.moments,
            (Moments{"cast 10", "spell 10 4", "shown 4", "healed 10 10 30", "healed 10 12 30", "cast done"}));
  EXPECT_EQ(heal.state.chr.ChrHP[10], 130);
  EXPECT_EQ(heal.state.chr.ChrHP[11], 0);
  // 185 + 30 = 215, held at the maximum of 200.
  EXPECT_EQ(heal.state.chr.ChrHP[12], 200);
}

TEST(Revive, TheFallenRiseInTheFreeRowsOfTheBackColumnInMemberOrder) {
  struct Case {
    const char* what;
    std::vector<std::string> grid;
    bool full;
    Moments moments;
    std::vector<int> rows;  // of members 1 and 3, -1 for none
  };
  // Members 1 and 3 have fallen (HP 0, maxima 101 and 77); column 14 is the back column.
  const Case cases[] = {
      {"the first free rows, from the top",
       {"..............#", "..............0", "..........a....", "...............", "..............."}, false,
       {"revived 1", "revived 3"}, {5, 6}},
      {"all their HP with 26",
       {"...............", "...............", "..........a....", "...............", "..............."}, true,
       {"revived 1 full", "revived 3 full"}, {3, 4}},
      {"one free row: the first fallen member", {"..............#", "..............#", "..............#",
                                                  "..............#", "..........a...."}, false, {"revived 1"}, {7, -1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Bench bench(c.grid);
    // The party runs up to member 3, so members 1 and 3 are the fallen ones and member 2 stands.
    bench.state.PartyLast = 3;
    CharacterTable& ch = bench.state.chr;
    ch.ChrHP[1] = ch.ChrHP[3] = 0;
    ch.ChrMaxHP[1] = 101;
    ch.ChrMaxHP[3] = 77;
    ch.ChrHP[2] = 5;  // standing somewhere: not revived
    // The flag picks full HP over half.
    Revive(bench.model, bench.stage, c.full);
    EXPECT_EQ(bench.stage.moments, c.moments);
    const int members[2] = {1, 3};
    const int maxima[2] = {101, 77};
    for (int i = 0; i < 2; ++i) {
      size_t s = static_cast<size_t>(members[i]);
      // A row of -1 means the member found no free row and stays at 0 HP.
      if (c.rows[static_cast<size_t>(i)] < 0) {
        EXPECT_EQ(ch.ChrHP[s], 0);
        continue;
      }
      int row = c.rows[static_cast<size_t>(i)];
      // The back column, 14, at 40 pixels a cell gives x = 560. Row 5 gives y = 200.
      EXPECT_EQ(bench.battle.SlotX[s], 560);
      EXPECT_EQ(bench.battle.SlotY[s], 40 * row);
      // The grid cell holds 100 plus the member number, e.g. 101 for member 1.
      EXPECT_EQ(bench.battle.BattleGrid[static_cast<size_t>(row)][14], 100 + members[i]);
      // Half is rounded down: 101 / 2 = 50 and 77 / 2 = 38.
      EXPECT_EQ(ch.ChrHP[s], c.full ? maxima[i] : maxima[i] / 2);
      // A revived member counts as having acted this turn, with command 5.
      EXPECT_EQ(bench.battle.Acted[s], 1);
      EXPECT_EQ(bench.battle.SlotCommand[s], 5);
    }
  }
}

}  // namespace
}  // namespace orun
