// Backdrops and light: alternate background and backups, captions, flashes, the curtain and the
// golden ball, checked on sampled pixels and on the virtual clock.
#include <gtest/gtest.h>

#include <iterator>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "core/flags.h"
#include "core/game.h"
#include "tests/support/test_game.h"

namespace orun::test {
namespace {

constexpr Pixel kGreen = Rgb(0, 160, 0);
constexpr Pixel kRed = Rgb(200, 0, 0);
constexpr Pixel kBlue = Rgb(0, 0, 200);

// A started game at the title with the given scene lines; scenes are run straight from the test.
struct Scenes {
  GameFixture f;
  Game& g = *f.game;
  explicit Scenes(const std::map<int, std::string>& lines) {
    std::map<int, std::string> all = lines;
    all[2] = "A8;";
    WriteScenario(f.dir.Path(), all);
    EXPECT_EQ(f.Run(), "idle");
    g.surf.Tint.Clear(kWhite);
  }
  Surface& Screen() { return g.win.Playfield->image; }
  // Paints the play area and shows it, as a refresh before the scene would.
  void Paint(Pixel colour) {
    Screen().Clear(colour);
    g.win.Playfield->Refresh();
  }
  // Runs one scene and returns how long it took on the virtual clock.
  uint32_t Run(int line) {
    uint32_t t0 = f.backend.Now();
    EXPECT_EQ(f.RunScene(line), "ended") << line;
    return f.backend.Now() - t0;
  }
  // Scripted screenshots at these virtual times from now, answered by `onShot`.
  void ShotsAfter(const std::vector<uint32_t>& delays) {
    std::string script;
    for (size_t i = 0; i < delays.size(); ++i) {
      script += "@" + std::to_string(f.backend.Now() + delays[i]) + " shot " + std::to_string(i) + "\n";
    }
    f.Input(script);
  }
};

TEST(BackdropCommands, AlternateBackgroundIsShownAndBackupComesBack) {
  for (const char* undo : {"BP", "CP"}) {
    Scenes s({{20, "BJ:A8;"}, {21, std::string(undo) + ":A8;"}});
    Surface& play = s.Screen();
    play.Clear(kGreen);
    play.FillRect(100, 100, 50, 50, kRed);
    const Surface before = play;
    s.g.surf.CleanMap.Clear(Rgb(200, 180, 160));
    const Surface clean = s.g.surf.CleanMap;
    s.g.surf.Tint.FillRect(300, 240, 1, 1, Rgb(255, 255, 0));  // tints blue where it is merged
    ASSERT_EQ(s.Run(20), 0u);
    const Surface& floor = s.g.surf.BattleFloor;
    const Surface* haze = s.g.pictures.Find("Txt001");
    ASSERT_NE(haze, nullptr);
    // Rows from y 100 take pattern p at y 40p + 60 and 40p + 80; the top rows take 140 - 20p.
    EXPECT_EQ(floor.Get(5, 145), clean.Get(5, 145) & haze->Get(40 + 5, 5));
    EXPECT_EQ(floor.Get(33, 385), clean.Get(33, 385) & haze->Get(160 + 13, 5));
    EXPECT_EQ(floor.Get(7, 5), clean.Get(7, 5) & haze->Get(140 + 7, 5));
    EXPECT_EQ(floor.Get(590, 90), clean.Get(590, 90) & haze->Get(60 + 10, 10));
    // Grey lines over the haze, then the overlay on top.
    EXPECT_EQ(floor.Get(10, 200), Rgb(100, 100, 100));
    EXPECT_EQ(floor.Get(599, 320), Rgb(220, 220, 220));
    EXPECT_EQ(floor.Get(300, 240), Rgb(140, 140, 255));
    EXPECT_EQ(play, floor);
    EXPECT_EQ(s.g.win.Playfield->front, floor);
    EXPECT_EQ(s.g.surf.FieldAtBattle, before);
    EXPECT_EQ(s.g.surf.CleanMap, clean);
    ASSERT_EQ(s.Run(21), 0u);
    EXPECT_EQ(play, before) << undo;
  }
}

TEST(BackdropCommands, SpritesEraseFromTheAlternateBackgroundAfterCmUntilCn) {
  // The choice outlasts the scene that made it.
  Scenes s({{20, "CM:AG>X040Y080:A8;"}, {21, "AG>X200Y200:CN:AG>X120Y080:A8;"}});
  s.Paint(kGreen);
  s.g.surf.CleanMap.Clear(kRed);
  s.g.surf.BattleFloor.Clear(kBlue);
  s.Run(20);
  EXPECT_TRUE(s.g.script.RestoreFromAlt);
  s.Run(21);
  EXPECT_FALSE(s.g.script.RestoreFromAlt);
  EXPECT_EQ(s.Screen().Get(45, 85), kBlue);
  EXPECT_EQ(s.Screen().Get(239, 239), kBlue);
  EXPECT_EQ(s.Screen().Get(125, 85), kRed);
  EXPECT_EQ(s.Screen().Get(165, 85), kGreen);
}

TEST(BackdropCommands, CaptionsWriteRowByRowAndStayInTheBackground) {
  Scenes s({{20, "AA:CY>abc:CY>x:A8;"}, {21, "D7:A8;"}, {22, "CY>a:A8;"}});
  s.g.script.CreditRow = 5;
  EXPECT_EQ(s.Run(20), 3 * 85 + 170 + 85 + 170u);
  EXPECT_EQ(s.g.script.CreditRow, 2);
  // What the captions should look like: white letters 16 pixels apart from x 16, rows 20 apart
  // from y 230, on the black of AA.
  Surface expected(600, 400, kBlack);
  const char* letters[] = {"a", "b", "c"};
  for (int i = 0; i < 3; ++i) {
    expected.DrawText(16 * (i + 1), 230, s.g.ui.Fonts().Render(s.g.win.Playfield->font, letters[i]), kWhite);
  }
  expected.DrawText(16, 250, s.g.ui.Fonts().Render(s.g.win.Playfield->font, "x"), kWhite);
  int inked = 0;
  for (int y = 230; y < 270; ++y) {
    for (int x = 0; x < 380; ++x) {
      ASSERT_EQ(s.g.surf.CleanMap.Get(x, y), expected.Get(x, y)) << x << "," << y;
      ASSERT_EQ(s.Screen().Get(x, y), expected.Get(x, y)) << x << "," << y;
      if (expected.Get(x, y) != kBlack) ++inked;
    }
  }
  EXPECT_GT(inked, 20);
  s.Run(21);
  EXPECT_EQ(s.g.script.CreditRow, 0);

  // Exactly the row's strip, 380 x 20, becomes background.
  s.Paint(kGreen);
  s.g.surf.CleanMap.Clear(kRed);
  s.g.script.CreditRow = 7;
  s.Run(22);
  EXPECT_EQ(s.g.script.CreditRow, 8);
  const Surface& clean = s.g.surf.CleanMap;
  for (auto [x, y] : {std::pair{0, 370}, {379, 389}}) EXPECT_EQ(clean.Get(x, y), kGreen) << x << "," << y;
  for (auto [x, y] : {std::pair{0, 369}, {0, 390}, {380, 370}}) EXPECT_EQ(clean.Get(x, y), kRed) << x << "," << y;
}

TEST(BackdropCommands, BackdropsLandOnScreenAndBackground) {
  Scenes s({{20, "BW:A8;"}, {21, "CX:A8;"}, {22, "D7:A8;"}, {23, "D9:A8;"}, {24, "AA:A8;"}});
  s.Paint(kRed);
  s.Run(20);
  // Pillar at x 50 in steps of 4 brightens to its middle pair, then darkens; the one at 500 in
  // steps of 16 has six columns; grey 8 x 32 is held at 255.
  const std::vector<std::pair<int, int>> greys = {{49, 0},   {50, 0}, {54, 128},  {58, 255},  {59, 255},
                                                  {63, 128}, {67, 0}, {501, 128}, {502, 255}, {504, 128}};
  for (auto [x, v] : greys) EXPECT_EQ(s.Screen().Get(x, 10), Rgb(v, v, v)) << x;
  EXPECT_EQ(s.Screen().Get(204, 320), kWhite);  // pillar at 200 reaches down to its height...
  EXPECT_EQ(s.Screen().Get(204, 321), kBlack);  // ...and no further
  EXPECT_EQ(s.g.surf.CleanMap, s.Screen());

  s.Paint(kBlack);
  s.g.surf.CleanMap.Clear(kRed);
  s.Run(21);
  const Surface* gate = s.g.pictures.Find("Magic04");
  ASSERT_NE(gate, nullptr);
  for (int k = 0; k < 5; ++k) EXPECT_EQ(s.Screen().Get(200 + 40 * k + 13, 0), gate->Get(13, 0)) << k;
  EXPECT_EQ(s.Screen().Get(197, 50), kWhite);
  EXPECT_EQ(s.Screen().Get(402, 198), Rgb(70, 70, 255));
  EXPECT_EQ(s.Screen().Get(402, 199), kBlack);
  EXPECT_EQ(s.Screen().Get(100, 50), kBlack);
  EXPECT_EQ(s.g.surf.CleanMap.Get(80, 50), kBlack);  // x 80..519, y 0..199 becomes background
  EXPECT_EQ(s.g.surf.CleanMap.Get(79, 50), kRed);
  EXPECT_EQ(s.g.surf.CleanMap.Get(300, 200), kRed);
  EXPECT_EQ(s.g.surf.CleanMap.Get(402, 50), Rgb(70, 70, 255));

  Surface& backdrop = s.g.surf.CoreBackdrop;
  for (int y = 0; y < 400; ++y) {
    for (int x = 0; x < 600; ++x) backdrop.Set(x, y, Rgb(x % 256, y % 256, 77));
  }
  s.Paint(kGreen);
  s.g.surf.CleanMap.Clear(kGreen);
  s.g.script.CreditRow = 3;
  s.Run(22);
  EXPECT_EQ(s.g.script.CreditRow, 0);
  for (Surface* on : {&s.Screen(), &s.g.surf.CleanMap}) {
    EXPECT_EQ(on->Get(5, 205), backdrop.Get(5, 205));
    EXPECT_EQ(on->Get(339, 399), backdrop.Get(339, 399));
    EXPECT_EQ(on->Get(340, 300), kGreen);
    EXPECT_EQ(on->Get(5, 199), kGreen);
  }
  s.Paint(kGreen);
  s.g.surf.CleanMap.Clear(kGreen);
  s.Run(23);
  for (Surface* on : {&s.Screen(), &s.g.surf.CleanMap}) {
    EXPECT_EQ(on->Get(250, 10), backdrop.Get(250, 10));
    EXPECT_EQ(on->Get(399, 239), backdrop.Get(399, 239));
    EXPECT_EQ(on->Get(250, 240), kGreen);
  }
  EXPECT_EQ(s.g.surf.CleanMap.Get(0, 350), backdrop.Get(200, 0));  // the strip below comes from the top
  EXPECT_EQ(s.g.surf.CleanMap.Get(399, 399), backdrop.Get(599, 49));
  EXPECT_EQ(s.g.surf.CleanMap.Get(400, 399), kGreen);
  EXPECT_EQ(s.Screen().Get(0, 350), kGreen);

  s.g.script.CreditRow = 4;
  s.Run(24);
  EXPECT_EQ(s.Screen(), Surface(600, 400, kBlack));
  EXPECT_EQ(s.g.surf.CleanMap, Surface(600, 400, kBlack));
  EXPECT_EQ(s.g.script.CreditRow, 0);
}

TEST(BackdropCommands, TimedCommandsLastTheirLengthOnTheClock) {
  struct Case {
    const char* line;
    uint32_t ms;
  };
  const Case cases[] = {
      {"BS:A8;", 6 * 100 + 800},
      {"BF:A8;", 6 * 70},
      {"CF:A8;", 16 * 90 + 800},
      {"CK:A8;", 9 * 90 + 200},
      {"CJ:A8;", 500 + 9 * 100 + 500},
      {"CY>abc:A8;", 3 * 85 + 170},
      {"D6:A8;", 25 * 80},
      {"BJ:BP:BW:CX:D7:D9:AA:CM:CN:A8;", 0},
  };
  std::map<int, std::string> lines;
  for (size_t i = 0; i < std::size(cases); ++i) lines[20 + static_cast<int>(i)] = cases[i].line;
  Scenes s(lines);
  for (size_t i = 0; i < std::size(cases); ++i)
    EXPECT_EQ(s.Run(20 + static_cast<int>(i)), cases[i].ms) << cases[i].line;
}

TEST(BackdropCommands, GoldenBallWaitsScaleWithTheAnimationSetting) {
  // 21 sizes of 50 ms, then 800 ms, all scaled by the animation wait.
  for (auto [percent, ms] : {std::pair{100, 1850u}, {70, 735u + 560u}, {150, 1575u + 1200u}, {0, 0u}}) {
    Scenes s({{20, "AS:A8;"}});
    s.g.state.Flags[flag::AnimationWait] = static_cast<uint8_t>(percent);
    EXPECT_EQ(s.Run(20), ms) << percent;
  }
}

TEST(BackdropCommands, GoldenBallDrawsOnTheWindowAndGivesThePlayAreaBackAtTheEnd) {
  Scenes s({{20, "AS:A8;"}});
  s.g.state.Flags[flag::AnimationWait] = 100;
  s.Paint(Rgb(40, 40, 40));
  s.Screen().FillRect(500, 300, 10, 10, kRed);
  const Surface before = s.Screen();
  s.g.surf.CleanMap.Clear(kBlue);
  s.g.surf.Tint.Clear(Rgb(255, 0, 255));  // merged: green to full
  // While the ball grows (0..1050 ms) and while it is held (..1850 ms).
  s.ShotsAfter({500, 1500});
  int shots = 0;
  s.f.backend.onShot = [&](const std::string& name) {
    ++shots;
    EXPECT_EQ(s.Screen(), before) << name;
    // The ball's centre is the innermost flattened disc (64, 64, 0), merged over the grey.
    EXPECT_EQ(s.g.win.Playfield->front.Get(100, 300), Rgb(191, 191, 255)) << name;
    EXPECT_EQ(s.f.backend.Frame().Get(100, 300), Rgb(191, 191, 255)) << name;
    EXPECT_EQ(s.g.win.Playfield->front.Get(590, 10), Rgb(40, 40, 40)) << name;
  };
  s.Run(20);
  EXPECT_EQ(shots, 2);
  // The whole screen as it was: neither the map copy nor the overlay is laid over it again.
  EXPECT_EQ(s.Screen(), before);
  EXPECT_EQ(s.g.win.Playfield->front, s.Screen());
  EXPECT_EQ(s.g.surf.SavedScreen, before);
}

TEST(BackdropCommands, FlashesRestoreTheScreenOrLeaveTheirLight) {
  Scenes s({{20, "BF:A8;"}, {21, "CF:A8;"}, {22, "CK:A8;"}, {23, "BS:A8;"}, {24, "CJ:A8;"}});
  s.Paint(kGreen);
  const Surface before = s.Screen();
  for (int line : {20, 21}) {
    s.Run(line);
    EXPECT_EQ(s.Screen(), before) << line;
  }

  // CK keeps its orange disc at 420,260 and makes the right part of the screen background.
  s.Paint(kBlack);
  s.g.surf.CleanMap.Clear(Rgb(9, 9, 9));
  s.Run(22);
  EXPECT_EQ(s.Screen().Get(420, 260), Rgb(0, 127, 255));
  EXPECT_EQ(s.Screen().Get(420, 345), kBlack);
  EXPECT_EQ(s.g.surf.CleanMap.Get(420, 260), Rgb(0, 127, 255));
  EXPECT_EQ(s.g.surf.CleanMap.Get(320, 10), kBlack);
  EXPECT_EQ(s.g.surf.CleanMap.Get(319, 10), Rgb(9, 9, 9));

  // BS ends with tile 0 of the sheet at 280,160 on the restored screen and in CleanMap.
  s.Paint(kGreen);
  s.g.surf.TileSheet = Surface(80, 80, Rgb(1, 2, 3));
  s.g.surf.CleanMap.Clear(kRed);
  s.Run(23);
  EXPECT_EQ(s.Screen().Get(300, 180), Rgb(1, 2, 3));
  EXPECT_EQ(s.Screen().Get(300, 200), kGreen);
  EXPECT_EQ(s.Screen().Get(321, 180), kGreen);
  EXPECT_EQ(s.g.surf.CleanMap.Get(319, 199), Rgb(1, 2, 3));
  EXPECT_EQ(s.g.surf.CleanMap.Get(300, 200), kRed);

  // CJ leaves a white screen and gives caster 1 its fixed magic.
  auto& mastery = s.g.state.Mastery;
  mastery[0].fill(5);
  mastery[1].fill(5);
  s.Run(24);
  EXPECT_EQ(s.Screen(), Surface(600, 400, kWhite));
  EXPECT_EQ(mastery[1][0], 10000);
  EXPECT_EQ(mastery[1][26], 10000);
  EXPECT_EQ(mastery[1][27], -1);
  EXPECT_EQ(mastery[1][28], -1);
  EXPECT_EQ(mastery[1][29], 5);
  EXPECT_EQ(mastery[0][0], 5);
}

TEST(BackdropCommands, CurtainSweepsAcrossAndStaysRightOfThePlayArea) {
  Scenes s({{20, "D6:A8;"}});
  s.Paint(kBlack);
  // At 40 ms the curtain waits at -600, off the play area; the step to 0 at 960 ms covers it.
  s.ShotsAfter({40, 1000});
  std::vector<std::pair<int, Pixel>> seen;
  s.f.backend.onShot = [&](const std::string&) {
    seen.emplace_back(s.g.win.Streaks[0]->left, s.f.backend.Frame().Get(400, 300));
  };
  s.Run(20);
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0], (std::pair<int, Pixel>{-600, kBlack}));
  EXPECT_EQ(seen[1], (std::pair<int, Pixel>{0, kWhite}));
  const Shape& curtain = *s.g.win.Streaks[0];
  EXPECT_EQ(curtain.left, 600);
  EXPECT_EQ(curtain.top, 0);
  EXPECT_EQ(curtain.width, 600);
  EXPECT_EQ(curtain.height, 400);
  EXPECT_TRUE(curtain.visible);
  EXPECT_EQ(curtain.fillColor, kWhite);
  EXPECT_EQ(curtain.borderColor, kWhite);
}

}  // namespace
}  // namespace orun::test
