// The special battle commands' effects: self-destruct and the meteor sword (numbered), and the
// bomb, the giant's entrance and the wave cannon (entry points of their own).
#include <algorithm>
#include <vector>

#include "core/game.h"
#include "core/waits.h"
#include "screen/effects.h"
#include "screen/effects_kit.h"
#include "screen/picture_load.h"

namespace orun {

namespace effects {

// 29, "自爆": white rings burst from the actor's feet over the play area itself, which is put
// back afterwards.
void SelfDestruct(Game& g, Surface&) {
  const int actor = g.state.Actor;
  if (actor >= 0 && actor < kBattleSlots) {
    const Target a = TargetOf(g, actor);
    Surface& play = g.win.Playfield->image;
    for (int r = 0; r <= 300; r += 20) {
      play.FilledCircle(Floor(a.cx), a.feet, r, kWhite, kWhite);
      g.win.Playfield->Refresh();
      PumpEvents(g);
      WaitAnimation(g, 100);
    }
  }
  WaitAnimation(g, 800);
  RestoreScreen(g);
}

// 30, "光神流星剣": streaks of light sweep leftwards, then golden rings rain over the screen.
void MeteorSword(Game& g, Surface& screen) {
  Surfaces& s = g.surf;
  Surface& light = s.LargeScratch;
  light.FillRect(0, 0, kPlayWidth, kPlayHeight, Rgb(128, 128, 255));
  for (int streak = 0; streak < 7; ++streak) {
    int y = RandomBelow(g, kPlayHeight);
    int height = RandomBelow(g, 15);
    for (int x = 450; x >= 0; x -= 150) {
      screen.BitBlt(x, y, 150, height, light, x, y, Rop::MergePaint);
      WaitAnimation(g, 60);
    }
  }
  Surface& ring = s.EffectScratch;
  ring.FilledCircle(60, 60, 50, Rgb(128, 128, 255), Rgb(50, 50, 255));
  ring.Circle(60, 60, 50, Rgb(128, 128, 255), 1.0, 10);
  // The rings keep their own pace, whatever the streaks before them took.
  FrameClockStart(g);
  for (int meteor = 0; meteor < 25; ++meteor) {
    int size = RandomBelow(g, 150);
    int x = RandomBetween(g, -50, 149);
    int y = RandomBelow(g, kPlayHeight);
    screen.StretchBlt(x, y, size, size, ring, 0, 0, 120, 120, Rop::MergePaint);
    FrameWait(g, 50);
  }
  WaitAnimation(g, 800);
}

}  // namespace effects

using namespace effects;

void BombLit(Game& g) {
  Surfaces& s = g.surf;
  SaveScreen(g);
  // Not run inside PlayEffect: the scratch it uses is cleared here.
  s.LargeScratch.FillRect(0, 0, 100, 100, kWhite);
  s.Loading.Resize(kPlayWidth, kPlayHeight);
  s.Loading.FillRect(0, 0, kPlayWidth, kPlayHeight, kWhite);
  MakeFlame(s.LargeScratch, s.Loading, Rgb(255, 255, 0), Rgb(128, 128, 0), Rgb(64, 64, 0));
  s.EffectScratch.FillRect(0, 0, kPlayWidth, kPlayHeight, Rgb(16, 16, 0));
}

void BombFuse(Game& g, int slot) {
  const Target t = TargetOf(g, slot);
  for (int y = 0; y <= t.feet - 20; y += 20) {
    g.win.Playfield->front.BitBlt(Floor(t.cx), y, 1, 20, g.surf.EffectScratch, 0, 0, Rop::MergePaint);
    WaitAnimation(g, 60);
  }
}

void BombFlame(Game& g, int slot) { GrowFlame(g, g.win.Playfield->front, g.surf.Loading, TargetOf(g, slot)); }

void BombOut(Game& g) {
  WaitAnimation(g, 1000);
  RestoreScreen(g);
  g.win.Playfield->Refresh();
  PumpEvents(g);
}

void GiantEmergence(Game& g) {
  Surfaces& s = g.surf;
  Surface& play = g.win.Playfield->image;
  Surface& screen = g.win.Playfield->front;
  const Surface& giant = LoadNamedPicture(g, "M032");  // image in the top 400 rows, its mask below
  play.BitBlt(0, 0, 400, 40, s.Tint, 0, 0, Rop::MergePaint);
  // A dark hole opens in the ground.
  FrameClockStart(g);
  for (int r = 0; r <= 280; r += 40) {
    play.FilledCircle(250, 360, r, kBlack, kBlack, 0.3);
    play.BitBlt(0, 250, 540, 150, s.Tint, 0, 250, Rop::MergePaint);
    g.win.Playfield->Refresh();
    FrameWait(g, 70);
    FrameWait(g, 70);
  }
  // The giant rises out of it, composed on LargeScratch over the play area kept in EffectScratch.
  s.EffectScratch.BitBlt(0, 0, kPlayWidth, kPlayHeight, play, 0, 0);
  Surface& frame = s.LargeScratch;
  FrameClockStart(g);
  for (int y = 400; y >= 50; y -= 14) {
    frame.BitBlt(30, 50, 460, 350, s.EffectScratch, 30, 50);
    frame.BitBlt(30, y, 460, 350, giant, 1, 400, Rop::SrcAnd);
    frame.BitBlt(30, y, 460, 350, giant, 1, 0, Rop::SrcPaint);
    frame.BitBlt(30, 50, 460, 350, s.Tint, 30, 50, Rop::MergePaint);
    screen.BitBlt(30, 50, 460, 350, frame, 30, 50);
    FrameWait(g, 70);
    FrameWait(g, 70);
  }
  play.BitBlt(30, 50, 460, 350, giant, 1, 400, Rop::SrcAnd);
  play.BitBlt(30, 50, 460, 350, giant, 1, 0, Rop::SrcPaint);
  play.BitBlt(30, 50, 460, 350, s.Tint, 30, 50, Rop::MergePaint);
  g.win.Playfield->Refresh();
}

void WaveCannonEffect(Game& g) {
  Surfaces& s = g.surf;
  Surface& screen = g.win.Playfield->front;
  Surface& beam = s.LargeScratch;
  SaveScreen(g);
  beam.FillRect(0, 0, 600, 512, Rgb(255, 255, 0));
  beam.FillRect(0, 0, 512, 512, kWhite);
  beam.FilledCircle(128, 128, 128, Rgb(128, 128, 255), Rgb(128, 128, 255), 0.5);
  beam.FilledCircle(128, 128, 123, Rgb(0, 0, 255), Rgb(0, 0, 255), 0.4);
  // The charge: a yellow ball grows as it crosses the screen.
  for (int x = 0, size = 45; x <= 600; x += 60, size += 20) {
    screen.StretchBlt(x - size, 200 - size, 2 * size, 2 * size, beam, 0, 0, 256, 256, Rop::MergePaint);
    WaitAnimation(g, 80);
  }
  WaitAnimation(g, 400);
  // The beam: white lines with a ragged front end, uncovered from the right.
  beam.FillRect(0, 0, 600, 512, kWhite);
  for (int y = 0; y <= 400; y += 2) beam.Line(RandomBelow(g, 50), y, 600, y, kBlack);
  for (int x = 600; x >= -80; x -= 40) {
    screen.BitBlt(x, 0, 100, kPlayHeight, beam, x, 0, Rop::MergePaint);
    WaitAnimation(g, 80);
  }
  WaitAnimation(g, 400);
  beam.FillRect(0, 0, 600, 512, kWhite);
  screen.BitBlt(0, 0, kPlayWidth, kPlayHeight, beam, 0, 0);
  WaitAnimation(g, 400);
  PumpEvents(g);
  RestoreScreen(g);
  g.win.Playfield->Refresh();
}

}  // namespace orun
