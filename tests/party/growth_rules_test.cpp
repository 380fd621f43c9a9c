// The growth rules alone: the experience each level needs, a battle's share, one level-up and a
// level set outright.
#include "party/growth_rules.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace orun {
namespace {

TEST(GrowthRules, ExperienceNeededGrowsWithTheLevelUntilItStopsAtTheLargest32BitValue) {
  struct Case {
    int level;
    int32_t need;
  } cases[] = {{0, 0},           {-3, 0},    {1, 50},        {2, 150},           {3, 300},
               {4, 500},         {10, 2750}, {499, 6237500}, {9267, 2147163900}, {9268, INT32_MAX},
               {9999, INT32_MAX}};
  for (const Case& c : cases) EXPECT_EQ(LevelUpNeed(c.level), c.need) << c.level;
}

TEST(GrowthRules, ABattlesExperienceAddsUpWithin32Bits) {
  struct Case {
    int32_t exp, gained, after;
  } cases[] = {{100, 150, 250}, {INT32_MAX - 10, 150, INT32_MAX}, {INT32_MAX, INT32_MAX, INT32_MAX}, {0, 0, 0}};
  for (const Case& c : cases) EXPECT_EQ(AddExperience(c.exp, c.gained), c.after) << c.exp << " + " << c.gained;
}

// HP 30/45, MP 7/20, attack 10, defence 8, magic 14; each level adds 8, 4, 2, 2 and 3.
Growth Zize(int level, int32_t exp) {
  return {static_cast<int16_t>(level), exp, 30, 45, 7, 20, 10, 8, 14};
}
constexpr GrowthGains kGains{8, 4, 2, 2, 3};

void ExpectSame(const Growth& got, const Growth& want, const char* what) {
  EXPECT_EQ(got.Level, want.Level) << what;
  EXPECT_EQ(got.Exp, want.Exp) << what;
  EXPECT_EQ(got.HP, want.HP) << what;
  EXPECT_EQ(got.MaxHP, want.MaxHP) << what;
  EXPECT_EQ(got.MP, want.MP) << what;
  EXPECT_EQ(got.MaxMP, want.MaxMP) << what;
  EXPECT_EQ(got.Attack, want.Attack) << what;
  EXPECT_EQ(got.Defence, want.Defence) << what;
  EXPECT_EQ(got.Magic, want.Magic) << what;
}

TEST(GrowthRules, ALevelUpComesAtItsThresholdAndAddsTheGains) {
  struct Case {
    const char* what;
    int level;
    int32_t exp;
    bool rises;
  } cases[] = {
      {"one short of the need", 1, 49, false},
      {"exactly the need", 1, 50, true},
      {"level 3 needs 300", 3, 299, false},
      {"the need at its largest is reached by the largest experience", 9998, INT32_MAX, true},
      {"no level past 9999", 9999, INT32_MAX, false},
  };
  for (const Case& c : cases) {
    std::optional<Growth> up = LevelUp(Zize(c.level, c.exp), kGains);
    ASSERT_EQ(up.has_value(), c.rises) << c.what;
    if (!up) continue;
    // Current HP and MP stay; the experience is a total, never spent.
    ExpectSame(*up, {static_cast<int16_t>(c.level + 1), c.exp, 30, 53, 7, 24, 12, 10, 17}, c.what);
  }
}

TEST(GrowthRules, ALevelSetGrowsAsLevelUpsDoAndGivesTheGainsBackGoingDown) {
  struct Case {
    const char* what;
    int from, to;
    Growth after;
  } cases[] = {
      // Three steps of the gains; the experience is the least that reaches level 4.
      {"up from 1 to 4", 1, 4, {4, 300, 30, 69, 7, 32, 16, 14, 23}},
      {"the same level changes nothing", 4, 4, {4, 400, 30, 45, 7, 20, 10, 8, 14}},
      // Down: the gains come off again and HP and MP shrink with their maxima.
      {"down from 4 to 2", 4, 2, {2, 50, 29, 29, 7, 12, 6, 4, 8}},
      {"down to 1 needs no experience", 2, 1, {1, 0, 30, 37, 7, 16, 8, 6, 11}},
      // Given back past zero: the maximum HP stops at 1, the others at 0.
      {"down from 30 to 1", 30, 1, {1, 0, 1, 1, 0, 0, 0, 0, 0}},
      {"up to the master level",
       1,
       kMasterLevel,
       {kMasterLevel, LevelUpNeed(kMasterLevel - 1), 30, 45 + 8 * 499, 7, 20 + 4 * 499, 10 + 2 * 499, 8 + 2 * 499,
        14 + 3 * 499}},
  };
  for (const Case& c : cases) {
    std::optional<Growth> set = AtLevel(Zize(c.from, 400), kGains, c.to);
    ASSERT_TRUE(set.has_value()) << c.what;
    ExpectSame(*set, c.after, c.what);
  }
  // Up and down again gives the values back exactly, and the experience set keeps the level where
  // a level-up would.
  std::optional<Growth> round = AtLevel(*AtLevel(Zize(1, 0), kGains, 37), kGains, 1);
  ASSERT_TRUE(round.has_value());
  ExpectSame(*round, Zize(1, 0), "up to 37 and back");
  EXPECT_FALSE(LevelUp(*AtLevel(*round, kGains, 10), kGains).has_value());
}

TEST(GrowthRules, ALevelSetRefusesLevelsOutsideOneToTheMasterLevel) {
  for (int level : {0, -1, kMasterLevel + 1, 9999}) EXPECT_FALSE(AtLevel(Zize(3, 300), kGains, level)) << level;
}

}  // namespace
}  // namespace orun
