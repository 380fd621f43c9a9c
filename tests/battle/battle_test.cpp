// Battles on the scripted desktop: what a hit leaves behind, retreats, status effects over turns,
// failed and runaway casts, the outcome's experience and level-ups, the scripted boss limit, and the
// rules on the quiet stage winning as often as the game's own battles.
#include "battle/battle.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "app/startup.h"
#include "battle/battle_turns.h"
#include "battle/quiet_stage.h"
#include "battle/round_rules.h"
#include "graphics/picture_store.h"
#include "core/flags.h"
#include "core/game.h"
#include "core/program_end.h"
#include "save/save_load.h"
#include "tests/support/test_game.h"

namespace orun {
namespace {

// zize alone: HP 45, MP 20, and the fighting values given, on map 1 of an empty map file.
std::string Join(int hp, int attack, int defence, int speed) {
  return "AE>1>zize>" + std::to_string(hp) + ">" + std::to_string(hp) + ">20>20>" + std::to_string(speed) + ">" +
         std::to_string(attack) + ">" + std::to_string(defence) +
         ">14>1>8>4>0>0>0>0>0>0>2>2>3:AF>0>001:AJ>0:BD>1:AD>X1>Y1:BT>0:A8;";
}

// A started game with a party, ready for a battle; the battle log collected.
struct Arena {
  explicit Arena(const std::string& party, uint32_t seed = 1, const std::map<int, std::string>& more = {}) {
    std::map<int, std::string> lines = more;
    lines[2] = party;
    test::WriteScenario(f.dir.Path(), lines);
    f.backend.SetSeed(seed);
    f.game->TraceAction = [this](const std::string& kind, const std::string& a) {
      EXPECT_EQ(kind, "battle");
      log.push_back(a);
    };
    StartUp(g);
    f.RunScene(2);
  }
  // Runs a random battle against `group`; the scripted run's end reason, or "ended".
  std::string Random(int group, const std::string& input) {
    f.Input(input);
    g.field.EncounterGroup = static_cast<int16_t>(group);
    try {
      StartBattle(g);
    } catch (const SimStop& stop) {
      return stop.reason;
    }
    return "ended";
  }
  bool Logged(const std::string& prefix) const {
    return std::any_of(log.begin(), log.end(), [&](const std::string& l) { return l.rfind(prefix, 0) == 0; });
  }
  test::GameFixture f;
  Game& g = *f.game;
  std::vector<std::string> log;
};

// --- the hit ---------------------------------------------------------------------------------

// The hit's arithmetic is checked alone in damage_rules_test.cpp; these check what it leaves behind.

TEST(ApplyHit, HPStopsAtZeroAndTheTargetFalls) {
  test::GameFixture f;
  Game& g = *f.game;
  g.state.Actor = 10;
  g.battle.SlotCommand[10] = 1;
  g.state.chr.ChrHP[0] = 12;
  g.state.chr.ChrDefence[0] = 0;
  g.battle.Target = 0;
  g.battle.Damage = 500;
  ApplyHit(g);
  EXPECT_EQ(g.state.chr.ChrHP[0], 0);
  EXPECT_EQ(g.battle.Fell[0], 1);
  // A fallen target takes nothing more.
  g.battle.Damage = 500;
  ApplyHit(g);
  EXPECT_EQ(g.battle.Damage, 500);
}

TEST(ApplyHit, LeavesTheBlowsElementAndDefenceAndReportsABadResistanceDigit) {
  test::GameFixture f;
  Game& g = *f.game;
  std::vector<std::string> log;
  g.TraceAction = [&](const std::string&, const std::string& a) { log.push_back(a); };
  BattleState& b = g.battle;
  CharacterTable& c = g.state.chr;
  g.state.Actor = 0;
  b.Target = 10;
  c.ChrHP[10] = 1000;
  c.ChrDefence[10] = 7;
  b.SlotResist[10] = "0x0000";
  struct Case {
    int command, element;
    int leftElement, leftCut;
    size_t boxes;
  };
  // An effect of element 2 meets the bad digit; a blow strikes with element 10 past it.
  for (const Case& k : {Case{2, 2, 2, 0, 1}, Case{1, 2, 10, 7, 0}}) {
    log.clear();
    size_t before = f.backend.MessageBoxes().size();
    int hp = c.ChrHP[10];
    b.SlotCommand[0] = static_cast<uint8_t>(k.command);
    b.Damage = 100;
    g.magic.Element = static_cast<uint8_t>(k.element);
    ApplyHit(g);
    EXPECT_EQ(g.magic.Element, k.leftElement) << k.command;
    EXPECT_EQ(b.DefenceCut, k.leftCut) << k.command;
    EXPECT_EQ(c.ChrHP[10], hp - b.Damage) << k.command;
    EXPECT_EQ(log, std::vector<std::string>{"0 " + std::to_string(k.command) + " 10 " + std::to_string(b.Damage)});
    ASSERT_EQ(f.backend.MessageBoxes().size() - before, k.boxes) << k.command;
    if (k.boxes > 0) {
      EXPECT_EQ(f.backend.MessageBoxes().back().text, "T9 エラー");
    }
  }
}

// --- the blow's walk ----------------------------------------------------------------------------

TEST(PhysicalAttack, AnAttackerNextToItsFoeStrikesOnEachOfItsSpeedPlusOneSteps) {
  // zize beside the giant of boss 11, which neither falls nor moves, for its five rounds: every
  // step of her walk is a blow, and the walk is speed + 1 steps long whatever the speed.
  for (int speed : {0, 3, 10, 11, 20}) {
    SCOPED_TRACE(speed);
    Arena a(Join(30000, 10, 9000, speed), 3);
    a.f.backend.inBattle = [&a] { return BattleOnScreen(a.g); };
    a.f.Input("battles auto\n");
    RunBossBattle(a.g, 11);
    ASSERT_EQ(a.log.back(), "scripted end");
    std::vector<int> blows = {0};  // per round; the log names rounds from the second on
    for (const std::string& line : a.log) {
      if (line.rfind("round ", 0) == 0) blows.push_back(0);
      if (line.rfind("0 1 10 ", 0) == 0) ++blows.back();
    }
    // The sixth round ends the battle before anyone acts.
    EXPECT_EQ(blows, std::vector<int>({speed + 1, speed + 1, speed + 1, speed + 1, speed + 1, 0}));
  }
}

// --- whole battles ---------------------------------------------------------------------------

TEST(Battle, ARandomBattleIsFoughtToVictoryAndGrantsItsExperience) {
  // A heroine no slime can hurt: she walks up and strikes until every enemy is down.
  Arena a(Join(999, 500, 500, 3), 7);
  std::string input;
  for (int i = 0; i < 30; ++i) input += "@+1500 key Enter\n";
  EXPECT_EQ(a.Random(1, input), "ended");
  ASSERT_FALSE(a.log.empty());
  EXPECT_EQ(a.log.front().rfind("start group 1 ", 0), 0u) << a.log.front();
  EXPECT_TRUE(a.Logged("victory exp "));
  EXPECT_EQ(a.g.field.BattleResult, 0);
  EXPECT_GT(a.g.state.chr.ChrExp[0], 0);
  EXPECT_EQ(a.g.state.chr.ChrExp[0], a.g.battle.BattleExp);
  EXPECT_EQ(a.g.battle.BattleRunning, 0);
  EXPECT_EQ(a.g.field.FieldActive, FieldMode::Walking);
  // Between 2 and 5 enemies, each from group 1.
  std::string start = a.log.front().substr(std::string("start group 1 ").size());
  int enemies = 1 + static_cast<int>(std::count(start.begin(), start.end(), ' '));
  EXPECT_GE(enemies, 2);
  EXPECT_LE(enemies, 5);
}

TEST(Battle, EnemiesStandWithTheirFeetAboveThePartysStatusBoxes) {
  // Groups of monsters 40 to 160 pixels tall: slimes and harpies, robots and bears, the dragons.
  Arena a(Join(999, 10, 500, 0));
  int placed = 0, lowest = 0;
  for (int group : {1, 2, 8, 11}) {
    for (int run = 0; run < 15; ++run) {
      a.g.field.EncounterGroup = static_cast<int16_t>(group);
      a.g.Seed(static_cast<uint32_t>(100 * group + run));
      SetUpBattle(a.g);
      for (size_t s = 10; s < 20; ++s) {
        if (a.g.state.chr.ChrHP[s] <= 0) continue;
        ++placed;
        int bottom = a.g.battle.SlotY[s] + a.g.battle.SlotH[s];
        lowest = std::max(lowest, bottom);
        EXPECT_LE(bottom, 350) << "group " << group << " slot " << s << " at y " << a.g.battle.SlotY[s];
      }
    }
  }
  EXPECT_GT(placed, 100);
  EXPECT_EQ(lowest, 320);  // the grid's bottom row is still used, by the shorter ones
}

// The floor of a battle in the sky or in the core, with or without a magenta stand-in for the
// small map that those views show at the right, where the party's column stands.
Surface FloorOf(bool sky, bool withMap) {
  std::string party = Join(999, 10, 500, 0);
  if (sky) party.replace(party.rfind("A8;"), 3, "BY>0:BZ>2:A8;");  // the world map and the haze
  Arena a(party);
  Game& g = a.g;
  const Pixel stand = Rgb(255, 0, 255);
  if (sky) {
    g.state.ShipMode = 1;
    g.state.world.ShipX = 354;
    g.state.world.ShipY = 352;
    if (withMap) g.win.Playfield->image.FillRect(423, 224, 177, 176, stand);
  } else {
    g.state.world.SaveEnabled = 1;
    if (withMap) g.surf.CleanMap.FillRect(390, 190, 210, 210, stand);  // the core map, kept in the map copy
  }
  g.field.EncounterGroup = 1;
  SetUpBattle(g);
  return g.surf.BattleFloor;
}

TEST(Battle, ThePartyStandsOnTheGroundNotOnTheSmallMap) {
  for (bool sky : {true, false}) {
    SCOPED_TRACE(sky ? "in the sky" : "in the core");
    const Surface with = FloorOf(sky, true), without = FloorOf(sky, false);
    int marked = 0;
    for (int y = 190; y < 350; ++y) {
      for (int x = 390; x < 600; ++x) marked += with.Get(x, y) != without.Get(x, y);
    }
    EXPECT_EQ(marked, 0);
  }
}

TEST(Battle, RetreatSucceedsAboutNinetyFourTimesInAHundredAndNeverFromABoss) {
  // Each battle draws from the clock it starts at, so one game gives a different draw each time.
  Arena a(Join(999, 10, 500, 0));
  int away = 0;
  const int runs = 100;
  for (int run = 0; run < runs; ++run) {
    std::string end = a.Random(1, "key Escape\n");
    if (end == "ended" && a.g.field.BattleResult == 2) ++away;
  }
  EXPECT_GE(away, 85);
  EXPECT_LT(away, runs);

  for (uint32_t seed = 1; seed <= 10; ++seed) {
    Arena boss(Join(999, 10, 500, 0), seed);
    boss.f.Input("key Escape\n");
    EXPECT_THROW(RunBossBattle(boss.g, 2), SimStop);
    EXPECT_TRUE(boss.Logged("retreat failed")) << seed;
    EXPECT_EQ(std::count(boss.log.begin(), boss.log.end(), "retreat"), 0) << seed;
  }
}

TEST(Battle, MembersActInFormationOrderWhateverTheDraws) {
  // zize and テリーザ; the formation puts テリーザ first. A boss battle's retreat always fails, and
  // a failed retreat makes both defend, so each round logs both in the order they acted.
  std::string party = Join(999, 10, 900, 0);
  party = party.substr(0, party.size() - 3) + "AE>12>テリーザ>999>999>24>24>0>10>900>13>1>0>0>0>0>0>0>0>0>0>0>0:AF>1>012:AJ>1:A8;";
  for (uint32_t seed = 1; seed <= 12; ++seed) {
    Arena a(party, seed);
    a.g.state.BattleOrder[0] = 1;
    a.g.state.BattleOrder[1] = 0;
    a.f.Input("key Escape\n");
    EXPECT_THROW(RunBossBattle(a.g, 2), SimStop);
    auto zize = std::find(a.log.begin(), a.log.end(), "0 defend");
    auto teriza = std::find(a.log.begin(), a.log.end(), "1 defend");
    ASSERT_NE(zize, a.log.end()) << seed;
    ASSERT_NE(teriza, a.log.end()) << seed;
    EXPECT_LT(teriza, zize) << seed;
  }
}

TEST(Battle, PoisonNeverKnocksOutAndSleepPassesTheTurn) {
  Arena a(Join(45, 10, 10, 0));
  a.f.Input("");
  SetUpBattle(a.g);
  BattleState& b = a.g.battle;
  CharacterTable& c = a.g.state.chr;
  struct PoisonCase {
    int level, hp, after;
  };
  for (const PoisonCase& p : {PoisonCase{1, 40, 30}, PoisonCase{2, 40, 20}, PoisonCase{2, 3, 2}, PoisonCase{2, 1, 1},
                              PoisonCase{1, 3, 3}}) {
    b.PoisonLevel[0] = static_cast<uint8_t>(p.level);
    c.ChrHP[0] = p.hp;
    b.SleepTurns[0] = 1;  // asleep, so the turn ends after the poison
    TakeTurn(a.g, 0);
    EXPECT_EQ(c.ChrHP[0], p.after) << p.level << " " << p.hp;
  }
  // Each sleeping turn wakes with chance 70 in 100; a sleeper does nothing else.
  b.PoisonLevel[0] = 0;
  int woke = 0;
  for (int i = 0; i < 200; ++i) {
    b.SleepTurns[0] = 1;
    a.log.clear();
    TakeTurn(a.g, 0);
    if (b.SleepTurns[0] == 0) ++woke;
    EXPECT_EQ(a.log, std::vector<std::string>{"0 sleep"});
  }
  EXPECT_GT(woke, 110);
  EXPECT_LT(woke, 170);
}

TEST(Battle, AFailedCastTurnsWeakerAndTheNinthFailureRunsAway) {
  Arena a(Join(45, 10, 10, 0));
  a.f.Input("");
  SetUpBattle(a.g);
  BattleState& b = a.g.battle;
  GameState& st = a.g.state;
  st.Actor = 0;
  b.SlotCommand[0] = 2;
  // ファイア (12, 16ファイア) at no practice: a failure casts 1 only when 1 is mastered, else 4.
  int failed = 0, casts = 300;
  for (int i = 0; i < casts; ++i) {
    st.Mastery[0][12] = 0;
    st.Mastery[0][1] = 0;
    b.RunawayCount = 0;
    st.chr.ChrMP[0] = 20;
    b.SlotCommandArg[0] = 12;
    a.log.clear();
    CastSpell(a.g);
    EXPECT_EQ(st.Mastery[0][12], 500);
    if (a.Logged("0 spell failed 12 -> 4")) {
      ++failed;
      EXPECT_TRUE(a.Logged("0 cast 4"));
      EXPECT_EQ(st.chr.ChrMP[0], 19);  // the heal's cost
    } else {
      EXPECT_TRUE(a.Logged("0 cast 12"));
      EXPECT_EQ(st.chr.ChrMP[0], 4);
    }
  }
  // Success with chance 30.5 in 100.
  EXPECT_GT(failed, casts * 60 / 100);
  EXPECT_LT(failed, casts * 79 / 100);

  // The ninth failure since the last runaway casts 512異常爆発 for nothing.
  bool ran = false;
  for (int i = 0; i < 50 && !ran; ++i) {
    st.Mastery[0][12] = 0;
    b.RunawayCount = 8;
    st.chr.ChrMP[0] = 20;
    b.SlotCommandArg[0] = 12;
    a.log.clear();
    CastSpell(a.g);
    if (!a.Logged("0 spell runaway")) continue;
    ran = true;
    EXPECT_TRUE(a.Logged("0 cast 28"));
    EXPECT_EQ(b.RunawayCount, 0);
    EXPECT_EQ(st.chr.ChrMP[0], 20);
  }
  EXPECT_TRUE(ran);
  // Fully practised spells never fail.
  st.Mastery[0][12] = 10000;
  b.RunawayCount = 8;
  for (int i = 0; i < 20; ++i) {
    a.log.clear();
    CastSpell(a.g);
    EXPECT_TRUE(a.Logged("0 cast 12"));
  }
}

TEST(Battle, VictoryBringsEachLevelUpWithItsMessages) {
  Arena a(Join(45, 10, 10, 0));
  a.f.Input("");
  SetUpBattle(a.g);
  GameState& st = a.g.state;
  st.chr.ChrLevel[0] = 1;
  st.chr.ChrExp[0] = 0;
  a.g.battle.BattleExp = 150;
  a.g.battle.BattleEnd = 1;
  a.g.battle.BattleExit = 0;
  a.f.Input("@+500 key Enter\n@+500 key Enter\n@+500 key Enter\n@+500 key Enter\n");
  a.log.clear();
  PlayOutcome(a.g);
  EXPECT_EQ(st.chr.ChrLevel[0], 3);
  EXPECT_EQ(st.chr.ChrExp[0], 150);
  EXPECT_EQ(a.log, (std::vector<std::string>{"victory exp 150", "level 2", "level 3"}));

  // No experience while the scenario's flag is set; none shown at level 500.
  SetUpBattle(a.g);
  st.Flags[flag::NoExperience] = 1;
  a.g.battle.BattleExp = 150;
  a.g.battle.BattleEnd = 1;
  a.f.Input("@+500 key Enter\n");
  PlayOutcome(a.g);
  EXPECT_EQ(st.chr.ChrExp[0], 150);
  st.Flags[flag::NoExperience] = 0;
  SetUpBattle(a.g);
  st.chr.ChrLevel[0] = 500;
  a.g.battle.BattleExp = 150;
  a.g.battle.BattleEnd = 1;
  a.log.clear();
  a.f.Input("@+500 key Enter\n");
  PlayOutcome(a.g);
  EXPECT_EQ(st.chr.ChrExp[0], 150);
  EXPECT_EQ(a.log, std::vector<std::string>{"victory exp 0"});
}

TEST(Battle, DefeatWithNothingSavedEndsTheProgram) {
  Arena a(Join(45, 10, 10, 0));
  a.f.Input("");
  SetUpBattle(a.g);
  a.g.state.LastSlot = 0;
  a.g.state.chr.ChrHP[0] = 0;
  a.g.battle.BattleEnd = 2;
  a.f.Input("@+500 key Enter\n");
  try {
    PlayOutcome(a.g);
    ADD_FAILURE() << "the program went on";
  } catch (const ProgramEnd& end) {
    EXPECT_EQ(end.reason, "defeat");
  }
  // Members never leave a battle at 0 HP.
  EXPECT_EQ(a.g.state.chr.ChrHP[0], 1);
}

TEST(Battle, ALostBattleAfterASaveGoesBackToItAndZizeKeepsHerPractice) {
  // zize saves in slot 2 (resume line 40), practises a spell, then falls to slimes at 1 HP.
  Arena a(Join(45, 1, 0, 0), 5, {{40, "AP>200>1:A8;"}});
  a.f.Input("key Down\nkey Down\nkey Enter\n");
  SaveGame(a.g, 40);
  ASSERT_EQ(a.g.state.LastSlot, 2);
  GameState& st = a.g.state;
  int savedMastery = st.Mastery[0][4];
  auto savedSecond = st.Mastery[1];
  st.Mastery[0][4] = savedMastery + 300;
  st.Mastery[1][4] = 77;
  st.chr.ChrHP[0] = 1;
  const size_t changedSinceSave = 201;  // a scenario flag, 0 in the save
  st.Flags[changedSinceSave] = 9;

  std::string input;
  for (int i = 0; i < 30; ++i) input += "@+1500 key Enter\n";
  a.Random(1, input);
  ASSERT_TRUE(a.Logged("defeat"));
  EXPECT_FALSE(a.Logged("victory"));
  const auto& boxes = a.f.backend.MessageBoxes();
  ASSERT_FALSE(boxes.empty());
  EXPECT_EQ(boxes.back().text, "直前のデータをロードします。");
  // The save's world comes back and its resume line runs; only zize's practice survives the fall.
  EXPECT_EQ(st.chr.ChrHP[0], 45);
  EXPECT_EQ(st.Flags[changedSinceSave], 0);
  EXPECT_EQ(st.Flags[200], 1);
  EXPECT_EQ(st.Mastery[0][4], savedMastery + 300);
  EXPECT_EQ(st.Mastery[1], savedSecond);
  EXPECT_EQ(a.g.field.BattleResult, 1);
  EXPECT_EQ(a.g.battle.BattleRunning, 0);
}

TEST(Battle, BossElevenEndsAfterItsFifthRoundWithoutAResult) {
  // Too strong to fall in five rounds; the boss cannot be beaten either.
  Arena a(Join(30000, 10, 9000, 0), 3);
  std::string input;
  for (int i = 0; i < 40; ++i) input += "@+2000 key Enter\n";
  a.f.Input(input);
  a.g.state.Flags[flag::EnemyNumbers] = 1;
  bool numbersHidden = false;
  a.g.TraceAction = [&](const std::string&, const std::string& line) {
    a.log.push_back(line);
    if (line == "round 2") numbersHidden = a.g.state.Flags[flag::EnemyNumbers] == 0;
  };
  RunBossBattle(a.g, 11);
  EXPECT_TRUE(a.Logged("round 6"));
  EXPECT_EQ(a.log.back(), "scripted end");
  EXPECT_FALSE(a.Logged("victory"));
  EXPECT_EQ(a.g.field.BattleResult, 0);
  EXPECT_TRUE(numbersHidden);
  EXPECT_EQ(a.g.state.Flags[flag::EnemyNumbers], 1);
  EXPECT_EQ(a.g.field.BossBattle, 0);
}

TEST(Battle, AutoBattlesAnswerEveryWaitOfABattleAndLeaveTheScriptsOwnEventsForAfter) {
  struct Case {
    const char* input;
    const char* end;
    bool victory;
    bool inputLeft;
  };
  const Case cases[] = {
      {"battles auto\nkey Escape\n", "ended", true, true},  // Escape is still queued for the field
      {"battles manual\n", "idle", false, false},
      {"", "idle", false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.input);
    Arena a(Join(3000, 200, 200, 20));
    a.f.backend.inBattle = [&a] { return BattleOnScreen(a.g); };
    EXPECT_EQ(a.Random(1, c.input), c.end);
    EXPECT_EQ(a.Logged("victory"), c.victory);
    EXPECT_EQ(a.f.backend.InputLeft(), c.inputLeft);
    if (c.victory) {
      EXPECT_FALSE(BattleOnScreen(a.g));
    }
  }
}

TEST(InputScript, BattlesTakesAutoOrManual) {
  EXPECT_EQ(ParseInputScript("battles auto\n@+5 battles manual\n").size(), 2u);
  for (const char* bad : {"battles\n", "battles on\n", "battles auto now\n"}) {
    EXPECT_THROW(ParseInputScript(bad), std::runtime_error) << bad;
  }
}

TEST(Battle, AfterAFightTheCountdownIsDrawnFromTheRateAndStaysOffWhereBattlesAre) {
  // Over several seeds: where random battles are off, a boss fight leaves them off; elsewhere the
  // countdown is drawn again from the stretch's rate (rate, rate + 1 or rate + 2).
  for (uint32_t seed = 1; seed <= 6; ++seed) {
    for (int rate : {0, 9}) {
      SCOPED_TRACE(std::to_string(seed) + " rate " + std::to_string(rate));
      Arena a(Join(30000, 900, 900, 30), seed);
      a.f.backend.inBattle = [&a] { return BattleOnScreen(a.g); };
      a.f.Input("battles auto\n");
      a.g.field.EncounterBase = static_cast<int16_t>(rate);
      a.g.field.EncounterCountdown = static_cast<int16_t>(rate);
      RunBossBattle(a.g, 2);
      ASSERT_TRUE(a.Logged("victory"));
      if (rate == 0) {
        EXPECT_EQ(a.g.field.EncounterCountdown, 0);
      } else {
        EXPECT_GE(a.g.field.EncounterCountdown, rate);
        EXPECT_LE(a.g.field.EncounterCountdown, rate + 2);
      }
    }
  }
}

TEST(Battle, TheQuietStageWinsAsOftenAsTheGamesOwnBattles) {
  // zize of little strength against the slimes of group 1: the game's own battles on `battles
  // auto` and the rules on the quiet stage (what the balance tool plays) win about as often.
  Arena a(Join(26, 7, 2, 1), 11);
  a.f.backend.inBattle = [&a] { return BattleOnScreen(a.g); };
  a.g.state.LastSlot = 0;  // a defeat ends the attempt instead of loading a save
  const GameState party = a.g.state;
  const int gameRuns = 60;
  int gameWins = 0;
  for (int run = 0; run < gameRuns; ++run) {
    a.g.state = party;
    a.log.clear();
    a.f.Input("battles auto\n");
    a.g.field.EncounterGroup = 1;
    try {
      StartBattle(a.g);
    } catch (const ProgramEnd&) {
    }
    if (a.Logged("victory")) ++gameWins;
  }
  std::vector<PictureSize> sizes(1000);
  for (int n = 0; n < 1000; ++n) {
    const Surface* pic = a.g.pictures.Find(MonsterPictureName(n));
    if (pic) sizes[static_cast<size_t>(n)] = {pic->Width(), pic->Height()};
  }
  QuietStage quiet(sizes);
  std::mt19937 generator(5);
  std::uniform_real_distribution<float> uniform(0.0f, 1.0f);
  const int quietRuns = 2000;
  int quietWins = 0;
  BattleState battle;
  MagicState magic;
  for (int run = 0; run < quietRuns; ++run) {
    GameState state = party;
    BattleModel model{state, battle, magic, false, 1, [&] { return std::min(uniform(generator), 0.999f); }};
    if (RunBattle(model, quiet).ending == BattleEnding::Won) ++quietWins;
  }
  double game = static_cast<double>(gameWins) / gameRuns, rules = static_cast<double>(quietWins) / quietRuns;
  // A fight either side often loses, so a wrong rule on one side shows; sixty of the game's own
  // fights put it within 0.2 of the rules' rate (about three standard errors).
  EXPECT_GT(rules, 0.2);
  EXPECT_LT(rules, 0.8);
  EXPECT_NEAR(game, rules, 0.2) << gameWins << " of " << gameRuns << " against " << quietWins << " of " << quietRuns;
}

}  // namespace
}  // namespace orun
