// The core: exits by room, moves with their frames and fixed battles, the room events and their
// flags, the drifting streaks, and the commands that enter, show and leave it; then the staff
// roll's clock and the ending.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "core/game.h"
#include "core/program_end.h"
#include "field/core_mode.h"
#include "platform/keys.h"
#include "tests/support/test_game.h"

namespace orun::test {
namespace {

// zize, strong enough to end every battle of the core with one round of blows.
const char* kZize = "AE>1>zize>30000>30000>20>20>30>3000>3000>14>1>8>4>0>0>0>0>0>0>2>2>3:AF>0>001:AJ>0";

struct Core {
  GameFixture f;
  Game& g = *f.game;
  std::vector<int> lines;           // the first command of every line run
  std::vector<std::string> battles;  // "start group N ..." of each battle
  explicit Core(std::map<int, std::string> more = {}, const std::string& input = "") {
    more[2] = std::string(kZize) + ":D2>4>3:D1>1:D3>1:D4:CZ;";
    for (int line : {451, 456, 459, 460, 461, 466, 468, 470, 489}) {
      if (!more.count(line)) more[line] = "AP>" + std::to_string(line - 300) + ">1:A8;";
    }
    WriteScenario(f.dir.Path(), more);
    g.TraceCommand = [this](int line, const std::string&) {
      if (g.script.ScriptPos == 3) lines.push_back(line);
    };
    g.TraceAction = [this](const std::string&, const std::string& a) {
      if (a.rfind("start ", 0) == 0) battles.push_back(a);
    };
    f.Input("key Enter\n" + input);
    f.Run();
  }
  std::vector<bool> Exits() const {
    std::vector<bool> v;
    for (Image* arrow : g.win.EdgeArrows) v.push_back(arrow->visible);
    return v;
  }
  void Room(int ring, int corner) {
    g.state.world.MarkerMode = static_cast<uint8_t>(ring);
    g.state.world.MarkerSub = static_cast<uint8_t>(corner);
    int r = ring == 4 ? 100 : ring == 3 ? 60 : ring == 2 ? 30 : 0;
    int x = 100, y = 100;
    if (corner == 1) y -= r;
    if (corner == 2) x += r;
    if (corner == 3) y += r;
    if (corner == 4) x -= r;
    g.state.world.MarkerX = static_cast<uint8_t>(x);
    g.state.world.MarkerY = static_cast<uint8_t>(y);
  }
  // A move with Enter pressed every second and a half for the battles on the way.
  void Move(int d) {
    std::string input;
    for (int i = 0; i < 60; ++i) input += "@+1500 key Enter\n";
    f.Input(input);
    g.field.FieldActive = FieldMode::Walking;
    try {
      MoveRoom(g, d);
    } catch (const SimStop&) {
    } catch (const ProgramEnd& end) {
      ADD_FAILURE() << "the program ended: " << end.reason;
    }
  }
  int Runs(int line) const { return static_cast<int>(std::count(lines.begin(), lines.end(), line)); }
};

TEST(CoreMode, EnteringShowsTheBackdropStreaksAndTheExitsOfTheRoom) {
  Core c;
  EXPECT_EQ(c.g.state.world.SaveEnabled, 1);
  EXPECT_TRUE(c.g.script.StopSceneForCore);
  // The outer ring's bottom corner: only left and right.
  EXPECT_EQ(c.Exits(), (std::vector<bool>{false, true, true, false}));
  for (Shape* s : c.g.win.Streaks) EXPECT_TRUE(s->visible);
  ASSERT_NE(c.g.ui.FindTimer("StreakTimer"), nullptr);
  EXPECT_TRUE(c.g.ui.FindTimer("StreakTimer")->enabled);
  // The small map's mark (cyan) stands at the bottom of the map; the map has no bars yet.
  EXPECT_EQ(c.g.win.Playfield->image.Get(100 + 390, 200 + 190), Rgb(0, 255, 255));
  EXPECT_EQ(c.g.surf.CoreMap.Get(100, 90), kBlack);
}

TEST(CoreMode, ExitsFollowTheRoomAndTheInnerRingsSeal) {
  struct Case {
    int ring, corner, seal;
    std::vector<bool> exits;  // down, left, right, up
  } cases[] = {
      {1, 3, 0, {true, true, true, true}},     {2, 1, 0, {true, true, false, true}},
      {2, 1, 1, {false, true, false, true}},   {2, 2, 1, {true, false, true, false}},
      {2, 3, 0, {false, false, true, false}},  {2, 4, 1, {false, true, false, true}},
      {3, 1, 0, {true, false, true, true}},    {3, 3, 0, {false, true, false, false}},
      {4, 2, 0, {true, true, false, true}},    {4, 4, 0, {true, false, true, true}},
  };
  Core c;
  for (const Case& k : cases) {
    c.Room(k.ring, k.corner);
    c.g.state.Flags[74] = static_cast<uint8_t>(k.seal);
    ShowExits(c.g);
    EXPECT_EQ(c.Exits(), k.exits) << k.ring << "," << k.corner << " seal " << k.seal;
  }
}

TEST(CoreMode, AMoveOnTheOuterRingTakesElevenFramesAndTwoBattles) {
  Core c;
  c.lines.clear();
  uint32_t before = c.f.backend.Now();
  c.Move(1);  // left, from the bottom corner
  EXPECT_EQ(c.g.state.world.MarkerMode, 4);
  EXPECT_EQ(c.g.state.world.MarkerSub, 4);
  EXPECT_EQ(c.g.state.world.MarkerX, 0);
  EXPECT_EQ(c.g.state.world.MarkerY, 100);
  ASSERT_EQ(c.battles.size(), 2u);
  for (const std::string& b : c.battles) {
    EXPECT_TRUE(b.rfind("start group 11 ", 0) == 0 || b.rfind("start group 12 ", 0) == 0) << b;
  }
  EXPECT_GE(c.f.backend.Now() - before, 1100u);
  EXPECT_EQ(c.Runs(451), 1);  // the outer left corner's scene, once
  EXPECT_EQ(c.g.state.Flags[71], 1);
  EXPECT_EQ(c.g.field.FieldActive, FieldMode::Walking);
  EXPECT_FALSE(c.g.input.RoomMoveBusy);
  EXPECT_EQ(c.Exits(), (std::vector<bool>{true, false, true, true}));
  // Back and forth: the scene does not run again.
  c.Move(2);
  c.Move(1);
  EXPECT_EQ(c.Runs(451), 1);
}

TEST(CoreMode, MovesMeetNobodyWhileRandomBattlesAreHeldBack) {
  Core c;
  c.g.field.RandomBattlesOff = true;
  c.Move(1);
  EXPECT_EQ(c.g.state.world.MarkerSub, 4);  // the move itself is made
  EXPECT_TRUE(c.battles.empty());
  EXPECT_EQ(c.g.field.FieldActive, FieldMode::Walking);
  // Let go again, the way back has its two battles.
  c.g.field.RandomBattlesOff = false;
  c.Move(2);
  EXPECT_EQ(c.battles.size(), 2u);
}

TEST(CoreMode, TheInnerRingSealsItselfAndItsCornersSceneComeRoundAgain) {
  Core c;
  c.Room(3, 1);
  c.g.state.Flags[73] = 1;
  c.Move(0);  // down into ring 2's top corner
  EXPECT_EQ(c.g.state.world.MarkerMode, 2);
  EXPECT_EQ(c.g.state.Flags[74], 1);
  EXPECT_EQ(c.Runs(460), 1);
  EXPECT_EQ(c.Runs(466), 1);
  EXPECT_EQ(c.battles.size(), 2u);  // the move started on ring 3
  // Sealed: no way down into the centre; four yellow bars around the map's centre.
  EXPECT_EQ(c.Exits(), (std::vector<bool>{false, true, false, true}));
  DrawCoreMap(c.g);
  EXPECT_EQ(c.g.surf.CoreMap.Get(100, 90), Rgb(255, 255, 0));
  EXPECT_EQ(c.g.surf.CoreMap.Get(110, 100), Rgb(255, 255, 0));
  // Round the ring: left corner (one battle), bottom, right corner. After the third corner scene
  // all three flags are clear again.
  c.Move(1);
  EXPECT_EQ(c.Runs(470), 1);
  EXPECT_EQ(c.battles.size(), 3u);
  c.Move(0);
  c.Move(2);
  EXPECT_EQ(c.Runs(468), 1);
  EXPECT_EQ(c.g.state.Flags[76], 0);
  EXPECT_EQ(c.g.state.Flags[77], 0);
  EXPECT_EQ(c.g.state.Flags[78], 0);
}

TEST(CoreMode, TheCentreRunsItsLineOnEveryArrivalAndLeavingItIsQuiet) {
  Core c;
  c.Room(2, 1);
  c.g.state.Flags[79] = 1;  // the seal is off for good
  c.Move(0);
  EXPECT_EQ(c.g.state.world.MarkerMode, 1);
  EXPECT_EQ(c.Runs(489), 1);
  EXPECT_TRUE(c.battles.empty());  // into the centre: no battle
  c.Move(2);
  EXPECT_EQ(c.g.state.world.MarkerMode, 2);
  EXPECT_EQ(c.g.state.world.MarkerSub, 2);
  c.Move(1);
  EXPECT_EQ(c.Runs(489), 2);
  EXPECT_TRUE(c.battles.empty());
}

TEST(CoreMode, ArrowKeysAndClicksMoveOnlyThroughTheArrowsShown) {
  std::string battles;
  for (int i = 0; i < 40; ++i) battles += "@+1500 key Enter\n";
  // From the outer bottom corner Up offers nothing; Left moves; so does a click on the right arrow.
  Core up({}, "key Up\n");
  EXPECT_EQ(up.g.state.world.MarkerSub, 3);
  EXPECT_TRUE(up.battles.empty());
  Core left({}, "key Left\n" + battles);
  EXPECT_EQ(left.g.state.world.MarkerSub, 4);
  Core click({}, "click 566 200\n" + battles);
  EXPECT_EQ(click.g.state.world.MarkerSub, 2);
}

TEST(CoreMode, StreaksStandStillWithoutSpeedAndDriftAgainstTheTravel) {
  Core c;
  c.g.state.world.SceneValue = 0;
  std::vector<int> before;
  for (Shape* s : c.g.win.Streaks) before.push_back(s->left);
  DriftShapes(c.g);
  for (size_t i = 0; i < 6; ++i) EXPECT_EQ(c.g.win.Streaks[i]->left, before[i]);
  // Travelling left, the streaks move right.
  c.g.state.world.SceneValue = 1;
  c.g.state.world.DriftMode = 1;
  ScatterShapes(c.g);
  for (size_t i = 0; i < 6; ++i) c.g.core.ShapePos[i] = 0;
  DriftShapes(c.g);
  for (size_t i = 0; i < 6; ++i) {
    EXPECT_EQ(c.g.win.Streaks[i]->left, c.g.core.ShapeSpeed[i] * 5) << i;
    EXPECT_GE(c.g.core.ShapeSpeed[i], 2);
    EXPECT_LE(c.g.core.ShapeSpeed[i], 9);
  }
}

TEST(CoreMode, TheLeaderStandsOnTheBackdropThroughItsMask) {
  Core c;
  // The sheet's corner is outside the figure: the backdrop shows there, not the sheet's black.
  const Surface& play = c.g.win.Playfield->image;
  ASSERT_NE(c.g.surf.CoreBackdrop.Get(280, 160), kBlack);
  EXPECT_EQ(play.Get(280, 160), c.g.surf.CoreBackdrop.Get(280, 160));
  EXPECT_EQ(play.Get(319, 160), c.g.surf.CoreBackdrop.Get(319, 160));
  EXPECT_NE(play.Get(300, 180), c.g.surf.CoreBackdrop.Get(300, 180));  // the leader herself
}

// The streaks drift over the backdrop only: the hint bar, the exits' arrows and the panels lie
// above them, and a battle on the way is fought without them.
TEST(CoreMode, StreaksStayUnderTheInterfaceAndOutOfBattles) {
  Core c;
  const Pixel streakColour = Rgb(20, 20, 234);
  Shape& streak = *c.g.win.Streaks[0];
  streak.fillColor = streakColour;
  streak.borderColor = streakColour;
  streak.left = 0;
  streak.top = 180;
  streak.width = 600;
  streak.height = 240;
  c.g.ui.Present();
  const Surface& frame = c.f.backend.Frame();
  const Image& arrow = *c.g.win.EdgeArrows[1];  // the left exit of the outer bottom room
  ASSERT_TRUE(arrow.visible);
  EXPECT_EQ(frame.Get(300, 300), streakColour);                        // over the backdrop
  EXPECT_NE(frame.Get(arrow.left + 20, arrow.top + 3), streakColour);  // under the arrow
  EXPECT_NE(frame.Get(300, kPlayHeight + 10), streakColour);           // under the hint bar
  std::vector<bool> shownInBattle;
  c.g.TraceAction = [&](const std::string&, const std::string& a) {
    if (a.rfind("start ", 0) != 0) return;
    bool shown = false;
    for (Shape* s : c.g.win.Streaks) shown = shown || s->visible;
    shownInBattle.push_back(shown);
  };
  c.Move(1);
  EXPECT_EQ(shownInBattle, (std::vector<bool>{false, false}));
  for (Shape* s : c.g.win.Streaks) EXPECT_TRUE(s->visible);  // back with the room
}

TEST(CoreMode, LeavingHidesTheStreaksAndTheArrows) {
  Core c({{30, "D5:A8;"}});
  c.g.script.StopSceneForCore = false;
  c.f.RunScene(30);
  EXPECT_EQ(c.g.state.world.SaveEnabled, 0);
  for (Shape* s : c.g.win.Streaks) EXPECT_FALSE(s->visible);
  EXPECT_EQ(c.Exits(), (std::vector<bool>{false, false, false, false}));
  EXPECT_FALSE(c.g.ui.FindTimer("StreakTimer")->enabled);
}

TEST(CoreMode, AScenesAfterEnteringRunsNothingUntilTheFieldTakesOver) {
  Core c({{30, "AP>150>1:A8;"}});
  c.f.RunScene(30);
  EXPECT_EQ(c.g.state.Flags[150], 0);  // refused while the entry's abort mark stands
  c.g.script.StopSceneForCore = false;
  c.f.RunScene(30);
  EXPECT_EQ(c.g.state.Flags[150], 1);
}

TEST(StaffRoll, CuesKeepTheTablesTimeWhateverTheirArguments) {
  GameFixture f;
  WriteScenario(f.dir.Path(), {{2, "A8;"}, {30, "DR:DZ>4000:AP>150>1:DS:DZ>1:AP>151>1:A8;"}, {31, "DZ>5000:A8;"}});
  Game& g = *f.game;
  std::map<int, uint32_t> at;
  g.TraceCommand = [&](int, const std::string& code) {
    if (code == "AP") at[at.size()] = f.backend.Now();
  };
  f.Input("key Enter\n");
  f.Run();
  uint32_t start = f.backend.Now();
  EXPECT_EQ(f.RunScene(30), "ended");
  ASSERT_EQ(at.size(), 2u);
  EXPECT_EQ(at[0] - start, 4080u);
  EXPECT_EQ(at[1] - start, 8150u);
  // Past the table's 34 cues a cue returns at once.
  g.waits.RollIndex = 34;
  uint32_t before = f.backend.Now();
  EXPECT_EQ(f.RunScene(31), "ended");
  EXPECT_LT(f.backend.Now() - before, 100u);
}

TEST(Ending, TheEndShowsItsPagesAndEndsTheProgramInOrder) {
  GameFixture f;
  WriteScenario(f.dir.Path(), {{2, "A8;"}, {30, "DP;"}});
  Game& g = *f.game;
  f.Input("key Enter\n");
  f.Run();
  uint32_t start = f.backend.Now();
  ASSERT_TRUE(std::filesystem::exists(f.dir.File("CHR0.DAT")));
  EXPECT_EQ(f.RunScene(30), "exit");
  // 10 + 5 + 5 + 5 + 5 + 6 + 5 + 10 seconds of pages, then the box.
  EXPECT_GE(f.backend.Now() - start, 51000u);
  ASSERT_FALSE(f.backend.MessageBoxes().empty());
  EXPECT_EQ(f.backend.MessageBoxes().back().text, "ゲーム終了します。");
  EXPECT_FALSE(std::filesystem::exists(f.dir.File("CHR0.DAT")));
  // The last page: black with the red bar under "The END".
  EXPECT_EQ(g.win.Playfield->image.Get(290, 198), Rgb(255, 0, 0));
  EXPECT_EQ(g.win.Playfield->image.Get(5, 5), kBlack);
}

}  // namespace
}  // namespace orun::test
