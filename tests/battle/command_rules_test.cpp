// The special commands without a screen: what each does to its targets, with the draws of the
// test's choosing, and the moments it hands to the stage.
#include "battle/command_rules.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/flags.h"
#include "tests/support/recording_stage.h"

namespace orun {
namespace {

using test::Bench;
using Moments = std::vector<std::string>;

// テリーザ ('a') against three enemies; the level of the special attacks 1.
struct Fight : Bench {
  Fight() : Bench({"...............", "..0..1..2..a..."}) {
    state.Flags[flag::SpecialAttackLevel] = 1;
    for (int e = 10; e <= 12; ++e) {
      state.chr.ChrHP[static_cast<size_t>(e)] = 3000;
      battle.SlotResist[static_cast<size_t>(e)] = "000000";
    }
  }
};

TEST(Bomb, OneInFiveIsADudAndAMisfireHitsTheThrower) {
  struct Case {
    const char* what;
    std::vector<float> draws;  // the misfire, each target's dud, then each hit's jitter
    Moments moments;
    std::vector<int> hpAfter;  // slots 0, 10, 11, 12
  };
  const Case cases[] = {
      {"the second target's bomb is a dud (20 in 100 or below)",
       {0.5f, 0.9f, 0.2f, 0.21f, 0.0f, 0.0f},
       {"thrown 0", "aimed 0", "lit", "fuse 10", "flame 10", "fuse 11", "fuse 12", "flame 12", "out", "hit 0 10 642",
        "popup 11 0 不発", "hit 0 12 642", "done 900"},
       {100, 2358, 3000, 2358}},
      {"a misfire (below 5 in 100) goes off in the thrower's hands",
       {0.04f, 0.5f, 0.0f},
       {"thrown 0", "aimed 0 misfire", "lit", "flame 0", "out", "hit 0 0 642", "done 900"},
       {0, 3000, 3000, 3000}},
      {"a misfire can be a dud too", {0.04f, 0.1f}, {"thrown 0", "aimed 0 misfire", "lit", "out", "popup 0 0 不発", "done 900"},
       {100, 3000, 3000, 3000}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Fight f;
    f.battle.SlotCommand[0] = 9;
    f.draws.values = c.draws;
    Bomb(f.model, f.stage);
    EXPECT_EQ(f.stage.moments, c.moments);
    EXPECT_EQ(f.draws.used, c.draws.size());
    const int slots[] = {0, 10, 11, 12};
    for (size_t i = 0; i < 4; ++i) EXPECT_EQ(f.state.chr.ChrHP[static_cast<size_t>(slots[i])], c.hpAfter[i]) << slots[i];
  }
}

TEST(DiskOperation, EachOperationOnItsSideAndNoneOnABoss) {
  struct Case {
    const char* what;
    int arg;
    bool boss;
    std::vector<float> draws;
    Moments moments;
  };
  const Case cases[] = {
      {"the check only shows its text", 1, false, {}, {"special 0 0 1", "blocks", "check", "done 900", "status"}},
      {"delete fails 70 in 100 and else destroys", 2, false, {0.6f, 0.71f, 0.0f, 0.3f},
       {"special 0 0 2", "blocks", "popup 10 0 失敗", "hit 0 11 9999", "popup 12 0 失敗", "done 900", "status",
        "knock out 11"}},
      {"delete does nothing to a boss", 2, true, {}, {"special 0 0 2", "blocks", "done 900", "status"}},
      {"an unknown operation is a fault per enemy", 7, false, {},
       {"special 0 0 7", "fault 指定のテリーザ用アニメーションが存在しません。", "fault テリーザエラー！",
        "fault テリーザエラー！", "fault テリーザエラー！", "done 900", "status"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Fight f;
    f.model.bossBattle = c.boss;
    f.battle.SlotCommand[0] = 6;
    f.battle.SlotCommandArg[0] = static_cast<int16_t>(c.arg);
    f.draws.values = c.draws;
    DiskOperation(f.model, f.stage);
    EXPECT_EQ(f.stage.moments, c.moments);
    EXPECT_EQ(f.draws.used, c.draws.size());
  }
}

TEST(DiskOperation, RecoverHealsHalfTheMaximumAndCrashLaysItsStatesByTheDraws) {
  Fight f;
  f.state.PartyLast = 1;
  f.Stand(1, 440, 240);
  f.state.chr.ChrMaxHP[0] = 101;
  f.state.chr.ChrHP[0] = 80;
  f.state.chr.ChrHP[1] = 10;
  f.battle.SlotCommandArg[0] = 3;
  DiskOperation(f.model, f.stage);
  EXPECT_EQ(f.state.chr.ChrHP[0], 101);
  EXPECT_EQ(f.state.chr.ChrHP[1], 60);
  EXPECT_EQ(f.stage.moments[2], "popup 0 1");

  Fight crash;
  crash.battle.SlotCommandArg[0] = 4;
  crash.state.chr.ChrHP[11] = crash.state.chr.ChrHP[12] = 0;
  // Silence above 28 in 100, sleep above 30, the halving blow above 30.
  crash.draws.values = {0.29f, 0.25f, 0.31f, 0.0f};
  DiskOperation(crash.model, crash.stage);
  EXPECT_EQ(crash.battle.PoisonLevel[10], 2);
  EXPECT_EQ(crash.battle.Silenced[10], 1);
  EXPECT_EQ(crash.battle.SleepTurns[10], 0);
  EXPECT_EQ(crash.state.chr.ChrHP[10], 3000 - 1499);
}

TEST(Specials, WhatEachLeavesBehind) {
  // Self-destruct: the actor falls after hitting every opponent.
  Fight self;
  self.draws.values = {0.0f, 0.0f, 0.0f};
  SelfDestruct(self.model, self.stage);
  EXPECT_EQ(self.state.chr.ChrHP[0], 0);
  EXPECT_EQ(self.battle.Fell[0], 1);
  EXPECT_EQ(self.state.chr.ChrHP[11], 3000 - 600);

  // Fleeing: gone from the battle at once.
  Fight flee;
  Flee(flee.model, flee.stage);
  EXPECT_EQ(flee.stage.moments, Moments{"flee 0"});
  EXPECT_EQ(flee.state.chr.ChrHP[0], 0);
  EXPECT_EQ(flee.battle.Fell[0], 1);

  // The cat dragon costs a third of the member's HP, and the member stands on its cell again.
  Fight cat;
  cat.battle.SlotCommandArg[0] = 1;
  cat.state.chr.ChrHP[0] = 100;
  cat.draws.values = {0.0f, 0.0f, 0.0f};
  Dragon(cat.model, cat.stage);
  EXPECT_EQ(cat.state.chr.ChrHP[0], 67);
  EXPECT_EQ(cat.battle.Damage, 33);
  EXPECT_EQ(cat.state.chr.ChrHP[10], 3000 - 695);
  EXPECT_EQ(cat.stage.moments.back(), "recoil 0");
  EXPECT_EQ(cat.Cell(440, 160), 100);

  // A dragon the member cannot call is a fault and nothing else.
  Fight none;
  none.battle.SlotCommandArg[0] = 3;
  Dragon(none.model, none.stage);
  EXPECT_EQ(none.stage.moments, (Moments{"fault DRAGON SELECT ERROR", "fault 魔竜データなし"}));

  // The ghost core leaves a third (or two thirds) of the HP to those it hits, and a fault for a
  // process it does not know.
  Fight ghost;
  ghost.battle.SlotCommandArg[0] = 2;
  ghost.draws.values = {0.46f, 0.0f, 0.4f, 0.9f, 0.0f};
  GhostCoreProcess(ghost.model, ghost.stage);
  EXPECT_EQ(ghost.state.chr.ChrHP[10], 1001);
  EXPECT_EQ(ghost.state.chr.ChrHP[11], 3000);
  EXPECT_EQ(ghost.state.chr.ChrHP[12], 1001);
  Fight unknown;
  unknown.battle.SlotCommandArg[0] = 5;
  GhostCoreProcess(unknown.model, unknown.stage);
  EXPECT_EQ(std::count(unknown.stage.moments.begin(), unknown.stage.moments.end(),
                       "fault ゴーストコアオペレーションエラー"),
            3);
}

}  // namespace
}  // namespace orun
