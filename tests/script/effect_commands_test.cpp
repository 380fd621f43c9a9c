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
  // Four steps and the closing wait, half a second each, besides the flash itself.
  EXPECT_GE(Run(24), 2500u);
  // The rectangle ends black on the play area (the tint, white here, merged over it) and in the map.
  EXPECT_EQ(g.win.Playfield->image.Get(300, 100), kBlack);
  EXPECT_EQ(g.win.Playfield->image.Get(195, 0), kBlack);
  EXPECT_EQ(g.surf.CleanMap.Get(405, 199), kBlack);
}

}  // namespace
}  // namespace orun::test
