// Scene backdrops and light: alternate backgrounds, screen backups, captions and flashes.
#include <algorithm>
#include <string>

#include "base/text_codec.h"
#include "core/game.h"
#include "core/waits.h"
#include "screen/effects.h"
#include "screen/picture_load.h"
#include "script/command_registry.h"
#include "script/script_args.h"

namespace orun {

namespace {

constexpr Pixel kYellow = Rgb(255, 255, 0);
constexpr Pixel kOrange = Rgb(255, 128, 0);

Surface& Play(Game& g) {
  return g.win.Playfield->image;
}

Pixel Grey(int v) {
  v = std::clamp(v, 0, 255);
  return Rgb(v, v, v);
}

// The overlay's tint on the whole of `s`, as every redraw of the field applies it.
void TintAll(Game& g, Surface& s) {
  s.BitBlt(0, 0, kPlayWidth, kPlayHeight, g.surf.Tint, 0, 0, Rop::MergePaint);
}

// Rows of the 20 x 20 haze pattern at (sx, 0) of Loading, ANDed across the alternate background.
void HazeRow(Game& g, int y, int sx) {
  for (int x = 0; x <= 580; x += 20) g.surf.BattleFloor.BitBlt(x, y, 20, 20, g.surf.Loading, sx, 0, Rop::SrcAnd);
}

// The dimmed copy of the scene that sprites are erased from while RestoreFromAlt is set; the shown
// screen is kept in FieldAtBattle for BP and CP.
void BuildAltBackground(Game& g) {
  Surface& floor = g.surf.BattleFloor;
  g.surf.FieldAtBattle.Resize(kPlayWidth, kPlayHeight);
  floor.Resize(kPlayWidth, kPlayHeight);
  floor.BitBlt(0, 0, kPlayWidth, kPlayHeight, g.surf.CleanMap, 0, 0);
  CopyHolderPicture(g, "Txt001");
  for (int p = 1; p <= 8; ++p) {
    HazeRow(g, 40 * p + 60, 20 * p);
    HazeRow(g, 40 * p + 80, 20 * p);
  }
  for (int p = 0; p <= 6; ++p) HazeRow(g, 20 * p, 140 - 20 * p);
  for (int i = 0; i < 4; ++i) floor.Line(0, 200 + 40 * i, kPlayWidth, 200 + 40 * i, Grey(100 + 40 * i));
  TintAll(g, floor);
  g.surf.FieldAtBattle.BitBlt(0, 0, kPlayWidth, kPlayHeight, Play(g), 0, 0);
  Play(g).BitBlt(0, 0, kPlayWidth, kPlayHeight, floor, 0, 0);
}

// One grey pillar: one-pixel columns brightening towards the middle and darkening again.
void GreyPillar(Surface& s, int x, int step, int height) {
  auto column = [&](int k) {
    s.Line(x, 0, x, height, Grey(8 * k));
    ++x;
  };
  for (int k = 0; k <= 32; k += step) column(k);
  for (int k = 32; k >= 0; k -= step) column(k);
}

void GreyPillars(Game& g) {
  Surface& scratch = g.surf.EffectScratch;
  scratch.Clear(kBlack);
  GreyPillar(scratch, 50, 4, 400);
  GreyPillar(scratch, 200, 8, 320);
  GreyPillar(scratch, 320, 8, 300);
  GreyPillar(scratch, 400, 4, 380);
  GreyPillar(scratch, 500, 16, 400);
  Play(g).BitBlt(0, 0, kPlayWidth, kPlayHeight, scratch, 0, 0);
  g.surf.CleanMap.BitBlt(0, 0, kPlayWidth, kPlayHeight, Play(g), 0, 0);
}

void GateBackdrop(Game& g) {
  Surface& play = Play(g);
  Surface& large = g.surf.LargeScratch;
  Surface& actor = g.surf.Scratch;
  CopyHolderPicture(g, "Magic04");
  g.surf.EffectScratch.BitBlt(0, 0, 40, 40, g.surf.Loading, 0, 0);
  actor.Clear(kWhite);
  for (int x = 200; x <= 360; x += 40) actor.StretchBlt(x, 0, 40, 199, g.surf.EffectScratch, 0, 0, 40, 40);
  g.surf.Loading.FillRect(0, 0, 16, 16, Rgb(255, 0, 0));
  // Corners included, as the boxes are drawn: white 0..49, blue 50..100.
  large.FillRect(0, 0, 51, 101, kWhite);
  large.FillRect(50, 0, 51, 101, Rgb(70, 70, 255));
  play.BitBlt(200, 0, 200, 199, actor, 200, 0, Rop::SrcPaint);
  play.StretchBlt(195, 0, 5, 199, large, 0, 0, 10, 10);
  play.StretchBlt(400, 0, 5, 199, large, 50, 0, 10, 10);
  g.surf.CleanMap.BitBlt(80, 0, 440, 200, play, 80, 0);
}

// The white burst at the centre, then the tile that the burst leaves behind.
void WhiteBurst(Game& g) {
  Surface& play = Play(g);
  g.surf.SavedScreen = play;
  for (int r = 0; r <= 20; r += 4) {
    play.FilledCircle(300, 180, r, kWhite, kWhite);
    g.win.Playfield->Refresh();
    WaitPumping(g, 100);
  }
  WaitPumping(g, 800);
  play = g.surf.SavedScreen;
  g.surf.CleanMap.BitBlt(280, 160, 40, 40, g.surf.TileSheet, 0, 0);
  play.BitBlt(280, 160, 40, 40, g.surf.TileSheet, 0, 0);
}

// One caption line under the middle of the screen, a character at a time; the line stays in CleanMap.
void Caption(Game& g, std::string text) {
  PlayArea& play = *g.win.Playfield;
  int y = 20 * g.script.CreditRow + 230;
  int i = 0;
  for (char32_t c : DecodeUtf8(text)) {
    ++i;
    play.foreColor = kWhite;
    play.currentX = 16 * i;
    play.currentY = y;
    play.Print(g.ui, EncodeUtf8(std::u32string_view(&c, 1)));
    play.Refresh();
    PumpEvents(g);
    WaitPumping(g, 85);
  }
  g.surf.CleanMap.BitBlt(0, y, 380, 20, play.image, 0, y);
  PumpEvents(g);
  WaitPumping(g, 170);
  ++g.script.CreditRow;
}

// Two yellow-tinted patches slide apart along the bottom edge; the screen comes back afterwards.
void SlidingPatches(Game& g) {
  Surface& play = Play(g);
  g.surf.LargeScratch.Clear(kYellow);
  g.surf.SavedScreen = play;
  FrameClockStart(g);
  for (int c = 0; c <= 300; c += 60) {
    play.BitBlt(270 - c, 360, 60, 40, g.surf.LargeScratch, 0, 0, Rop::MergePaint);
    play.BitBlt(270 + c, 360, 60, 40, g.surf.LargeScratch, 0, 0, Rop::MergePaint);
    g.win.Playfield->Refresh();
    FrameWait(g, 70);
  }
  play = g.surf.SavedScreen;
}

// A disc of light growing on LargeScratch, merged onto the whole screen frame by frame (CF and CK).
void GrowingLight(Game& g, Pixel colour, int cx, int cy, int maxRadius) {
  Surface& play = Play(g);
  Surface& large = g.surf.LargeScratch;
  large.Clear(kWhite);
  g.surf.SavedScreen = play;
  FrameClockStart(g);
  for (int r = 0; r <= maxRadius; r += 10) {
    large.FilledCircle(cx, cy, r, colour, colour);
    play.BitBlt(0, 0, large.Width(), large.Height(), large, 0, 0, Rop::MergePaint);
    FrameWait(g, 90);
    g.win.Playfield->Refresh();
  }
}

// An orange light opens from the middle line outwards, the screen turns white, and caster 1's
// magic is set for the part of the story that follows.
void SplitFlash(Game& g) {
  Surface& play = Play(g);
  g.surf.LargeScratch.Clear(kOrange);
  play.FillRect(0, 199, kPlayWidth, 3, kWhite);
  g.win.Playfield->Refresh();
  WaitPumping(g, 500);
  for (int c = 40; c <= 200; c += 20) {
    play.BitBlt(0, 200 - c, 600, 40, g.surf.LargeScratch, 0, 0, Rop::MergePaint);
    play.BitBlt(0, 160 + c, 600, 40, g.surf.LargeScratch, 0, 0, Rop::MergePaint);
    g.win.Playfield->Refresh();
    WaitPumping(g, 100);
  }
  play.Clear(kWhite);
  g.win.Playfield->Refresh();
  // The white holds as long as the first flash did.
  WaitPumping(g, 500);
  auto& mastery = g.state.Mastery[1];
  for (int spell = 0; spell <= 26; ++spell) mastery[static_cast<size_t>(spell)] = 10000;
  mastery[27] = -1;
  mastery[28] = -1;
}

// The first drifting shape doubles as a white curtain drawn across the play area from the left.
void WhiteCurtain(Game& g) {
  Shape& curtain = *g.win.Streaks[0];
  curtain.filled = true;
  curtain.fillColor = kWhite;
  curtain.borderColor = kWhite;
  curtain.width = kPlayWidth;
  curtain.height = kPlayHeight;
  curtain.top = 0;
  curtain.left = -kPlayWidth;
  curtain.visible = true;
  for (int x = -kPlayWidth; x <= kPlayWidth; x += 50) {
    curtain.left = x;
    WaitPumping(g, 80);
  }
}

// The golden ball rises over the scene drawn straight onto the window, which then fades to
// white; the kept picture of the play area is only rebuilt at the end.
void GoldenBall(Game& g) {
  Surface& large = g.surf.LargeScratch;
  Surface& loaded = g.surf.Loading;
  Surface& window = g.win.Playfield->front;
  g.surf.SavedScreen = Play(g);
  BuildBall(g, {Rgb(255, 255, 0), Rgb(128, 128, 0), Rgb(64, 64, 0)});
  for (int s = 140; s <= 540; s += 20) {
    window.StretchBlt(100 - s / 2, 300 - s / 2, s, s, loaded, 0, 0, 100, 100, Rop::MergePaint);
    WaitAnimation(g, 50);
  }
  WaitAnimation(g, 800);
  for (int v = 256; v >= 0; v -= 32) {
    large.FillRect(0, 0, 80, 80, Grey(v));
    window.StretchBlt(0, 0, window.Width(), window.Height(), large, 0, 0, 80, 80, Rop::MergePaint);
    g.ui.Present();
  }
  RestoreScreen(g);
}

HandlerFlow DimmedBackground(Game& g, const CommandArgs&) {
  BuildAltBackground(g);
  return HandlerFlow::Next;
}

// The screen as it stood before the dimmed background.
HandlerFlow FieldBack(Game& g, const CommandArgs&) {
  Play(g).BitBlt(0, 0, kPlayWidth, kPlayHeight, g.surf.FieldAtBattle, 0, 0);
  return HandlerFlow::Next;
}

// Sprites are erased from the dimmed background (CM) or from the map again (CN).
HandlerFlow EraseFromDimmed(Game& g, const CommandArgs&) {
  g.script.RestoreFromAlt = true;
  return HandlerFlow::Next;
}

HandlerFlow EraseFromMap(Game& g, const CommandArgs&) {
  g.script.RestoreFromAlt = false;
  return HandlerFlow::Next;
}

HandlerFlow BurstAtCentre(Game& g, const CommandArgs&) {
  WhiteBurst(g);
  return HandlerFlow::Next;
}

HandlerFlow PillarsBackdrop(Game& g, const CommandArgs&) {
  GreyPillars(g);
  return HandlerFlow::Next;
}

HandlerFlow GateOfLight(Game& g, const CommandArgs&) {
  GateBackdrop(g);
  return HandlerFlow::Next;
}

// The lower left of the core's backdrop, where the staff roll's captions start again.
HandlerFlow CoreLowerLeft(Game& g, const CommandArgs&) {
  Play(g).BitBlt(0, 200, 340, 200, g.surf.CoreBackdrop, 0, 200);
  g.surf.CleanMap.BitBlt(0, 200, 340, 200, g.surf.CoreBackdrop, 0, 200);
  g.script.CreditRow = 0;
  return HandlerFlow::Next;
}

HandlerFlow CoreMiddle(Game& g, const CommandArgs&) {
  Play(g).BitBlt(200, 0, 200, 240, g.surf.CoreBackdrop, 200, 0);
  g.surf.CleanMap.BitBlt(200, 0, 200, 240, g.surf.CoreBackdrop, 200, 0);
  g.surf.CleanMap.BitBlt(0, 350, 400, 50, g.surf.CoreBackdrop, 200, 0);
  return HandlerFlow::Next;
}

// A black screen and background; captions start at their first row.
HandlerFlow BlackScreen(Game& g, const CommandArgs&) {
  Play(g).Clear(kBlack);
  g.surf.CleanMap.BitBlt(0, 0, kPlayWidth, kPlayHeight, Play(g), 0, 0);
  g.script.CreditRow = 0;
  return HandlerFlow::Next;
}

HandlerFlow CaptionLine(Game& g, const CommandArgs& a) {
  Caption(g, a.Text(0));
  return HandlerFlow::Next;
}

HandlerFlow PatchesApart(Game& g, const CommandArgs&) {
  SlidingPatches(g);
  return HandlerFlow::Next;
}

HandlerFlow YellowLight(Game& g, const CommandArgs&) {
  GrowingLight(g, kYellow, 300, 0, 150);
  WaitPumping(g, 800);
  Play(g) = g.surf.SavedScreen;
  return HandlerFlow::Next;
}

// The light stays: the right part of the screen becomes background.
HandlerFlow OrangeLightStays(Game& g, const CommandArgs&) {
  GrowingLight(g, kOrange, 420, 260, 80);
  g.surf.CleanMap.BitBlt(320, 0, kPlayWidth - 320, kPlayHeight, Play(g), 320, 0);
  WaitPumping(g, 200);
  return HandlerFlow::Next;
}

HandlerFlow OrangeSplit(Game& g, const CommandArgs&) {
  SplitFlash(g);
  return HandlerFlow::Next;
}

HandlerFlow CurtainOfWhite(Game& g, const CommandArgs&) {
  WhiteCurtain(g);
  return HandlerFlow::Next;
}

HandlerFlow GoldenBallRises(Game& g, const CommandArgs&) {
  GoldenBall(g);
  return HandlerFlow::Next;
}

}  // namespace

void BuildBall(Game& g, const std::array<Pixel, 3>& colours) {
  Surface& large = g.surf.LargeScratch;
  Surface& loaded = g.surf.Loading;
  const int radii[] = {40, 35, 30};
  large.FillRect(0, 0, 100, 100, kWhite);
  for (size_t i = 0; i < 3; ++i) large.FilledCircle(50, 50, radii[i], colours[i], colours[i]);
  // The ball: a flattened lower half under the round upper half.
  loaded.Resize(100, 100);
  loaded.Clear(kWhite);
  for (size_t i = 0; i < 3; ++i) loaded.FilledCircle(50, 50, radii[i], colours[i], colours[i], 0.3);
  loaded.BitBlt(0, 0, 100, 50, large, 0, 0);
}

void RegisterBackdropCommands(CommandMap& t) {
  Register(t, "BJ", DimmedBackground);
  Register(t, "BP", FieldBack);
  Register(t, "CP", FieldBack);
  Register(t, "CM", EraseFromDimmed);
  Register(t, "CN", EraseFromMap);
  Register(t, "BS", BurstAtCentre);
  Register(t, "BW", PillarsBackdrop);
  Register(t, "CX", GateOfLight);
  Register(t, "D7", CoreLowerLeft);
  Register(t, "D9", CoreMiddle);
  Register(t, "AA", BlackScreen);
  Register(t, "CY", CaptionLine);
  Register(t, "BF", PatchesApart);
  Register(t, "CF", YellowLight);
  Register(t, "CK", OrangeLightStays);
  Register(t, "CJ", OrangeSplit);
  Register(t, "D6", CurtainOfWhite);
  Register(t, "AS", GoldenBallRises);
}

}  // namespace orun
