// The scene commands that play effects: each runs its effect and gives the scene back as it was,
// the leader and the ship included.
#include <gtest/gtest.h>

#include <string>

#include "core/game.h"
#include "tests/support/test_game.h"

namespace orun::test {
namespace {

struct EffectCommands : ::testing::Test {
  GameFixture f;
  Game& g = *f.game;

  void SetUp() override {
    WriteScenario(f.dir.Path(), {{2, "A8;"},
                                 {20, "AY:A8;"},
                                 {21, "CR:A8;"},
                                 {22, "DC:A8;"},
                                 {23, "E9:A8;"},
                                 {24, "DG:A8;"},
                                 {25, "BC:A8;"},
                                 {26, "AS:A8;"}});
    ASSERT_EQ(f.Run(), "idle");
    g.win.TitlePanel->visible = false;
  }
  // Runs the scene at `line` and returns the virtual time it took.
  uint32_t Run(int line) {
    uint32_t before = f.backend.Now();
    EXPECT_EQ(f.RunScene(line), "ended") << line;
    return f.backend.Now() - before;
  }
};

TEST_F(EffectCommands, EachNumberedEffectPlays) {
  for (int line : {20, 21, 22, 23}) {
    EXPECT_GT(Run(line), 0u) << line;
  }
  EXPECT_TRUE(f.backend.MessageBoxes().empty());
}

// A scene whose map (CleanMap) is grey and whose play area holds, besides the map, a red leader
// standing across the middle at (280, 160) and a blue ship under the sky's centre.
void PaintScene(Game& g) {
  g.surf.CleanMap.Clear(Rgb(90, 90, 90));
  Surface& play = g.win.Playfield->image;
  play = g.surf.CleanMap;
  play.FillRect(280, 160, 40, 40, Rgb(200, 0, 0));
  play.FillRect(230, 60, 140, 80, Rgb(0, 0, 200));
  g.win.Playfield->Refresh();
}

TEST_F(EffectCommands, TheShakeAndTheGoldenBallGiveTheSceneBackWhole) {
  // The leader's left half lies left of the middle, where the map alone has no leader.
  for (int line : {25, 26}) {
    PaintScene(g);
    const Surface before = g.win.Playfield->image;
    EXPECT_GT(Run(line), 0u) << line;
    const Surface& play = g.win.Playfield->image;
    for (auto [x, y] : {std::pair{285, 180}, {315, 180}, {240, 100}, {360, 100}, {10, 10}}) {
      EXPECT_EQ(play.Get(x, y), before.Get(x, y)) << "line " << line << " at " << x << "," << y;
    }
  }
}

TEST_F(EffectCommands, DGFlashesTheSkysCentreAndGivesBackThePictureBehindIt) {
  PaintScene(g);
  const Surface before = g.win.Playfield->image;
  // Four steps and the closing wait, half a second each, besides the flash itself.
  EXPECT_GE(Run(24), 2500u);
  // The light gone, the ship shows again where the rectangle stood; the map copy is untouched.
  const Surface& play = g.win.Playfield->image;
  for (auto [x, y] : {std::pair{195, 0}, {300, 100}, {405, 199}, {234, 39}}) {
    EXPECT_EQ(play.Get(x, y), before.Get(x, y)) << x << "," << y;
  }
  EXPECT_EQ(g.surf.CleanMap.Get(300, 100), Rgb(90, 90, 90));
}

}  // namespace
}  // namespace orun::test
