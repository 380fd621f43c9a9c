// The map commands on small fixture maps: tile sheet, map, screen, facing and party placement.
#include <gtest/gtest.h>

#include "app/program_end.h"
#include "field/map_file.h"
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
  Pixel Shown(int x, int y) { return g.win.A2->front.Get(x, y); }
};

TEST(MapCommands, MapScreenAndPartyGoWhereAsked) {
  Scenes s({{2, "A8;"}, {20, "A9>MAP03MG:BT>1:AC>MAP1:AD>X2>Y2:AH>X280Y200:A8;"}});
  s.g.state.PartyLast = 2;
  s.g.surf.WU.Clear(kWhite);
  ASSERT_EQ(s.Run(20), "ended");
  const Surface* sheet = s.g.pictures.Find("MAP03MG");
  ASSERT_NE(sheet, nullptr);
  EXPECT_EQ(s.g.surf.A5, *sheet);
  EXPECT_EQ(s.g.field.MapNo, 1);
  EXPECT_EQ(s.g.field.ScreenX, 2);
  EXPECT_EQ(s.g.field.ScreenY, 2);
  EXPECT_EQ(s.g.map.LeaderDir, 1);
  EXPECT_EQ(s.g.state.Flags[81], 1);
  // Every member and the slot after the last one stand on the same tile, facing left.
  for (int m = 0; m < 5; ++m) {
    EXPECT_EQ(s.g.field.MemberX[m], m <= 3 ? 280 : 0) << m;
    EXPECT_EQ(s.g.field.MemberY[m], m <= 3 ? 200 : 0) << m;
    EXPECT_EQ(s.g.field.MemberDir[m], m <= 3 ? 1 : 0) << m;
  }
  // The screen shows screen (2, 2) of map 1, and DF holds it without the party.
  for (auto [c, r] : {std::pair{0, 0}, {14, 9}, {3, 7}}) {
    EXPECT_EQ(s.Shown(40 * c + 2, 40 * r + 2), sheet->Get(40 * c + 2, 40 * r + 2)) << c << "," << r;
  }
  EXPECT_EQ(s.g.surf.DF.Get(280 + 20, 200 + 20), sheet->Get(7 * 40 + 20, 5 * 40 + 20));
  EXPECT_EQ(s.g.input.StepBusy, 0);
}

TEST(MapCommands, PartyDrawnByCtUsesTheSheet) {
  Scenes s({{2, "A8;"}, {20, "AC>MAP1:AD>X2>Y2:CT:A8;"}});
  s.g.surf.A5 = Surface(720, 440, Rgb(9, 9, 9));
  s.g.surf.PicPartyMenbers.Clear(kBlack);
  s.g.surf.PicPartyMenbers.FillRect(80, 0, 40, 40, Rgb(200, 0, 0));  // facing right, frame 0
  s.g.surf.PicPartyMenbers.FillRect(80, 80, 40, 40, kBlack);         // its mask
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

}  // namespace
}  // namespace orun::test
