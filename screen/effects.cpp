// The entry point of the numbered effects and the frame every effect runs in.
#include "screen/effects.h"

#include "core/game.h"
#include "core/waits.h"

namespace orun {

namespace {

// The screen device of an effect: the play area's front buffer. What is drawn there shows at the
// next present and is wiped by the next refresh; A2's own bitmap stays as it was.
using EffectFn = void (*)(Game&, Surface& screen);

int RandomBelow(Game& g, int n) {
  return static_cast<int>(g.Random() * static_cast<float>(n));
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

// Numbers of the effect table whose drawing is not written yet: the frame around them runs, and
// they draw and wait nothing.
void NotYetDrawn(Game&, Surface&) {}

// The effect of number n, or null for a number the table does not have.
EffectFn EffectOf(int n) {
  if (n == 11) return WhiteFlare;
  if ((n >= 1 && n <= 33) || n == 35 || n == 36) return NotYetDrawn;
  return nullptr;
}

// Effect 2 draws on the play area itself and puts it back, outside the frame of the others. Its
// streaks are not written yet, so only its own save, restore and refresh run.
void Blizzard(Game& g) {
  SaveScreen(g);
  RestoreScreen(g);
  g.win.Playfield->Refresh();
}

}  // namespace

void SaveScreen(Game& g) {
  g.surf.SavedScreen.BitBlt(0, 0, kPlayWidth, kPlayHeight, g.win.Playfield->image, 0, 0);
}

void RebuildPlayArea(Game& g) {
  Surface& play = g.win.Playfield->image;
  play.BitBlt(0, 0, 300, 400, g.surf.CleanMap, 0, 0);
  play.BitBlt(300, 0, 300, 400, g.surf.SavedScreen, 300, 0);
  play.BitBlt(0, 0, 600, 400, g.surf.Tint, 0, 0, Rop::MergePaint);
}

void RestoreScreen(Game& g) {
  g.win.Playfield->image.BitBlt(0, 0, kPlayWidth, kPlayHeight, g.surf.SavedScreen, 0, 0);
}

void PlayEffect(Game& g, int n) {
  if (n == 2) {
    Blizzard(g);
    return;
  }
  Surface& screen = g.win.Playfield->front;
  SaveScreen(g);
  Surfaces& s = g.surf;
  s.Loading.Resize(kPlayWidth, kPlayHeight);
  s.Scratch.Resize(kPlayWidth, kPlayHeight);
  for (Surface* scratch : {&s.LargeScratch, &s.EffectScratch, &s.Loading, &s.Scratch})
    scratch->FillRect(0, 0, kPlayWidth, kPlayHeight, kWhite);

  if (EffectFn effect = EffectOf(n)) {
    effect(g, screen);
  } else {
    g.backend.MessageBox("AnimesionTraffics Error", "ミルファーン", MbIcon::None, MbButtons::Ok);
  }

  PumpEvents(g);
  // The closing picture (36) is left in place.
  if (n != 36) RestoreScreen(g);
  g.win.Playfield->Refresh();
  PumpEvents(g);
}

}  // namespace orun
