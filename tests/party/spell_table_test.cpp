// The spell table alone: each spell's values, the blast's draw, the sides, costs and labels.
#include "party/spell_table.h"

#include <gtest/gtest.h>

#include "tests/support/fake_draws.h"

namespace orun {
namespace {

using test::FakeDraws;

TEST(SpellTable, EachSpellHasItsCostSidePowerAndElement) {
  struct Case {
    int spell;
    bool known;
    int cost;
    const char* name;
    int side, power, element;
    const char* text;
  } cases[] = {
      {1, true, 1, "ファイア", 10, 8, 3, "戦闘用、炎で敵を攻撃します。"},
      {4, true, 1, "ヒーリング", 0, 30, 5, "移動及び戦闘用、体力（ＨＰ）を回復します。"},
      // A stronger spell shares the description of its kind.
      {10, true, 8, "ヒーリング", 0, 150, 5, "移動及び戦闘用、体力（ＨＰ）を回復します。"},
      {12, true, 16, "ファイア", 10, 50, 3, "戦闘用、炎で敵を攻撃します。"},
      {21, true, 64, "ニュークリア", 10, 188, 9, "戦闘用、核爆発で敵を攻撃します。"},
      {26, true, 128, "リフレッシュ", 0, 1000, 5, "戦闘用、戦闘不能になった味方を復活させます。"},
      {28, true, 512, "異常爆発", 10, 9999, 9, "戦闘用、zizeのやけくそ魔法。"},
      {0, false, 4096, "NoDATA!", 10, 0, 0, ""},
      {29, false, 4096, "NoDATA!", 10, 0, 0, ""},
      {-1, false, 4096, "NoDATA!", 10, 0, 0, ""},
  };
  for (const Case& c : cases) {
    SpellInfo s = SpellOf(c.spell);
    EXPECT_EQ(s.Known, c.known) << c.spell;
    EXPECT_EQ(s.Cost, c.cost) << c.spell;
    EXPECT_EQ(s.Name, c.name) << c.spell;
    EXPECT_EQ(s.Side, c.side) << c.spell;
    EXPECT_EQ(s.Power, c.power) << c.spell;
    EXPECT_EQ(s.Element, c.element) << c.spell;
    EXPECT_EQ(s.Description, c.text) << c.spell;
  }
}

TEST(SpellTable, OnlyTheStrongestBlastDrawsForItsPower) {
  struct Case {
    int spell;
    std::vector<float> draws;
    int power;
  } cases[] = {
      {27, {0.0f}, 1728}, {27, {0.5f}, 2228}, {27, {0.9999f}, 2727}, {21, {}, 188}, {28, {}, 9999},
  };
  for (const Case& c : cases) {
    FakeDraws draws{c.draws};
    EXPECT_EQ(CastPower(c.spell, draws.Draw()), c.power) << c.spell;
    EXPECT_EQ(draws.used, c.draws.size()) << c.spell;
  }
}

TEST(SpellTable, AMonstersSpellAimsAtTheOtherSide) {
  struct Case {
    int side;
    bool monster;
    int aimed;
  } cases[] = {{10, false, 10}, {0, false, 0}, {10, true, 0}, {0, true, 10}, {5, true, 5}};
  for (const Case& c : cases) {
    EXPECT_EQ(SideFor(static_cast<uint8_t>(c.side), c.monster), c.aimed) << c.side << " " << c.monster;
  }
}

TEST(SpellTable, ACastCostsItsPriceAQuarterWithTheEconomyOrNothingInARunaway) {
  struct Case {
    int cost;
    bool runaway, economy;
    int paid;
  } cases[] = {
      {16, false, false, 16}, {16, false, true, 4},    {2, false, true, 1},  // at least 1
      {1, false, true, 1},    {512, false, true, 128}, {512, true, false, 0},
      {512, true, true, 1},  // the floor holds for a runaway's waived cost too
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CastCost(static_cast<int16_t>(c.cost), c.runaway, c.economy), c.paid)
        << c.cost << " " << c.runaway << " " << c.economy;
  }
}

TEST(SpellTable, TheMPLeftNeverGoesBelowZero) {
  struct Case {
    int mp, cost, left;
  } cases[] = {{20, 16, 4}, {16, 16, 0}, {0, 1, 0}, {3, 4096, 0}};
  for (const Case& c : cases) {
    EXPECT_EQ(MPAfterCast(static_cast<int16_t>(c.mp), static_cast<int16_t>(c.cost)), c.left) << c.mp << " " << c.cost;
  }
}

TEST(SpellTable, LabelsShowTheFullCostAndTheWidthCountsColumns) {
  struct Case {
    int spell;
    bool runaway;
    const char* label;
    int width;  // cost digits + 2 + 2 per character of the name
  } cases[] = {
      {1, false, "ファイア　1", 1 + 2 + 8},
      {21, false, "ニュークリア　64", 2 + 2 + 12},
      {28, true, "異常爆発", 3 + 2 + 8},  // the width is the list's, whatever the label shows
      {40, false, "NoDATA!　4096", 4 + 2 + 14},
  };
  for (const Case& c : cases) {
    SpellInfo s = SpellOf(c.spell);
    EXPECT_EQ(SpellLabel(s, c.runaway), c.label) << c.spell;
    EXPECT_EQ(SpellLabelWidth(s), c.width) << c.spell;
  }
}

// From the menu only the learned healing spells are cast, and only while someone lacks HP; the
// first reason that holds is the one told.
TEST(SpellTable, TheMenuCastsOnlyLearnedHealsOnTheHurt) {
  struct Case {
    bool learned;
    int spell;
    bool hurt;
    FieldCast answer;
  };
  const Case cases[] = {
      {true, 4, true, FieldCast::Allowed},       {true, 10, true, FieldCast::Allowed},
      {true, 22, true, FieldCast::Allowed},      {true, 25, true, FieldCast::Allowed},
      {false, 4, true, FieldCast::NotLearned},   {false, 1, false, FieldCast::NotLearned},
      {true, 1, true, FieldCast::NotHere},       {true, 20, false, FieldCast::NotHere},
      {true, 4, false, FieldCast::NobodyHurt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.spell);
    EXPECT_EQ(CheckFieldCast(c.learned, c.spell, c.hurt), c.answer);
  }
  // The figure is what the member really gains; HP never pass the maximum.
  EXPECT_EQ(HealInField(100, 50, 300).Shown, 100);
  EXPECT_EQ(HealInField(100, 50, 300).HPAfter, 150);
  EXPECT_EQ(HealInField(100, 250, 300).Shown, 50);
  EXPECT_EQ(HealInField(100, 250, 300).HPAfter, 300);
  EXPECT_EQ(HealInField(100, 300, 300).Shown, 0);
}

}  // namespace
}  // namespace orun
