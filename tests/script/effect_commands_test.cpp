// The scene commands that play effects: each runs its effect, and DG darkens the sky's centre.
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
    WriteScenario(f.dir.Path(),
                  {{2, "A8;"}, {20, "AY:A8;"}, {21, "CR:A8;"}, {22, "DC:A8;"}, {23, "E9:A8;"}, {24, "DG:A8;"}});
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

TEST_F(EffectCommands, DGBrightensTheSkysCentreThenLeavesItDark) {
  // A yellow tint: merged over black it leaves blue.
  g.surf.Tint.Clear(Rgb(255, 255, 0));
  // Four steps and the closing wait, half a second each, besides the flash itself.
  EXPECT_GE(Run(24), 2500u);
  // The rectangle ends black on the play area and in the map; the tint goes over its top-left cell.
  const Surface& play = g.win.Playfield->image;
  EXPECT_EQ(play.Get(195, 0), Rgb(0, 0, 255));
  EXPECT_EQ(play.Get(234, 39), Rgb(0, 0, 255));
  for (auto [x, y] : {std::pair{235, 0}, {195, 40}, {300, 100}, {405, 199}}) EXPECT_EQ(play.Get(x, y), kBlack) << x;
  EXPECT_EQ(g.surf.CleanMap.Get(405, 199), kBlack);
}

}  // namespace
}  // namespace orun::test
