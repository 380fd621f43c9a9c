// Whole battles without a screen: the set-up, the order of a round, retreat, the chance command,
// poison and sleep in a turn, the boss's scripted limit and the outcome, on the model with a stage
// that records each moment.
#include "battle/round_rules.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "battle/quiet_stage.h"
#include "battle/setup_rules.h"
#include "core/flags.h"
#include "tests/support/recording_stage.h"

namespace orun {
namespace {

using test::RecordingStage;
using Moments = std::vector<std::string>;

// A party of up to five of the given strength, its random numbers from a seeded generator.
struct Table {
  GameState state;
  BattleState battle;
  MagicState magic;
  std::mt19937 generator;
  std::uniform_real_distribution<float> uniform{0.0f, 1.0f};
  // Each draw is capped at 0.999 so it stays below 1, and the seed given to Table fixes the whole
  // sequence, so a battle replays the same way for the same seed.
  BattleModel model{state, battle, magic, false, 1, [this] { return std::min(uniform(generator), 0.999f); }};
  RecordingStage stage;

  // Every member gets the same stats with speed 3 and level 1, and BattleOrder is the identity, so
  // formation order matches member order until a test rewrites it.
  Table(int members, int hp, int attack, int defence, uint32_t seed = 1) : generator(seed) {
    ResetGameState(state);
    // PartyLast holds the index of the last member, so a party of one gives 0.
    state.PartyLast = static_cast<int16_t>(members - 1);
    for (int m = 0; m < members; ++m) {
      size_t s = static_cast<size_t>(m);
      state.chr.ChrName[s] = "member" + std::to_string(m);
      state.chr.ChrHP[s] = state.chr.ChrMaxHP[s] = hp;
      state.chr.ChrAttack[s] = static_cast<int16_t>(attack);
      state.chr.ChrDefence[s] = static_cast<int16_t>(defence);
      state.chr.ChrSpeed[s] = 3;
      state.chr.ChrLevel[s] = 1;
      state.BattleOrder[s] = static_cast<uint8_t>(m);
    }
  }
  // Only these two fields are set, so a test that changes BossNo after SetUp gets the set-up of
  // the first boss and the round rules of the second.
  void Boss(int n) {
    model.bossBattle = true;
    battle.BossNo = static_cast<int16_t>(n);
  }
  // rfind from position 0 is a starts-with test, so a prefix such as "won" counts every moment
  // that begins with it.
  size_t Count(const std::string& prefix) const {
    return static_cast<size_t>(std::count_if(stage.moments.begin(), stage.moments.end(),
                                              [&](const std::string& m) { return m.rfind(prefix, 0) == 0; }));
  }
};

TEST(RunBattle, AStrongPartyWinsAndTheExperienceRaisesZizesLevel) {
  Table t(1, 999, 500, 500);
  BattleOutcome out = RunBattle(t.model, t.stage);
  EXPECT_EQ(out.ending, BattleEnding::Won);
  EXPECT_GE(out.rounds, 1);
  ASSERT_GE(t.stage.moments.size(), 4u);
  EXPECT_EQ(t.stage.moments[0], "opening");
  EXPECT_EQ(t.stage.moments.back(), "back to field");
  EXPECT_EQ(t.Count("won"), 1u);
  EXPECT_GT(t.state.chr.ChrExp[0], 0);
  // With a single member, all of the battle's experience lands on member 0.
  EXPECT_EQ(t.state.chr.ChrExp[0], t.battle.BattleExp);
  // Levels start at 1 and each "level up" moment adds one, so a member ending at level 3 must have
  // shown exactly two.
  EXPECT_EQ(t.Count("level up"), static_cast<size_t>(t.state.chr.ChrLevel[0] - 1));
  EXPECT_EQ(t.battle.BattleRunning, 0);
  // Between 2 and 5 enemies of group 1, each set down on its own cells.
  EXPECT_GE(t.Count("placed 1"), 2u);
  EXPECT_LE(t.Count("placed 1"), 5u);
}

TEST(RunBattle, AWeakPartyLosesAndNobodyLeavesWithNoHP) {
  // Two members with 1 HP, attack 1 and defence 0, on seed 3, facing the encounter group set on
  // the next line.
  Table t(2, 1, 1, 0, 3);
  t.model.encounterGroup = 8;
  BattleOutcome out = RunBattle(t.model, t.stage);
  EXPECT_EQ(out.ending, BattleEnding::Lost);
  EXPECT_EQ(t.stage.moments.back(), "lost");
  // Each member started at 1 HP, so after the loss HP is still 1 and not 0.
  EXPECT_EQ(t.state.chr.ChrHP[0], 1);
  EXPECT_EQ(t.state.chr.ChrHP[1], 1);
}

TEST(RunBattle, BossElevenEndsAfterItsFifthRoundAndTheGiantFillsTheGrid) {
  // 30000 HP and defence 9000 keep the member standing until the script ends the fight;
  // EnemyNumbers is turned on first so the last check can see it put back.
  Table t(1, 30000, 10, 9000, 3);
  t.Boss(11);
  t.state.Flags[flag::EnemyNumbers] = 1;
  BattleOutcome out = RunBattle(t.model, t.stage);
  EXPECT_EQ(out.ending, BattleEnding::ScriptedEnd);
  // Six rounds are counted but only five "round over" moments are recorded, so the limit ends the
  // battle inside the sixth round before that round closes.
  EXPECT_EQ(out.rounds, 6);
  EXPECT_EQ(t.Count("giant rises"), 1u);
  EXPECT_EQ(t.Count("round over"), 5u);
  EXPECT_EQ(t.stage.moments.back(), "scripted end");
  EXPECT_EQ(t.state.Flags[flag::EnemyNumbers], 1);  // hidden during the giant's battle only
}

TEST(Retreat, NinetyFourInAHundredAwayAndNeverFromABoss) {
  struct Case {
    bool boss;
    float draw;
    bool away;
  };
  // 0.061 and 0.06 lie on either side of the cut, so a draw must be above 0.06 to get away; in a
  // boss battle even 0.99 fails.
  for (const Case& c : {Case{false, 0.061f, true}, Case{false, 0.06f, false}, Case{true, 0.99f, false}}) {
    test::Bench bench({"...............", "..........a....", "..........b...."});
    // PartyLast 1 makes both 'a' and 'b' members, so both are checked for defending.
    bench.state.PartyLast = 1;
    bench.model.bossBattle = c.boss;
    bench.draws.values = {c.draw};
    // Retreat returns whether the party got away and records a single moment ending in 1 or 0.
    EXPECT_EQ(Retreat(bench.model, bench.stage), c.away);
    EXPECT_EQ(bench.stage.moments, Moments{c.away ? "retreating 1" : "retreating 0"});
    EXPECT_EQ(bench.battle.BattleExit, c.away ? 1 : 0);
    // A failed retreat leaves every member defending.
    EXPECT_EQ(bench.battle.SlotCommand[0], c.away ? 0 : 5);
    EXPECT_EQ(bench.battle.SlotCommand[1], c.away ? 0 : 5);
  }
}

TEST(ChanceCommand, OneDrawOfTenPicksTheCommand) {
  struct Case {
    float draw;
    int command, arg;
  };
  // Each draw lies in a different tenth of the range, and the band picks the command and argument
  // for the slot: for example, 0.65 gives command 2 with argument 28, while 0.85 and 0.95 both
  // give command 8, with arguments 1 and 2.
  for (const Case& c : {Case{0.0f, 9, 0}, Case{0.25f, 10, 0}, Case{0.35f, 12, 2}, Case{0.45f, 6, 4}, Case{0.65f, 2, 28},
                        Case{0.85f, 8, 1}, Case{0.95f, 8, 2}}) {
    test::Bench bench;
    bench.draws.values = {c.draw};
    ChanceCommand(bench.model, 2);
    EXPECT_EQ(bench.battle.SlotCommand[2], c.command) << c.draw;
    EXPECT_EQ(bench.battle.SlotCommandArg[2], c.arg) << c.draw;
  }
}

TEST(TakeTurn, PoisonNeverKnocksOutAndASleeperWakesOnADrawAbove30) {
  struct Case {
    int level, hp, after;
  };
  // Traced values: level 1 at 40 HP loses 10 and level 2 loses 20, but level 2 at 3 HP only falls
  // to 2 and at 1 HP stays at 1, while level 1 at 3 HP is left at 3.
  for (const Case& p : {Case{1, 40, 30}, Case{2, 40, 20}, Case{2, 3, 2}, Case{2, 1, 1}, Case{1, 3, 3}}) {
    test::Bench bench({"...............", "..........a...."});
    bench.battle.PoisonLevel[0] = static_cast<uint8_t>(p.level);
    bench.state.chr.ChrHP[0] = p.hp;
    bench.battle.SleepTurns[0] = 1;
    // A draw of 0.31 is above the 30-in-a-hundred cut, so the sleeper with one turn left wakes and
    // its count drops to 0.
    bench.draws.values = {0.31f};
    TakeTurn(bench.model, bench.stage, 0);
    EXPECT_EQ(bench.state.chr.ChrHP[0], p.after) << p.level << " " << p.hp;
    // Every case shows the start of the turn, then the poison, then the sleep, in that order.
    EXPECT_EQ(bench.stage.moments, (Moments{"turn begins 0", "poisoned 0", "asleep 0"}));
    EXPECT_EQ(bench.battle.SleepTurns[0], 0);
  }
  test::Bench still({"...............", "..........a...."});
  still.battle.SleepTurns[0] = 2;
  // A draw of 0.2 is below the waking cut, and a count of 2 is not lowered.
  still.draws.values = {0.2f};
  TakeTurn(still.model, still.stage, 0);
  EXPECT_EQ(still.battle.SleepTurns[0], 2);
}

TEST(RunRounds, ThePartyActsInFormationOrderWhateverTheDraws) {
  // The formation puts member 1 first; both defend (the stage answers a retreat, which a boss
  // battle refuses), so each round shows whose turn came first.
  for (uint32_t seed = 1; seed <= 12; ++seed) {
    Table t(2, 999, 10, 900, seed);
    // Set-up runs as boss 2, and BossNo becomes 11 only after it, so the rounds follow boss 11's
    // limit.
    t.Boss(2);
    t.state.BattleOrder[0] = 1;
    t.state.BattleOrder[1] = 0;
    t.stage.retreat = true;
    orun::SetUp(t.model, t.stage);
    // Clearing the set-up's moments leaves only those of the rounds to inspect.
    t.stage.moments.clear();
    t.battle.RoundNo = 5;  // the giant's limit ends the rounds after this one
    t.battle.BossNo = 11;
    RunRounds(t.model, t.stage);
    std::vector<int> order;
    for (const std::string& m : t.stage.moments) {
      if (m == "turn begins 0") order.push_back(0);
      if (m == "turn begins 1") order.push_back(1);
    }
    ASSERT_GE(order.size(), 1u) << seed;
    // Across twelve seeds the draws differ, yet member 1's turn must begin first every time.
    EXPECT_EQ(order[0], 1) << seed;
  }
}

TEST(QuietStage, EveryMemberAttacksAndTheSizesComeFromItsTable) {
  std::vector<PictureSize> sizes(1000);
  // Entry 16 holds 39 by 79, and every other entry stays zero.
  sizes[16] = {39, 79};
  QuietStage quiet(sizes);
  // Slots 0 and 2 ask for commands, and the answer has one entry per slot, in the order asked.
  CommandChoice c = quiet.ChooseCommands({0, 2});
  EXPECT_FALSE(c.retreat);
  ASSERT_EQ(c.commands.size(), 2u);
  EXPECT_EQ(c.commands[1].slot, 2);
  EXPECT_EQ(c.commands[1].command, 1);
  EXPECT_EQ(quiet.MonsterPicture(16).height, 79);
  // 17 lies inside the table but was never set, and 5000 is past its end; both give width 0.
  EXPECT_EQ(quiet.MonsterPicture(17).width, 0);
  EXPECT_EQ(quiet.MonsterPicture(5000).width, 0);
}

}  // namespace
}  // namespace orun
