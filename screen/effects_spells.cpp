// The battle spells' effects. Pictures are painted on the scratch surfaces in the complement of
// what the screen is to show and merged over it (screen OR NOT picture): white leaves the screen
// as it is, RGB(0, 255, 255) shows red. Colours below are the painted ones.
#include <algorithm>
#include <cmath>

#include "core/game.h"
#include "core/waits.h"
#include "screen/effects.h"
#include "screen/effects_kit.h"
#include "screen/picture_load.h"

namespace orun::effects {

namespace {

// The ball of the healing spells: green rings, paler outside.
void HealingBall(Surface& s) {
  Rings(s, 50, 50, {40, 35, 30}, {Rgb(255, 128, 255), Rgb(255, 64, 255), Rgb(255, 0, 255)});
}

// The seal of the silence spells: a circled "封" in the top left 25 x 25 of `s`.
void Seal(Game& g, Surface& s, Pixel ringOutline, Pixel ring, Pixel inside, Pixel glyph) {
  s.FilledCircle(12, 12, 12, ringOutline, ring);
  s.FilledCircle(12, 12, 10, inside, inside);
  s.DrawText(4, 4, g.ui.Fonts().Render(FontSpec{9, true, false}, "封"), glyph);
}

void SealOverTargets(Game& g, Surface& screen, const Surface& seal, Rop rop, int ms) {
  for (const Target& t : Targets(g)) {
    screen.StretchBlt(Floor(t.cx - 30), Floor(t.cy - 30), 60, 60, seal, 0, 0, 25, 25, rop);
    WaitAnimation(g, ms);
  }
}

// Six rounds of poison bubbles over the rectangle (x, y, w, h) of the screen: the disc on Scratch
// stretched over it with `bubbles` random circles of radius 0 to maxRadius, merged over what the
// rectangle showed at the start.
void PoisonRounds(Game& g, Surface& screen, int x, int y, int w, int h, int maxRadius) {
  Surfaces& s = g.surf;
  Surface& kept = s.EffectScratch;
  Surface& bubbles = s.LargeScratch;
  kept.BitBlt(0, 0, w, h, screen, x, y);
  for (int round = 0; round < 6; ++round) {
    bubbles.StretchBlt(0, 0, w, h, s.Scratch, 0, 0, 100, 100);
    for (int i = 0; i <= 200; ++i) {
      int bx = RandomBelow(g, kPlayWidth), by = RandomBelow(g, kPlayHeight), r = RandomBelow(g, maxRadius + 1);
      bubbles.FilledCircle(bx, by, r, Rgb(255, 128, 255), Rgb(255, 128, 255));
    }
    s.Loading.BitBlt(0, 0, w, h, kept, 0, 0);
    s.Loading.BitBlt(0, 0, w, h, bubbles, 0, 0, Rop::MergePaint);
    screen.BitBlt(x, y, w, h, s.Loading, 0, 0);
    WaitAnimation(g, 30);
  }
  WaitAnimation(g, 100);
}

// A flat dome over the middle of the screen that swells, then the whole screen takes its colour
// (the party-wide shield and strength).
void Dome(Game& g, Surface& screen, Pixel paint) {
  Surface& dome = g.surf.Loading;
  dome.FilledCircle(100, 100, 97, paint, paint, 0.3);
  for (int b = 0; b <= 64; b += 8) {
    screen.StretchBlt(200 - b, 100 - b, 2 * b + 200, 2 * b + 200, dome, 0, 0, 200, 200, Rop::MergePaint);
    WaitAnimation(g, 80);
  }
  WaitAnimation(g, 500);
  CombineScreen(screen, g.surf.LargeScratch, paint, Rop::MergePaint);
  WaitAnimation(g, 800);
}

// The great blast: a 256 x 256 ball (blue on screen, black core) on LargeScratch, and the same
// rings flattened under its top half on Loading.
void NuclearBall(Game& g) {
  Surface& ball = g.surf.LargeScratch;
  Surface& flame = g.surf.Loading;
  ball.FillRect(0, 0, 256, 256, kWhite);
  Rings(ball, 128, 128, {128, 123, 118}, {Rgb(255, 255, 128), Rgb(128, 128, 0), Rgb(1, 1, 0)});
  flame.FillRect(0, 0, 256, 256, kWhite);
  Rings(flame, 128, 128, {128, 123, 118}, {Rgb(255, 255, 0), Rgb(128, 128, 0), Rgb(1, 1, 0)}, 0.3);
  BallOnBase(flame, ball, 256);
}

}  // namespace

// 1, "1ファイア": a red flame rises from each target's feet.
void Fire(Game& g, Surface& screen) {
  MakeFlame(g.surf.LargeScratch, g.surf.Loading, Rgb(0, 255, 255), Rgb(0, 128, 128), Rgb(0, 64, 64));
  for (const Target& t : Targets(g)) GrowFlame(g, screen, g.surf.Loading, t);
  WaitAnimation(g, 700);
}

// 2, "2ブリザード": icy streaks sweep across the play area towards the targets' side.
void Blizzard(Game& g) {
  Surface& play = g.win.Playfield->image;
  Surface& streaks = g.surf.LargeScratch;
  SaveScreen(g);
  streaks.FillRect(0, 0, kPlayWidth, kPlayHeight, kWhite);
  for (int i = 0; i < 16; ++i) {
    int left = RandomBelow(g, 440);
    // The right end lies 160-599 and more than 120 beyond the left.
    int right = RandomBetween(g, std::max(160, left + 121), 599);
    int y = RandomBetween(g, 70, 329);
    int height = RandomBelow(g, 4);
    streaks.FillRect(left, y, right - left + 1, height + 1, Rgb(128, 128, 0));
  }
  // The enemies stand on the left: against them the streaks come in from the right.
  const bool enemies = AgainstEnemies(g);
  for (int k = 0; k <= 12; ++k) {
    int offset = enemies ? 600 - 100 * k : -600 + 100 * k;
    play.BitBlt(offset, 0, kPlayWidth, kPlayHeight, streaks, 0, 0, Rop::MergePaint);
    g.win.Playfield->Refresh();
    WaitAnimation(g, 70);
  }
  RestoreScreen(g);
  g.win.Playfield->Refresh();
}

// 3, "1プラズマ": a bolt with a white core strikes down onto each target in flickering pieces.
void Plasma(Game& g, Surface& screen) {
  Surface& bolt = g.surf.LargeScratch;
  const int widths[] = {20, 14, 8, 2};
  const Pixel paints[] = {Rgb(255, 255, 128), Rgb(255, 255, 0), Rgb(128, 128, 0), Rgb(64, 64, 0)};
  for (int i = 0; i < 4; ++i) bolt.FillRect((20 - widths[i]) / 2, 0, widths[i], 40, paints[i]);
  for (const Target& t : Targets(g)) {
    for (int y = 0; y <= t.feet - 40; y += 40) {
      screen.BitBlt(Floor(t.cx) - 10 + RandomBetween(g, -5, 5), y, 20, 40, bolt, 0, 0, Rop::MergePaint);
      WaitAnimation(g, 50);
    }
  }
  WaitAnimation(g, 1000);
}

// 4, "1ヒーリング": a green glow swells over each target.
void Healing(Game& g, Surface& screen) {
  HealingBall(g.surf.LargeScratch);
  for (const Target& t : Targets(g)) Grow(g, screen, g.surf.LargeScratch, 100, 100, t.cx, t.cy, 1, 60, 6, 50);
  WaitAnimation(g, 500);
}

// 5, "1スリープ": four magenta bubbles swell at random places of each target.
void Sleep(Game& g, Surface& screen) {
  Surface& ball = g.surf.LargeScratch;
  Rings(ball, 50, 50, {40, 35, 30}, {Rgb(128, 255, 128), Rgb(64, 255, 64), Rgb(0, 255, 0)});
  for (const Target& t : Targets(g)) {
    for (int bubble = 0; bubble < 4; ++bubble) {
      int x = t.x + RandomBelow(g, t.w);
      int y = t.y + RandomBelow(g, t.h);
      int size = RandomBetween(g, 5, 44);
      Grow(g, screen, ball, 100, 100, x, y, 1, size, 10, 80);
    }
  }
}

// 6, "4シールド": golden drops fall onto each target, then a ring of light closes round it.
void Shield(Game& g, Surface& screen) {
  Surface& drop = g.surf.LargeScratch;
  Rings(drop, 20, 20, {19, 17, 6}, {Rgb(128, 128, 255), Rgb(64, 64, 255), Rgb(16, 16, 255)});
  for (const Target& t : Targets(g)) {
    g.surf.EffectScratch.BitBlt(0, 0, kPlayWidth, kPlayHeight, screen, 0, 0);
    for (int y = 0; y <= t.feet - 20; y += 40) {
      int x = Floor(t.cx) - 10 + RandomBetween(g, -5, 5);
      screen.StretchBlt(x, y, 20, 20, drop, 0, 0, 40, 40, Rop::MergePaint);
      WaitAnimation(g, 100);
    }
    screen.BitBlt(0, 0, kPlayWidth, kPlayHeight, g.surf.EffectScratch, 0, 0);
    Grow(g, screen, drop, 40, 40, t.cx, t.cy, 40, 60, 5, 80);
  }
  WaitAnimation(g, 500);
}

// 7, "2サイレス": a white seal over each target.
void Silence(Game& g, Surface& screen) {
  Surface& seal = g.surf.Loading;
  seal.FillRect(0, 0, 100, 100, kBlack);
  Seal(g, seal, kWhite, kWhite, kBlack, kWhite);
  SealOverTargets(g, screen, seal, Rop::SrcPaint, 500);
  WaitAnimation(g, 700);
}

// 8, "4ポイズン": green poison bubbles boil over each target.
void Poison(Game& g, Surface& screen) {
  g.surf.Scratch.FilledCircle(50, 50, 40, Rgb(255, 64, 255), Rgb(255, 64, 255));
  for (const Target& t : Targets(g)) PoisonRounds(g, screen, t.x, t.y, t.w, t.h, 11);
  WaitAnimation(g, 1000);
}

// 9, "8ストレンクス": a red glow over each target, then red sparks flicker up and down it.
void Strength(Game& g, Surface& screen) {
  Surface& red = g.surf.LargeScratch;
  Surface& glow = g.surf.EffectScratch;
  red.FillRect(0, 0, kPlayWidth, kPlayHeight, Rgb(0, 255, 255));
  glow.FilledCircle(50, 50, 40, Rgb(128, 255, 255), Rgb(128, 255, 255));
  for (const Target& t : Targets(g)) {
    Grow(g, screen, glow, 100, 100, t.cx, t.cy, 10, 50, 10, 50);
    for (int i = 0; i <= 40; ++i) {
      int x = RandomBetween(g, t.x - 20, t.x + t.w + 20);
      int y = RandomBetween(g, t.y + t.h / 4, t.y + 3 * t.h / 4);
      int width = RandomBelow(g, 4);
      int height = RandomBelow(g, t.h + 1);
      screen.BitBlt(x, y, width, height, red, 0, 0, Rop::MergePaint);
      WaitAnimation(g, 40);
    }
    WaitAnimation(g, 300);
  }
  WaitAnimation(g, 1000);
}

// 10, "8ヒーリング": a pillar of light stands over each target, turning from white to green and
// pink, then the target shows again.
void HealingPillar(Game& g, Surface& screen) {
  Surface& pillar = g.surf.LargeScratch;
  for (const Target& t : Targets(g)) {
    int red = 255;
    for (int green = 255; green >= 95; green -= 32) {
      if (green < 128) red -= 16;
      const Pixel paint = Rgb(red, green, red);
      pillar.FillRect(0, 0, 100, 400, kWhite);
      pillar.FilledCircle(50, 50, 50, paint, paint);
      pillar.FilledCircle(50, 350, 50, paint, paint);
      pillar.FillRect(0, 50, 101, 301, paint);
      screen.StretchBlt(t.x - 20, t.y - 100, t.w + 40, t.h + 200, pillar, 0, 0, 100, 400, Rop::MergePaint);
      WaitAnimation(g, 80);
    }
    WaitAnimation(g, 500);
    screen.BitBlt(t.x - 20, t.y - 100, t.w + 40, t.h + 200, g.surf.SavedScreen, t.x - 20, t.y - 100);
  }
}

// 11, "8ホワイトフレア": beams of light strike down in pieces, then the whole screen flares and
// goes dark.
void WhiteFlare(Game& g, Surface& screen) {
  Surfaces& s = g.surf;
  s.LargeScratch.FillRect(0, 0, kPlayWidth, kPlayHeight, Rgb(64, 64, 0));
  // The flared screen: each pixel ORed with the complement of LargeScratch.
  s.EffectScratch.BitBlt(0, 0, kPlayWidth, kPlayHeight, screen, 0, 0);
  s.EffectScratch.BitBlt(0, 0, kPlayWidth, kPlayHeight, s.LargeScratch, 0, 0, Rop::MergePaint);
  for (int beam = 0; beam < 14; ++beam) {
    int x = RandomBelow(g, 600);
    int width = RandomBelow(g, 8);
    // The last piece lies below the play area; it still costs its wait.
    for (int y = 0; y <= 400; y += 100) {
      screen.BitBlt(x, y, width, 100, s.EffectScratch, x, y);
      WaitAnimation(g, 60);
    }
  }
  screen.BitBlt(0, 0, kPlayWidth, kPlayHeight, s.EffectScratch, 0, 0);
  WaitAnimation(g, 200);
  screen.BitBlt(0, 0, kPlayWidth, kPlayHeight, s.LargeScratch, 0, 0);
  WaitAnimation(g, 1200);
}

// 12, "16ファイア": a fireball flies at each target from the caster's side and bursts.
void FireVolley(Game& g, Surface& screen) {
  Surface& ball = g.surf.LargeScratch;
  Rings(ball, 50, 50, {40, 35, 30}, {Rgb(0, 255, 255), Rgb(0, 128, 128), Rgb(0, 64, 64)});
  const bool enemies = AgainstEnemies(g);
  for (const Target& t : Targets(g)) {
    const int y = Floor(t.cy) - 20;
    // The party stands on the right, the enemies on the left.
    for (int x = enemies ? 600 : -40; enemies ? x + 20 > t.cx : x + 20 < t.cx; x += enemies ? -30 : 30) {
      screen.StretchBlt(x, y, 40, 40, ball, 0, 0, 100, 100, Rop::MergePaint);
      WaitAnimation(g, 30);
    }
    Grow(g, screen, ball, 100, 100, t.cx, t.cy, 1, 60, 8, 50);
  }
  WaitAnimation(g, 1200);
}

// 13, "16ブリザード": a column of ice falls over each target from the top of the screen, lit on
// its left and shaded blue on its right.
void IceColumns(Game& g, Surface& screen) {
  Surfaces& s = g.surf;
  Surface& ice = s.EffectScratch;
  if (CopyHolderPicture(g, "Magic04")) ice.BitBlt(0, 0, 40, 40, s.Loading, 0, 0);
  Surface& edges = s.LargeScratch;
  edges.FillRect(0, 0, 50, 101, kWhite);
  edges.FillRect(50, 0, 51, 101, Rgb(70, 70, 255));
  for (const Target& t : Targets(g)) {
    screen.StretchBlt(t.x, 0, t.w, t.feet, ice, 0, 0, 39, 39, Rop::SrcPaint);
    screen.StretchBlt(t.x - 5, 0, 5, t.feet, edges, 0, 0, 50, 100);
    screen.StretchBlt(t.x + t.w, 0, 5, t.feet, edges, 50, 0, 50, 100);
    WaitAnimation(g, 600);
  }
  WaitAnimation(g, 1200);
}

// 14, "16プラズマ": a burning column, red at its edges and white in its core, strikes down onto
// each target.
void PlasmaColumns(Game& g, Surface& screen) {
  Surface& block = g.surf.EffectScratch;
  const int margins[] = {0, 5, 10, 15, 20, 30};
  const Pixel paints[] = {Rgb(0, 255, 255), Rgb(0, 192, 255), Rgb(0, 128, 255),
                          Rgb(0, 64, 255),  Rgb(0, 0, 255),   Rgb(0, 0, 0)};
  for (int i = 0; i < 6; ++i)
    block.FillRect(margins[i], margins[i], 100 - 2 * margins[i], 100 - 2 * margins[i], paints[i]);
  for (const Target& t : Targets(g)) {
    for (int y = 0; y <= t.feet + 10; y += 40) {
      screen.StretchBlt(t.x - 10, y, t.w + 20, 40, block, 0, 0, 100, 100, Rop::MergePaint);
      WaitAnimation(g, 30);
    }
  }
  WaitAnimation(g, 1200);
}

// 15, "32シールド": a golden dome over the battlefield.
void GreatShield(Game& g, Surface& screen) {
  Dome(g, screen, Rgb(128, 128, 255));
}

// 16, "16スリープ": magenta waves with pale ends drift up the whole screen.
void SleepWaves(Game& g, Surface& screen) {
  Surface& wave = g.surf.Loading;
  wave.FillRect(0, 0, 500, 5, Rgb(0, 255, 0));
  for (int i = 0; i <= 128; ++i) {
    int a = std::max(0, 255 - 2 * i);
    wave.FillRect(i, 0, 1, 5, Rgb(a, 255, a));
    wave.FillRect(499 - i, 0, 1, 5, Rgb(a, 255, a));
  }
  for (int y = 400; y >= 0; y -= 5) {
    screen.BitBlt(RandomBelow(g, 100), y, 500, 5, wave, 0, 0, Rop::MergePaint);
    WaitAnimation(g, 80);
  }
  WaitAnimation(g, 500);
}

// 17, "32サイレス": a yellow seal over each target.
void GreatSilence(Game& g, Surface& screen) {
  Surface& seal = g.surf.Loading;
  Seal(g, seal, Rgb(128, 128, 255), Rgb(64, 64, 255), Rgb(220, 220, 255), Rgb(16, 16, 255));
  SealOverTargets(g, screen, seal, Rop::MergePaint, 600);
  WaitAnimation(g, 1500);
}

// 18, "32ポイズン": poison bubbles boil over the whole screen.
void PoisonCloud(Game& g, Surface& screen) {
  g.surf.Scratch.FilledCircle(50, 50, 40, Rgb(255, 64, 255), Rgb(255, 64, 255));
  PoisonRounds(g, screen, 0, 0, kPlayWidth, kPlayHeight, 31);
  WaitAnimation(g, 800);
}

// 19, "32ストレンクス": a red dome over the battlefield.
void GreatStrength(Game& g, Surface& screen) {
  Dome(g, screen, Rgb(0, 255, 255));
}

// 21, "64ニュークリア": the screen turns blue and a blast swells from the middle of the field.
void Nuclear(Game& g, Surface& screen) {
  CombineScreen(screen, g.surf.LargeScratch, Rgb(255, 255, 0), Rop::MergePaint);
  NuclearBall(g);
  Grow(g, screen, g.surf.Loading, 256, 256, 300, 280, 1, 250, 10, 50);
  WaitAnimation(g, 1000);
}

// 22, "64ヒーリング": a column of green light, white in its middle, rises over each target.
void HealingRain(Game& g, Surface& screen) {
  Surface& band = g.surf.EffectScratch;
  for (int k = 0; k <= 50; ++k) {
    int c = std::max(0, static_cast<int>(std::lround(255.0 - k * 255.0 / 50.0)));
    band.FillRect(k, 0, 101 - 2 * k, 101, Rgb(c, 0, c));
  }
  for (const Target& t : Targets(g)) {
    for (int y = t.feet - 30; y >= -40; y -= 40) {
      screen.StretchBlt(t.x - 10, y, t.w + 20, 40, band, 0, 0, 100, 100, Rop::MergePaint);
      WaitAnimation(g, 30);
    }
  }
  WaitAnimation(g, 1200);
}

// 23, "128ダークフレア": darkness spreads from the bottom right corner, the screen dims, then the
// play area goes black.
void DarkFlare(Game& g, Surface& screen) {
  Surface& dark = g.surf.LargeScratch;
  dark.FilledCircle(50, 50, 50, Rgb(64, 64, 64), Rgb(64, 64, 64));
  for (int k = 50; k <= 350; k += 30) {
    screen.StretchBlt(600 - 2 * k, 400 - k, 2 * k + 50, 2 * k + 50, dark, 0, 0, 100, 100, Rop::SrcAnd);
    WaitAnimation(g, 70);
  }
  CombineScreen(screen, dark, Rgb(64, 64, 64), Rop::SrcAnd);
  WaitAnimation(g, 800);
  // The black goes onto the play area itself; the end of the effect puts the saved one back.
  g.win.Playfield->image.FillRect(0, 0, kPlayWidth, kPlayHeight, kBlack);
  g.win.Playfield->Refresh();
  PumpEvents(g);
  WaitAnimation(g, 800);
}

// 24, "128ホワイトフレア": a blue ball crosses the screen towards the targets' side and bursts
// there.
void GreatWhiteFlare(Game& g, Surface& screen) {
  Surfaces& s = g.surf;
  s.EffectScratch.FilledCircle(50, 50, 50, Rgb(255, 255, 0), Rgb(255, 255, 0));
  const bool enemies = AgainstEnemies(g);
  for (int x = enemies ? 600 : -80; enemies ? x >= -20 : x <= 600; x += enemies ? -28 : 28) {
    screen.BitBlt(x, 150, 100, 100, s.EffectScratch, 0, 0, Rop::MergePaint);
    WaitAnimation(g, 80);
  }
  WaitAnimation(g, 300);
  Surface& burst = s.LargeScratch;
  burst.FillRect(0, 0, 256, 256, kWhite);
  Rings(burst, 128, 128, {128, 118}, {Rgb(255, 255, 128), Rgb(80, 80, 0)});
  for (int k = 150; k <= 300; k += 30) {
    screen.StretchBlt(enemies ? -k : 600 - k, 200 - k, 2 * k, 2 * k, burst, 0, 0, 256, 256, Rop::MergePaint);
    WaitAnimation(g, 80);
  }
  WaitAnimation(g, 800);
}

// 25, "128ヒーリング": a wide band of green light, white in its middle, rises up the screen;
// then white light wells up from each target's feet.
void HealingTide(Game& g, Surface& screen) {
  Surfaces& s = g.surf;
  Surface& band = s.EffectScratch;
  // Every row of the nested boxes is alike: the 40 rows the band shows are all that is painted.
  for (int k = 0; k <= 255; ++k) band.FillRect(k, 0, 511 - 2 * k, 40, Rgb(255 - k, 0, 255 - k));
  for (int y = 550; y >= -100; y -= 30) {
    screen.BitBlt(45, y, 510, 40, band, 0, 0, Rop::MergePaint);
    WaitAnimation(g, 80);
  }
  WaitAnimation(g, 800);
  Surface& disc = s.LargeScratch;
  disc.FillRect(0, 0, 120, 120, kBlack);
  disc.FilledCircle(60, 60, 58, kWhite, kWhite);
  for (const Target& t : Targets(g)) Grow(g, screen, disc, 120, 120, t.cx, t.feet, 60, 120, 10, 80, Rop::SrcPaint);
  WaitAnimation(g, 1200);
}

// 27, "256ニュークリア": the battle seen from afar, then a blast swells on the horizon and its
// shock wave whitens the screen.
void GreatNuclear(Game& g, Surface& screen) {
  Surfaces& s = g.surf;
  Surface& view = s.LargeScratch;
  const Surface& play = g.win.Playfield->image;
  // Bands of the battle squeezed ever flatter towards the horizon.
  view.StretchBlt(0, 290, 600, 110, play, 0, 290, 600, 110);
  view.StretchBlt(0, 230, 600, 60, play, 0, 170, 600, 120);
  view.StretchBlt(0, 200, 600, 30, play, 0, 50, 600, 120);
  view.StretchBlt(0, 194, 600, 6, play, 0, 0, 600, 50);
  // Ground texture: one row of a Txt001 pattern for each of the seven lowest rows of 20 pixels.
  if (CopyHolderPicture(g, "Txt001")) {
    for (int row = 0; row < 7; ++row) {
      for (int x = 0; x < kPlayWidth; x += 20)
        view.BitBlt(x, 260 + 20 * row, 20, 20, s.Loading, 20 * row, 0, Rop::SrcAnd);
    }
  }
  s.Loading.Resize(kPlayWidth, kPlayHeight);
  s.Loading.FillRect(0, 0, kPlayWidth, kPlayHeight, kWhite);
  screen.BitBlt(0, 0, kPlayWidth, kPlayHeight, view, 0, 0);
  CombineScreen(screen, s.EffectScratch, Rgb(255, 255, 0), Rop::MergePaint);
  WaitAnimation(g, 700);
  NuclearBall(g);
  Grow(g, screen, s.Loading, 256, 256, 300, 170, 1, 150, 15, 80);
  WaitAnimation(g, 1000);
  // The shock wave: rays from the blast to the edges, wider each frame until they cover all.
  const int ends[][2] = {{0, 0}, {300, 0}, {599, 0}, {599, 170}, {599, 399}, {300, 399}, {0, 399}, {0, 170}};
  for (int width = 1; width <= 401; width += 100) {
    view.FillRect(0, 0, kPlayWidth, kPlayHeight, kWhite);
    for (const auto& e : ends) view.Line(300, 170, e[0], e[1], kBlack, width);
    screen.BitBlt(0, 0, kPlayWidth, kPlayHeight, view, 0, 0, Rop::MergePaint);
    WaitAnimation(g, 100);
  }
  WaitAnimation(g, 1000);
}

// 28, "512異常爆発": a white blast bursts from the left edge, rays shoot across the screen and
// white bands spread from its middle until the screen is white.
void Explosion(Game& g, Surface& screen) {
  Surface& ball = g.surf.LargeScratch;
  ball.FillRect(0, 0, 256, 256, kWhite);
  Rings(ball, 128, 128, {128, 123, 118}, {Rgb(0, 0, 128), Rgb(128, 128, 255), Rgb(254, 254, 255)});
  for (int a = 200; a <= 400; a += 20) {
    screen.StretchBlt(0, 200 - a, a, 2 * a, ball, 128, 0, 128, 256, Rop::SrcPaint);
    WaitAnimation(g, 80);
  }
  const int ends[][2] = {{350, 0}, {550, 0}, {600, 180}, {600, 320}, {400, 400}, {300, 400}};
  for (int width = 1; width <= 19; width += 3) {
    for (const auto& e : ends) screen.Line(0, 200, e[0], e[1], kWhite, width);
    WaitAnimation(g, 100);
  }
  for (int b = 0; b <= 200; b += 20) {
    screen.FillRect(0, 200 + b, 600, 20, kWhite);
    screen.FillRect(0, 200 - b, 600, 20, kWhite);
    WaitAnimation(g, 80);
  }
}

}  // namespace orun::effects
