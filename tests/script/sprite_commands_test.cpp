// The sprite commands on a plain scene: placements and walk paths of character sheets, the facing
// lock, small sprites, balloons and the fixed sprite cells. Expected cells are composed here from
// the stored sheets by the mask rule, so a wrong column, frame, mirror or mask shows as a pixel.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "tests/support/test_game.h"

namespace orun::test {
namespace {

constexpr Pixel kScreen = Rgb(10, 20, 30);  // what A2 shows before the scene
constexpr Pixel kBack = Rgb(40, 90, 40);    // CleanMap, the background copy
constexpr Pixel kAlt = Rgb(90, 40, 90);     // BattleFloor, the alternate background

// A started game at the title with a plain screen; scene line 20 is run straight from the test.
struct Scene {
  GameFixture f;
  Game& g = *f.game;
  uint32_t t0 = 0;
  std::map<std::string, Surface> shots;

  explicit Scene(const std::string& line) {
    WriteScenario(f.dir.Path(), {{2, "A8;"}, {20, line}});
    EXPECT_EQ(f.Run(), "idle");
    g.win.Playfield->image.Clear(kScreen);
    g.surf.CleanMap.Clear(kBack);
    g.surf.BattleFloor.Clear(kAlt);
    g.surf.Tint.Clear(kWhite);
    t0 = g.backend.Now();
    f.backend.onShot = [this](const std::string& name) { shots[name] = g.win.Playfield->front; };
  }
  // Shots of the play area at t0 + each given offset.
  void ShotsAt(const std::map<std::string, uint32_t>& at) {
    std::string script;
    for (const auto& [name, ms] : at) script += "@" + std::to_string(t0 + ms) + " shot " + name + "\n";
    f.Input(script);
  }
  std::string Run() { return f.RunScene(20); }
  Surface& Screen() { return g.win.Playfield->image; }
  uint32_t Elapsed() { return g.backend.Now() - t0; }
};

// A cell's expected pixel at (px, py) from the cell's top-left corner.
using CellRule = std::function<Pixel(int px, int py)>;

testing::AssertionResult CellIs(const Surface& s, int x, int y, const CellRule& rule, int w = 40, int h = 40) {
  for (int py = 0; py < h; ++py) {
    for (int px = 0; px < w; ++px) {
      Pixel want = rule(px, py), got = s.Get(x + px, y + py);
      if (want != got) {
        return testing::AssertionFailure()
               << "pixel (" << x + px << ", " << y + py << ") is " << std::hex << got << ", expected " << want;
      }
    }
  }
  return testing::AssertionSuccess();
}

CellRule Plain(Pixel colour) {
  return [colour](int, int) { return colour; };
}

// A character sheet as the game prepares it: row 0 painted black on loading, column 2 the mirror
// of the left-facing column, column 3 the up-facing one.
struct Sheet {
  const Surface& raw;
  Pixel At(int dir, int px, int y) const {
    int x = dir == 0 ? px : dir == 1 ? 40 + px : dir == 2 ? 79 - px : 80 + px;
    return y == 0 ? kBlack : raw.Get(x, y);
  }
  // Frame k of facing dir over a plain background, rows from `top` of the frame on.
  CellRule Frame(int dir, int k, Pixel back, int top = 0) const {
    return [=, this](int px, int py) {
      return (back & At(dir, px, 80 + 40 * k + top + py)) | At(dir, px, 40 * k + top + py);
    };
  }
};

Sheet SheetOf(Game& g, const std::string& name) {
  const Surface* raw = g.pictures.Find(name);
  EXPECT_NE(raw, nullptr) << name;
  static const Surface none(120, 160);
  return Sheet{raw ? *raw : none};
}

Surface Render(const CellRule& rule) {
  Surface cell(40, 40);
  for (int y = 0; y < 40; ++y) {
    for (int x = 0; x < 40; ++x) cell.Set(x, y, rule(x, y));
  }
  return cell;
}

// The sheets must tell the cases apart: left differs from its mirror, frame 0 from frame 1, and
// the figure covers part of the cell.
TEST(SpriteCommands, FixtureSheetsDistinguishTheCases) {
  Scene s("A8;");
  for (const char* name : {"P010", "P012", "P014", "P017"}) {
    SCOPED_TRACE(name);
    Sheet sheet = SheetOf(s.g, name);
    Surface left = Render(sheet.Frame(1, 0, kBack));
    EXPECT_FALSE(CellIs(left, 0, 0, sheet.Frame(2, 0, kBack))) << "left equals its mirror";
    EXPECT_FALSE(CellIs(left, 0, 0, sheet.Frame(1, 1, kBack))) << "frames 0 and 1 are equal";
    EXPECT_FALSE(CellIs(left, 0, 0, sheet.Frame(0, 0, kBack))) << "left equals down";
    EXPECT_FALSE(CellIs(left, 0, 0, Plain(kBack))) << "nothing opaque";
  }
}

TEST(SpriteCommands, PlacementsFaceTheirLetterAndLeaveTheBackgroundAlone) {
  struct Case {
    const char* line;
    std::vector<std::pair<int, int>> cells;  // x, facing
    int lastDir;
  };
  const Case cases[] = {
      // The E is ignored; the second placement on the same spot turns the sprite left.
      {"A2>014>X480Y200CEX480Y200B:A8;", {{480, 1}}, 1},
      {"A2>014>X480Y200CEX400Y200B:A8;", {{480, 2}, {400, 1}}, 1},
      // An unknown facing letter keeps the last facing.
      {"A2>014>X480Y200CX400Y200Z:A8;", {{480, 2}, {400, 2}}, 2},
      {"A2>014>X480Y200D:A8;", {{480, 3}}, 3},
      {"A2>014>X480Y200A:A8;", {{480, 0}}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    Scene s(c.line);
    ASSERT_EQ(s.Run(), "ended");
    Sheet sheet = SheetOf(s.g, "P014");
    for (auto [x, dir] : c.cells) EXPECT_TRUE(CellIs(s.Screen(), x, 200, sheet.Frame(dir, 0, kBack))) << x;
    EXPECT_EQ(s.g.script.SpriteDir, c.lastDir);
    EXPECT_EQ(s.g.surf.CleanMap, Surface(600, 400, kBack));
    EXPECT_EQ(s.Screen().Get(479, 200), kScreen);
    EXPECT_EQ(s.Elapsed(), 0u);
    // The prepared sheet stays on Loading; Scratch is back at its effect size.
    EXPECT_EQ(s.g.surf.Loading.Width(), 160);
    EXPECT_EQ(s.g.surf.Scratch.Width(), 600);
    EXPECT_EQ(s.g.surf.Scratch.Height(), 400);
  }
}

TEST(SpriteCommands, MaskKeepsTheBackgroundAroundTheFigure) {
  Scene s("A2>014>X480Y200A:A8;");
  ASSERT_EQ(s.Run(), "ended");
  Sheet sheet = SheetOf(s.g, "P014");
  int clear = 0, opaque = 0;
  for (int y = 1; y < 40; ++y) {
    for (int x = 0; x < 40; ++x) {
      Pixel shown = s.Screen().Get(480 + x, 200 + y);
      if (sheet.At(0, x, 80 + y) == kWhite) {
        ++clear;
        EXPECT_EQ(shown, kBack) << x << "," << y;
      } else if (sheet.At(0, x, 80 + y) == kBlack) {
        ++opaque;
        EXPECT_EQ(shown, sheet.At(0, x, y)) << x << "," << y;
      }
    }
  }
  EXPECT_GT(clear, 0);
  EXPECT_GT(opaque, 0);
}

TEST(SpriteCommands, AkDrawsIntoTheBackgroundSoAgKeepsIt) {
  struct Case {
    const char* line;
    bool kept;
  };
  for (const Case& c :
       {Case{"AK>012>X280Y240A:AG>X280Y240:A8;", true}, Case{"A2>012>X280Y240A:AG>X280Y240:A8;", false}}) {
    SCOPED_TRACE(c.line);
    Scene s(c.line);
    ASSERT_EQ(s.Run(), "ended");
    Sheet sheet = SheetOf(s.g, "P012");
    CellRule want = c.kept ? sheet.Frame(0, 0, kBack) : Plain(kBack);
    EXPECT_TRUE(CellIs(s.Screen(), 280, 240, want));
    EXPECT_TRUE(CellIs(s.g.surf.CleanMap, 280, 240, want));
  }
}

TEST(SpriteCommands, WalkTakesTwoHalfStepsPerCellAtWalkDelayTimes45) {
  struct Case {
    const char* line;
    uint32_t half;
  };
  // The first C after the position is the placement's facing; three more walk three cells.
  for (const Case& c : {Case{"A2>010>X000Y160CCCC:A8;", 90}, Case{"A2>010>X000Y160CW5CCC:A8;", 225}}) {
    SCOPED_TRACE(c.line);
    Scene s(c.line);
    // Half of each of the first two half steps: frame 0 at x 20, then frame 1 at x 40.
    s.ShotsAt({{"a", c.half / 2}, {"b", c.half + c.half / 2}});
    ASSERT_EQ(s.Run(), "ended");
    Sheet sheet = SheetOf(s.g, "P010");
    EXPECT_EQ(s.Elapsed(), 6 * c.half);
    EXPECT_EQ(s.g.script.ArgX, 120);
    EXPECT_EQ(s.g.script.ArgY, 160);
    EXPECT_EQ(s.g.script.WalkDelay, c.half / 45);
    ASSERT_EQ(s.shots.size(), 2u);
    EXPECT_TRUE(CellIs(s.shots["a"], 20, 160, sheet.Frame(2, 0, kBack)));
    EXPECT_TRUE(CellIs(s.shots["a"], 0, 160, Plain(kBack), 20));
    EXPECT_TRUE(CellIs(s.shots["b"], 40, 160, sheet.Frame(2, 1, kBack)));
    // The end: the last half step's frame at 120,160, the way behind it erased; CleanMap untouched.
    EXPECT_TRUE(CellIs(s.Screen(), 120, 160, sheet.Frame(2, 1, kBack)));
    EXPECT_TRUE(CellIs(s.Screen(), 0, 160, Plain(kBack), 120));
    EXPECT_EQ(s.Screen().Get(160, 160), kScreen);
    EXPECT_EQ(s.g.surf.CleanMap, Surface(600, 400, kBack));
  }
}

TEST(SpriteCommands, ThreeLettersAfterThePlaceAreAFacingAndTwoCells) {
  // "X000Y160CCC": the first C faces the sprite right where it is placed; the two after it walk.
  Scene s("A2>010>X000Y160CCC:A8;");
  ASSERT_EQ(s.Run(), "ended");
  EXPECT_EQ(s.Elapsed(), 4u * 90);
  EXPECT_EQ(s.g.script.ArgX, 80);
  EXPECT_EQ(s.g.script.ArgY, 160);
  EXPECT_TRUE(CellIs(s.Screen(), 80, 160, SheetOf(s.g, "P010").Frame(2, 1, kBack)));
  EXPECT_EQ(s.Screen().Get(120, 160), kScreen);
}

TEST(SpriteCommands, FacingLockWalksWithoutTurning) {
  struct Case {
    const char* line;
    int x, dir;
  };
  const Case cases[] = {
      {"A2>010>X200Y160CLBBB:A8;", 80, 2},                  // backwards, still facing right
      {"A2>010>X200Y160CLBLB:A8;", 120, 1},                 // the second L releases the lock
      {"A2>010>X200Y160CL:A2>010>X200Y160CB:A8;", 160, 1},  // every path starts unlocked
      {"AK>010>X200Y160ALCC:A8;", 280, 0},                  // sideways, facing down
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    Scene s(c.line);
    ASSERT_EQ(s.Run(), "ended");
    Sheet sheet = SheetOf(s.g, "P010");
    EXPECT_EQ(s.g.script.ArgX, c.x);
    EXPECT_TRUE(CellIs(s.Screen(), c.x, 160, sheet.Frame(c.dir, 1, kBack)));
  }
}

TEST(SpriteCommands, ErasedCellsComeFromTheChosenBackgroundAndAreTinted) {
  const Pixel tint = Rgb(255, 255, 240);  // merged: sets the low four bits of blue
  struct Case {
    bool restoreFromAlt;
    Pixel restored;
  };
  for (const Case& c : {Case{false, kBack}, Case{true, kAlt}}) {
    SCOPED_TRACE(c.restoreFromAlt);
    Scene s("AG>X280Y240:A2>010>X000Y160CC:A8;");
    s.g.surf.Tint.Clear(tint);
    s.g.script.RestoreFromAlt = c.restoreFromAlt;
    ASSERT_EQ(s.Run(), "ended");
    Pixel want = c.restored | 0x0F;
    EXPECT_TRUE(CellIs(s.Screen(), 280, 240, Plain(want)));
    // The half cell a walking sprite leaves behind gets the tint like the rest of the scene.
    EXPECT_TRUE(CellIs(s.Screen(), 0, 160, Plain(want), 40));
    EXPECT_EQ(s.Screen().Get(279, 240), kScreen);
  }
}

TEST(SpriteCommands, AxDrawsTheUpperStripOrErases) {
  struct Case {
    const char* line;
    bool strip;
  };
  for (const Case& c : {Case{"AX>014>100>120>B:A8;", true}, Case{"AX>014>100>120>E:A8;", false}}) {
    SCOPED_TRACE(c.line);
    Scene s(c.line);
    ASSERT_EQ(s.Run(), "ended");
    Sheet sheet = SheetOf(s.g, "P014");
    EXPECT_TRUE(CellIs(s.Screen(), 100, 120, Plain(kBack), 40, 8));
    EXPECT_TRUE(CellIs(s.Screen(), 100, 128, c.strip ? sheet.Frame(1, 0, kBack) : Plain(kBack), 40, 16));
    EXPECT_TRUE(CellIs(s.Screen(), 100, 144, Plain(kBack), 40, 16));
    EXPECT_EQ(s.g.surf.Scratch.Width(), 600);
    EXPECT_EQ(s.g.surf.CleanMap, Surface(600, 400, kBack));
  }
}

TEST(SpriteCommands, SmallSpritesLayOnTheScreenAndOnlyArKeepsThemInTheBackground) {
  struct Case {
    const char* line;
    bool intoBackground;
  };
  for (const Case& c : {Case{"AU:AR>16>40>280:A8;", true}, Case{"AU:EA>16>40>280:A8;", false}}) {
    SCOPED_TRACE(c.line);
    Scene s(c.line);
    ASSERT_EQ(s.Run(), "ended");
    const Surface* puti = s.g.pictures.Find("Puti");
    ASSERT_NE(puti, nullptr);
    // Entry 16: column 0, y 160, its mask 40 rows below.
    CellRule want = [puti](int px, int py) { return (kScreen & puti->Get(px, 200 + py)) | puti->Get(px, 160 + py); };
    EXPECT_TRUE(CellIs(s.Screen(), 40, 280, want));
    EXPECT_TRUE(CellIs(s.g.surf.CleanMap, 40, 280, c.intoBackground ? want : Plain(kBack)));
  }
}

TEST(SpriteCommands, BalloonRisesAndTheScreenComesBack) {
  Scene s("B1>1>480>200:A8;");
  Surface before = s.Screen();
  s.ShotsAt({{"first", 35}, {"last", 5 * 70 + 35}, {"held", 1000}});
  ASSERT_EQ(s.Run(), "ended");
  ASSERT_EQ(s.shots.size(), 3u);
  // Topmost yellow row of the mark in the strip above the head.
  auto top = [](const Surface& shot) {
    for (int y = 140; y < 240; ++y) {
      for (int x = 480; x < 520; ++x) {
        if (shot.Get(x, y) == Rgb(255, 255, 0)) return y;
      }
    }
    return -1;
  };
  int first = top(s.shots["first"]), last = top(s.shots["last"]);
  EXPECT_GE(first, 205);
  EXPECT_LT(first, 225);
  EXPECT_EQ(first - last, 25);
  EXPECT_EQ(top(s.shots["held"]), last);
  EXPECT_EQ(s.Screen(), before);
  EXPECT_EQ(s.g.win.Playfield->front, before);
}

TEST(SpriteCommands, BalloonKindsTakeTheirTimeAndAnUnknownOneSaysSo) {
  struct Case {
    int n;
    uint32_t ms;
  };
  for (const Case& c : {Case{1, 6 * 70 + 700}, Case{2, 6 * 70 + 700}, Case{3, 11 * 70 + 500}, Case{4, 0}}) {
    SCOPED_TRACE(c.n);
    Scene s("B1>" + std::to_string(c.n) + ">480>200:A8;");
    Surface before = s.Screen();
    s.ShotsAt({{"drawn", 35}});
    ASSERT_EQ(s.Run(), "ended");
    EXPECT_EQ(s.Elapsed(), c.ms);
    EXPECT_EQ(s.Screen(), before);
    const auto& boxes = s.f.backend.MessageBoxes();
    if (c.n == 4) {
      ASSERT_FALSE(boxes.empty());
      EXPECT_EQ(boxes.back().text, "DATA なし。");
    } else {
      EXPECT_TRUE(boxes.empty());
      ASSERT_EQ(s.shots.count("drawn"), 1u);
      // Something is drawn above the head (the sweat drop beside it, at x + 20).
      int x = c.n == 3 ? 500 : 480;
      EXPECT_FALSE(CellIs(s.shots["drawn"], x, 160, Plain(kScreen), 20, 60));
    }
  }
}

TEST(SpriteCommands, WhiteColumnAndItsRestore) {
  {
    Scene s("BA>80>100:A8;");
    ASSERT_EQ(s.Run(), "ended");
    EXPECT_TRUE(CellIs(s.Screen(), 80, 0, Plain(kWhite), 40, 140));
    EXPECT_EQ(s.Screen().Get(80, 140), kScreen);
    EXPECT_EQ(s.Screen().Get(120, 0), kScreen);
  }
  {
    Scene s("BA>80>100:BB>80>100:A8;");
    s.g.surf.Tint.Clear(Rgb(255, 255, 240));
    ASSERT_EQ(s.Run(), "ended");
    EXPECT_TRUE(CellIs(s.Screen(), 80, 0, Plain(kBack | 0x0F), 40, 140));
    EXPECT_EQ(s.Screen().Get(80, 140), kScreen);
  }
}

TEST(SpriteCommands, FixedSpriteCells) {
  {
    Scene s("CC:A8;");
    BattleState& b = s.g.battle;
    b.SlotX[9] = 120, b.SlotY[9] = 160, b.SlotW[9] = b.SlotH[9] = 80, b.SlotScale[9] = 2;
    ASSERT_EQ(s.Run(), "ended");
    EXPECT_TRUE(CellIs(s.Screen(), 480, 200, SheetOf(s.g, "P010").Frame(1, 0, kScreen)));
    // Slot 9 is the character drawn, where it is drawn, at its own size.
    EXPECT_EQ(s.g.state.chr.ChrNo[9], 10);
    EXPECT_EQ(std::vector<int>({b.SlotX[9], b.SlotY[9], b.SlotW[9], b.SlotH[9], b.SlotScale[9]}),
              std::vector<int>({480, 200, 40, 40, 1}));
  }
  {
    Scene s("CC:CD:A8;");
    ASSERT_EQ(s.Run(), "ended");
    EXPECT_TRUE(CellIs(s.Screen(), 480, 200, Plain(kAlt)));
  }
  {
    Scene s("CV:A8;");
    s.g.surf.PartySheets.Clear(kBlack);
    s.g.surf.PartySheets.FillRect(0, 0, 40, 40, Rgb(0, 0, 200));
    ASSERT_EQ(s.Run(), "ended");
    EXPECT_TRUE(CellIs(s.Screen(), 280, 120, Plain(kScreen | Rgb(0, 0, 200))));
    EXPECT_EQ(s.Screen().Get(320, 120), kScreen);
  }
}

TEST(SpriteCommands, CwWipesTheCellFromTheBottomRowUp) {
  Scene s("CW:A8;");
  s.ShotsAt({{"mid", 20 * 170 + 85}});
  ASSERT_EQ(s.Run(), "ended");
  EXPECT_EQ(s.Elapsed(), 40u * 170);
  ASSERT_EQ(s.shots.size(), 1u);
  // 21 rows (159 up to 139) wiped by then.
  EXPECT_TRUE(CellIs(s.shots["mid"], 280, 139, Plain(kBack), 40, 21));
  EXPECT_TRUE(CellIs(s.shots["mid"], 280, 120, Plain(kScreen), 40, 19));
  EXPECT_TRUE(CellIs(s.Screen(), 280, 120, Plain(kBack)));
  EXPECT_EQ(s.Screen().Get(320, 150), kScreen);
}

TEST(SpriteCommands, BrDrawsThePoseOverTheBackground) {
  struct Case {
    int n;
    int x;  // where the figure stands, 0 for none
    int frame;
  };
  for (const Case& c : {Case{1, 220, 0}, Case{2, 225, 1}, Case{3, 0, 0}}) {
    SCOPED_TRACE(c.n);
    Scene s("BR>" + std::to_string(c.n) + ":A8;");
    ASSERT_EQ(s.Run(), "ended");
    Sheet sheet = SheetOf(s.g, "P017");
    CellRule figure = sheet.Frame(2, c.frame, kBack);
    CellRule want = [&](int px, int py) {
      int fx = 200 + px - c.x;
      return c.x && py < 40 && fx >= 0 && fx < 40 ? figure(fx, py) : kBack;
    };
    EXPECT_TRUE(CellIs(s.Screen(), 200, 160, want, 80, 80));
    EXPECT_EQ(s.Screen().Get(199, 160), kScreen);
    EXPECT_EQ(s.g.script.ArgX, c.n);
    EXPECT_EQ(s.g.surf.Scratch.Width(), 600);
  }
}

TEST(SpriteCommands, MalformedArgumentsAreScenarioFaults) {
  for (const char* line : {"A2>014>X480Y2;", "AU:AR>24>0>0:A8;", "AU:EA>-1>0>0:A8;", "AX>014>100000>0>A:A8;"}) {
    SCOPED_TRACE(line);
    Scene s(line);
    EXPECT_EQ(s.Run(), "scenario error");
    const auto& boxes = s.f.backend.MessageBoxes();
    ASSERT_FALSE(boxes.empty());
    EXPECT_NE(boxes.back().text.find("シナリオエラー20行"), std::string::npos) << boxes.back().text;
  }
}

}  // namespace
}  // namespace orun::test
