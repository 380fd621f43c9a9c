// The map commands on small fixture maps: tile sheet, map, screen, facing and party placement.
#include <gtest/gtest.h>

#include "core/flags.h"
#include "core/program_end.h"
#include "formats/map_file.h"
#include "script/run_script.h"
#include "tests/support/test_game.h"

namespace orun::test {
namespace {

// Map 1: screen (2, 2) shows sheet cell (column c mod 18, row r) in tile column c, row r.
MapFile FixtureMaps() {
  MapFile maps;
  maps.maps.resize(8);
  for (int c = 0; c < kScreenColumns; ++c) {
    for (int r = 0; r < kScreenRows; ++r) maps.maps[0].tiles[MapCellIndex(2, 2, c, r)] = TileCode(c, r);
  }
  maps.maps[7].tiles.fill(TileCode(3, 4));
  return maps;
}

// A started game at the title; scenes are run straight from the test.
struct Scenes {
  GameFixture f;
  Game& g = *f.game;
  explicit Scenes(const std::map<int, std::string>& lines) {
    WriteScenario(f.dir.Path(), lines);
    EXPECT_TRUE(WriteMapFile(f.dir.File("Orun.map"), FixtureMaps()));
    EXPECT_EQ(f.Run(), "idle");
  }
  std::string Run(int line) { return f.RunScene(line); }
  const MessageBoxRecord& LastBox() { return f.backend.MessageBoxes().back(); }
  Pixel Shown(int x, int y) { return g.win.Playfield->front.Get(x, y); }
};

TEST(MapCommands, MapScreenAndPartyGoWhereAsked) {
  Scenes s({{2, "A8;"}, {20, "A9>MAP03MG:BT>1:AC>MAP1:AD>X2>Y2:AH>X280Y200:A8;"}});
  s.g.state.PartyLast = 2;
  s.g.surf.Tint.Clear(kWhite);
  ASSERT_EQ(s.Run(20), "ended");
  const Surface* sheet = s.g.pictures.Find("MAP03MG");
  ASSERT_NE(sheet, nullptr);
  EXPECT_EQ(s.g.surf.TileSheet, *sheet);
  EXPECT_EQ(s.g.field.MapNo, 1);
  EXPECT_EQ(s.g.field.ScreenX, 2);
  EXPECT_EQ(s.g.field.ScreenY, 2);
  EXPECT_EQ(s.g.map.LeaderDir, 1);
  EXPECT_EQ(s.g.state.Flags[flag::PartyFacing], 1);
  // Every member and the slot after the last one stand on the same tile, facing left.
  for (int m = 0; m < 5; ++m) {
    EXPECT_EQ(s.g.field.MemberX[m], m <= 3 ? 280 : 0) << m;
    EXPECT_EQ(s.g.field.MemberY[m], m <= 3 ? 200 : 0) << m;
    EXPECT_EQ(s.g.field.MemberDir[m], m <= 3 ? 1 : 0) << m;
  }
  // The screen shows screen (2, 2) of map 1, and CleanMap holds it without the party.
  for (auto [c, r] : {std::pair{0, 0}, {14, 9}, {3, 7}}) {
    EXPECT_EQ(s.Shown(40 * c + 2, 40 * r + 2), sheet->Get(40 * c + 2, 40 * r + 2)) << c << "," << r;
  }
  EXPECT_EQ(s.g.surf.CleanMap.Get(280 + 20, 200 + 20), sheet->Get(7 * 40 + 20, 5 * 40 + 20));
  EXPECT_FALSE(s.g.input.StepBusy);
}

TEST(MapCommands, PartyDrawnByCtUsesTheSheet) {
  Scenes s({{2, "A8;"}, {20, "AC>MAP1:AD>X2>Y2:CT:A8;"}});
  s.g.surf.TileSheet = Surface(720, 440, Rgb(9, 9, 9));
  s.g.surf.PartySheets.Clear(kBlack);
  s.g.surf.PartySheets.FillRect(80, 0, 40, 40, Rgb(200, 0, 0));  // facing right, frame 0
  s.g.surf.PartySheets.FillRect(80, 80, 40, 40, kBlack);         // its mask
  s.g.field.MemberX[0] = 120;
  s.g.field.MemberY[0] = 80;
  s.g.field.MemberDir[0] = 2;
  ASSERT_EQ(s.Run(20), "ended");
  EXPECT_EQ(s.Shown(130, 90), Rgb(200, 0, 0));
  EXPECT_EQ(s.Shown(170, 90), Rgb(9, 9, 9));
}

TEST(MapCommands, MapEightArrivesWithItsThreeTilesOpen) {
  Scenes s({{2, "A8;"}, {20, "AC>MAP08:A8;"}});
  ASSERT_EQ(s.Run(20), "ended");
  EXPECT_EQ(s.g.field.MapNo, 8);
  EXPECT_EQ(s.g.map.MapTiles[MapCellIndex(2, 1, 7, 4)], 0);
  EXPECT_EQ(s.g.map.MapTiles[MapCellIndex(2, 1, 9, 4)], TileCode(3, 4));
}

TEST(MapCommands, BadMapNumberEndsTheProgram) {
  for (const char* line : {"AC>MAP9;", "AC>MAP0;", "AC>MAP;", "AC>MAPxy;"}) {
    Scenes s({{2, "A8;"}, {20, line}});
    EXPECT_EQ(s.Run(20), "map number") << line;
    EXPECT_EQ(s.LastBox().text, "マップ番号が不正です。");
    EXPECT_EQ(s.LastBox().icon, MbIcon::Error);
  }
}

TEST(MapCommands, ScreenOutsideTheGridIsAScenarioFault) {
  for (const char* line : {"AC>MAP1:AD>X5>Y0:A8;", "AC>MAP1:AD>X0>Y-1:A8;"}) {
    Scenes s({{2, "A8;"}, {20, line}});
    EXPECT_EQ(s.Run(20), "scenario error") << line;
    EXPECT_NE(s.LastBox().text.find("シナリオエラー20行"), std::string::npos) << s.LastBox().text;
  }
}

// The cell commands on screen (2, 2) of map 1, whose tile in column c, row r is sheet cell
// (c mod 18, r): the expected pixel of a cell is the sheet's pixel at the same place in its block.
struct Cells : Scenes {
  const Surface* sheet = nullptr;
  explicit Cells(const std::string& commands)
      : Scenes({{2, "A8;"}, {20, "A9>MAP03MG:AC>MAP1:AD>X2>Y2:" + commands + ":A8;"}}) {}
  std::string Run() {
    std::string end = Scenes::Run(20);
    sheet = g.pictures.Find("MAP03MG");
    return end;
  }
  Pixel SheetAt(int sx, int sy) const { return sheet->Get(sx, sy); }
  int16_t Tile(int c, int r) const { return g.map.MapTiles[MapCellIndex(2, 2, c, r)]; }
  int16_t Event(int sx, int sy, int c, int r) const { return g.map.MapEvents[MapCellIndex(sx, sy, c, r)]; }
};

TEST(MapCellCommands, B3LaysASheetBlockAndOpensTheCell) {
  Cells s("E2>2>2>3>4>77:B3>120>160>200>120");
  ASSERT_EQ(s.Run(), "ended");
  EXPECT_EQ(s.Tile(3, 4), 0);
  EXPECT_EQ(s.Event(2, 2, 3, 4), 0);
  // The block at sheet pixel (200, 120) is on the screen and in CleanMap, so the next erase keeps it.
  for (auto [dx, dy] : {std::pair{1, 1}, {20, 20}, {39, 39}}) {
    EXPECT_EQ(s.Shown(120 + dx, 160 + dy), s.SheetAt(200 + dx, 120 + dy));
    EXPECT_EQ(s.g.surf.CleanMap.Get(120 + dx, 160 + dy), s.SheetAt(200 + dx, 120 + dy));
  }
  EXPECT_EQ(s.Tile(4, 4), TileCode(4, 4));  // its neighbour is untouched
}

TEST(MapCellCommands, EventsAreSetAndClearedOnAnyScreen) {
  Cells s("E2>2>2>7>6>284:E2>4>0>14>9>12:E1>280>240:DQ");
  ASSERT_EQ(s.Run(), "ended");
  EXPECT_EQ(s.Event(2, 2, 7, 6), 0);  // E1 cleared what E2 set on the shown screen
  EXPECT_EQ(s.Event(4, 0, 14, 9), 12);
  EXPECT_EQ(s.Event(4, 1, 7, 5), 272);
}

TEST(MapCellCommands, E3AndY1RedrawACellFromItsTileCode) {
  // Code 130 is sheet column 1, row 2: the block at (40, 80). Y1 rounds its pixel place to the
  // nearest cell, (130, 75) being column 3, row 2 as well.
  Cells s("DV");
  ASSERT_EQ(s.Run(), "ended");
  s.g.map.MapTiles[MapCellIndex(2, 2, 3, 2)] = 130;
  s.g.win.Playfield->image.FillRect(120, 80, 40, 40, kBlack);
  s.g.surf.CleanMap.FillRect(120, 80, 40, 40, kBlack);
  WriteScenario(s.f.dir.Path(), {{2, "A8;"}, {21, "E3>120>80:A8;"}, {22, "Y1>130>75:A8;"}});
  for (int line : {21, 22}) {
    s.g.surf.CleanMap.FillRect(120, 80, 40, 40, kBlack);
    ASSERT_EQ(s.f.RunScene(line), "ended");
    EXPECT_EQ(s.g.surf.CleanMap.Get(125, 85), s.SheetAt(45, 85)) << line;
    EXPECT_EQ(s.g.win.Playfield->image.Get(125, 85), s.SheetAt(45, 85)) << line;
  }
}

TEST(MapCellCommands, BQLaysTheFirstBlockOfTheSheet) {
  Cells s("BQ>200>40");
  ASSERT_EQ(s.Run(), "ended");
  EXPECT_EQ(s.Shown(210, 50), s.SheetAt(10, 10));
  EXPECT_EQ(s.g.surf.CleanMap.Get(210, 50), s.SheetAt(10, 10));
  EXPECT_EQ(s.Tile(5, 1), TileCode(5, 1));  // only the picture changes
}

TEST(MapCellCommands, CellsOffTheScreenAreScenarioFaults) {
  for (const char* cmd : {"E1>600>40", "B3>40>400>0>0", "E3>-40>0", "E2>5>0>0>0>10", "E2>0>0>15>0>10", "E2>0>0>0>10>10"}) {
    Cells s(cmd);
    EXPECT_EQ(s.Run(), "scenario error") << cmd;
    EXPECT_NE(s.LastBox().text.find("シナリオエラー20行"), std::string::npos) << s.LastBox().text;
  }
}

TEST(MapCellCommands, B6AndC3WalkThePartyOneStep) {
  Cells s("BT>2:AH>X200Y200:B6:AP>5>1:C3>5>0:C3>5>1:AP>6>1");
  ASSERT_EQ(s.Run(), "ended");
  // B6 and the matching C3 each walked a tile; the C3 that matched ended the scene.
  EXPECT_EQ(s.g.field.MemberX[0], 280);
  EXPECT_EQ(s.g.state.Flags[6], 0);
}

TEST(MapCellCommands, AMSetsTheRandomBattles) {
  Cells s("AM>30>5");
  ASSERT_EQ(s.Run(), "ended");
  EXPECT_EQ(s.g.field.EncounterBase, 30);
  EXPECT_EQ(s.g.field.EncounterCountdown, 30);
  EXPECT_EQ(s.g.field.EncounterGroup, 5);
}

}  // namespace
}  // namespace orun::test
