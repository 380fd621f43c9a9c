/*
 * Checks the monster table through a full game fixture. PeekMonster copies one kind's record into
 * g.battle.Monster and writes no slot. LoadMonster stores a kind into a character slot (name,
 * maxima, stats, resistance, experience) and also leaves its record in g.battle.Monster. When the
 * HarderMonsters flag is exactly 1, the load raises HP, speed, attack and defence. Number 0
 * changes nothing in silence, while other numbers outside the table show one message box and carry
 * on with the previous record. Enemy actions come from one draw of 0..100 that picks one of the
 * kind's three five-digit action codes by range.
 */
#include "battle/monster_catalogue.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "base/text_codec.h"
#include "core/data_files.h"
#include "core/flags.h"
#include "core/game.h"
#include "graphics/picture_store.h"
#include "tests/support/test_game.h"

namespace orun {
namespace {

// Each test gets a new game from the fixture, so slots and flags start afresh.
class MonsterCatalogueTest : public ::testing::Test {
 protected:
  test::GameFixture f;
  Game& g = *f.game;

  // Marks a slot with values no kind has, to see what a lookup wrote or left.
  void FillSlot(int slot) {
    auto i = static_cast<size_t>(slot);
    g.state.chr.ChrName[i] = "old";
    g.state.chr.ChrHP[i] = 77;
    g.state.chr.ChrMaxHP[i] = 777;
    g.state.chr.ChrNo[i] = 99;
    g.state.chr.ChrSpeed[i] = 9;
    g.state.chr.ChrAttack[i] = 999;
    g.state.chr.ChrDefence[i] = 888;
    g.battle.SlotResist[i] = "999999";
    g.battle.SlotExp[i] = 123456;
    g.battle.SlotMonster[i] = 42;
  }
  // The slot form of a name: fitted to the field, then turned back from CP932.
  std::string Padded(const std::string& name) { return FromCp932(FitName(name)); }
};

struct KindCase {
  int number;
  std::string name;
  int32_t hp;
  int16_t picture, speed, attack, defence;
  std::string resist, action1, action2, action3;
  int32_t exp;
};

TEST_F(MonsterCatalogueTest, KindsHoldTheirTableValues) {
  const std::vector<KindCase> cases = {
      {1, "スライムブルー", 1, 16, 0, 5, 1, "000000", "01000", "01000", "01000", 4},
      {3, "スライムグリーン", 12, 21, 1, 10, 2, "000000", "01000", "01000", "01000", 6},
      {4, "スライムグリーン", 12, 21, 1, 10, 2, "000000", "01000", "01000", "01000", 6},
      {7, "ホワイトドラゴン", 32000, 18, 3, 10, 5, "010020", "02002", "02011", "07000", 300},
      {13, "宇宙人Ａ子", 53, 25, 2, 40, 5, "000000", "01000", "02002", "02005", 40},
      {16, "90286", 128, 28, 1, 10, 52, "130000", "02010", "02008", "02014", 57},
      {26, "フルプレート", 200, 9, 0, 97, 42, "330000", "01000", "01000", "05000", 81},
      {40, "エリシオン", 3000000, 32, 0, 600, 10000, "222222", "02024", "11000", "02021", 10000},
      {43, "ソードマスターＪ", 1200, 42, 3, 275, 22, "000003", "01000", "05000", "02019", 199},
      {49, "エラーモジュール", 1800, 15, 2, 525, 10, "333333", "01000", "10000", "12001", 1300},
      {50, "エリシオン", 40000, 32, 0, 2000, 300, "000000", "11000", "12002", "02024", 32000},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.number);
    PeekMonster(g, c.number);
    const MonsterRecord& m = g.battle.Monster;
    EXPECT_EQ(m.Name, c.name);
    EXPECT_EQ(m.MaxHp, c.hp);
    EXPECT_EQ(m.Picture, c.picture);
    EXPECT_EQ(m.Speed, c.speed);
    EXPECT_EQ(m.Attack, c.attack);
    EXPECT_EQ(m.Defence, c.defence);
    EXPECT_EQ(m.ResistCode, c.resist);
    EXPECT_EQ(m.Action1, c.action1);
    EXPECT_EQ(m.Action2, c.action2);
    EXPECT_EQ(m.Action3, c.action3);
    EXPECT_EQ(m.Exp, c.exp);
  }
}

TEST_F(MonsterCatalogueTest, NumbersOfOneMonsterLoadIdenticalSlots) {
  // Pairs of numbers expected to name the same kind, compared field by field once loaded.
  for (auto [a, b] : std::vector<std::pair<int, int>>{{3, 4}, {6, 9}, {23, 26}}) {
    SCOPED_TRACE(std::to_string(a) + "/" + std::to_string(b));
    LoadMonster(g, a, 10);
    LoadMonster(g, b, 11);
    const CharacterTable& c = g.state.chr;
    EXPECT_EQ(c.ChrName[10], c.ChrName[11]);
    EXPECT_EQ(c.ChrMaxHP[10], c.ChrMaxHP[11]);
    EXPECT_EQ(c.ChrNo[10], c.ChrNo[11]);
    EXPECT_EQ(c.ChrSpeed[10], c.ChrSpeed[11]);
    EXPECT_EQ(c.ChrAttack[10], c.ChrAttack[11]);
    EXPECT_EQ(c.ChrDefence[10], c.ChrDefence[11]);
    EXPECT_EQ(g.battle.SlotResist[10], g.battle.SlotResist[11]);
    EXPECT_EQ(g.battle.SlotExp[10], g.battle.SlotExp[11]);
  }
}

// Every kind is well formed, so a slip in the table shows here rather than mid-battle.
TEST_F(MonsterCatalogueTest, EveryKindIsWellFormed) {
  // The action codes a kind may use. Code 2 takes a spell 1..28, code 12 takes 1 or 2, and every
  // other code takes argument 0.
  const std::set<int> codes = {1, 2, 5, 7, 10, 11, 12};
  for (int n = 1; n <= kMonsterKinds; ++n) {
    SCOPED_TRACE(n);
    PeekMonster(g, n);
    const MonsterRecord& m = g.battle.Monster;
    EXPECT_FALSE(m.Name.empty());
    // The whole name fits the 20-column field.
    std::string fitted = FromCp932(FitName(m.Name));
    // Fitting may pad, but the padded name must begin with the whole name, so nothing is cut.
    EXPECT_EQ(fitted.substr(0, m.Name.size()), m.Name);
    EXPECT_GT(m.MaxHp, 0);
    ASSERT_EQ(m.ResistCode.size(), 6u);
    EXPECT_EQ(m.ResistCode.find_first_not_of("0123"), std::string::npos) << m.ResistCode;
    for (const std::string* a : {&m.Action1, &m.Action2, &m.Action3}) {
      ASSERT_EQ(a->size(), 5u);
      ASSERT_EQ(a->find_first_not_of("0123456789"), std::string::npos) << *a;
      // The first two digits are the command and the last three its argument, e.g. "02021" is
      // command 2, argument 21.
      int code = std::stoi(a->substr(0, 2));
      int arg = std::stoi(a->substr(2));
      EXPECT_TRUE(codes.count(code)) << *a;
      if (code == 2) {
        EXPECT_TRUE(arg >= 1 && arg <= 28) << *a;  // a spell of the magic catalogue
      } else if (code == 12) {
        EXPECT_TRUE(arg == 1 || arg == 2) << *a;
      } else {
        EXPECT_EQ(arg, 0) << *a;
      }
    }
  }
}

// A battle draws each enemy as picture "M" + three digits; every one must exist.
TEST_F(MonsterCatalogueTest, EveryKindsPictureExists) {
  // Every absent picture is gathered so that one failure lists them all.
  std::vector<std::string> missing;
  for (int n = 1; n <= kMonsterKinds; ++n) {
    PeekMonster(g, n);
    char name[8];
    std::snprintf(name, sizeof name, "M%03d", g.battle.Monster.Picture);
    // A picture counts as absent if either the catalogue entry or the picture store lacks it.
    if (!FindCatalogueEntry(name) || !g.pictures.Has(name)) missing.push_back(std::to_string(n) + ":" + name);
  }
  EXPECT_TRUE(missing.empty()) << ::testing::PrintToString(missing);
}

TEST_F(MonsterCatalogueTest, LoadStoresTheKindIntoTheSlot) {
  // The slot starts filled with marker values, so anything the load leaves untouched keeps them.
  FillSlot(12);
  LoadMonster(g, 40, 12);
  const CharacterTable& c = g.state.chr;
  EXPECT_EQ(c.ChrName[12], "エリシオン          ");  // five double-width characters, ten blanks
  EXPECT_EQ(c.ChrName[12], Padded("エリシオン"));
  EXPECT_EQ(c.ChrMaxHP[12], 3000000);
  EXPECT_EQ(c.ChrNo[12], 32);
  EXPECT_EQ(c.ChrSpeed[12], 0);
  EXPECT_EQ(c.ChrAttack[12], 600);
  EXPECT_EQ(c.ChrDefence[12], 10000);
  EXPECT_EQ(g.battle.SlotResist[12], "222222");
  EXPECT_EQ(g.battle.SlotExp[12], 10000);
  // Current HP and the slot's monster number are the caller's to set.
  EXPECT_EQ(c.ChrHP[12], 77);
  EXPECT_EQ(g.battle.SlotMonster[12], 42);
  // Neighbouring slots are untouched.
  EXPECT_EQ(c.ChrMaxHP[11], 0);
  EXPECT_EQ(c.ChrMaxHP[13], 0);
}

TEST_F(MonsterCatalogueTest, DifficultyIncreaseRaisesOnlyTheLoadedStats) {
  struct Case {
    int number;
    int32_t hp;
    int16_t speed, attack, defence;
  };
  // 5 x 1.4 = 7, 600 x 1.4 = 840, 10 x 1.2 = 12: the products are doubles, then rounded down.
  const std::vector<Case> cases = {
      {1, 2, 1, 7, 1},                 // 1 HP, attack 5, defence 1
      {40, 6000000, 1, 840, 12000},    // HP past 16 bits, attack 600, defence 10000
      {31, 510, 1, 170, 384},          // attack 122 -> 170.8 -> 170
      {28, 456, 4, 159, 12},           // attack 114 -> 159.6, defence 10
      {5, 50, 1, 23, 36},              // attack 17 -> 23.8, defence 30
  };
  g.state.Flags[flag::HarderMonsters] = 1;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.number);
    PeekMonster(g, c.number);
    // The unraised record, kept to check that picture, experience, resistance and actions are
    // copied unchanged.
    MonsterRecord plain = g.battle.Monster;
    LoadMonster(g, c.number, 15);
    EXPECT_EQ(g.state.chr.ChrMaxHP[15], c.hp);
    EXPECT_EQ(g.state.chr.ChrSpeed[15], c.speed);
    EXPECT_EQ(g.state.chr.ChrAttack[15], c.attack);
    EXPECT_EQ(g.state.chr.ChrDefence[15], c.defence);
    EXPECT_EQ(g.state.chr.ChrNo[15], plain.Picture);
    EXPECT_EQ(g.battle.SlotExp[15], plain.Exp);
    EXPECT_EQ(g.battle.SlotResist[15], plain.ResistCode);
    EXPECT_EQ(g.battle.Monster.Action1, plain.Action1);
  }
  // Any other value of the setting is off.
  g.state.Flags[flag::HarderMonsters] = 2;
  // With the flag at 2, attack stays at the table's 600.
  LoadMonster(g, 40, 15);
  EXPECT_EQ(g.state.chr.ChrAttack[15], 600);
}

TEST_F(MonsterCatalogueTest, RaisedStatsRoundTheDoubleProductDown) {
  EXPECT_EQ(RaisedAttack(5), 7);
  EXPECT_EQ(RaisedAttack(600), 840);
  EXPECT_EQ(RaisedDefence(10), 12);
  EXPECT_EQ(RaisedAttack(0), 0);
  EXPECT_EQ(RaisedAttack(2000), 2800);
  EXPECT_EQ(RaisedDefence(320), 384);
  EXPECT_EQ(RaisedDefence(10000), 12000);
}

TEST_F(MonsterCatalogueTest, PeekNeverRaisesNorStores) {
  g.state.Flags[flag::HarderMonsters] = 1;
  FillSlot(10);
  // With the flag on, the load leaves raised values in g.battle.Monster and slot 11; the peek
  // after it must give the table's values.
  LoadMonster(g, 1, 11);  // leaves a raised record behind
  PeekMonster(g, 40);
  EXPECT_EQ(g.battle.Monster.MaxHp, 3000000);
  EXPECT_EQ(g.battle.Monster.Speed, 0);
  EXPECT_EQ(g.battle.Monster.Attack, 600);
  EXPECT_EQ(g.battle.Monster.Defence, 10000);
  EXPECT_EQ(g.state.chr.ChrName[10], "old");
  EXPECT_EQ(g.state.chr.ChrMaxHP[10], 777);
  EXPECT_EQ(g.state.chr.ChrMaxHP[11], 2);  // the earlier load, not the peek
  EXPECT_EQ(g.state.chr.ChrAttack[11], 7);
  EXPECT_EQ(g.battle.SlotExp[11], 4);
}

TEST_F(MonsterCatalogueTest, NumberZeroChangesNothing) {
  // Kind 17's record is loaded first, so a record left unchanged by number 0 still reads as kind
  // 17.
  PeekMonster(g, 17);
  FillSlot(14);
  g.state.Flags[flag::HarderMonsters] = 1;
  LoadMonster(g, 0, 14);
  PeekMonster(g, 0);
  EXPECT_EQ(g.battle.Monster.Name, "サタン");
  EXPECT_EQ(g.battle.Monster.MaxHp, 165);
  EXPECT_EQ(g.battle.Monster.Attack, 69);
  EXPECT_EQ(g.state.chr.ChrName[14], "old");
  EXPECT_EQ(g.state.chr.ChrMaxHP[14], 777);
  EXPECT_EQ(g.battle.SlotResist[14], "999999");
  // Number 0 shows no message box either.
  EXPECT_TRUE(f.backend.MessageBoxes().empty());
}

TEST_F(MonsterCatalogueTest, UnknownNumberWarnsAndKeepsThePreviousRecord) {
  for (int bad : {51, -1, 1000}) {
    SCOPED_TRACE(bad);
    // Kind 22 is peeked first, so the record the bad number keeps is kind 22's.
    PeekMonster(g, 22);
    size_t shown = f.backend.MessageBoxes().size();
    PeekMonster(g, bad);
    // Each bad peek shows exactly one box.
    ASSERT_EQ(f.backend.MessageBoxes().size(), shown + 1);
    const MessageBoxRecord& box = f.backend.MessageBoxes().back();
    EXPECT_EQ(box.text, "モンスターデータなし。");
    EXPECT_EQ(box.caption, "ミルファーン");
    EXPECT_EQ(box.icon, MbIcon::None);
    EXPECT_EQ(box.buttons, MbButtons::Ok);
    EXPECT_EQ(g.battle.Monster.Name, "レイス");
    EXPECT_EQ(g.battle.Monster.MaxHp, 140);

    // A load goes on with the previous record.
    FillSlot(19);
    LoadMonster(g, bad, 19);
    // The load shows its own box and then stores kind 22 into slot 19.
    EXPECT_EQ(f.backend.MessageBoxes().size(), shown + 2);
    EXPECT_EQ(g.state.chr.ChrName[19], Padded("レイス"));
    EXPECT_EQ(g.state.chr.ChrMaxHP[19], 140);
    EXPECT_EQ(g.battle.SlotResist[19], "113032");
    EXPECT_EQ(g.battle.SlotExp[19], 75);
  }
}

TEST_F(MonsterCatalogueTest, DrawPicksTheActionOfItsRange) {
  MonsterRecord m;
  m.Action1 = "01000";
  m.Action2 = "02021";
  m.Action3 = "12002";
  struct Case {
    int r;
    int command, argument;
  };
  // Draws 0..45 take the first action, 46..75 the second and 76..100 the third. Each boundary is
  // tried from both sides.
  for (auto c : std::vector<Case>{{0, 1, 0}, {45, 1, 0}, {46, 2, 21}, {75, 2, 21}, {76, 12, 2}, {100, 12, 2}}) {
    SCOPED_TRACE(c.r);
    EnemyAction a = ActionForDraw(m, c.r);
    EXPECT_EQ(a.Command, c.command);
    EXPECT_EQ(a.Argument, c.argument);
  }
}

// Over 300 seeds, ChooseEnemyAction must match ActionForDraw applied to the first random value ×
// 101, truncated. The test reseeds before each call so both see the same value.
TEST_F(MonsterCatalogueTest, EnemyActionComesFromTheSlotsKindAndOneDraw) {
  g.state.Flags[flag::HarderMonsters] = 1;
  FillSlot(13);
  g.battle.SlotMonster[13] = 47;  // オペレーションＡ: 12001 / 02021 / 12002
  PeekMonster(g, 47);
  const MonsterRecord kind = g.battle.Monster;
  std::set<int> seen;
  for (uint32_t seed = 1; seed <= 300; ++seed) {
    g.Seed(seed);
    int r = static_cast<int>(static_cast<double>(g.Random()) * 101.0);
    g.Seed(seed);
    EnemyAction a = ChooseEnemyAction(g, 13);
    EnemyAction want = ActionForDraw(kind, r);
    ASSERT_EQ(a.Command, want.Command) << "seed " << seed;
    ASSERT_EQ(a.Argument, want.Argument) << "seed " << seed;
    seen.insert(a.Command * 1000 + a.Argument);
  }
  // Every one of the kind's three actions turns up at least once.
  EXPECT_EQ(seen, (std::set<int>{12001, 2021, 12002}));
  // Choosing peeks: the slot keeps what was there.
  EXPECT_EQ(g.state.chr.ChrAttack[13], 999);
  EXPECT_EQ(g.battle.Monster.Attack, 175);
}

}  // namespace
}  // namespace orun
