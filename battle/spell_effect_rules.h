#pragma once
// What a spell does to one target before it is shown: the damage it sends into the hit, the HP it
// heals, the state it lays on. The battle writes the result into the game and draws it.
#include <cstdint>

#include "base/random_draw.h"

namespace orun {

// What a spell reads of one living target.
struct SpellTarget {
  int Slot = 0;  // 0..9 the party's side, 10 and up the monsters'
  bool BossBattle = false;
  int ChrNo = 0;  // the character's number; 12 takes no poison
  int32_t HP = 0;
  int32_t MaxHP = 0;
  int16_t Attack = 0;
  int16_t Defence = 0;
  int SleepTurns = 0;
  bool Silenced = false;
  int PoisonLevel = 0;
};

enum class SpellOutcome {
  Nothing,   // no chance, resisted, or already so
  Hit,       // Value: the damage the hit starts from (the hit's own rules cut it)
  Heal,      // Value: the HP after, at most the maximum
  Sleep,     // Value: the turns asleep
  Shield,    // Value: the defence after
  Silence,   //
  Poison,    // Value: the poison's level, 1 or 2
  Strength,  // Value: the attack after
  Unknown,   // a number no spell has
};

struct SpellEffect {
  SpellOutcome Outcome = SpellOutcome::Nothing;
  int32_t Value = 0;
};

// The effect of `spell` cast with `power` on one target. The runaway blast (28) draws its damage;
// sleep and silence draw their chance once wherever the battle allows them; nothing else draws.
SpellEffect ResolveSpellEffect(int spell, int16_t power, const SpellTarget& target, const RandomDraw& draw);

// The weaker spell a failed cast turns into (the spell itself where there is none).
int WeakerSpell(int spell);

}  // namespace orun
