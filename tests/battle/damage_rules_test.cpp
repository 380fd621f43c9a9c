// The damage rules alone: a hit's cuts in their order with the draws they make, and the poison's tick.
#include "battle/damage_rules.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/support/fake_draws.h"

namespace orun {
namespace {

using test::FakeDraws;

// 0.35 adds 3 as the first draw; 0.85 gives 5 as the second (drawn the other way round: 8 and 2).
constexpr float kJitter = 0.35f;
constexpr float kLow = 0.85f;

// One row of the hit table. badDigit defaults to false, so only the row with a non-digit
// resistance sets it.
struct HitCase {
  const char* what;
  bool blow;
  int element;
  int base, defence;
  bool guards, monster;
  const char* resist;
  std::vector<float> draws;
  int damage;
  bool badDigit = false;
};

// Builds a hit from a row and the target's HP; the other HitInput fields keep their defaults.
HitInput Input(const HitCase& c, int hp) {
  HitInput in;
  in.BaseDamage = c.base;
  in.Element = c.element;
  in.Blow = c.blow;
  in.TargetHP = hp;
  in.TargetDefence = c.defence;
  in.ResistCode = c.resist;
  in.TargetGuards = c.guards;
  in.TargetIsMonster = c.monster;
  return in;
}

// Traced with the first draw's +3: a blow gives 60 + 3 - 5 = 58. On a guard it is 63 / 6 = 10,
// less 5, giving 5. Resistance 1 gives 103 / 2 = 51, and the guarding row gives 105 doubled to
// 210, then / 6 = 35.
TEST(ResolveHit, CutsInTheirOrderWithTheDrawsTheyNeed) {
  const HitCase cases[] = {
      {"a blow: base + draw - defence", true, 0, 60, 5, false, true, "000000", {kJitter}, 58},
      {"a blow on a guard: sixfold cut, then the defence", true, 0, 60, 5, true, true, "000000", {kJitter}, 5},
      {"a blow strikes with no element", true, 3, 60, 5, false, true, "222222", {kJitter}, 58},
      {"a blow under the defence: 1..5 drawn", true, 0, 3, 50, false, true, "000000", {kJitter, kLow}, 5},
      {"the second draw's low end", true, 0, 3, 50, false, true, "000000", {kJitter, 0.0f}, 1},
      {"the top of both draws", true, 0, 3, 50, false, true, "000000", {0.999f, 0.999f}, 5},
      {"effects ignore the defence", false, 3, 100, 40, false, true, "000000", {kJitter}, 103},
      {"resistance 1 halves", false, 3, 100, 0, false, true, "001000", {kJitter}, 51},
      {"resistance 2 blocks, then 1..5", false, 3, 100, 0, false, true, "002000", {kJitter, kLow}, 5},
      {"resistance 3 doubles", false, 3, 100, 0, false, true, "003000", {kJitter}, 206},
      {"a bad digit leaves the damage", false, 3, 100, 0, false, true, "00x000", {kJitter}, 103, true},
      {"past the code's end: in full", false, 3, 100, 0, false, true, "22", {kJitter}, 103},
      {"the party does not resist", false, 3, 100, 0, false, false, "222222", {kJitter}, 103},
      {"a guard's cut after the resistance", false, 3, 102, 0, true, true, "003000", {kJitter}, 35},
      {"nuclear goes through guarding", false, 9, 60, 100, true, true, "222222", {kJitter}, 63},
      {"element 10 ignores the code", false, 10, 60, 0, false, true, "222222", {kJitter}, 63},
      {"no element ignores the code", false, 0, 60, 0, false, true, "xxxxxx", {kJitter}, 63},
      {"the figure never passes 9999", false, 9, 20000, 0, false, true, "000000", {kJitter}, 9999},
  };
  // Each row's draws must all be used and no more, which checks that only the blocked or
  // under-defence cases take the second draw.
  for (const HitCase& c : cases) {
    FakeDraws draws{c.draws};
    // At 30000 HP no row can bring the target down, not even the 9999 cap.
    std::optional<HitResult> r = ResolveHit(Input(c, 30000), draws.Draw());
    ASSERT_TRUE(r.has_value()) << c.what;
    EXPECT_EQ(draws.used, c.draws.size()) << c.what;
    EXPECT_EQ(r->Damage, c.damage) << c.what;
    EXPECT_EQ(r->BadResistDigit, c.badDigit) << c.what;
    EXPECT_EQ(r->HPAfter, 30000 - c.damage) << c.what;
    EXPECT_FALSE(r->Fell) << c.what;
    // A blow leaves element 10 and its defence behind for what follows it.
    EXPECT_EQ(r->Element, c.blow ? 10 : c.element) << c.what;
    EXPECT_EQ(r->DefenceCut, c.blow ? c.defence : 0) << c.what;
  }
}

TEST(ResolveHit, HPStopsAtZeroAndTheTargetFalls) {
  struct Case {
    int hp, base, after;
  };
  // 9 + 3 = 12 takes 12 HP to exactly 0 and the target falls; 13 HP leaves 1.
  for (const Case& k : {Case{12, 500, 0}, Case{12, 9, 0}, Case{13, 9, 1}}) {
    // A party target (monster false) with an empty code, so no resistance applies.
    HitCase c{"", false, 0, k.base, 0, false, false, "", {kJitter}, 0};
    FakeDraws draws{c.draws};
    std::optional<HitResult> r = ResolveHit(Input(c, k.hp), draws.Draw());
    ASSERT_TRUE(r.has_value());
    EXPECT_EQ(r->HPAfter, k.after) << k.hp << " " << k.base;
    EXPECT_EQ(r->Fell, k.after == 0) << k.hp << " " << k.base;
  }
}

// With HP 0 the result is empty and no draw is taken, even for a 500-point blow.
TEST(ResolveHit, ATargetAlreadyDownTakesNothingAndNothingIsDrawn) {
  HitInput in;
  in.BaseDamage = 500;
  in.Blow = true;
  in.TargetHP = 0;
  FakeDraws draws;
  EXPECT_FALSE(ResolveHit(in, draws.Draw()).has_value());
  EXPECT_EQ(draws.used, 0u);
}

// Level 1 takes a quarter and levels 2 and 3 take half, rounded down, never leaving less than 1.
// So 40 loses 10 or 20, 3 at level 2 loses 1, and 1 HP loses nothing.
TEST(ResolvePoison, TakesAQuarterOrHalfButNeverTheLastPoint) {
  struct PoisonCase {
    int level, hp, damage, after;
  };
  const PoisonCase cases[] = {
      {1, 40, 10, 30}, {2, 40, 20, 20}, {3, 40, 20, 20}, {1, 3, 0, 3},
      {2, 3, 1, 2},    {2, 2, 1, 1},    {2, 1, 0, 1},    {1, 1, 0, 1},
  };
  for (const PoisonCase& c : cases) {
    PoisonTick tick = ResolvePoison(c.level, c.hp);
    EXPECT_EQ(tick.Damage, c.damage) << c.level << " " << c.hp;
    EXPECT_EQ(tick.HPAfter, c.after) << c.level << " " << c.hp;
  }
}

}  // namespace
}  // namespace orun
