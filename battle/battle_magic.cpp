// Spells in battle: the caster's practice, failures and runaways, and each spell's effect on every
// living character of its side.
#include <algorithm>
#include <string>

#include "battle/battle_turns.h"
#include "battle/spell_effect_rules.h"
#include "core/game.h"
#include "core/waits.h"
#include "party/magic_catalogue.h"
#include "party/spell_table.h"
#include "screen/battle_display.h"
#include "screen/effects.h"

namespace orun {

namespace {

size_t Sz(int i) { return static_cast<size_t>(i); }

// What the spell reads of the target in slot `target`.
SpellTarget TargetOf(const Game& g, int target) {
  const BattleState& b = g.battle;
  const CharacterTable& c = g.state.chr;
  size_t t = Sz(target);
  SpellTarget in;
  in.Slot = target;
  in.BossBattle = g.field.BossBattle == 1;
  in.ChrNo = c.ChrNo[t];
  in.HP = c.ChrHP[t];
  in.MaxHP = c.ChrMaxHP[t];
  in.Attack = c.ChrAttack[t];
  in.Defence = c.ChrDefence[t];
  in.SleepTurns = b.SleepTurns[t];
  in.Silenced = b.Silenced[t] != 0;
  in.PoisonLevel = b.PoisonLevel[t];
  return in;
}

// Shows a state the spell laid on the target and writes it.
void LayOn(Game& g, int target, const SpellEffect& e) {
  BattleState& b = g.battle;
  CharacterTable& c = g.state.chr;
  size_t t = Sz(target);
  switch (e.Outcome) {
    case SpellOutcome::Sleep:
      ShowPopupText(g, target, 2, "睡眠");
      b.SleepTurns[t] = static_cast<uint8_t>(e.Value);
      TraceBattle(g, std::to_string(g.state.Actor) + " sleep-on " + std::to_string(target));
      break;
    case SpellOutcome::Shield:
      ShowPopupText(g, target, 1, "守備+");
      c.ChrDefence[t] = static_cast<int16_t>(e.Value);
      break;
    case SpellOutcome::Silence:
      ShowPopupText(g, target, 2, "封！");
      b.Silenced[t] = 1;
      break;
    case SpellOutcome::Poison:
      ShowPopupText(g, target, 2, e.Value == 1 ? "毒" : "猛毒");
      b.PoisonLevel[t] = static_cast<uint8_t>(e.Value);
      break;
    case SpellOutcome::Strength:
      ShowPopupText(g, target, 1, "攻撃+");
      c.ChrAttack[t] = static_cast<int16_t>(e.Value);
      break;
    default:
      break;
  }
}

void Effect(Game& g, int spell, int target) {
  BattleState& b = g.battle;
  int16_t power = g.magic.SpellPower;
  b.Target = target;
  SpellEffect e = ResolveSpellEffect(spell, power, TargetOf(g, target), [&g] { return g.Random(); });
  switch (e.Outcome) {
    case SpellOutcome::Hit:
      b.Damage = e.Value;
      ApplyHit(g);
      break;
    case SpellOutcome::Heal:
      b.Damage = power;
      ShowPopup(g, target, 1);
      g.state.chr.ChrHP[Sz(target)] = e.Value;
      TraceBattle(g, std::to_string(g.state.Actor) + " heal " + std::to_string(target) + " " + std::to_string(power));
      break;
    case SpellOutcome::Unknown:
      g.backend.MessageBox("魔法エラー！", "ミルファーン", MbIcon::None, MbButtons::Ok);
      break;
    default:
      LayOn(g, target, e);
  }
}

}  // namespace

void CastSpell(Game& g) {
  BattleState& b = g.battle;
  CharacterTable& c = g.state.chr;
  GameState& st = g.state;
  int actor = st.Actor;
  size_t a = Sz(actor);
  ShowAction(g, "魔法");
  g.magic.FreeCast = false;
  if (b.Silenced[a]) {
    ShowAction(g, "魔法封印中！");
    TraceBattle(g, std::to_string(actor) + " silenced");
    BattleWait(g, 1000);
    return;
  }
  int spell = b.SlotCommandArg[a];
  if (actor < 10) {
    int no = c.ChrNo[a];
    if (no == 1 || no == 13) st.MagicUser = 0;
    if (no == 6) st.MagicUser = 1;
    auto& mastery = st.Mastery[Sz(st.MagicUser)];
    size_t row = Sz(std::clamp(spell, 0, kSpellRows - 1));
    mastery[row] = static_cast<int16_t>(std::min(10000, mastery[row] + 500));
    if (mastery[row] < 10000) {
      float s = g.Random() * 100.0f + static_cast<float>(mastery[row]) / 1000.0f;
      if (s < 70.0f) {
        ++b.RunawayCount;
        if (g.field.BossBattle == 1 || b.RunawayCount <= 8) {
          int weaker = WeakerSpell(spell);
          if (mastery[Sz(std::clamp(weaker, 0, kSpellRows - 1))] != 10000) weaker = 4;
          ShowAction(g, "魔法失敗！");
          TraceBattle(g, std::to_string(actor) + " spell failed " + std::to_string(spell) + " -> " +
                             std::to_string(weaker));
          spell = weaker;
        } else {
          g.magic.FreeCast = true;
          ShowAction(g, "魔法暴走！");
          TraceBattle(g, std::to_string(actor) + " spell runaway");
          spell = 28;
          b.RunawayCount = 0;
        }
      }
    }
  }
  LookUpSpell(g, spell);
  TraceBattle(g, std::to_string(actor) + " cast " + std::to_string(spell));
  ShowLabel(g, g.magic.SpellLabel);
  BattleWait(g, 800);
  CastGlow(g, actor);
  PlayEffect(g, spell);  // 20 and 26 bring the fallen back as they play
  if (spell == 20 || spell == 26) DrawStatusStrip(g);
  SaveScreen(g);
  int side = g.magic.SpellSide;
  for (int t = side; t <= side + 9 && t < kBattleSlots; ++t) {
    if (c.ChrHP[Sz(t)] != 0) Effect(g, spell, t);
  }
  BattleWait(g, 900);
  RestoreScreen(g);
  if (!g.magic.FreeCast) c.ChrMP[a] = MPAfterCast(c.ChrMP[a], g.magic.SpellCost);
  g.magic.FreeCast = false;
}

}  // namespace orun
