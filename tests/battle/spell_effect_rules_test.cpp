// The spell effect rules alone: what each kind of spell does to one target, with the draws it makes,
// and the weaker spell a failed cast turns into.
#include "battle/spell_effect_rules.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/support/fake_draws.h"

namespace orun {
namespace {

using test::FakeDraws;

// A monster at 100 of 300 HP, attack 50, defence 40, in a random battle; nothing laid on it.
SpellTarget Monster() {
  // Slot 10 puts the target on the monster side; Member moves it to slot 0, the party side, which
  // the cases show can be put to sleep in a boss battle while the monster side cannot.
  SpellTarget t;
  t.Slot = 10;
  t.ChrNo = 3;
  t.HP = 100;
  t.MaxHP = 300;
  t.Attack = 50;
  t.Defence = 40;
  return t;
}

// The target is taken by value and the copy is returned, so it nests as Boss(Member(Monster())).
SpellTarget Boss(SpellTarget t) {
  t.BossBattle = true;
  return t;
}

SpellTarget Member(SpellTarget t) {
  t.Slot = 0;
  return t;
}

// With two turns of sleep already on it, a sleep spell still makes its draw but has no effect.
SpellTarget Asleep() {
  SpellTarget t = Monster();
  t.SleepTurns = 2;
  return t;
}

SpellTarget Silenced() {
  SpellTarget t = Monster();
  t.Silenced = true;
  return t;
}

// Level 1 blocks the plain poison, spell 8, but lets the strong one, spell 18, raise it to 2;
// level 2 blocks both.
SpellTarget Poisoned(int level) {
  SpellTarget t = Monster();
  t.PoisonLevel = level;
  return t;
}

// Character number 12 takes no poison, even from the strong spell.
SpellTarget Character12() {
  SpellTarget t = Monster();
  t.ChrNo = 12;
  return t;
}

// Used with 9990 and 9999 to reach the 9999 cap on shield and strength.
SpellTarget Strong(int16_t attack, int16_t defence) {
  SpellTarget t = Monster();
  t.Attack = attack;
  t.Defence = defence;
  return t;
}

// How value is read depends on outcome: damage for Hit, new HP for Heal, turns for Sleep, 1 for
// Silence, new level for Poison, and new defence or attack for Shield or Strength. For example, a
// heal of 30 on 100 HP gives 130.
struct Case {
  const char* what;
  int spell;
  int power;
  SpellTarget target;
  std::vector<float> draws;
  SpellOutcome outcome;
  int32_t value;
};

// 0.5 passes every chance (above 30, 40 and 28); 0.35 passes sleep and the strong silence only;
// 0.2 passes none.
TEST(ResolveSpellEffect, EachKindWithTheDrawsItMakes) {
  // The runaway blast scales its power by the draw and truncates: 0.5 times 9999 is 4999.5, which
  // gives 4999, and a draw of 0 gives 0.
  const Case cases[] = {
      {"fire hits with its power, no draw", 1, 8, Monster(), {}, SpellOutcome::Hit, 8},
      {"the blast hits with its power", 27, 2000, Monster(), {}, SpellOutcome::Hit, 2000},
      {"the runaway blast draws its damage", 28, 9999, Monster(), {0.5f}, SpellOutcome::Hit, 4999},
      {"the runaway blast can draw nothing", 28, 9999, Monster(), {0.0f}, SpellOutcome::Hit, 0},
      {"a heal adds its power", 4, 30, Monster(), {}, SpellOutcome::Heal, 130},
      {"a heal stops at the maximum", 25, 1000, Monster(), {}, SpellOutcome::Heal, 300},
      {"sleep takes above 30: one turn", 5, 30, Monster(), {0.35f}, SpellOutcome::Sleep, 1},
      {"the strong sleep: three turns", 16, 30, Monster(), {0.35f}, SpellOutcome::Sleep, 3},
      {"sleep misses at a low draw", 5, 30, Monster(), {0.2f}, SpellOutcome::Nothing, 0},
      {"the asleep sleep no deeper, the draw made", 5, 30, Asleep(), {0.5f}, SpellOutcome::Nothing, 0},
      {"a boss's side never sleeps, no draw", 5, 30, Boss(Monster()), {}, SpellOutcome::Nothing, 0},
      {"the party sleeps in a boss battle too", 5, 30, Boss(Member(Monster())), {0.5f}, SpellOutcome::Sleep, 1},
      {"silence takes above 40", 7, 30, Monster(), {0.5f}, SpellOutcome::Silence, 1},
      {"silence misses at 35", 7, 30, Monster(), {0.35f}, SpellOutcome::Nothing, 0},
      {"the strong silence takes above 28", 17, 30, Monster(), {0.35f}, SpellOutcome::Silence, 1},
      {"the silenced stay so, the draw made", 17, 30, Silenced(), {0.5f}, SpellOutcome::Nothing, 0},
      {"no silence in a boss battle, no draw", 7, 30, Boss(Member(Monster())), {}, SpellOutcome::Nothing, 0},
      {"poison on the unpoisoned", 8, 50, Monster(), {}, SpellOutcome::Poison, 1},
      {"poison on the poisoned does nothing", 8, 50, Poisoned(1), {}, SpellOutcome::Nothing, 0},
      {"strong poison on the poisoned", 18, 50, Poisoned(1), {}, SpellOutcome::Poison, 2},
      {"strong poison on the strongly poisoned", 18, 50, Poisoned(2), {}, SpellOutcome::Nothing, 0},
      {"character 12 takes no poison", 18, 50, Character12(), {}, SpellOutcome::Nothing, 0},
      {"no poison in a boss battle", 8, 50, Boss(Monster()), {}, SpellOutcome::Nothing, 0},
      {"the shield adds 30", 6, 30, Member(Monster()), {}, SpellOutcome::Shield, 70},
      {"the strong shield adds 112", 15, 100, Member(Monster()), {}, SpellOutcome::Shield, 152},
      {"the shield stops at 9999", 15, 100, Strong(50, 9990), {}, SpellOutcome::Shield, 9999},
      {"no shield past 9999", 6, 30, Strong(50, 9999), {}, SpellOutcome::Nothing, 0},
      {"strength adds 40", 9, 60, Member(Monster()), {}, SpellOutcome::Strength, 90},
      {"the strong strength adds 112", 19, 60, Member(Monster()), {}, SpellOutcome::Strength, 162},
      {"no strength past 9999", 19, 60, Strong(9999, 40), {}, SpellOutcome::Nothing, 0},
      {"the revival does its work as it plays", 20, 30, Member(Monster()), {}, SpellOutcome::Nothing, 0},
      {"no spell 0", 0, 0, Monster(), {}, SpellOutcome::Unknown, 0},
      {"no spell 29", 29, 0, Monster(), {}, SpellOutcome::Unknown, 0},
  };
  for (const Case& c : cases) {
    FakeDraws draws{c.draws};
    // Draw() passes the queued values to the resolver, which takes as many as its kind of spell
    // needs.
    SpellEffect e = ResolveSpellEffect(c.spell, static_cast<int16_t>(c.power), c.target, draws.Draw());
    EXPECT_EQ(e.Outcome, c.outcome) << c.what;
    EXPECT_EQ(e.Value, c.value) << c.what;
    // The number of draws taken must match the list exactly: an empty list asserts that no draw is
    // made, and the "draw made" cases assert that the draw is spent even when nothing happens.
    EXPECT_EQ(draws.used, c.draws.size()) << c.what;
  }
}

TEST(WeakerSpell, AFailedCastTurnsIntoTheWeakerOfItsKind) {
  struct Turn {
    int spell, weaker;
  } cases[] = {{12, 1}, {13, 2}, {14, 3}, {5, 4}, {10, 4}, {25, 22}, {27, 21}, {26, 20}, {1, 1}, {4, 4}, {28, 28}};
  for (const Turn& c : cases) EXPECT_EQ(WeakerSpell(c.spell), c.weaker) << c.spell;
}

}  // namespace
}  // namespace orun
