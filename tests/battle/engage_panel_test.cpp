// The panel that opens a battle (戦う / 撤退): what the keys of the walk leave to it, and which
// button Return presses as the frame shows it.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/startup.h"
#include "battle/battle.h"
#include "core/game.h"
#include "platform/headless/headless_backend.h"
#include "tests/support/test_game.h"

namespace orun::test {
namespace {

// A heroine no slime can hurt, on an empty map; the battle's log collected.
struct Engage {
  GameFixture f;
  Game& g = *f.game;
  std::vector<std::string> log;
  Engage() {
    WriteScenario(f.dir.Path(), {{2,
                                  "AE>1>zize>999>999>20>20>3>500>500>14>1>8>4>0>0>0>0>0>0>2>2>3:AF>0>001:AJ>0:"
                                  "BD>1:AD>X1>Y1:BT>0:A8;"}});
    g.TraceAction = [this](const std::string&, const std::string& a) { log.push_back(a); };
    StartUp(g);
    f.RunScene(2);
  }
  void Battle(const std::string& input) {
    f.Input(input);
    g.field.EncounterGroup = 1;
    try {
      StartBattle(g);
    } catch (const SimStop&) {
      // the input ran out inside the battle: what matters happened before
    }
  }
  bool Logged(const std::string& prefix) const {
    return std::any_of(log.begin(), log.end(), [&](const std::string& l) { return l.rfind(prefix, 0) == 0; });
  }
};

TEST(EngagePanel, ArrowsHeldAndRepeatedFromTheWalkDoNotChooseARetreat) {
  // → held into the battle, its repeats arriving through the opening and while the panel opens,
  // then released; Return. An odd and an even number of repeats, so a focus moved by them would
  // stand on 撤退 in one of the two.
  for (int repeats : {60, 61}) {
    SCOPED_TRACE(repeats);
    Engage e;
    std::string input = "@+1 key Right down\n";
    for (int i = 0; i < repeats; ++i) input += "@+100 key Right down\n";
    input += "@+100 key Right up\nkey Enter\n";
    for (int i = 0; i < 20; ++i) input += "@+1500 key Enter\n";
    e.Battle(input);
    EXPECT_FALSE(e.Logged("retreat"));
    EXPECT_TRUE(e.Logged("victory"));
    EXPECT_EQ(e.g.field.BattleResult, 0);
  }
}

TEST(EngagePanel, TheDefaultFrameFollowsTheFocusAndARetreatIsTold) {
  Engage e;
  // Down moves the focus to 撤退, and Return retreats (a retreat fails now and then).
  for (int tries = 0; tries < 10 && e.g.field.BattleResult != 2; ++tries) {
    e.Battle("key Down\nkey Enter\n");
  }
  ASSERT_EQ(e.g.field.BattleResult, 2);
  EXPECT_EQ(e.g.panels.HintText, "戦闘から撤退した。");

  // The frame of the button Return presses goes with the focus.
  e.g.win.EngagePanel->visible = true;
  e.g.ui.SetFocus(e.g.win.Retreat);
  EXPECT_TRUE(e.g.win.Retreat->ShownAsDefault());
  EXPECT_FALSE(e.g.win.Fight->ShownAsDefault());
  e.g.ui.SetFocus(e.g.win.Fight);
  EXPECT_TRUE(e.g.win.Fight->ShownAsDefault());
  EXPECT_FALSE(e.g.win.Retreat->ShownAsDefault());
}

}  // namespace
}  // namespace orun::test
