// The tint presets of the overlay that every redraw of the field merges onto the screen.
#include <gtest/gtest.h>

#include "formats/map_file.h"
#include "tests/support/test_game.h"

namespace orun::test {
namespace {

struct Tint {
  GameFixture f;
  Game& g = *f.game;
  explicit Tint(const std::map<int, std::string>& lines) {
    WriteScenario(f.dir.Path(), lines);
    EXPECT_EQ(f.Run(), "idle");
  }
  Pixel Overlay(int x, int y) { return g.surf.Tint.Get(x, y); }
};

TEST(OverlayPresets, EachPresetPaintsItsLight) {
  Tint t({{2, "A8;"},
          {20, "BD>2:A8;"},
          {21, "BD>3:A8;"},
          {22, "BD>4:A8;"},
          {23, "BD>5:A8;"},
          {24, "BD>6:A8;"},
          {25, "BD>7:A8;"},
          {26, "BD>9:A8;"}});
  ASSERT_EQ(t.f.RunScene(20), "ended");
  EXPECT_EQ(t.Overlay(0, 200), Rgb(255, 255, 0));    // the outermost frame
  EXPECT_EQ(t.Overlay(9, 200), Rgb(255, 255, 32));   // frame 4
  EXPECT_EQ(t.Overlay(300, 200), kWhite);            // no tint in the middle
  EXPECT_EQ(t.Overlay(560, 20), Rgb(200, 128, 32));  // the sun in the corner
  EXPECT_EQ(t.Overlay(20, 380), Rgb(200, 128, 42));  // the disc low on the left
  ASSERT_EQ(t.f.RunScene(21), "ended");
  EXPECT_EQ(t.Overlay(300, 200), Rgb(155, 210, 255));
  ASSERT_EQ(t.f.RunScene(22), "ended");
  EXPECT_EQ(t.Overlay(12, 5), Rgb(0, 0, 255));        // the middle of the first bar (x -20 + 32)
  EXPECT_EQ(t.Overlay(12, 330), Rgb(155, 210, 255));  // below it
  ASSERT_EQ(t.f.RunScene(23), "ended");
  EXPECT_EQ(t.Overlay(0, 200), Rgb(64, 32, 255));
  EXPECT_EQ(t.Overlay(300, 200), kWhite);
  ASSERT_EQ(t.f.RunScene(24), "ended");
  EXPECT_EQ(t.Overlay(0, 200), Rgb(0, 128, 128));
  ASSERT_EQ(t.f.RunScene(25), "ended");
  EXPECT_EQ(t.Overlay(300, 200), kWhite);
  Pixel beam = t.Overlay(80, 0);  // inside the first group of beams
  EXPECT_EQ(beam | Rgb(0, 255, 0), kWhite);
  EXPECT_LT(Green(beam), 255);
  Surface before = t.g.surf.Tint;
  ASSERT_EQ(t.f.RunScene(26), "ended");  // an unknown preset changes nothing
  EXPECT_EQ(t.g.surf.Tint, before);
}

TEST(OverlayPresets, PresetOneRemovesEveryTintAtTheNextRedraw) {
  Tint t({{2, "A8;"}, {20, "A9>MAP03MG:AC>MAP1:BD>3:AD>X2>Y2:A8;"}, {21, "BD>1:AD>X2>Y2:A8;"}});
  ASSERT_EQ(t.f.RunScene(20), "ended");
  Pixel tile = t.g.surf.CleanMap.Get(100, 100);
  Pixel tinted = t.g.win.Playfield->front.Get(100, 100);
  EXPECT_NE(tinted, tile);
  ASSERT_EQ(t.f.RunScene(21), "ended");
  EXPECT_EQ(t.g.win.Playfield->front.Get(100, 100), tile);
}

}  // namespace
}  // namespace orun::test
