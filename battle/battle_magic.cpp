// Spells in battle: the caster's practice, failures and runaways, and each spell's effect on every
// living character of its side.
#include <algorithm>
#include <string>

#include "battle/battle_turns.h"
#include "core/game.h"
#include "core/waits.h"
#include "party/magic_catalogue.h"
#include "screen/battle_display.h"
#include "screen/effects.h"

namespace orun {

namespace {

size_t Sz(int i) { return static_cast<size_t>(i); }

// The weaker spell a failed cast turns into.
int Replacement(int spell) {
  switch (spell) {
    case 5: case 6: case 7: case 9: case 10: return 4;
    case 8: return 1;
    case 11: return 2;
    case 12: return 1;
    case 13: return 2;
    case 14: return 3;
    case 15: return 6;
    case 16: return 5;
    case 17: return 7;
    case 18: return 8;
    case 19: return 9;
    case 20: return 10;
    case 21: return 11;
    case 22: return 10;
    case 23: return 12;
    case 24: return 11;
    case 25: return 22;
    case 26: return 20;
    case 27: return 21;
    default: return spell;
  }
}

bool Chance(Game& g, float above) { return g.Random() * 100.0f > above; }

void Effect(Game& g, int spell, int target) {
  BattleState& b = g.battle;
  CharacterTable& c = g.state.chr;
  MagicState& m = g.magic;
  size_t t = Sz(target);
  bool boss = g.field.BossBattle == 1;
  b.Target = target;
  switch (spell) {
    case 1: case 2: case 3: case 11: case 12: case 13: case 14: case 21: case 23: case 24: case 27:
      b.Damage = m.SpellPower;
      ApplyHit(g);
      break;
    case 28:
      b.Damage = static_cast<int32_t>(g.Random() * 9999.0f);
      ApplyHit(g);
      break;
    case 4: case 10: case 22: case 25:
      b.Damage = m.SpellPower;
      ShowPopup(g, target, 1);
      c.ChrHP[t] = std::min<int32_t>(c.ChrHP[t] + m.SpellPower, c.ChrMaxHP[t]);
      TraceBattle(g, std::to_string(g.state.Actor) + " heal " + std::to_string(target) + " " +
                         std::to_string(m.SpellPower));
      break;
    case 5: case 16:
      if (boss && target >= 10) break;
      if (Chance(g, 30.0f) && b.SleepTurns[t] == 0) {
        ShowPopupText(g, target, 2, "睡眠");
        b.SleepTurns[t] = spell == 5 ? 1 : 3;
        TraceBattle(g, std::to_string(g.state.Actor) + " sleep-on " + std::to_string(target));
      }
      break;
    case 6: case 15:
      if (c.ChrDefence[t] < 9999) {
        ShowPopupText(g, target, 1, "守備+");
        c.ChrDefence[t] = static_cast<int16_t>(std::min(9999, c.ChrDefence[t] + (spell == 6 ? 30 : 112)));
      }
      break;
    case 7: case 17:
      if (boss) break;
      if (Chance(g, spell == 7 ? 40.0f : 28.0f) && b.Silenced[t] == 0) {
        ShowPopupText(g, target, 2, "封！");
        b.Silenced[t] = 1;
      }
      break;
    case 8: case 18:
      if (boss || c.ChrNo[t] == 12) break;
      if (spell == 8 && b.PoisonLevel[t] == 0) {
        ShowPopupText(g, target, 2, "毒");
        b.PoisonLevel[t] = 1;
      } else if (spell == 18 && b.PoisonLevel[t] != 2) {
        ShowPopupText(g, target, 2, "猛毒");
        b.PoisonLevel[t] = 2;
      }
      break;
    case 9: case 19:
      if (c.ChrAttack[t] < 9999) {
        ShowPopupText(g, target, 1, "攻撃+");
        c.ChrAttack[t] = static_cast<int16_t>(std::min(9999, c.ChrAttack[t] + (spell == 9 ? 40 : 112)));
      }
      break;
    case 20: case 26:
      break;  // the revival happens in the spell's effect
    default:
      g.backend.MessageBox("魔法エラー！", "ミルファーン", MbIcon::None, MbButtons::Ok);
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
          int weaker = Replacement(spell);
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
  if (!g.magic.FreeCast) c.ChrMP[a] = static_cast<int16_t>(std::max(0, c.ChrMP[a] - g.magic.SpellCost));
  g.magic.FreeCast = false;
}

}  // namespace orun
