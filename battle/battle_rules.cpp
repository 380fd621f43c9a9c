/*
 * Holds three rules that every command goes through: a hit resolved and written, the fallen
 * cleared from the grid, and the win or loss checked, all through the model and shown on the
 * stage.
 */
#include "battle/battle_rules.h"

#include <optional>

#include "battle/walk_rules.h"

namespace orun {

namespace {

size_t Sz(int i) { return static_cast<size_t>(i); }

// What the hit on battle.Target reads of the battle, for the acting slot Actor.
HitInput HitOnTarget(BattleModel& m) {
  const BattleState& b = m.battle;
  size_t t = Sz(b.Target);
  HitInput in;
  in.BaseDamage = b.Damage;
  in.Element = m.magic.Element;
  in.Blow = b.SlotCommand[Sz(m.state.Actor)] == 1;
  in.TargetHP = m.chr().ChrHP[t];
  in.TargetDefence = m.chr().ChrDefence[t];
  in.ResistCode = b.SlotResist[t];
  in.TargetGuards = b.SlotCommand[t] == 5;
  in.TargetIsMonster = b.Target >= 10;
  return in;
}

}  // namespace

// When ResolveHit gives nothing the battle is left untouched; otherwise the stage sees the hit
// before the target's HP is written.
void LandHit(BattleModel& m, BattleStage& stage) {
  BattleState& b = m.battle;
  size_t t = Sz(b.Target);
  std::optional<HitResult> hit = ResolveHit(HitOnTarget(m), m.random);
  if (!hit) return;
  m.magic.Element = static_cast<uint8_t>(hit->Element);
  b.DefenceCut = hit->DefenceCut;
  b.Damage = hit->Damage;
  stage.Hit(m.state.Actor, b.Target, *hit);
  m.chr().ChrHP[t] = hit->HPAfter;
  if (hit->Fell) b.Fell[t] = 1;
}

void KnockOutFallen(BattleModel& m, BattleStage& stage) {
  BattleState& b = m.battle;
  for (int s = 0; s < kBattleSlots; ++s) {
    if (b.Fell[Sz(s)] != 1) continue;
    FreeCells(b, s);
    stage.KnockOut(s);
    b.Fell[Sz(s)] = 0;
  }
}

// The party's total is tested first, so when both sides are at 0 HP the result is 2.
int EndCheck(BattleModel& m) {
  const CharacterTable& c = m.chr();
  int64_t party = 0, enemies = 0;
  for (size_t s = 0; s < 10; ++s) party += c.ChrHP[s];
  for (size_t s = 10; s < kBattleSlots; ++s) enemies += c.ChrHP[s];
  m.battle.BattleEnd = party == 0 ? 2 : enemies == 0 ? 1 : 0;
  return m.battle.BattleEnd;
}

}  // namespace orun
