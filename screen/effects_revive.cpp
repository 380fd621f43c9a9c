// Effects 20 and 26, the revive spells: a light over the screen, then over each fallen party member
// as the battle's rules raise it in the back column, drawn there with its battle pose.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "core/game.h"
#include "core/waits.h"
#include "screen/effects.h"
#include "screen/effects_kit.h"
#include "screen/picture_load.h"

namespace orun {

namespace effects {

namespace {

// The member's battle pose (the left-facing column of its sheet) with its mask at (x, y) on
// `onto`, tinted like everything on the field.
void DrawMember(Game& g, Surface& onto, const Surface& sheet, int x, int y) {
  onto.BitBlt(x, y, 40, 40, sheet, 40, 80, Rop::SrcAnd);
  onto.BitBlt(x, y, 40, 40, sheet, 40, 0, Rop::SrcPaint);
  onto.BitBlt(x, y, 40, 40, g.surf.Tint, x, y, Rop::MergePaint);
}

// The light before anyone rises: 20 makes its drops ready, 26 fills the screen with its glow.
void LightUp(Game& g, Surface& screen, bool full) {
  Surfaces& s = g.surf;
  if (!full) {
    Rings(s.LargeScratch, 20, 20, {20, 18, 7}, {Rgb(255, 128, 255), Rgb(255, 64, 255), Rgb(255, 16, 255)});
    return;
  }
  s.LargeScratch.FilledCircle(20, 20, 20, Rgb(0, 0, 255), Rgb(0, 0, 255));
  for (int k = 0; k <= 200; ++k) {
    s.EffectScratch.FillRect(0, 200 - k, kPlayWidth, 1, Rgb(k, k, 255));
    s.EffectScratch.FillRect(0, 200 + k, kPlayWidth, 1, Rgb(k, k, 255));
  }
  screen.BitBlt(0, 0, kPlayWidth, kPlayHeight, s.EffectScratch, 0, 0, Rop::MergePaint);
  WaitAnimation(g, 500);
}

}  // namespace

// 20, "32リフレッシュ", and 26, "128リフレッシュ", played alone: the light, with nobody rising.
void Revival(Game& g, Surface& screen) {
  LightUp(g, screen, false);
  WaitAnimation(g, 1000);
}

void FullRevival(Game& g, Surface& screen) {
  LightUp(g, screen, true);
  WaitAnimation(g, 1000);
}

}  // namespace effects

using namespace effects;

void ReviveBegins(Game& g, bool full) {
  BeginEffectFrame(g);
  LightUp(g, g.win.Playfield->front, full);
}

void ReviveOne(Game& g, int member, bool full) {
  Surface& screen = g.win.Playfield->front;
  Surface& light = g.surf.LargeScratch;
  const Target t = TargetOf(g, member);
  if (full) {
    // A yellow light wells up at the member's cell.
    Grow(g, screen, light, 40, 40, t.cx, t.feet, 60, 120, 10, 80);
  } else {
    // Green drops fall onto the cell and are wiped again before the light wells up from it.
    g.surf.EffectScratch.BitBlt(0, 0, kPlayWidth, kPlayHeight, screen, 0, 0);
    for (int y = 0; y <= t.feet - 40; y += 40) {
      screen.StretchBlt(Floor(t.cx) - 20, y, 40, 40, light, 0, 0, 40, 40, Rop::MergePaint);
      WaitAnimation(g, 100);
    }
    screen.BitBlt(0, 0, kPlayWidth, kPlayHeight, g.surf.EffectScratch, 0, 0);
    Grow(g, screen, light, 40, 40, t.cx, t.feet, 40, 80, 10, 80);
  }
  char name[8];
  std::snprintf(name, sizeof name, "P%03d", std::clamp<int>(g.state.chr.ChrNo[static_cast<size_t>(member)], 0, 999));
  const Surface& sheet = LoadNamedPicture(g, name);
  // A character without a sheet has had the picture error shown; the scratch left on the
  // loading surface is no sprite.
  if (sheet.Width() == 120 && sheet.Height() == 160) {
    // The end of the effect puts the saved play area back: the member goes into both.
    DrawMember(g, g.win.Playfield->image, sheet, t.x, t.y);
    DrawMember(g, g.surf.SavedScreen, sheet, t.x, t.y);
  }
}

void ReviveEnds(Game& g) {
  WaitAnimation(g, 1000);
  EndEffectFrame(g, 20);
}

}  // namespace orun
