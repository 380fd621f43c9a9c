/*
 * Carries out the commands other than the blow and the spells, for the slot in state.Actor with
 * its argument from SlotCommandArg. Every damaging command goes through HitWith, which loads the
 * target, damage and element into the model and calls LandHit, because LandHit takes nothing else.
 * EachTarget walks one side, slots 0 to 9 or 10 to 19, checking each slot's HP when its turn
 * comes. Random draws come from the model in call order, so reordering steps changes what later
 * draws yield.
 */
#include "battle/command_rules.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "battle/battle_rules.h"
#include "battle/walk_rules.h"
#include "core/flags.h"

namespace orun {

namespace {

size_t Sz(int i) { return static_cast<size_t>(i); }

// The special-attack formulas scale with this flag: at level 2 the wave cannon deals 2 x 300 + 500
// = 1100.
int Level(BattleModel& m) { return m.state.Flags[flag::SpecialAttackLevel]; }

bool Alive(BattleModel& m, int slot) { return m.chr().ChrHP[Sz(slot)] != 0; }

// Party slots, below 10, face slots 10 to 19; any other actor faces slots 0 to 9.
int OpposingSideOf(int actor) { return actor < 10 ? 10 : 0; }

// Each living slot of a side, in slot order, as it stands when its turn comes.
template <class F>
void EachTarget(BattleModel& m, int side, F f) {
  for (int t = side; t <= side + 9; ++t) {
    if (Alive(m, t)) f(t);
  }
}

// Succeeds only when the draw times 100 exceeds `above`, so a larger threshold makes success
// rarer; the draw is taken either way.
bool Chance(BattleModel& m, float above) { return m.Random() * 100.0f > above; }

void DiskDelete(BattleModel& m, BattleStage& stage) {
  EachTarget(m, 10, [&](int t) {
    // Each living enemy fails at or below 70 on the draw and otherwise takes 9999 of element 9.
    if (m.Random() * 100.0f <= 70.0f) {
      stage.Popup(t, 0, "失敗");
    } else {
      HitWith(m, stage, t, 9999, 9);
    }
  });
}

void DiskRecover(BattleModel& m, BattleStage& stage) {
  CharacterTable& c = m.chr();
  EachTarget(m, 0, [&](int t) {
    size_t s = Sz(t);
    // Integer halving heals 3 on a maximum of 7, and the result is capped at the maximum, so 80 of
    // 100 becomes 100.
    m.battle.Damage = c.ChrMaxHP[s] / 2;
    stage.Popup(t, 1, "");
    c.ChrHP[s] = std::min(c.ChrMaxHP[s], c.ChrHP[s] + c.ChrMaxHP[s] / 2);
  });
}

void DiskCrash(BattleModel& m, BattleStage& stage) {
  BattleState& b = m.battle;
  CharacterTable& c = m.chr();
  EachTarget(m, 10, [&](int t) {
    size_t s = Sz(t);
    // Level 2 poison is always laid; the silence, sleep and halving rolls after it are drawn
    // separately.
    stage.Popup(t, 2, "猛毒");
    b.PoisonLevel[s] = 2;
    stage.Pause(300);
    if (Chance(m, 28.0f)) {
      stage.Popup(t, 2, "封！");
      b.Silenced[s] = 1;
      stage.Pause(300);
    }
    if (Chance(m, 30.0f)) {
      stage.Popup(t, 2, "睡眠");
      b.SleepTurns[s] = 3;
      stage.Pause(500);
    }
    // Chance is drawn before the HP test, so the draw is spent even at 4 HP or less; at 100 HP the
    // hit is 100 / 2 - 1 = 49.
    if (Chance(m, 30.0f) && c.ChrHP[s] > 4) {
      HitWith(m, stage, t, c.ChrHP[s] / 2 - 1, 9);
      stage.Pause(300);
    }
  });
}

}  // namespace

void HitWith(BattleModel& m, BattleStage& stage, int target, int32_t damage, int element) {
  // LandHit takes only the model and the stage, so the hit's figures travel through these fields.
  m.battle.Target = target;
  m.battle.Damage = damage;
  m.magic.Element = static_cast<uint8_t>(element);
  LandHit(m, stage);
}

void Defend(BattleModel& m, BattleStage& stage) { stage.Defend(m.state.Actor); }

void DiskOperation(BattleModel& m, BattleStage& stage) {
  int actor = m.state.Actor;
  int arg = m.battle.SlotCommandArg[Sz(actor)];
  stage.SpecialShown(Special::Disk, actor, arg);
  // Only the four known operations show the blocks; deletion and crash are skipped in a boss
  // battle, after their animation has already run.
  if (arg >= 1 && arg <= 4) stage.DiskBlocks();
  switch (arg) {
    case 1: stage.DiskCheck(); break;
    case 2:
      if (!m.bossBattle) DiskDelete(m, stage);
      break;
    case 3: DiskRecover(m, stage); break;
    case 4:
      if (!m.bossBattle) DiskCrash(m, stage);
      break;
    default:
      stage.Fault("指定のテリーザ用アニメーションが存在しません。");
      // An unknown argument reports one fault, plus one more for each living opponent.
      EachTarget(m, OpposingSideOf(actor), [&](int) { stage.Fault("テリーザエラー！"); });
  }
  stage.SpecialDone(900);
  stage.StatusStrip();
  KnockOutFallen(m, stage);
}

void Flee(BattleModel& m, BattleStage& stage) {
  int actor = m.state.Actor;
  stage.Flee(actor);
  m.chr().ChrHP[Sz(actor)] = 0;
  m.battle.Fell[Sz(actor)] = 1;
}

void Dragon(BattleModel& m, BattleStage& stage) {
  BattleState& b = m.battle;
  CharacterTable& c = m.chr();
  int actor = m.state.Actor;
  size_t a = Sz(actor);
  int arg = b.SlotCommandArg[a];
  // Only arguments 1 and 2 are dragons; anything else reports two faults and returns before any
  // animation.
  if (arg != 1 && arg != 2) {
    stage.Fault("DRAGON SELECT ERROR");
    stage.Fault("魔竜データなし");
    return;
  }
  // The cat dragon takes the member's place while it breathes.
  if (arg == 1) FreeCells(b, actor);
  stage.SpecialShown(Special::Dragon, actor, arg);
  EachTarget(m, 10, [&](int t) {
    if (arg == 1) {
      // At level 2 argument 1 deals 1295 of element 3 and argument 2 deals 1011 of element 5.
      HitWith(m, stage, t, Level(m) * 600 + 95, 3);
    } else {
      HitWith(m, stage, t, Level(m) * 350 + 311, 5);
    }
  });
  stage.SpecialDone(1200);
  if (arg != 1) return;
  // After all the hits, argument 1 costs the actor a third of its current HP, rounded to nearest:
  // 100 HP loses 33, 200 loses 67.
  int32_t loss = static_cast<int32_t>(std::nearbyint(c.ChrHP[a] / 3.0));
  c.ChrHP[a] -= loss;
  b.Damage = loss;
  stage.DragonRecoil(actor);
  // The member stands on its cells again at once (the rules leave that open).
  MarkCells(b, actor);
}

void Bomb(BattleModel& m, BattleStage& stage) {
  BattleState& b = m.battle;
  int actor = m.state.Actor;
  stage.BombThrown(actor);
  // Below 5 on the draw the bomb hits only the thrower; the target list is fixed here, before any
  // animation.
  bool misfire = m.Random() * 100.0f < 5.0f;
  std::vector<int> targets;
  if (misfire) {
    targets.push_back(actor);  // it goes off in the thrower's hands
  } else {
    EachTarget(m, 10, [&](int t) { targets.push_back(t); });
  }
  stage.BombAimed(actor, misfire);
  m.magic.SpellSide = misfire ? 0 : 10;
  stage.BombLit();
  for (int t : targets) {
    if (!Alive(m, t)) continue;
    if (!misfire) stage.BombFuse(t);
    // One in five is a dud.
    b.DudFlag[Sz(t)] = m.Random() * 100.0f <= 20.0f ? 0 : 1;
    // A flag of 1 means the bomb goes off on that target, so only those targets get a flame.
    if (b.DudFlag[Sz(t)] == 1) stage.BombFlame(t);
  }
  stage.BombOut();
  for (int t : targets) {
    if (!Alive(m, t)) continue;
    if (b.DudFlag[Sz(t)] == 1) {
      // The flags drawn in the first loop decide this loop with no new draw; a live bomb deals
      // level x 500 + 142 of element 3.
      HitWith(m, stage, t, Level(m) * 500 + 142, 3);
    } else {
      stage.Popup(t, 0, "不発");
    }
  }
  stage.SpecialDone(900);
}

void SelfDestruct(BattleModel& m, BattleStage& stage) {
  int actor = m.state.Actor;
  stage.SpecialShown(Special::SelfDestruct, actor, 0);
  // At level 3 each opponent takes 3 x 200 + 400 = 1000 of element 3; the actor falls only after
  // every hit.
  EachTarget(m, OpposingSideOf(actor), [&](int t) { HitWith(m, stage, t, Level(m) * 200 + 400, 3); });
  stage.SpecialDone(900);
  m.chr().ChrHP[Sz(actor)] = 0;
  m.battle.Fell[Sz(actor)] = 1;
}

void WaveCannon(BattleModel& m, BattleStage& stage) {
  int actor = m.state.Actor;
  stage.SpecialShown(Special::WaveCannon, actor, 0);
  EachTarget(m, OpposingSideOf(actor), [&](int t) { HitWith(m, stage, t, Level(m) * 300 + 500, 3); });
  stage.SpecialDone(900);
}

void GhostCoreProcess(BattleModel& m, BattleStage& stage) {
  CharacterTable& c = m.chr();
  int actor = m.state.Actor;
  int arg = m.battle.SlotCommandArg[Sz(actor)];
  stage.SpecialShown(Special::GhostCore, actor, arg);
  EachTarget(m, OpposingSideOf(actor), [&](int t) {
    size_t s = Sz(t);
    // A bad argument reports the fault once per living opponent, and the return skips only that
    // opponent.
    if (arg != 1 && arg != 2) {
      stage.Fault("ゴーストコアオペレーションエラー");
      return;
    }
    double divisor = arg == 1 ? 1.5 : 3.0;
    float threshold = arg == 1 ? 60.0f : 45.0f;
    // Argument 1 needs a draw above 60 and leaves floor(HP / 1.5) + 1, so 100 HP takes 100 - 66 -
    // 1 = 33; argument 2 needs above 45 and leaves floor(HP / 3) + 1, so 100 HP takes 66.
    if (Chance(m, threshold) && c.ChrHP[s] > 4) {
      int64_t damage = c.ChrHP[s] - static_cast<int64_t>(std::floor(c.ChrHP[s] / divisor)) - 1;
      // Beyond the hit's ceiling the figure would not fit its field; the hit clamps it anyway.
      HitWith(m, stage, t, static_cast<int32_t>(std::min<int64_t>(damage, 9999)), 9);
      stage.Pause(300);
    }
  });
  stage.SpecialDone(900);
}

void MeteorSword(BattleModel& m, BattleStage& stage) {
  int actor = m.state.Actor;
  stage.SpecialShown(Special::MeteorSword, actor, 0);
  EachTarget(m, OpposingSideOf(actor), [&](int t) {
    // The damage is floor((draw x 2 + 1) x 2000): a draw of 0.5 gives 4000 and a draw of 0 gives
    // 2000.
    HitWith(m, stage, t, static_cast<int32_t>(std::floor((m.Random() * 2.0f + 1.0f) * 2000.0f)), 3);
  });
  stage.SpecialDone(900);
}

}  // namespace orun
