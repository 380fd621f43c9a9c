// A random battle in the sky: the ship's shadow and its mark on the small map come back with it.
#include <gtest/gtest.h>

#include <string>

#include "app/startup.h"
#include "battle/battle.h"
#include "core/game.h"
#include "platform/headless/headless_backend.h"
#include "tests/support/test_game.h"

namespace orun::test {
namespace {

TEST(SkyBattle, TheShipsShadowAndMarkComeBackAfterAWinAndAfterARetreat) {
  std::string fight;
  for (int i = 0; i < 30; ++i) fight += "@+1500 key Enter\n";
  struct Case {
    const char* what;
    std::string input;
    int result;  // BattleResult after it: 0 a win, 2 a retreat
  } cases[] = {{"a win", fight, 0}, {"a retreat", "key Escape\n", 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GameFixture f;
    Game& g = *f.game;
    // A heroine no slime can hurt, aboard the ship.
    WriteScenario(f.dir.Path(), {{2,
                                  "AE>1>zize>999>999>20>20>3>500>500>14>1>8>4>0>0>0>0>0>0>2>2>3:AF>0>001:AJ>0:"
                                  "BD>1:AD>X1>Y1:BT>0:C7>400>500:C6;"}});
    StartUp(g);
    ASSERT_EQ(f.RunScene(2), "ended");
    ASSERT_TRUE(g.win.ShipMark->visible);
    // Retreats fail now and then: the battle is met again until the wanted end comes.
    for (int tries = 0; tries < 10; ++tries) {
      f.Input(c.input);
      g.field.EncounterGroup = 1;
      try {
        StartBattle(g);
      } catch (const SimStop&) {
        continue;
      }
      if (g.field.BattleResult == c.result) break;
    }
    ASSERT_EQ(g.field.BattleResult, c.result);
    EXPECT_TRUE(g.state.ShipMode);
    EXPECT_TRUE(g.win.ShipShadow->visible);
    EXPECT_TRUE(g.win.ShipMark->visible);
  }
}

}  // namespace
}  // namespace orun::test
