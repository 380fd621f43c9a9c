// The party's records: a character written into the archive and taken into the party, party
// size, recovery, spells granted, and the formation put aside and back.
#include <gtest/gtest.h>

#include "core/data_files.h"
#include "script/run_script.h"
#include "tests/support/test_game.h"

namespace orun::test {
namespace {

struct Party {
  GameFixture f;
  Game& g = *f.game;
  explicit Party(const std::map<int, std::string>& lines) {
    WriteScenario(f.dir.Path(), lines);
    EXPECT_EQ(f.Run(), "idle");
  }
};

TEST(PartyCommands, ACharacterWrittenAndTakenIntoTheParty) {
  Party p({{2, "A8;"}, {20, "AE>12>テリーザ>60>70>10>12>11>13>14>15>3>6>2>900>1>2>3>4>5>7>8>9:AF>2>012:AJ>2:A8;"}});
  p.g.state.chr.ChrHP[3] = 50;
  ASSERT_EQ(p.f.RunScene(20), "ended");
  const CharacterTable& c = p.g.state.chr;
  EXPECT_EQ(c.ChrNo[2], 12);
  EXPECT_EQ(c.ChrName[2].substr(0, 12), "テリーザ");
  EXPECT_EQ(c.ChrName[2].size(), 12u + 12u);  // eight blanks pad the 20-byte field
  EXPECT_EQ(c.ChrHP[2], 60);
  EXPECT_EQ(c.ChrMaxHP[2], 70);
  EXPECT_EQ(c.ChrMP[2], 10);
  EXPECT_EQ(c.ChrMaxMP[2], 12);
  EXPECT_EQ(c.ChrSpeed[2], 11);
  EXPECT_EQ(c.ChrLevel[2], 3);
  EXPECT_EQ(c.ChrExp[2], 900);
  EXPECT_EQ(c.ChrSpare[2][4], 5);
  EXPECT_EQ(c.ChrMagicUp[2], 9);
  EXPECT_EQ(p.g.state.PartyLast, 2);
  EXPECT_EQ(c.ChrHP[3], 0);  // AJ: nobody beyond the party keeps hit points
  // The formation starts again from the party's order.
  EXPECT_EQ(p.g.state.BattleOrder[0], 0);
  EXPECT_EQ(p.g.state.BattleOrder[1], 1);
  EXPECT_EQ(p.g.state.BattleOrder[2], 2);
  EXPECT_EQ(p.g.state.BattleOrder[3], 0);
  // Member 2's sheet: the right-facing column mirrors the left-facing one.
  const Surface& sheet = p.g.surf.PartySheets;
  for (auto [x, y] : {std::pair{3, 10}, {17, 25}, {30, 100}}) {
    EXPECT_EQ(sheet.Get(40 + x, 320 + y), sheet.Get(119 - x, 320 + y)) << x << "," << y;
  }
  EXPECT_EQ(sheet.Get(125, 330), p.g.pictures.Find("P012")->Get(85, 10));
}

TEST(PartyCommands, FullRecoveryOnlyForTheParty) {
  Party p({{2, "A8;"}, {20, "AJ>1:B2:A8;"}});
  CharacterTable& c = p.g.state.chr;
  for (int i = 0; i < 3; ++i) {
    c.ChrHP[i] = 1;
    c.ChrMaxHP[i] = 40;
    c.ChrMP[i] = 0;
    c.ChrMaxMP[i] = 9;
  }
  ASSERT_EQ(p.f.RunScene(20), "ended");
  EXPECT_EQ(c.ChrHP[1], 40);
  EXPECT_EQ(c.ChrMP[1], 9);
  EXPECT_EQ(c.ChrHP[2], 0);  // outside the party (AJ cleared it)
  EXPECT_EQ(c.ChrMP[2], 0);
}

TEST(PartyCommands, SpellGrantsAndTheTrainingBoost) {
  Party p({{2, "A8;"}, {20, "AZ>2:DB:A8;"}, {21, "AZ>9:A8;"}});
  auto& m = p.g.state.Mastery[0];
  m[1] = -1;
  m[3] = 10000;
  m[4] = 5000;
  m[5] = 9999;
  m[28] = 3000;
  m[29] = 100;  // past the spells the boost covers
  ASSERT_EQ(p.f.RunScene(20), "ended");
  EXPECT_EQ(m[1], -1);
  EXPECT_EQ(m[3], 10000);
  EXPECT_EQ(m[4], 10000);
  EXPECT_EQ(m[5], 10000);
  EXPECT_EQ(m[28], 10000);
  EXPECT_EQ(m[29], 100);
  EXPECT_EQ(m[15], 10000);  // AZ>2 gave 4000, the boost 7000 more, capped
  EXPECT_EQ(m[19], 8000);
  EXPECT_EQ(m[20], 7000);

  auto before = p.g.state.Mastery;
  ASSERT_EQ(p.f.RunScene(21), "ended");
  EXPECT_EQ(p.g.state.Mastery, before);
  ASSERT_FALSE(p.f.backend.MessageBoxes().empty());
  EXPECT_EQ(p.f.backend.MessageBoxes().back().text, "魔法バージョンアップデータがありません。");
}

TEST(PartyCommands, SpecialLevelAndTheFormationPutAside) {
  Party p({{2, "A8;"}, {20, "BE>4:E7:A8;"}, {21, "E8:A8;"}});
  p.g.state.BattleOrder = {3, 1, 2, 0, 0, 0, 0, 0, 0, 0};
  ASSERT_EQ(p.f.RunScene(20), "ended");
  EXPECT_EQ(p.g.state.world.SpecialLevel, 4);
  p.g.state.BattleOrder = {0, 1, 2, 3, 0, 0, 0, 0, 0, 0};
  ASSERT_EQ(p.f.RunScene(21), "ended");
  EXPECT_EQ(p.g.state.BattleOrder[0], 3);
  EXPECT_EQ(p.g.state.BattleOrder[3], 0);
}

TEST(PartyCommands, SlotsAndNumbersOutsideThePartyAreScenarioFaults) {
  for (const char* line :
       {"AF>5>001:A8;", "AF>0>000:A8;", "AJ>5:A8;", "AE>0>x>1>1>1>1>1>1>1>1>1>1>1>1>1>1>1>1>1>1>1>1:A8;"}) {
    Party p({{2, "A8;"}, {20, line}});
    EXPECT_EQ(p.f.RunScene(20), "scenario error") << line;
  }
}

}  // namespace
}  // namespace orun::test
