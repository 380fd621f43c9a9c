// The party on the field: steps by keyboard and mouse, walls, tile lines, screen edges, the
// countdown to random battles, and the ship over the world map.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "core/flags.h"
#include "field/field_step.h"
#include "field/input.h"
#include "formats/map_file.h"
#include "platform/keys.h"
#include "tests/support/test_game.h"

namespace orun::test {
namespace {

constexpr int kWall = TileCode(0, 3);  // sheet row 3: an obstacle

// Map 1 is open grass; screen (2, 2) has a wall at column 7, row 3 and a tile line at column 9,
// row 5; entering screen (3, 2) runs line 40, (1, 2) line 41, (2, 1) line 42 and (2, 3) line 43.
MapFile FieldMaps() {
  MapFile maps;
  maps.maps.resize(3);
  MapRecord& m = maps.maps[0];
  m.tiles[MapCellIndex(2, 2, 7, 3)] = kWall;
  m.events[MapCellIndex(2, 2, 9, 5)] = 30;
  m.entry[ScreenIndex(3, 2)] = 40;
  m.entry[ScreenIndex(1, 2)] = 41;
  m.entry[ScreenIndex(2, 1)] = 42;
  m.entry[ScreenIndex(2, 3)] = 43;
  // Map 2: the screens of the built-in village and coast-road lines.
  maps.maps[1].entry[ScreenIndex(3, 2)] = 11;
  maps.maps[1].entry[ScreenIndex(1, 2)] = 35;
  return maps;
}

// A new game whose line 2 puts the party of `last + 1` on map 1 at (x, y) facing right, then the
// field runs the input given.
struct Walk {
  GameFixture f;
  Game& g = *f.game;
  std::vector<int> lines;            // every scenario line run, each time it ran
  std::vector<std::string> actions;  // battle and menu calls
  std::string end;
  // The screen and the party as an entry line found them.
  struct Snapshot {
    int screenX = -1, screenY = -1;
    std::array<int16_t, 5> x{}, y{}, dir{};
  } entered;

  Walk(const std::string& setup, const std::string& input, std::map<int, std::string> more = {}) {
    std::map<int, std::string> scenario = {
        {30, "AP>100>1:A8;"}, {40, "AP>101>1:A8;"}, {41, "A8;"}, {42, "A8;"}, {43, "A8;"}};
    scenario[2] = "A9>MAP03MG:AC>MAP1:" + setup + ":A8;";
    for (auto& [line, text] : more) scenario[line] = text;
    WriteScenario(f.dir.Path(), scenario);
    EXPECT_TRUE(WriteMapFile(f.dir.File("Orun.map"), FieldMaps()));
    g.TraceCommand = [this](int line, const std::string&) {
      if (g.script.ScriptPos != 3) return;  // only the first command of a line
      lines.push_back(line);
      if (line >= 40 && line <= 43) {
        entered = {g.field.ScreenX, g.field.ScreenY, g.field.MemberX, g.field.MemberY, g.field.MemberDir};
      }
    };
    g.TraceAction = [this](const std::string& kind, const std::string& a) { actions.push_back(kind + " " + a); };
    f.Input("key Enter\n" + input);
    end = f.Run();
  }
  int X(int m = 0) const { return g.field.MemberX[m]; }
  int Y(int m = 0) const { return g.field.MemberY[m]; }
  int Dir(int m = 0) const { return g.field.MemberDir[m]; }
  int Runs(int line) const { return static_cast<int>(std::count(lines.begin(), lines.end(), line)); }
};

const char* kCentre = "AD>X2>Y2:BT>2:AH>X280Y240";

TEST(Walk, HoldingAKeyWalksTileAfterTileAndStopsAfterTheStepItWasReleasedIn) {
  // Steps of 220 ms start at 5000, 5220, 5440; the key comes up during the third.
  Walk w(kCentre, "@5000 key Right down\n@5500 key Right up\n");
  EXPECT_EQ(w.end, "idle");
  EXPECT_EQ(w.X(), 280 + 3 * 40);
  EXPECT_EQ(w.Y(), 240);
  EXPECT_EQ(w.Dir(), 2);
  EXPECT_EQ(w.g.backend.Now(), 5000u + 3 * 220);
  EXPECT_EQ(w.g.state.Flags[flag::PartyFacing], 2);
}

TEST(Walk, LeftWinsWhenLeftAndUpAreHeldTogether) {
  Walk w(kCentre, "@5000 key Up down\n@5000 key Left down\n@5300 key Left up\n@5300 key Up up\n");
  EXPECT_EQ(w.X(), 280 - 2 * 40);
  EXPECT_EQ(w.Y(), 240);
  EXPECT_EQ(w.Dir(), 1);
}

TEST(Walk, KeypadDigitsSteerLikeTheArrows) {
  Walk w(kCentre, "@5000 key Num8\n@6000 key Num2\n@7000 key Num2\n@8000 key Num4\n");
  EXPECT_EQ(w.X(), 240);
  EXPECT_EQ(w.Y(), 280);
}

TEST(Walk, HalfStepsTakeTheWalkSettingPlusFortyByKeyAndThirtyByMouse) {
  struct Case {
    const char* speed;
    const char* press;
    uint32_t end;
  } cases[] = {
      {"", "@5000 key Right", 5000 + 2 * (70 + 40)},
      {"", "@5000 click 330 250", 5000 + 2 * (70 + 30)},
      {":AP>017>0", "@5000 key Right", 5000 + 2 * 40},
      {":AP>017>150", "@5000 click 330 250", 5000 + 2 * (150 + 30)},
  };
  for (const Case& c : cases) {
    Walk w(std::string(kCentre) + c.speed, std::string(c.press) + "\n");
    EXPECT_EQ(w.X(), 320) << c.press << c.speed;
    EXPECT_EQ(w.g.backend.Now(), c.end) << c.press << c.speed;
  }
}

TEST(Walk, AWallTurnsTheLeaderWithoutMovingOrCounting) {
  Walk w("AD>X2>Y2:BT>0:AH>X280Y160:AM>5>2", "@5000 key Up\n");
  EXPECT_EQ(w.X(), 280);
  EXPECT_EQ(w.Y(), 160);
  EXPECT_EQ(w.Dir(), 3);
  EXPECT_FALSE(w.g.map.StepOk);
  EXPECT_EQ(w.g.field.EncounterCountdown, 5);
  EXPECT_EQ(w.g.backend.Now(), 5030u);  // a turn does not wait: the run ends with the key's release
}

TEST(Walk, ATileWithALineRunsItOnEveryBumpAndIsNeverEntered) {
  Walk w("AD>X2>Y2:BT>2:AH>X320Y200:AM>5>2", "@5000 key Right\n@6000 key Right\n");
  EXPECT_EQ(w.Runs(30), 2);
  EXPECT_EQ(w.g.state.Flags[100], 1);
  EXPECT_EQ(w.X(), 320);
  EXPECT_EQ(w.Dir(), 2);
  EXPECT_EQ(w.g.field.EncounterCountdown, 5);
  EXPECT_EQ(w.g.field.FieldActive, FieldMode::Walking);
}

TEST(Walk, CrossingTheRightEdgeStacksThePartyOnColumnZeroAndRunsTheEntryLine) {
  Walk w("AJ>2:AD>X2>Y2:BT>1:AH>X480Y240:AM>5>2", "@5000 key Right down\n@5500 key Right up\n");
  EXPECT_EQ(w.entered.screenX, 3);
  EXPECT_EQ(w.entered.screenY, 2);
  for (int m = 0; m <= 2; ++m) {
    EXPECT_EQ(w.entered.x[m], 0) << m;
    EXPECT_EQ(w.entered.y[m], 240) << m;
    EXPECT_EQ(w.entered.dir[m], 2) << m;
  }
  EXPECT_EQ(w.Runs(40), 1);
  EXPECT_EQ(w.g.state.Flags[101], 1);
  // Two steps to the border count; the screen change does not. The key still held walks on: only
  // the leader moves, the first follower stays on the tile the party stood on.
  EXPECT_EQ(w.g.field.EncounterCountdown, 2);
  EXPECT_EQ(w.X(0), 40);
  EXPECT_EQ(w.X(1), 0);
  EXPECT_EQ(w.X(2), 0);
  EXPECT_EQ(w.Dir(1), 2);
}

TEST(Walk, EveryEdgePutsTheLeaderOnTheOppositeSideFacingOn) {
  struct Case {
    const char* place;
    const char* key;
    int screenX, screenY, x, y, dir;
  } cases[] = {
      {"BT>1:AH>X000Y120", "Left", 1, 2, 560, 120, 1},
      {"BT>2:AH>X560Y120", "Right", 3, 2, 0, 120, 2},
      {"BT>3:AH>X200Y000", "Up", 2, 1, 200, 360, 3},
      {"BT>0:AH>X200Y360", "Down", 2, 3, 200, 0, 0},
  };
  for (const Case& c : cases) {
    Walk w(std::string("AD>X2>Y2:") + c.place, std::string("@5000 key ") + c.key + "\n");
    EXPECT_EQ(w.entered.screenX, c.screenX) << c.key;
    EXPECT_EQ(w.entered.screenY, c.screenY) << c.key;
    EXPECT_EQ(w.entered.x[0], c.x) << c.key;
    EXPECT_EQ(w.entered.y[0], c.y) << c.key;
    EXPECT_EQ(w.entered.dir[0], c.dir) << c.key;
  }
}

TEST(Walk, AStepPastTheOuterEdgeOfTheMapIsBlocked) {
  Walk w("AD>X4>Y2:BT>0:AH>X560Y200", "@5000 key Right\n@6000 key Right\n");
  EXPECT_EQ(w.end, "idle");
  EXPECT_EQ(w.g.field.ScreenX, 4);
  EXPECT_EQ(w.X(), 560);
  EXPECT_EQ(w.Dir(), 2);
}

TEST(Walk, TheCountdownGivesABattleOnTheSecondStepFromThree) {
  Walk w(std::string(kCentre) + ":AM>3>7", "@5000 key Right\n");
  EXPECT_EQ(w.g.field.EncounterCountdown, 2);
  EXPECT_TRUE(w.actions.empty());

  Walk two(std::string(kCentre) + ":AM>3>7", "@5000 key Right\n@6000 key Right\n");
  EXPECT_EQ(two.g.field.EncounterCountdown, 1);
  ASSERT_FALSE(two.actions.empty());
  EXPECT_EQ(two.actions[0].rfind("battle start group 7 ", 0), 0u) << two.actions[0];

  // From 1 the next step reaches 0 without a battle, and then nothing counts any more.
  Walk one(std::string(kCentre) + ":AM>1>7", "@5000 key Right\n@6000 key Right\n");
  EXPECT_EQ(one.g.field.EncounterCountdown, 0);
  EXPECT_TRUE(one.actions.empty());
}

TEST(Walk, MenuKeysAndTheRightButtonOpenTheCommandMenu) {
  // The same press closes it again (its cancel button, 閉じる), and the field walks on.
  for (const char* press : {"key Escape", "key X", "click 400 300 right"}) {
    Walk w(kCentre, "@5000 " + std::string(press) + "\n@+1000 " + press + "\n@+1000 key Right\n");
    EXPECT_EQ(w.actions, (std::vector<std::string>{"menu open", "menu close"})) << press;
    EXPECT_EQ(w.g.field.FieldActive, FieldMode::Walking) << press;
    EXPECT_EQ(w.g.state.FieldMenuOpen, 0) << press;
    EXPECT_FALSE(w.g.win.CommandMenu->visible) << press;
    EXPECT_EQ(w.X(), 320) << press;
  }
}

TEST(Walk, NoStepWhileTheFieldIsNotActive) {
  // The scene's dialogue page takes the key; the party stays where it was placed.
  Walk w(std::string(kCentre) + ":A3:A6>まって:A7:A4", "key Right\n");
  EXPECT_EQ(w.X(), 280);
}

TEST(PressDirection, PicksTheStepTowardsThePress) {
  // The leader stands at (280, 200): tile column 7, row 5, centre (300, 220).
  struct Case {
    int x, y, key;
    const char* what;
  } cases[] = {
      {290, 210, 0, "own tile"},
      {300, 5, vk::Up, "above in its column"},
      {281, 399, vk::Down, "below in its column"},
      {0, 239, vk::Left, "left in its row"},
      {599, 200, vk::Right, "right in its row"},
      {380, 180, vk::Right, "one up, two right: dx 80 >= -dy 40"},
      {260, 260, vk::Down, "one down, one left: a tie goes down"},
      {260, 180, vk::Left, "one up, one left: a tie goes left"},
      {340, 260, vk::Right, "one down, one right: a tie goes right"},
      {340, 180, vk::Right, "one up, one right: a tie goes right"},
      {250, 100, vk::Up, "up-left, steeper than wide"},
      {330, 330, vk::Down, "down-right, steeper than wide"},
      {100, 250, vk::Left, "down-left, wider than steep"},
      {500, 150, vk::Right, "up-right, wider than steep"},
      {320, 30, vk::Up, "up-right, steeper than wide"},
  };
  for (const Case& c : cases) EXPECT_EQ(PressDirection(280, 200, c.x, c.y), c.key) << c.what;
}

TEST(MouseWalk, APressAboveTheLeaderWalksUpOnce) {
  Walk w(kCentre, "@5000 click 300 20\n");
  EXPECT_EQ(w.X(), 280);
  EXPECT_EQ(w.Y(), 200);
  EXPECT_EQ(w.Dir(), 3);
}

TEST(MouseWalk, HoldingTheButtonWalksOnUntilItIsReleased) {
  // Column 8 is open all the way up (column 7 has a wall in row 3).
  Walk w("AD>X2>Y2:BT>2:AH>X320Y240", "@5000 mouse down 340 20\n@5900 mouse up 340 20\n");
  EXPECT_EQ(w.end, "idle");
  // A step of 200 ms, then the next press of the repeat timer within 40 ms.
  EXPECT_GE(240 - w.Y(), 4 * 40 - 40);
  EXPECT_LE(240 - w.Y(), 5 * 40);
  EXPECT_FALSE(w.g.input.MouseHeld);
  uint32_t stopped = w.g.backend.Now();
  EXPECT_LT(stopped, 5900u + 200);
}

TEST(MouseWalk, MovingTheHeldPointerTurnsTheWalk) {
  Walk w(kCentre, "@5000 mouse down 300 20\n@5100 mouse move 590 210\n@5700 mouse up 590 210\n");
  EXPECT_EQ(w.Y(), 200);  // the first step went up
  EXPECT_GT(w.X(), 280);  // then right, towards the pointer
}

TEST(MouseWalk, TheEdgeAssistCrossesAtOnceWhenAPressReachesTheBorder) {
  Walk on("AD>X2>Y2:BT>2:AH>X520Y200", "@5000 click 590 210\n");
  EXPECT_EQ(on.g.field.ScreenX, 3);
  EXPECT_EQ(on.X(), 0);
  EXPECT_EQ(on.Runs(40), 1);

  Walk off("AD>X2>Y2:BT>2:AH>X520Y200:AP>084>0", "@5000 click 590 210\n");
  EXPECT_EQ(off.g.field.ScreenX, 2);
  EXPECT_EQ(off.X(), 560);
}

TEST(MouseWalk, APressOnTheMarginMakesOneStepTowardsAPointUpAndLeftOfIt) {
  // (602, 270) asks for (582, 250): right of the leader in its row. Held, it still does not repeat.
  Walk w(kCentre, "@5000 mouse down 602 270\n@6000 mouse up 602 270\n");
  EXPECT_EQ(w.X(), 320);
  EXPECT_EQ(w.Y(), 240);
}

TEST(MouseWalk, APressOnTheLeadersOwnTileDoesNothing) {
  Walk w(kCentre, "@5000 click 290 250\n");
  EXPECT_EQ(w.X(), 280);
  EXPECT_EQ(w.Dir(), 2);
  EXPECT_EQ(w.g.backend.Now(), 5030u);
}

// The ship over the world map: line 2 boards it at (x, y).
std::string Ship(const std::string& before, int x, int y) {
  return before + "BY>0:C7>" + std::to_string(x) + ">" + std::to_string(y) + ":C6";
}

TEST(ShipWalk, AStepMovesFivePixelsOrTwentyWithTheFastSetting) {
  struct Case {
    const char* speed;
    const char* key;
    int x, y;
  } cases[] = {
      {"", "Right", 675, 300},
      {"AP>039>1:", "Right", 678, 300},
      {"", "Up", 670, 295},
      {"AP>039>1:", "Down", 670, 320},
  };
  for (const Case& c : cases) {
    Walk w(Ship(c.speed, 670, 300), std::string("@5000 key ") + c.key + "\n");
    EXPECT_TRUE(w.g.state.ShipMode);
    EXPECT_EQ(w.g.state.world.ShipX, c.x) << c.speed << c.key;
    EXPECT_EQ(w.g.state.world.ShipY, c.y) << c.speed << c.key;
    // The view scrolls for 80 ms at the sky speed (70 %).
    EXPECT_EQ(w.g.backend.Now(), 5000u + 56) << c.speed << c.key;
  }
}

TEST(ShipWalk, TheShipStaysInsideTheWorldMap) {
  Walk w(Ship("AP>039>1:", 30, 40), "@5000 key Left\n@6000 key Up\n");
  EXPECT_EQ(w.g.state.world.ShipX, 26);
  EXPECT_EQ(w.g.state.world.ShipY, 30);
}

TEST(ShipWalk, ADestinationRunsItsLineOnlyWhileItsFlagIsClear) {
  std::map<int, std::string> landing = {{308, "AP>120>1:A8;"}};
  Walk open(Ship("", 75, 134), "@5000 key Up\n", landing);
  EXPECT_EQ(open.Runs(308), 1);
  EXPECT_EQ(open.g.state.world.ShipY, 134);  // the ship does not move

  Walk visited(Ship("AP>035>1:", 75, 134), "@5000 key Up\n", landing);
  EXPECT_EQ(visited.Runs(308), 0);
  EXPECT_EQ(visited.g.state.world.ShipY, 129);

  // A landing that stays in the sky gets the mini-map and its marks back; one that sets the party
  // down on a map keeps the map's screen clean.
  Walk sky(Ship("", 75, 134), "@5000 key Up\n", {{308, "AP>120>1:A8;"}});
  EXPECT_EQ(sky.g.win.Playfield->image.Get(509, 260), Rgb(32, 200, 255));
  Walk ground(Ship("", 75, 134), "@5000 key Up\n", {{308, "CE:AC>MAP1:AD>X2>Y2:BT>2:AH>X280Y240:A8;"}});
  EXPECT_FALSE(ground.g.state.ShipMode);
  EXPECT_NE(ground.g.win.Playfield->image.Get(509, 260), Rgb(32, 200, 255));
}

TEST(ShipWalk, TheShipCountsDownToBattlesToo) {
  Walk w(Ship("AM>3>4:", 300, 300), "@5000 key Up\n@6000 key Up\n");
  EXPECT_EQ(w.g.field.EncounterCountdown, 1);
  ASSERT_FALSE(w.actions.empty());
  EXPECT_EQ(w.actions[0].rfind("battle start group 4 ", 0), 0u) << w.actions[0];
}

TEST(ShipWalk, TheMouseSteersTheShipFromItsPlaceOnTheScreen) {
  // C6 puts the leader's place at (211, 130): a press far below it asks for Down.
  Walk w(Ship("", 300, 300), "@5000 click 221 380\n");
  EXPECT_EQ(w.g.state.world.ShipY, 305);
  EXPECT_EQ(w.g.field.ShipDir, 0);
}

TEST(Walk, TheVillageAndRoadScenesStartTheirTuneUntilTheirFlagsSayOtherwise) {
  struct Case {
    const char* flags;
    const char* place;
    const char* key;
    bool tune;
  } cases[] = {
      {"", "BT>2:AH>X560Y240", "Right", true},            // line 11, first time
      {"AP>000>1:", "BT>2:AH>X560Y240", "Right", false},  // line 11 already seen
      {"", "BT>1:AH>X000Y240", "Left", true},             // line 35
      {"AP>003>1:", "BT>1:AH>X000Y240", "Left", true},
      {"AP>003>2:", "BT>1:AH>X000Y240", "Left", false},  // the escort has gone
  };
  for (const Case& c : cases) {
    Walk w(std::string(c.flags) + "AC>MAP2:AD>X2>Y2:BG>5:" + c.place, std::string("@5000 key ") + c.key + "\n");
    EXPECT_EQ(w.g.state.Flags[flag::MusicPiece], c.tune ? 1 : 5) << c.flags << c.key;
    EXPECT_EQ(w.g.state.TrackName, c.tune ? "Battle" : "Open") << c.flags << c.key;
  }
}

}  // namespace
}  // namespace orun::test
