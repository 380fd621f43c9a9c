// The heroine's levels: the experience each needs, and the growth of one step.
#include "party/growth.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace orun::test {
namespace {

TEST(Growth, ExperienceNeededGrowsWithTheLevel) {
  struct Case {
    int level;
    int32_t need;
  } cases[] = {{0, 0},   {-3, 0},    {1, 50},        {2, 150},           {3, 300},
               {4, 500}, {10, 2750}, {499, 6237500}, {9267, 2147163900}, {9268, INT32_MAX}};
  for (const Case& c : cases) EXPECT_EQ(LevelUpNeed(c.level), c.need) << c.level;
}

CharacterTable Zize(int level, int32_t exp) {
  CharacterTable c;
  c.ChrLevel[0] = static_cast<int16_t>(level);
  c.ChrExp[0] = exp;
  c.ChrHP[0] = 30;
  c.ChrMaxHP[0] = 45;
  c.ChrMP[0] = 7;
  c.ChrMaxMP[0] = 20;
  c.ChrSpeed[0] = 12;
  c.ChrAttack[0] = 10;
  c.ChrDefence[0] = 8;
  c.ChrMagic[0] = 14;
  c.ChrHPUp[0] = 8;
  c.ChrMPUp[0] = 4;
  c.ChrAttackUp[0] = 2;
  c.ChrDefenceUp[0] = 2;
  c.ChrMagicUp[0] = 3;
  return c;
}

TEST(Growth, AStepRaisesTheLevelOnlyAtItsThreshold) {
  CharacterTable c = Zize(1, 49);
  EXPECT_FALSE(LevelUpStep(c));
  EXPECT_EQ(c.ChrLevel[0], 1);
  c.ChrExp[0] = 50;
  EXPECT_TRUE(LevelUpStep(c));
  EXPECT_EQ(c.ChrLevel[0], 2);
  EXPECT_EQ(c.ChrMaxHP[0], 53);
  EXPECT_EQ(c.ChrMaxMP[0], 24);
  EXPECT_EQ(c.ChrAttack[0], 12);
  EXPECT_EQ(c.ChrDefence[0], 10);
  EXPECT_EQ(c.ChrMagic[0], 17);
  EXPECT_EQ(c.ChrHP[0], 30);  // current values and speed stay
  EXPECT_EQ(c.ChrMP[0], 7);
  EXPECT_EQ(c.ChrSpeed[0], 12);
  EXPECT_EQ(c.ChrExp[0], 50);    // experience is a total, never spent
  EXPECT_FALSE(LevelUpStep(c));  // level 3 needs 150
}

TEST(Growth, FourHundredExperienceFromLevelOneGivesLevelFour) {
  CharacterTable c = Zize(1, 400);
  int steps = 0;
  while (LevelUpStep(c)) ++steps;
  EXPECT_EQ(steps, 3);
  EXPECT_EQ(c.ChrLevel[0], 4);
}

TEST(Growth, NoStepAboveLevel9998AndOnlyEntryZeroGrows) {
  CharacterTable c = Zize(9999, 2000000000);
  EXPECT_FALSE(LevelUpStep(c));
  c = Zize(1, 1000);
  c.ChrLevel[1] = 1;
  c.ChrExp[1] = 1000;
  LevelUpStep(c);
  EXPECT_EQ(c.ChrLevel[1], 1);
}

}  // namespace
}  // namespace orun::test
