// The world map seen from the ship, and the scene commands that board, place and show it.
#include "screen/sky_view.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "core/flags.h"
#include "formats/map_file.h"
#include "tests/support/test_game.h"

namespace orun::test {
namespace {

// Every pixel of the world map tells where it came from.
Surface WorldMap() {
  Surface map(708, 705);
  for (int y = 0; y < 705; ++y) {
    for (int x = 0; x < 708; ++x)
      map.Set(x, y,
              Rgb(static_cast<uint8_t>(x), static_cast<uint8_t>(y), static_cast<uint8_t>(16 * (x / 256) + (y / 256))));
  }
  return map;
}

struct Sky {
  GameFixture f;
  Game& g = *f.game;
  explicit Sky(const std::map<int, std::string>& lines = {{2, "A8;"}}) {
    WriteScenario(f.dir.Path(), lines);
    EXPECT_EQ(f.Run(), "idle");
    g.surf.WorldMap = WorldMap();
    g.surf.Horizon = Surface(600, 200, kWhite);
    g.state.world.ShipX = 300;
    g.state.world.ShipY = 300;
  }
  Pixel At(int x, int y) { return g.win.Playfield->image.Get(x, y); }
  Pixel Shown(int x, int y) { return g.win.Playfield->front.Get(x, y); }
  Pixel World(int x, int y) { return g.surf.WorldMap.Get(x, y); }
};

TEST(SkyView, FourBandsOfTheMapAheadOfTheShip) {
  Sky s;
  s.g.surf.Horizon.Set(10, 5, kBlack);  // the haze is combined with AND
  s.g.field.ShipDir = 2;
  DrawSkyView(s.g);
  // Each band starts 26 pixels left of the ship, its rows 58, 43, 28 and 13 above it.
  EXPECT_EQ(s.Shown(0, 185), s.World(274, 242));
  EXPECT_EQ(s.Shown(0, 200), s.World(274, 257));
  EXPECT_EQ(s.Shown(0, 230), s.World(274, 272));
  EXPECT_EQ(s.Shown(0, 290), s.World(274, 287));
  EXPECT_EQ(s.Shown(0, 399), s.World(274, 299));
  EXPECT_EQ(s.Shown(10, 190), kBlack);
  // The ship's view for its facing, and its mark on the mini-map.
  EXPECT_EQ(s.Shown(151 + 7, 100 + 9), s.g.surf.ShipViews.Get(240 + 7, 9));
  EXPECT_EQ(s.g.win.ShipMark->left, 300 / 4 + 423);
  EXPECT_EQ(s.g.win.ShipMark->top, 300 / 4 + 219);
}

TEST(SkyView, AHiddenShipIsNotDrawnAndTheWideViewHasNoShip) {
  Sky s;
  s.g.win.Playfield->image.Clear(Rgb(1, 2, 3));
  s.g.field.ShipHidden = 1;
  DrawSkyView(s.g);
  EXPECT_EQ(s.Shown(160, 110), Rgb(1, 2, 3));

  s.g.field.ShipHidden = 0;
  s.g.field.SkyWideView = true;
  s.g.win.Playfield->image.Clear(Rgb(1, 2, 3));
  DrawSkyView(s.g);
  EXPECT_EQ(s.Shown(160, 110), Rgb(1, 2, 3));
  EXPECT_EQ(s.Shown(0, 290), s.World(260, 287));    // 80 wide from 40 left of the ship
  EXPECT_EQ(s.Shown(599, 399), s.World(339, 299));  // across the whole width
}

TEST(SkyView, MiniMapAndDestinations) {
  Sky s;
  s.g.state.Flags[flag::LandingClosedFirst] = 1;
  DrawMiniMap(s.g);
  DrawDestinations(s.g);
  // A quarter of the size: each pixel is the middle of a 4 x 4 block of the world map.
  EXPECT_EQ(s.At(423, 224), s.World(2, 2));
  EXPECT_EQ(s.At(423 + 100, 224 + 100), s.World(402, 402));
  EXPECT_EQ(s.At(509, 260), Rgb(32, 200, 255));  // the castle, always
  EXPECT_NE(s.At(443, 248), Rgb(255, 64, 64));   // 308 visited
  for (auto [x, y] : {std::pair{591, 251}, {508, 310}, {476, 376}}) EXPECT_EQ(s.At(x, y), Rgb(255, 64, 64)) << x;
}

TEST(SkyView, TheShipsViewsAreDoubledAtStartUp) {
  Sky s;
  const Surface* fune = s.g.pictures.Find("Fune");
  ASSERT_NE(fune, nullptr);
  EXPECT_EQ(s.g.surf.ShipViews.Width(), 480);
  EXPECT_EQ(s.g.surf.ShipViews.Height(), 500);
  EXPECT_EQ(s.g.surf.ShipViews.Get(2 * 70 + 1, 2 * 12 + 1), fune->Get(70, 12));
}

TEST(ShipCommands, BoardingEndsTheSceneAndShowsTheShip) {
  Sky s({{2, "A8;"}, {20, "C7>400>500:C6:AP>7>1;"}});
  s.g.surf.Tint.Clear(Rgb(100, 100, 100));
  ASSERT_EQ(s.f.RunScene(20), "ended");
  EXPECT_EQ(s.g.state.Flags[7], 0);  // nothing after C6 runs
  EXPECT_TRUE(s.g.state.ShipMode);
  EXPECT_EQ(s.g.field.ShipDir, 3);
  EXPECT_EQ(s.g.field.MemberX[0], 211);
  EXPECT_EQ(s.g.field.MemberY[0], 130);
  EXPECT_TRUE(s.g.win.ShipShadow->visible);
  EXPECT_TRUE(s.g.win.ShipMark->visible);
  EXPECT_EQ(s.g.surf.Tint.Get(5, 5), kWhite);
  EXPECT_EQ(s.Shown(0, 290), s.World(374, 487));
  EXPECT_EQ(s.Shown(160, 110), s.g.surf.ShipViews.Get(360 + 9, 10));
  EXPECT_EQ(s.g.field.FieldActive, FieldMode::Walking);
}

TEST(ShipCommands, LeavingHidingAndPlacing) {
  Sky s({{2, "A8;"}, {20, "C6;"}, {21, "DU:A8;"}, {22, "C7>120>130:C2>1:A8;"}, {23, "CE:A8;"}});
  ASSERT_EQ(s.f.RunScene(20), "ended");
  ASSERT_EQ(s.f.RunScene(21), "ended");
  EXPECT_FALSE(s.g.win.ShipShadow->visible);
  EXPECT_TRUE(s.g.state.ShipMode);
  ASSERT_EQ(s.f.RunScene(22), "ended");
  EXPECT_EQ(s.g.state.world.ShipX, 120);
  EXPECT_EQ(s.g.state.world.ShipY, 130);
  EXPECT_EQ(s.g.field.ShipHidden, 1);
  ASSERT_EQ(s.f.RunScene(23), "ended");
  EXPECT_FALSE(s.g.state.ShipMode);
  EXPECT_FALSE(s.g.win.ShipMark->visible);
}

TEST(ShipCommands, OverviewWithItsMarkers) {
  Sky s({{2, "A8;"}, {20, "AP>39>1:C5:A8;"}});
  ASSERT_EQ(s.f.RunScene(20), "ended");
  EXPECT_EQ(s.Shown(211, 112), s.World(2, 2));
  EXPECT_EQ(s.Shown(362, 226), kWhite);
  EXPECT_EQ(s.Shown(295, 146), Rgb(32, 200, 255));
  EXPECT_EQ(s.Shown(229, 134), Rgb(255, 64, 64));
  EXPECT_EQ(s.g.state.Flags[flag::SkyScrollWait], 50);
  EXPECT_EQ(s.g.state.Flags[flag::FastShip], 0);
}

TEST(ShipCommands, RedWorldAndHorizonBackdrop) {
  Sky s({{2, "A8;"}, {20, "BZ>1:A8;"}, {21, "BZ>2:A8;"}});
  s.g.surf.WorldMap.Set(5, 5, kWhite);
  ASSERT_EQ(s.f.RunScene(20), "ended");
  EXPECT_EQ(s.World(5, 5), Rgb(255, 63, 63));
  const Surface* txt = s.g.pictures.Find("Txt001");
  ASSERT_NE(txt, nullptr);
  EXPECT_EQ(s.g.surf.Horizon.Get(45, 23), txt->Get(45, 3));  // row 1 from the block at (40, 0)
  ASSERT_EQ(s.f.RunScene(21), "ended");
  EXPECT_EQ(s.Shown(10, 10), Rgb(80, 80, 230));
  EXPECT_EQ(s.Shown(10, 140), Rgb(120, 120, 255));
  EXPECT_EQ(s.Shown(10, 180), kWhite);
  EXPECT_EQ(s.g.surf.Horizon.Get(45, 3), txt->Get(45, 1));  // now strips two rows high
}

TEST(ShipCommands, PerspectiveViewLeftRightOrAnError) {
  Sky s({{2, "A8;"}, {20, "CL>1:A8;"}, {21, "CL>2:A8;"}, {22, "CL>3:A8;"}});
  s.g.win.Playfield->image.Clear(Rgb(1, 2, 3));
  ASSERT_EQ(s.f.RunScene(20), "ended");
  EXPECT_EQ(s.Shown(0, 290), s.World(274, 287));
  EXPECT_EQ(s.Shown(300, 290), Rgb(1, 2, 3));
  ASSERT_EQ(s.f.RunScene(21), "ended");
  EXPECT_EQ(s.Shown(320, 290), s.World(274, 287));
  EXPECT_TRUE(s.f.backend.MessageBoxes().empty());
  ASSERT_EQ(s.f.RunScene(22), "ended");
  ASSERT_FALSE(s.f.backend.MessageBoxes().empty());
  EXPECT_EQ(s.f.backend.MessageBoxes().back().text, "エラー CL");
}

TEST(ShipCommands, TheWorldMapPictureIsFoundInAnyLetterCase) {
  Sky s({{2, "A8;"}, {20, "BY>x:A8;"}});
  ASSERT_EQ(s.f.RunScene(20), "ended");
  EXPECT_EQ(s.g.surf.WorldMap, *s.g.pictures.Find("ALLMAP"));
  EXPECT_TRUE(s.f.backend.MessageBoxes().empty());
  // The scene asks for "Allmap"; an exact lookup would not find it.
  EXPECT_EQ(FindCatalogueEntry("Allmap"), nullptr);
  ASSERT_NE(FindCatalogueEntryAnyCase("Allmap"), nullptr);
  EXPECT_EQ(FindCatalogueEntryAnyCase("Allmap")->name, "ALLMAP");
  EXPECT_EQ(FindCatalogueEntryAnyCase("Allmap2"), nullptr);
}

TEST(ShipCommands, TheClimbFliesNorthOverTheGroundUnderTheHaze) {
  Sky s({{2, "A8;"}, {20, "DN:A8;"}});
  s.g.surf.Horizon.Set(10, 5, kBlack);  // merged: black haze shows white
  uint32_t t0 = s.g.backend.Now();
  std::map<std::string, Pixel> ground;  // the nearest band's left edge in the middle of a frame
  s.f.backend.onShot = [&](const std::string& name) { ground[name] = s.Shown(0, 290); };
  s.f.Input("@" + std::to_string(t0 + 10) + " shot first\n@" + std::to_string(t0 + 45 * 20 + 10) + " shot half\n");
  ASSERT_EQ(s.f.RunScene(20), "ended");
  EXPECT_EQ(s.g.state.world.ShipX, 100);
  EXPECT_EQ(s.g.state.world.ShipY, 200);
  EXPECT_EQ(s.g.backend.Now() - t0, 91u * 20);  // one frame per two pixels of the climb
  // The wide view from each place of the climb: 80 wide from 40 left of the ship, across the
  // whole width, its nearest band 13 rows above the ship.
  EXPECT_EQ(ground["first"], s.World(60, 367));
  EXPECT_EQ(ground["half"], s.World(60, 277));
  EXPECT_EQ(s.Shown(0, 290), s.World(60, 187));
  EXPECT_EQ(s.Shown(599, 399), s.World(139, 199));
  EXPECT_EQ(s.Shown(10, 190), kWhite);
}

TEST(ShipCommands, OnlyDJ1TurnsOnTheWideView) {
  Sky s({{2, "A8;"}, {20, "DJ>1:A8;"}, {21, "DJ>0:A8;"}, {22, "DJ>2:A8;"}});
  for (auto [line, wide] : {std::pair{20, true}, {21, false}, {20, true}, {22, false}}) {
    s.g.state.Flags[flag::WalkWait] = 30;
    ASSERT_EQ(s.f.RunScene(line), "ended");
    EXPECT_EQ(s.g.field.SkyWideView, wide) << line;
    EXPECT_EQ(s.g.state.Flags[flag::WalkWait], 100) << line;
  }
}

}  // namespace
}  // namespace orun::test
