// Staged fights of the scenario: named attacks leave the screen as they found it above the boxes'
// rows, monsters are set out where the scenes need them, the dragon-mode attack hits only the
// monsters it names, and the sky battle leaves the ship gone.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "core/game.h"
#include "tests/support/test_game.h"

namespace orun::test {
namespace {

struct Staged : ::testing::Test {
  GameFixture f;
  Game& g = *f.game;

  void SetUp() override {
    std::map<int, std::string> lines = {
        {2, "AE>1>zize>61>61>28>28>12>14>12>20>3>8>4>150>0>0>0>0>0>2>2>3:AF>0>001:AJ>0:A8;"}};
    const char* codes[] = {"DD", "DE", "DF", "BL", "CO", "CQ", "C8", "CA", "CB", "C9", "BU", "CG", "C1"};
    int line = 20;
    for (const char* code : codes) lines[line++] = std::string(code) + ":A8;";
    lines[40] = "AP>80>1:BL:A8;";
    lines[41] = "BY>1:C1:A8;";
    lines[42] = "EB>11:A8;";
    lines[43] = "EB>17:A8;";
    lines[44] = "EB>35:A8;";
    WriteScenario(f.dir.Path(), lines);
    f.Input("key Enter\n");
    ASSERT_EQ(f.Run(), "idle");
    g.win.TitlePanel->visible = false;
  }
  void Run(int line) { EXPECT_EQ(f.RunScene(line), "ended") << line; }
  int LineOf(const std::string& code) {
    const char* codes[] = {"DD", "DE", "DF", "BL", "CO", "CQ", "C8", "CA", "CB", "C9", "BU", "CG", "C1"};
    for (int i = 0; i < 13; ++i) {
      if (code == codes[i]) return 20 + i;
    }
    return 0;
  }
  // A scene background whose every pixel differs from its neighbours' colours.
  void Paint() {
    Surface& play = g.win.Playfield->image;
    for (int y = 0; y < 400; ++y) {
      for (int x = 0; x < 600; ++x) play.Set(x, y, Rgb(x % 251, y % 241, (x + y) % 239));
    }
    g.surf.BattleFloor = play;
    g.win.Playfield->Refresh();
  }
  bool TopUnchanged(const Surface& before) {
    for (int y = 0; y < 120; ++y) {
      for (int x = 0; x < 600; ++x) {
        if (g.win.Playfield->image.Get(x, y) != before.Get(x, y)) return false;
      }
    }
    return true;
  }
};

TEST_F(Staged, NamedAttacksPutTheTopRowsBackAfterTheirBoxes) {
  for (const char* code : {"DD", "DE", "DF", "BL"}) {
    Paint();
    Surface before = g.win.Playfield->image;
    Run(LineOf(code));
    EXPECT_TRUE(TopUnchanged(before)) << code;
  }
  EXPECT_TRUE(f.backend.MessageBoxes().empty());
}

TEST_F(Staged, TheShipsCannonMendsItsCellUnlessTheSceneSaysNot) {
  // BL puts the cell at (520, 280) back from the floor; with flag 80 set it stays as the cannon left it.
  for (int line : {LineOf("BL"), 40}) {
    Paint();
    g.surf.BattleFloor.FillRect(520, 280, 40, 40, Rgb(1, 2, 3));
    Run(line);
    bool mended = g.win.Playfield->image.Get(530, 290) == Rgb(1, 2, 3);
    EXPECT_EQ(mended, line != 40) << line;
  }
}

TEST_F(Staged, ScenesSetOutTheirMonsters) {
  struct Case {
    const char* code;
    int slot, picture, x, y, w, h;
  } cases[] = {
      {"C8", 10, 16, 160, 160, 40, 40}, {"C8", 13, 34, 400, 320, 40, 40}, {"CA", 10, 18, 80, 120, 160, 160},
      {"CO", 12, 26, 240, 240, 80, 80}, {"CQ", 12, 39, 180, 280, 120, 80},
  };
  for (const Case& c : cases) {
    Paint();
    Run(LineOf(c.code));
    size_t s = static_cast<size_t>(c.slot);
    EXPECT_EQ(g.state.chr.ChrNo[s], c.picture) << c.code;
    EXPECT_EQ(g.battle.SlotX[s], c.x) << c.code;
    EXPECT_EQ(g.battle.SlotY[s], c.y) << c.code;
    EXPECT_EQ(g.battle.SlotW[s], c.w) << c.code;
    EXPECT_EQ(g.battle.SlotH[s], c.h) << c.code;
    EXPECT_EQ(g.battle.SlotScale[s], 2) << c.code;
    EXPECT_GT(g.state.chr.ChrHP[s], 0) << c.code;  // the staged attacks have something to hit
  }
  // EB stands any monster picture doubled where CA's dragon stands: centred on x 160, feet on row 280.
  struct Large {
    int line, picture, x, y, w, h;
  } large[] = {{42, 11, 100, 200, 120, 80}, {43, 17, 120, 160, 80, 120}, {44, 35, 80, 120, 160, 160}};
  for (const Large& c : large) {
    Paint();
    Run(c.line);
    EXPECT_EQ(g.state.chr.ChrNo[10], c.picture) << c.line;
    EXPECT_EQ(g.battle.SlotX[10], c.x) << c.line;
    EXPECT_EQ(g.battle.SlotY[10], c.y) << c.line;
    EXPECT_EQ(g.battle.SlotW[10], c.w) << c.line;
    EXPECT_EQ(g.battle.SlotH[10], c.h) << c.line;
    EXPECT_EQ(g.battle.SlotScale[10], 2) << c.line;
    // Drawn over the scene, and only inside its place.
    int changed = 0, outside = 0;
    for (int y = 0; y < 400; ++y) {
      for (int x = 0; x < 600; ++x) {
        if (g.win.Playfield->image.Get(x, y) == g.surf.BattleFloor.Get(x, y)) continue;
        bool in = x >= c.x && x < c.x + c.w && y >= c.y && y < c.y + c.h;
        ++(in ? changed : outside);
      }
    }
    EXPECT_GT(changed, c.w * c.h / 4) << c.line;
    EXPECT_EQ(outside, 0) << c.line;
  }
  // CA keeps the screen as it was as the scene's floor.
  Paint();
  Surface before = g.win.Playfield->image;
  Run(LineOf("CA"));
  EXPECT_EQ(g.surf.BattleFloor.Get(5, 5), before.Get(5, 5));
  EXPECT_EQ(g.surf.BattleFloor.Get(590, 390), before.Get(590, 390));
}

TEST_F(Staged, TheDragonModeAttackHitsOnlyTheMonstersItNames) {
  struct Case {
    const char* code;
    std::vector<int> hit;
  } cases[] = {{"C9", {10, 11, 12, 13}}, {"BU", {10, 11, 12}}, {"CG", {11}}};
  for (const Case& c : cases) {
    Paint();
    Run(LineOf("C8"));
    for (int s = 14; s <= 19; ++s) g.state.chr.ChrHP[static_cast<size_t>(s)] = 50;
    Run(LineOf(c.code));
    EXPECT_EQ(g.state.Actor, 9) << c.code;
    EXPECT_EQ(g.state.chr.ChrNo[9], 10) << c.code;  // りり
    for (int s = 10; s <= 19; ++s) {
      bool named = std::find(c.hit.begin(), c.hit.end(), s) != c.hit.end();
      // Every monster named was given 100 hit points and took the dragon's fire; the others were
      // cleared before it.
      int hp = g.state.chr.ChrHP[static_cast<size_t>(s)];
      if (named) {
        EXPECT_LT(hp, 100) << c.code << " slot " << s;
      } else {
        EXPECT_EQ(hp, 0) << c.code << " slot " << s;
      }
    }
  }
  EXPECT_EQ(g.battle.SlotX[11], 280);
  EXPECT_EQ(g.battle.SlotY[11], 160);
}

TEST_F(Staged, TheSkyBattleLeavesTheShipGone) {
  g.field.ShipHidden = 0;
  uint32_t before = f.backend.Now();
  Run(41);
  EXPECT_EQ(g.field.ShipHidden, 1);
  EXPECT_FALSE(g.win.ShipShadow->visible);
  EXPECT_FALSE(g.win.ShipMark->visible);
  EXPECT_EQ(g.state.world.ShipX, 500);
  EXPECT_EQ(g.state.world.ShipY, 300);
  EXPECT_EQ(g.field.ShipDir, 3);
  // The flight (21 and 25 steps of 80 ms), the strikes, the four dragons: well over ten seconds.
  EXPECT_GT(f.backend.Now() - before, 10000u);
  // The ship's place in the view is black, the last dragon gone with the redraw.
  EXPECT_EQ(g.win.Playfield->image.Get(200, 130), kBlack);
  EXPECT_EQ(g.win.Playfield->image.Get(120, 150), kBlack);
  EXPECT_TRUE(f.backend.MessageBoxes().empty());
}

}  // namespace
}  // namespace orun::test
