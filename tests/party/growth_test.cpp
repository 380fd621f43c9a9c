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

TEST(Growth, SetLevelGrowsAsLevelUpsDoAndGivesTheGainsBackGoingDown) {
  struct Case {
    const char* what;
    int from, to;
    int32_t maxHp, hp, exp;
    int mp, maxMp, attack, defence, magic;
  } cases[] = {
      // Three steps of the gains; the experience is the least that reaches level 4.
      {"up from 1 to 4", 1, 4, 69, 30, 300, 7, 32, 16, 14, 23},
      {"the same level changes nothing", 4, 4, 45, 30, 400, 7, 20, 10, 8, 14},
      // Down: the gains come off again and HP and MP shrink with their maxima.
      {"down from 4 to 2", 4, 2, 29, 29, 50, 7, 12, 6, 4, 8},
      {"down to 1 needs no experience", 2, 1, 37, 30, 0, 7, 16, 8, 6, 11},
  };
  for (const Case& c : cases) {
    CharacterTable t = Zize(c.from, 400);
    ASSERT_TRUE(SetLevel(t, c.to)) << c.what;
    EXPECT_EQ(t.ChrLevel[0], c.to) << c.what;
    EXPECT_EQ(t.ChrMaxHP[0], c.maxHp) << c.what;
    EXPECT_EQ(t.ChrHP[0], c.hp) << c.what;
    EXPECT_EQ(t.ChrExp[0], c.exp) << c.what;
    EXPECT_EQ(t.ChrMP[0], c.mp) << c.what;
    EXPECT_EQ(t.ChrMaxMP[0], c.maxMp) << c.what;
    EXPECT_EQ(t.ChrAttack[0], c.attack) << c.what;
    EXPECT_EQ(t.ChrDefence[0], c.defence) << c.what;
    EXPECT_EQ(t.ChrMagic[0], c.magic) << c.what;
    EXPECT_EQ(t.ChrSpeed[0], 12) << c.what;
  }
  // Up and down again gives the values back exactly.
  CharacterTable round = Zize(1, 0);
  ASSERT_TRUE(SetLevel(round, 37));
  ASSERT_TRUE(SetLevel(round, 1));
  EXPECT_EQ(round.ChrMaxHP[0], 45);
  EXPECT_EQ(round.ChrMaxMP[0], 20);
  EXPECT_EQ(round.ChrMagic[0], 14);
  // The experience set puts the level where LevelUpStep would keep it.
  ASSERT_TRUE(SetLevel(round, 10));
  EXPECT_FALSE(LevelUpStep(round));
}

TEST(Growth, SetLevelRefusesLevelsOutsideOneToTheMasterLevel) {
  for (int level : {0, -1, kMasterLevel + 1, 9999}) {
    CharacterTable c = Zize(3, 300);
    EXPECT_FALSE(SetLevel(c, level)) << level;
    EXPECT_EQ(c.ChrLevel[0], 3) << level;
    EXPECT_EQ(c.ChrMaxHP[0], 45) << level;
    EXPECT_EQ(c.ChrExp[0], 300) << level;
  }
  CharacterTable top = Zize(1, 0);
  EXPECT_TRUE(SetLevel(top, kMasterLevel));
  EXPECT_EQ(top.ChrLevel[0], kMasterLevel);
  EXPECT_EQ(top.ChrMaxHP[0], 45 + 8 * (kMasterLevel - 1));
}

}  // namespace
}  // namespace orun::test
