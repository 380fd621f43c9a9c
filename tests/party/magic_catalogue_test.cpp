// The spell look-up into the game: what it writes, what an unknown number keeps, the caster's side
// and economy, and the list lines.
#include "party/magic_catalogue.h"

#include <gtest/gtest.h>

#include <set>

#include "core/flags.h"
#include "party/spell_table.h"
#include "tests/support/test_game.h"

namespace orun::test {
namespace {

struct Magic {
  GameFixture f;
  Game& g = *f.game;
};

// The table's values are checked alone in spell_table_test.cpp; these check what the look-up
// writes into the game.
TEST(MagicCatalogue, TheLookUpFillsTheMagicStateFromTheTable) {
  Magic m;
  struct Case {
    int spell;
    const char* label;
    int cost, side, power, element, width;
    const char* text;
  } cases[] = {
      {10, "ヒーリング　8", 8, 0, 150, 5, 1 + 2 + 10, "移動及び戦闘用、体力（ＨＰ）を回復します。"},
      {21, "ニュークリア　64", 64, 10, 188, 9, 2 + 2 + 12, "戦闘用、核爆発で敵を攻撃します。"},
  };
  for (const Case& c : cases) {
    LookUpSpell(m.g, c.spell);
    EXPECT_EQ(m.g.magic.SpellNoText, std::to_string(c.spell));
    EXPECT_EQ(m.g.magic.SpellLabel, c.label) << c.spell;
    EXPECT_EQ(m.g.magic.SpellCost, c.cost) << c.spell;
    EXPECT_EQ(m.g.magic.SpellSide, c.side) << c.spell;
    EXPECT_EQ(m.g.magic.SpellPower, c.power) << c.spell;
    EXPECT_EQ(m.g.magic.Element, c.element) << c.spell;
    EXPECT_EQ(m.g.magic.SpellLabelWidth, c.width) << c.spell;
    EXPECT_EQ(m.g.magic.SpellText, c.text) << c.spell;
  }
}

TEST(MagicCatalogue, UnknownNumbersEnemiesAndRunawayCasts) {
  Magic m;
  LookUpSpell(m.g, 8);
  LookUpSpell(m.g, 40);  // keeps side, power and element of the spell before
  EXPECT_EQ(m.g.magic.SpellLabel, "NoDATA!　4096");
  EXPECT_EQ(m.g.magic.SpellCost, 4096);
  EXPECT_EQ(m.g.magic.SpellPower, 50);
  EXPECT_EQ(m.g.magic.Element, 6);
  EXPECT_EQ(m.g.magic.SpellText, "");

  m.g.state.Actor = 12;  // an enemy casts: its targets are the party
  LookUpSpell(m.g, 1);
  EXPECT_EQ(m.g.magic.SpellSide, 0);
  LookUpSpell(m.g, 4);
  EXPECT_EQ(m.g.magic.SpellSide, 10);

  m.g.state.Actor = 0;
  m.g.magic.FreeCast = true;
  LookUpSpell(m.g, 28);
  EXPECT_EQ(m.g.magic.SpellLabel, "異常爆発");
  EXPECT_EQ(m.g.magic.SpellCost, 0);
}

TEST(MagicCatalogue, ZizesEconomyCostsAQuarterAtLeastOne) {
  Magic m;
  m.g.state.chr.ChrNo[0] = 1;
  m.g.state.chr.ChrNo[2] = 6;
  m.g.state.Flags[flag::QuarterCost] = 1;
  struct Case {
    int actor, spell, cost;
  } cases[] = {{0, 1, 1}, {0, 12, 4}, {0, 28, 128}, {0, 2, 1}, {2, 12, 16}};
  for (const Case& c : cases) {
    m.g.state.Actor = c.actor;
    LookUpSpell(m.g, c.spell);
    EXPECT_EQ(m.g.magic.SpellCost, c.cost) << c.actor << " " << c.spell;
  }
  m.g.state.Actor = 0;
  LookUpSpell(m.g, 12);
  EXPECT_EQ(m.g.magic.SpellLabel, "ファイア　16");  // the list still shows the full cost
}

TEST(MagicCatalogue, TheStrongestBlastVaries) {
  Magic m;
  std::set<int> powers;
  for (int i = 0; i < 20; ++i) {
    LookUpSpell(m.g, 27);
    EXPECT_GE(m.g.magic.SpellPower, 1728);
    EXPECT_LE(m.g.magic.SpellPower, 1728 + 999);
    powers.insert(m.g.magic.SpellPower);
  }
  EXPECT_GT(powers.size(), 1u);
}

TEST(MagicCatalogue, ListLinesPadTheLabelAndThePercent) {
  Magic m;
  auto& column = m.g.state.Mastery[0];
  column[4] = 10000;
  column[6] = 5000;
  column[1] = 0;
  column[5] = -1;
  EXPECT_EQ(SpellListLine(m.g, 4, 0), "ヒーリング　1" + std::string(21 - 13, ' ') + "／100%");
  EXPECT_EQ(SpellListLine(m.g, 6, 0), "シールド　4" + std::string(21 - 11, ' ') + "／ 50%");
  EXPECT_EQ(SpellListLine(m.g, 1, 0), "ファイア　1" + std::string(21 - 11, ' ') + "／  0%");
  EXPECT_EQ(SpellListLine(m.g, 5, 0), "No DATA");
}

// Listing the strongest blast shows its table entry; its power is drawn only when it is cast, so
// opening the list leaves the battle's random numbers and the spell under way alone.
TEST(MagicCatalogue, ListingASpellDrawsNothingAndLeavesTheCastAlone) {
  Magic m;
  m.g.state.Mastery[0][27] = 10000;
  m.g.Seed(7);
  LookUpSpell(m.g, 4);
  const MagicState before = m.g.magic;
  std::string line = SpellListLine(m.g, 27, 0);
  EXPECT_EQ(line.rfind(std::string(SpellOf(27).Name), 0), 0u) << line;
  EXPECT_EQ(m.g.magic.SpellPower, before.SpellPower);
  EXPECT_EQ(m.g.magic.SpellLabel, before.SpellLabel);
  EXPECT_EQ(m.g.magic.SpellCost, before.SpellCost);
  float next = m.g.Random();
  m.g.Seed(7);
  EXPECT_EQ(next, m.g.Random());
}

}  // namespace
}  // namespace orun::test
