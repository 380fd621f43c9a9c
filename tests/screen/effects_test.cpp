// The effect frame and effect 11 on the scripted desktop: what the window shows while an effect
// runs, what the play area holds afterwards, and how long it takes on the virtual clock.
#include "screen/effects.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>

#include "battle/battle_presenter.h"
#include "battle/battle_turns.h"
#include "battle/cast_rules.h"
#include "core/flags.h"
#include "screen/picture_load.h"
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

TEST_F(Effects, BcFlaresAndBringsTheWholeSceneBack) {
  // The map alone differs from the scene on both halves: BC gives back the scene, not the map.
  g.surf.CleanMap.Clear(Rgb(40, 0, 0));
  g.win.Playfield->image.FillRect(0, 0, 300, 400, Rgb(0, 40, 0));
  g.win.Playfield->image.FillRect(300, 0, 300, 400, Rgb(0, 80, 0));
  g.win.Playfield->Refresh();
  const Surface before = g.win.Playfield->image;
  g.state.Flags[flag::AnimationWait] = 100;
  ShootAt({{4300, "flare"}});
  uint32_t t0 = f.backend.Now();
  ASSERT_EQ(f.RunScene(20), "ended");
  EXPECT_EQ(f.backend.Now() - t0, 5600u);
  EXPECT_EQ(shots["flare"].Get(10, 10), Flared(Rgb(0, 40, 0)));
  EXPECT_EQ(g.win.Playfield->image, before);
  EXPECT_EQ(Shown(), before);
}

TEST_F(Effects, NumbersOutsideTheTableShowTheErrorAndLeaveTheScreen) {
  for (int n : {0, 34, 37, -1}) {
    // Something drawn straight onto the window before: the effect's end shows the play area again.
    g.win.Playfield->front.Clear(kWhite);
    size_t boxes = f.backend.MessageBoxes().size();
    uint32_t t0 = f.backend.Now();
    PlayEffect(g, n);
    ASSERT_EQ(f.backend.MessageBoxes().size(), boxes + 1) << n;
    const MessageBoxRecord& box = f.backend.MessageBoxes().back();
    EXPECT_EQ(box.text, "AnimesionTraffics Error");
    EXPECT_EQ(box.buttons, MbButtons::Ok);
    EXPECT_EQ(f.backend.Now(), t0) << n;
    EXPECT_EQ(g.win.Playfield->image, scene) << n;
    EXPECT_EQ(g.win.Playfield->front, scene) << n;
  }
}

// A battle to draw over: three enemies on the left (one of odd width, so its centre falls between
// pixels), the party of three on the right with member 2 fallen, and a free back column.
struct EffectsInBattle : Effects {
  void SetUp() override {
    Effects::SetUp();
    Stage();
  }

  void Stage() {
    BattleState& b = g.battle;
    CharacterTable& c = g.state.chr;
    b = BattleState{};
    c = CharacterTable{};
    for (auto& row : b.BattleGrid) row.fill(1);
    for (int r = 3; r <= 8; ++r) {
      for (int col = 0; col <= 14; ++col) b.BattleGrid[Sz(r)][Sz(col)] = 0;
    }
    g.state.PartyLast = 2;
    const int16_t numbers[] = {1, 5, 6};
    for (int p = 0; p <= 2; ++p) {
      Place(p, 520, 200 + 40 * p, 40, 40);
      c.ChrNo[Sz(p)] = numbers[p];
      c.ChrHP[Sz(p)] = c.ChrMaxHP[Sz(p)] = 100;
    }
    c.ChrHP[2] = 0;
    b.BattleGrid[7][13] = 0;  // the fallen member's cell is free
    Place(10, 40, 120, 80, 80);
    Place(11, 160, 200, 40, 40);
    Place(12, 240, 280, 81, 41);
    for (int e = 10; e <= 12; ++e) c.ChrHP[Sz(e)] = c.ChrMaxHP[Sz(e)] = 50;
    g.magic.SpellSide = 10;
    g.state.Actor = 0;
  }

  // The revival as a battle plays it: the light, the rules raising the fallen on the game's
  // stage, the end.
  void Revive(bool full) {
    BattleModel model = BattleModelOf(g);
    GameStage stage(g);
    ReviveBegins(g, full);
    orun::Revive(model, stage, full);
    ReviveEnds(g);
  }

  void Place(int slot, int x, int y, int w, int h) {
    BattleState& b = g.battle;
    b.SlotX[Sz(slot)] = static_cast<int16_t>(x);
    b.SlotY[Sz(slot)] = static_cast<int16_t>(y);
    b.SlotW[Sz(slot)] = static_cast<int16_t>(w);
    b.SlotH[Sz(slot)] = static_cast<int16_t>(h);
    b.BattleGrid[Sz(y / 40)][Sz(x / 40)] = static_cast<int16_t>(100 + slot);
  }

  static size_t Sz(int i) { return static_cast<size_t>(i); }

  // Pixels of `a` that differ from the scene, within the rectangle (x, y, w, h).
  int ChangedIn(const Surface& a, int x, int y, int w, int h) {
    int n = 0;
    for (int yy = std::max(0, y); yy < std::min(kPlayHeight, y + h); ++yy) {
      for (int xx = std::max(0, x); xx < std::min(kPlayWidth, x + w); ++xx) n += a.Get(xx, yy) != scene.Get(xx, yy);
    }
    return n;
  }
};

// What an effect leaves on the play area's own bitmap.
enum class Leaves {
  Scene,     // drawn on the window only
  Restored,  // drawn on the play area itself, and put back
  Picture,   // the closing picture
};

TEST_F(EffectsInBattle, EveryEffectDrawsOnTheScreenTakesItsWaitsAndLeavesThePlayArea) {
  const struct {
    int n;
    uint32_t ms;      // at the animation setting 100 (the fastest when `upTo` is set)
    uint32_t upTo;    // random sizes: the slowest
    uint32_t atZero;  // frame-paced and pumping waits are not scaled
    Leaves leaves = Leaves::Scene;
  } cases[] = {
      {1, 3 * 10 * 30 + 700, 0, 0},
      {2, 13 * 70, 0, 0, Leaves::Restored},
      {3, (5 + 6 + 8) * 50 + 1000, 0, 0},
      {4, 3 * 10 * 50 + 500, 0, 0},
      {5, 3 * 4 * 80, 3 * 4 * 5 * 80, 0},  // 1 to 5 steps of a bubble's growth
      {6, (5 + 6 + 8) * 100 + 3 * 5 * 80 + 500, 0, 0},
      {7, 3 * 500 + 700, 0, 0},
      {8, 3 * (6 * 30 + 100) + 1000, 0, 0},
      {9, 3 * (5 * 50 + 41 * 40 + 300) + 1000, 0, 0},
      {10, 3 * (6 * 80 + 500), 0, 0},
      {11, 14 * 5 * 60 + 200 + 1200, 0, 0},
      {12, (18 + 15 + 12) * 30 + 3 * 8 * 50 + 1200, 0, 0},
      {13, 3 * 600 + 1200, 0, 0},
      {14, (6 + 7 + 9) * 30 + 1200, 0, 0},
      {15, 9 * 80 + 500 + 800, 0, 0},
      {16, 81 * 80 + 500, 0, 0},
      {17, 3 * 600 + 1500, 0, 0},
      {18, 6 * 30 + 100 + 800, 0, 0},
      {19, 9 * 80 + 500 + 800, 0, 0},
      {21, 25 * 50 + 1000, 0, 0},
      {22, (6 + 7 + 9) * 30 + 1200, 0, 0},
      {23, 11 * 70 + 800 + 800, 0, 0, Leaves::Restored},
      {24, 23 * 80 + 300 + 6 * 80 + 800, 0, 0},
      {25, 22 * 80 + 800 + 3 * 7 * 80 + 1200, 0, 0},
      // Alone, 26 shows its glow with nobody rising (20 alone draws nothing); the revival itself
      // has its own tests below.
      {26, 500 + 1000, 0, 0},
      {27, 700 + 10 * 80 + 1000 + 5 * 100 + 1000, 0, 0},
      {28, 11 * 80 + 7 * 100 + 11 * 80, 0, 0},
      {29, 16 * 100 + 800, 0, 0, Leaves::Restored},
      {30, 7 * 4 * 60 + 25 * 50 + 800, 0, 25 * 50},
      {31, 31 * 80 + 1000 + 16 * 80 + 1200 + 3 * 600 + 5000, 0, 31 * 80 + 1000 + 16 * 80 + 1200 + 3 * 600 + 5000},
      {32, 3 * (90 + 50), 0, 3 * (90 + 50)},
      {33, 3 * (90 + 50), 0, 3 * (90 + 50)},
      {35, 5 * 130, 0, 5 * 130},
      {36, 1500 + 201 * 80, 0, 1500 + 201 * 80, Leaves::Picture},
  };
  const Surface* closing = g.pictures.Find("Ves50sa");
  ASSERT_NE(closing, nullptr);
  for (const auto& c : cases) {
    SCOPED_TRACE("effect " + std::to_string(c.n));
    for (int percent : {100, 0}) {
      Stage();
      g.win.Playfield->image = scene;
      g.win.Playfield->Refresh();
      g.state.Flags[flag::AnimationWait] = static_cast<uint8_t>(percent);
      shots.clear();
      std::map<uint32_t, std::string> times;
      if (percent == 100) {
        for (uint32_t k = 1; k <= 8; ++k) times[c.ms * k / 9] = "at" + std::to_string(k);
        ShootAt(times);
      }
      uint32_t t0 = f.backend.Now();
      PlayEffect(g, c.n);
      uint32_t took = f.backend.Now() - t0;
      if (percent == 0) {
        EXPECT_EQ(took, c.atZero) << "at 0 %";
      } else if (c.upTo == 0) {
        EXPECT_EQ(took, c.ms);
      } else {
        EXPECT_GE(took, c.ms);
        EXPECT_LE(took, c.upTo);
      }
      EXPECT_TRUE(f.backend.MessageBoxes().empty());

      const Surface& play = g.win.Playfield->image;
      EXPECT_EQ(g.win.Playfield->front, play) << "the window shows the play area again";
      switch (c.leaves) {
        case Leaves::Scene:
        case Leaves::Restored:
          EXPECT_EQ(play, scene);
          break;
        case Leaves::Picture:
          EXPECT_EQ(play, *closing);
          break;
      }
      if (percent == 100) {
        ASSERT_EQ(shots.size(), times.size());
        int changed = 0;
        for (const auto& [name, shot] : shots) changed += shot == scene ? 0 : 1;
        EXPECT_GT(changed, 0) << "nothing drawn on the screen";
      }
    }
  }
}

TEST_F(EffectsInBattle, BlizzardSweepsItsStreaksTowardsTheTargetsSide) {
  const Pixel streak = Rgb(127, 127, 255);  // the complement of the streaks' paint
  for (int side : {10, 0}) {
    SCOPED_TRACE(side == 10 ? "against the enemies" : "against the party");
    Stage();
    g.magic.SpellSide = static_cast<uint8_t>(side);
    g.state.Flags[flag::AnimationWait] = 100;
    shots.clear();
    std::map<uint32_t, std::string> times;
    for (uint32_t k = 0; k <= 12; ++k) times[70 * k + 35] = "step" + std::to_string(k);
    ShootAt(times);
    uint32_t t0 = f.backend.Now();
    PlayEffect(g, 2);
    EXPECT_EQ(f.backend.Now() - t0, 13u * 70);
    ASSERT_EQ(shots.size(), 13u);
    for (int k = 0; k <= 12; ++k) {
      const Surface& shot = shots["step" + std::to_string(k)];
      // The streaks come in from the enemies' far side: from the right against the enemies on the
      // left, from the left against the party on the right. What was lit stays lit.
      int offset = side == 10 ? 600 - 100 * k : -600 + 100 * k;
      int first = kPlayWidth, last = -1;
      for (int y = 0; y < kPlayHeight; ++y) {
        for (int x = 0; x < kPlayWidth; ++x) {
          Pixel p = shot.Get(x, y);
          if (p == scene.Get(x, y)) continue;
          ASSERT_EQ(p, scene.Get(x, y) | streak) << k << ": " << x << "," << y;
          ASSERT_TRUE(y >= 70 && y <= 332) << k << ": row " << y;
          first = std::min(first, x);
          last = std::max(last, x);
        }
      }
      if (k == 0) {
        EXPECT_EQ(last, -1) << "the first copy lies beside the screen";
      }
      if (k == 6) {
        EXPECT_GT(last, first) << "all the streaks are on the screen";
      }
      if (last < 0) continue;
      if (side == 10) {
        EXPECT_GE(first, offset) << k;
      } else {
        EXPECT_LT(last, offset + kPlayWidth) << k;
      }
    }
    EXPECT_EQ(g.win.Playfield->image, scene);
    EXPECT_EQ(g.win.Playfield->front, scene);
  }
}

TEST_F(EffectsInBattle, ReviveRaisesTheFallenInTheFreeRowsOfTheBackColumn) {
  const struct {
    int n;
    bool full;
    uint32_t ms;
  } cases[] = {
      // 20: drops down to feet 240 (6) and 280 (7), then five rings each.
      {20, false, (6 + 7) * 100 + 2 * 5 * 80 + 1000},
      // 26: the glow, then seven rings each.
      {26, true, 500 + 2 * 7 * 80 + 1000},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("effect " + std::to_string(c.n));
    Stage();
    BattleState& b = g.battle;
    CharacterTable& ch = g.state.chr;
    g.state.PartyLast = 3;
    Place(3, 520, 320, 40, 40);
    ch.ChrNo[3] = 7;
    ch.ChrHP[1] = ch.ChrHP[3] = 0;
    ch.ChrHP[2] = 100;
    ch.ChrMaxHP[1] = 101;
    ch.ChrMaxHP[3] = 77;
    b.BattleGrid[3][14] = 1;
    b.BattleGrid[4][14] = 110;
    for (int p = 0; p <= 3; ++p) b.SlotCommand[Sz(p)] = 1;
    g.magic.SpellSide = 10;
    g.surf.Tint.Clear(Rgb(255, 255, 0));  // the tint gives every pixel full blue
    g.state.Flags[flag::AnimationWait] = 100;
    uint32_t t0 = f.backend.Now();
    Revive(c.full);
    EXPECT_EQ(f.backend.Now() - t0, c.ms);

    const struct {
      int p;
      int row;
      int hp;
    } risen[] = {{1, 5, c.full ? 101 : 50}, {3, 6, c.full ? 77 : 38}};
    const Surface& play = g.win.Playfield->image;
    for (const auto& r : risen) {
      size_t s = Sz(r.p);
      EXPECT_EQ(b.SlotX[s], 560) << r.p;
      EXPECT_EQ(b.SlotY[s], 40 * r.row) << r.p;
      EXPECT_EQ(b.SlotW[s], 40);
      EXPECT_EQ(b.SlotH[s], 40);
      EXPECT_EQ(b.BattleGrid[Sz(r.row)][14], 100 + r.p) << "the member holds its cell";
      EXPECT_EQ(ch.ChrHP[s], r.hp) << r.p;
      EXPECT_EQ(b.Acted[s], 1);
      EXPECT_EQ(b.SlotCommand[s], 5) << "defends";

      // Its battle pose, masked over the scene and tinted.
      char name[8];
      std::snprintf(name, sizeof name, "P%03d", ch.ChrNo[s]);
      Surface sheet = *g.pictures.Find(name);
      sheet.FillRect(0, 0, 120, 1, kBlack);
      Surface expected(40, 40);
      expected.BitBlt(0, 0, 40, 40, scene, 560, 40 * r.row);
      expected.BitBlt(0, 0, 40, 40, sheet, 40, 80, Rop::SrcAnd);
      expected.BitBlt(0, 0, 40, 40, sheet, 40, 0, Rop::SrcPaint);
      expected.BitBlt(0, 0, 40, 40, g.surf.Tint, 0, 0, Rop::MergePaint);
      Surface drawn(40, 40);
      drawn.BitBlt(0, 0, 40, 40, play, 560, 40 * r.row);
      EXPECT_EQ(drawn, expected) << r.p;
      Surface bare(40, 40);
      bare.BitBlt(0, 0, 40, 40, scene, 560, 40 * r.row);
      bare.BitBlt(0, 0, 40, 40, g.surf.Tint, 0, 0, Rop::MergePaint);
      EXPECT_NE(drawn, bare) << "a sprite, not the bare tint";
    }
    EXPECT_EQ(ChangedIn(play, 0, 0, 600, 400), ChangedIn(play, 560, 200, 40, 80));
    EXPECT_EQ(g.win.Playfield->front, play);
    for (int p : {0, 2}) {
      EXPECT_EQ(b.SlotX[Sz(p)], 520) << p;
      EXPECT_EQ(b.SlotCommand[Sz(p)], 1) << p;
      EXPECT_EQ(b.Acted[Sz(p)], 0) << p;
    }
    EXPECT_EQ(ch.ChrHP[0], 100);
    EXPECT_EQ(ch.ChrHP[2], 100);
    EXPECT_TRUE(f.backend.MessageBoxes().empty());
  }
}

TEST_F(EffectsInBattle, ReviveWithTheBackColumnFullRevivesNobodyAndStillWaits) {
  for (const auto& [n, ms] : {std::pair{20, 1000u}, std::pair{26, 500u + 1000u}}) {
    SCOPED_TRACE("effect " + std::to_string(n));
    Stage();
    for (int row = 3; row <= 7; ++row) g.battle.BattleGrid[Sz(row)][14] = 1;
    BattleState before = g.battle;
    g.state.Flags[flag::AnimationWait] = 100;
    uint32_t t0 = f.backend.Now();
    Revive(n == 26);
    EXPECT_EQ(f.backend.Now() - t0, ms);
    EXPECT_EQ(g.state.chr.ChrHP[2], 0);
    EXPECT_EQ(g.battle.SlotX, before.SlotX);
    EXPECT_EQ(g.battle.SlotY, before.SlotY);
    EXPECT_EQ(g.battle.BattleGrid, before.BattleGrid);
    EXPECT_EQ(g.battle.Acted, before.Acted);
    EXPECT_EQ(g.win.Playfield->image, scene);
    EXPECT_EQ(g.win.Playfield->front, scene);
  }
}

TEST_F(EffectsInBattle, TheBombsFuseComesDownOntoEachTargetAndItsFlameRisesWhereItGoesOff) {
  // Fuse pieces of 20 pixels down to the feet at 200, 240 and 321, 60 ms each; each flame that
  // goes off takes ten 30 ms steps. Which ones go off is the rules' draw (command_rules_test.cpp).
  const uint32_t fuse = (10 + 12 + 16) * 60;
  for (int fired : {0, 1, 3}) {
    SCOPED_TRACE(fired);
    Stage();
    g.state.Flags[flag::AnimationWait] = 100;
    uint32_t t0 = f.backend.Now();
    BombLit(g);
    for (int t = 10; t <= 12; ++t) {
      BombFuse(g, t);
      if (t - 10 < fired) BombFlame(g, t);
    }
    BombOut(g);
    EXPECT_EQ(f.backend.Now() - t0, fuse + static_cast<uint32_t>(fired) * 10 * 30 + 1000);
    EXPECT_EQ(g.win.Playfield->image, scene);
    EXPECT_EQ(g.win.Playfield->front, scene);
  }

  // A misfire: the flame in the thrower's hands, without a fuse.
  Stage();
  g.state.Flags[flag::AnimationWait] = 100;
  shots.clear();
  ShootAt({{200, "flame"}});
  uint32_t t0 = f.backend.Now();
  BombLit(g);
  BombFlame(g, 1);
  BombOut(g);
  EXPECT_EQ(f.backend.Now() - t0, 300u + 1000u);
  EXPECT_GT(ChangedIn(shots["flame"], 480, 180, 120, 100), 0);
  EXPECT_EQ(ChangedIn(shots["flame"], 0, 0, 460, 400), 0);
}

// エルナ's summon: the white dragon slides in over the yellow disc. Along the rows above the light
// ball's path, the disc shows everywhere but where one dragon stands: no row of earlier dragons
// piled behind it, and no black line along its top.
TEST_F(EffectsInBattle, TheSummonedDragonSlidesInAloneOverItsDisc) {
  const Pixel yellow = Rgb(255, 255, 0);
  g.state.Flags[flag::AnimationWait] = 100;
  g.state.chr.ChrNo[1] = 11;
  g.battle.SlotCommandArg[1] = 2;
  g.state.Actor = 1;
  const Surface dragon = LoadNamedPicture(g, "M018");
  const int top = 200 - (dragon.Height() / 2) / 2, maskTop = (dragon.Height() + 1) / 2;
  const int rows[] = {0, 14};  // of the picture: its top row, and one through the wings
  int opaque[2] = {0, 0}, worst[2] = {0, 0}, frames = 0;
  for (int k = 0; k < 2; ++k) {
    for (int x = 0; x < dragon.Width(); ++x) opaque[k] += dragon.Get(x, maskTop + rows[k]) == kBlack;
  }
  f.backend.onShot = [&](const std::string&) {
    const Surface shown = Shown();
    if (shown.Get(390, top) != yellow || shown.Get(390, top + rows[1]) != yellow) return;  // no disc, or the burst
    ++frames;
    for (int k = 0; k < 2; ++k) {
      int covered = 0;
      const int y = top + rows[k];
      for (int x = 380; x < kPlayWidth; ++x) {
        bool onDisc = (x - 500) * (x - 500) + (y - 200) * (y - 200) < 115 * 115;
        covered += onDisc && shown.Get(x, y) != yellow;
      }
      worst[k] = std::max(worst[k], covered);
    }
  };
  std::map<uint32_t, std::string> times;
  for (uint32_t t = 10; t < 6000; t += 10) times[t] = "t" + std::to_string(t);
  ShootAt(times);
  Dragon(g);
  EXPECT_GE(frames, 4);
  for (int k = 0; k < 2; ++k) EXPECT_LE(worst[k], opaque[k]) << "picture row " << rows[k];
}

TEST_F(EffectsInBattle, EntryPointsDrawTakeTheirWaitsAndPutThePlayAreaBack) {
  const struct {
    const char* name;
    void (*run)(Game&);
    uint32_t ms;
    uint32_t atZero;
  } cases[] = {
      // Eight steps of the hole and 26 of the rise, two 70 ms frames each.
      {"giant", GiantEmergence, (8 + 26) * 140, (8 + 26) * 140},
      {"wave cannon", WaveCannonEffect, 11 * 80 + 400 + 18 * 80 + 400 + 400, 0},
      {"heal sparkle", PartyHealSparkle, 7 * 50 + 500, 7 * 50 + 500},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    for (int percent : {100, 0}) {
      Stage();
      g.win.Playfield->image = scene;
      g.win.Playfield->Refresh();
      g.state.Flags[flag::AnimationWait] = static_cast<uint8_t>(percent);
      shots.clear();
      ShootAt({{c.ms / 3, "third"}, {c.ms * 2 / 3, "twothirds"}});
      uint32_t t0 = f.backend.Now();
      c.run(g);
      EXPECT_EQ(f.backend.Now() - t0, percent == 100 ? c.ms : c.atZero);
      const Surface& play = g.win.Playfield->image;
      EXPECT_EQ(g.win.Playfield->front, play);
      if (percent == 100) {
        EXPECT_TRUE(shots["third"] != scene || shots["twothirds"] != scene);
      }
      if (c.run == GiantEmergence) {
        // The monster stands in its rectangle over a black hole that reaches beyond it.
        EXPECT_GT(ChangedIn(play, 30, 50, 460, 350), 0);
        EXPECT_EQ(play.Get(5, 395), kBlack);
        EXPECT_EQ(ChangedIn(play, 0, 0, 600, 270), ChangedIn(play, 30, 50, 460, 220));
      } else {
        EXPECT_EQ(play, scene);
      }
    }
  }
}

}  // namespace
}  // namespace orun::test
