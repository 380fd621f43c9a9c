#include "battle/spell_effect_rules.h"

#include <algorithm>

namespace orun {

namespace {

constexpr int kNoPoison = 12;  // the character poison passes by

// True with chance (100 - above) in 100: one draw.
bool Chance(const RandomDraw& draw, float above) {
  return draw() * 100.0f > above;
}

SpellEffect Heal(int16_t power, const SpellTarget& t) {
  return {SpellOutcome::Heal, std::min<int32_t>(t.HP + power, t.MaxHP)};
}

// Bosses' monsters never sleep; the party may, even in a boss battle.
SpellEffect Sleep(int spell, const SpellTarget& t, const RandomDraw& draw) {
  if (t.BossBattle && t.Slot >= 10) return {};
  if (Chance(draw, 30.0f) && t.SleepTurns == 0) return {SpellOutcome::Sleep, spell == 5 ? 1 : 3};
  return {};
}

SpellEffect Silence(int spell, const SpellTarget& t, const RandomDraw& draw) {
  if (t.BossBattle) return {};
  if (Chance(draw, spell == 7 ? 40.0f : 28.0f) && !t.Silenced) return {SpellOutcome::Silence, 1};
  return {};
}

// The weak poison takes only on the unpoisoned; the strong one on any but the strongly poisoned.
SpellEffect Poison(int spell, const SpellTarget& t) {
  if (t.BossBattle || t.ChrNo == kNoPoison) return {};
  if (spell == 8 && t.PoisonLevel == 0) return {SpellOutcome::Poison, 1};
  if (spell == 18 && t.PoisonLevel != 2) return {SpellOutcome::Poison, 2};
  return {};
}

// A fighting value raised by `step`, at most 9999; nothing once it is there.
SpellEffect Raise(SpellOutcome outcome, int16_t value, int step) {
  if (value >= 9999) return {};
  return {outcome, std::min(9999, value + step)};
}

}  // namespace

SpellEffect ResolveSpellEffect(int spell, int16_t power, const SpellTarget& t, const RandomDraw& draw) {
  switch (spell) {
    case 1: case 2: case 3: case 11: case 12: case 13: case 14: case 21: case 23: case 24: case 27:
      return {SpellOutcome::Hit, power};
    case 28:
      return {SpellOutcome::Hit, static_cast<int32_t>(draw() * 9999.0f)};
    case 4: case 10: case 22: case 25:
      return Heal(power, t);
    case 5: case 16:
      return Sleep(spell, t, draw);
    case 6: case 15:
      return Raise(SpellOutcome::Shield, t.Defence, spell == 6 ? 30 : 112);
    case 7: case 17:
      return Silence(spell, t, draw);
    case 8: case 18:
      return Poison(spell, t);
    case 9: case 19:
      return Raise(SpellOutcome::Strength, t.Attack, spell == 9 ? 40 : 112);
    case 20: case 26:
      return {};  // the revival happens as the spell's effect plays
    default:
      return {SpellOutcome::Unknown, 0};
  }
}

int WeakerSpell(int spell) {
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

}  // namespace orun
