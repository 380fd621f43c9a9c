// The heroine's growth on the character table: a step and a level set write entry 0 alone. The
// rules' numbers are checked alone in growth_rules_test.cpp.
#include "party/growth.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace orun::test {
namespace {

// Gives entry 0 known stats and per-level gains (HP 8, MP 4, attack 2, defence 2, magic 3), so
// each expected value below is a start value moved by a gain; the other entries keep the table's
// defaults.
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
  // At 49 experience the step refuses and the level stays 1, while 50 passes the level 2
  // threshold.
  EXPECT_FALSE(LevelUpStep(c));
  EXPECT_EQ(c.ChrLevel[0], 1);
  c.ChrExp[0] = 50;
  EXPECT_TRUE(LevelUpStep(c));
  EXPECT_EQ(c.ChrLevel[0], 2);
  // Each maximum and stat rises by one gain: HP 45 + 8, MP 20 + 4, attack 10 + 2, defence 8 + 2,
  // magic 14 + 3.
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
  // The loop runs until LevelUpStep returns false, so three steps put the thresholds of levels 2
  // to 4 within 400 and that of level 5 above it.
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

TEST(Growth, SetLevelWritesTheLevelsValuesIntoEntryZero) {
  CharacterTable t = Zize(4, 400);
  ASSERT_TRUE(SetLevel(t, 2));
  EXPECT_EQ(t.ChrLevel[0], 2);
  EXPECT_EQ(t.ChrExp[0], 50);
  // Stats move by their gains times the change of level, here 2 - 4 = -2: HP 45 - 16 = 29, MP 20 -
  // 8 = 12, attack 10 - 4 = 6, defence 8 - 4 = 4, magic 14 - 6 = 8.
  EXPECT_EQ(t.ChrMaxHP[0], 29);
  EXPECT_EQ(t.ChrHP[0], 29);  // within the new maximum
  EXPECT_EQ(t.ChrMaxMP[0], 12);
  // MP 7 is already under the new maximum of 12, so only HP, at 30 above 29, is cut.
  EXPECT_EQ(t.ChrMP[0], 7);
  EXPECT_EQ(t.ChrAttack[0], 6);
  EXPECT_EQ(t.ChrDefence[0], 4);
  EXPECT_EQ(t.ChrMagic[0], 8);
  EXPECT_EQ(t.ChrSpeed[0], 12);
  EXPECT_EQ(t.ChrHPUp[0], 8);  // the gains stay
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
  // The same rule from level 1: HP 45 plus 8 for each level above 1.
  EXPECT_EQ(top.ChrMaxHP[0], 45 + 8 * (kMasterLevel - 1));
}

}  // namespace
}  // namespace orun::test
