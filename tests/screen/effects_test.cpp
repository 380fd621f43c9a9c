// The effect frame and effect 11 on the scripted desktop: what the window shows while an effect
// runs, what the play area holds afterwards, and how long it takes on the virtual clock.
#include "screen/effects.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>

#include "core/flags.h"
#include "tests/support/test_game.h"

namespace orun::test {
namespace {

// The white flare's light: each pixel ORed with the complement of RGB(64, 64, 0).
Pixel Flared(Pixel p) {
  return p | Rgb(191, 191, 255);
}

struct Effects : ::testing::Test {
  GameFixture f;
  Game& g = *f.game;
  Surface scene{kPlayWidth, kPlayHeight};
  std::map<std::string, Surface> shots;  // the play area's part of the window at each "shot"

  void SetUp() override {
    WriteScenario(f.dir.Path(), {{2, "A8;"}, {20, "BC:A8;"}});
    ASSERT_EQ(f.Run(), "idle");
    g.win.TitlePanel->visible = false;  // the title menu would cover the play area
    // A scene whose every pixel changes under the flare, so no pixel can pass by accident.
    for (int y = 0; y < kPlayHeight; ++y) {
      for (int x = 0; x < kPlayWidth; ++x) scene.Set(x, y, Rgb(x % 256, y % 256, (x + y) % 128));
    }
    g.win.Playfield->image = scene;
    g.win.Playfield->Refresh();
    g.ui.Present();
    f.backend.onShot = [this](const std::string& name) { shots[name] = Shown(); };
  }

  Surface Shown() {
    Surface play(kPlayWidth, kPlayHeight);
    play.BitBlt(0, 0, kPlayWidth, kPlayHeight, f.backend.Frame(), 0, 0);
    return play;
  }

  // "shot NAME" at each of the given times after now.
  void ShootAt(const std::map<uint32_t, std::string>& times) {
    std::string script;
    uint32_t t0 = f.backend.Now();
    for (const auto& [t, name] : times) script += "@" + std::to_string(t0 + t) + " shot " + name + "\n";
    f.Input(script);
  }
};

TEST_F(Effects, WhiteFlareUncoversBeamsPieceByPieceThenFlaresAndGoesDark) {
  g.state.Flags[flag::AnimationWait] = 100;
  // Piece k of the beams (5 pieces of 60 ms per beam, 14 beams) is on the screen from 60k ms on.
  std::map<uint32_t, std::string> times{{4300, "flare"}, {5000, "dark"}};
  for (int k = 0; k < 70; ++k) times[static_cast<uint32_t>(60 * k + 30)] = "piece" + std::to_string(k);
  ShootAt(times);
  uint32_t t0 = f.backend.Now();
  PlayEffect(g, 11);
  EXPECT_EQ(f.backend.Now() - t0, 14u * 5 * 60 + 200 + 1200);
  ASSERT_EQ(shots.size(), times.size());

  // Each piece uncovers, in its own 100-row band only, a strip at most 7 pixels wide of the
  // flared scene; the fifth piece of a beam lies below the play area and changes nothing.
  const Surface* before = &scene;
  for (int k = 0; k < 70; ++k) {
    const Surface& now = shots["piece" + std::to_string(k)];
    int top = 100 * (k % 5), left = kPlayWidth, right = -1;
    for (int y = 0; y < kPlayHeight; ++y) {
      for (int x = 0; x < kPlayWidth; ++x) {
        Pixel p = now.Get(x, y);
        if (p == before->Get(x, y)) continue;
        ASSERT_TRUE(y >= top && y < top + 100) << "piece " << k << " changed row " << y;
        ASSERT_EQ(p, Flared(scene.Get(x, y))) << "piece " << k << " at " << x << "," << y;
        left = std::min(left, x);
        right = std::max(right, x);
      }
    }
    EXPECT_LE(right - left, 6) << "piece " << k;
    before = &now;
  }
  // After the last beam every column is lit from top to bottom or not at all, and some are lit.
  int litColumns = 0;
  for (int x = 0; x < kPlayWidth; ++x) {
    bool lit = before->Get(x, 0) != scene.Get(x, 0);
    litColumns += lit ? 1 : 0;
    for (int y = 0; y < kPlayHeight; ++y) {
      ASSERT_EQ(before->Get(x, y), lit ? Flared(scene.Get(x, y)) : scene.Get(x, y)) << x << "," << y;
    }
  }
  EXPECT_GT(litColumns, 0);
  EXPECT_LE(litColumns, 14 * 7);

  for (int y = 0; y < kPlayHeight; y += 7) {
    for (int x = 0; x < kPlayWidth; x += 5) {
      ASSERT_EQ(shots["flare"].Get(x, y), Flared(scene.Get(x, y))) << x << "," << y;
      ASSERT_EQ(shots["dark"].Get(x, y), Rgb(64, 64, 0)) << x << "," << y;
    }
  }
  // The play area's bitmap was never drawn on; the window shows it again.
  EXPECT_EQ(g.win.Playfield->image, scene);
  EXPECT_EQ(g.surf.SavedScreen, scene);
  EXPECT_EQ(Shown(), scene);
  EXPECT_TRUE(f.backend.MessageBoxes().empty());
}

TEST_F(Effects, WhiteFlareScalesEachWaitByTheAnimationSetting) {
  // Each of the 72 waits is scaled and rounded on its own: at 33 % a 60 ms piece lasts 20 ms.
  const struct {
    int percent;
    uint32_t ms;
  } cases[] = {{100, 5600}, {70, 70 * 42 + 140 + 840}, {33, 70 * 20 + 66 + 396}, {150, 8400}, {0, 0}};
  for (const auto& c : cases) {
    g.state.Flags[flag::AnimationWait] = static_cast<uint8_t>(c.percent);
    uint32_t t0 = f.backend.Now();
    PlayEffect(g, 11);
    EXPECT_EQ(f.backend.Now() - t0, c.ms) << c.percent << " %";
    EXPECT_EQ(g.win.Playfield->image, scene) << c.percent << " %";
    EXPECT_EQ(g.win.Playfield->front, scene) << c.percent << " %";
  }
}

TEST_F(Effects, BcBringsBackTheMapOnTheLeftAndTheSceneOnTheRightTinted) {
  g.surf.CleanMap.Clear(Rgb(40, 0, 0));
  g.win.Playfield->image.FillRect(0, 0, 300, 400, Rgb(0, 40, 0));
  g.win.Playfield->image.FillRect(300, 0, 300, 400, Rgb(0, 80, 0));
  g.win.Playfield->Refresh();
  g.surf.Tint.Clear(Rgb(255, 255, 0));  // tint: every pixel gets full blue
  g.state.Flags[flag::AnimationWait] = 100;
  ShootAt({{4300, "flare"}});
  uint32_t t0 = f.backend.Now();
  ASSERT_EQ(f.RunScene(20), "ended");
  EXPECT_EQ(f.backend.Now() - t0, 5600u);
  EXPECT_EQ(shots["flare"].Get(10, 10), Flared(Rgb(0, 40, 0)));

  Surface expected(kPlayWidth, kPlayHeight);
  expected.FillRect(0, 0, 300, 400, Rgb(40, 0, 255));
  expected.FillRect(300, 0, 300, 400, Rgb(0, 80, 255));
  EXPECT_EQ(g.win.Playfield->image, expected);
  EXPECT_EQ(Shown(), expected);
}

TEST_F(Effects, NumbersOutsideTheTableShowTheErrorAndUnbuiltOnesDrawNothing) {
  const struct {
    int n;
    bool error;
  } cases[] = {{0, true}, {34, true}, {37, true}, {-1, true}, {1, false}, {2, false}, {33, false}, {36, false}};
  for (const auto& c : cases) {
    // Something drawn straight onto the window before: the effect's end shows the play area again.
    g.win.Playfield->front.Clear(kWhite);
    size_t boxes = f.backend.MessageBoxes().size();
    uint32_t t0 = f.backend.Now();
    PlayEffect(g, c.n);
    ASSERT_EQ(f.backend.MessageBoxes().size(), boxes + (c.error ? 1 : 0)) << c.n;
    if (c.error) {
      const MessageBoxRecord& box = f.backend.MessageBoxes().back();
      EXPECT_EQ(box.text, "AnimesionTraffics Error");
      EXPECT_EQ(box.buttons, MbButtons::Ok);
    }
    EXPECT_EQ(f.backend.Now(), t0) << c.n;
    EXPECT_EQ(g.win.Playfield->image, scene) << c.n;
    EXPECT_EQ(g.win.Playfield->front, scene) << c.n;
  }
}

}  // namespace
}  // namespace orun::test
