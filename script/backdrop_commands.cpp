// Scene backdrops and light: alternate backgrounds, screen backups, captions and flashes.
#include <algorithm>
#include <string>

#include "core/game.h"
#include "base/text_codec.h"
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
  return g.win.A2->image;
}

Pixel Grey(int v) {
  v = std::clamp(v, 0, 255);
  return Rgb(v, v, v);
}

// The overlay's tint on the whole of `s`, as every redraw of the field applies it.
void TintAll(Game& g, Surface& s) {
  s.BitBlt(0, 0, kPlayWidth, kPlayHeight, g.surf.WU, 0, 0, Rop::MergePaint);
}

// Rows of the 20 x 20 haze pattern at (sx, 0) of DB, ANDed across the alternate background.
void HazeRow(Game& g, int y, int sx) {
  for (int x = 0; x <= 580; x += 20) g.surf.EP.BitBlt(x, y, 20, 20, g.surf.DB, sx, 0, Rop::SrcAnd);
}

// The dimmed copy of the scene that sprites are erased from while RestoreFromAlt is 1; the shown
// screen is kept in TP for BP and CP.
void BuildAltBackground(Game& g) {
  Surface& ep = g.surf.EP;
  g.surf.TP.Resize(kPlayWidth, kPlayHeight);
  ep.Resize(kPlayWidth, kPlayHeight);
  ep.BitBlt(0, 0, kPlayWidth, kPlayHeight, g.surf.DF, 0, 0);
  CopyHolderPicture(g, "Txt001");
  for (int p = 1; p <= 8; ++p) {
    HazeRow(g, 40 * p + 60, 20 * p);
    HazeRow(g, 40 * p + 80, 20 * p);
  }
  for (int p = 0; p <= 6; ++p) HazeRow(g, 20 * p, 140 - 20 * p);
  for (int i = 0; i < 4; ++i) ep.Line(0, 200 + 40 * i, kPlayWidth, 200 + 40 * i, Grey(100 + 40 * i));
  TintAll(g, ep);
  g.surf.TP.BitBlt(0, 0, kPlayWidth, kPlayHeight, Play(g), 0, 0);
  Play(g).BitBlt(0, 0, kPlayWidth, kPlayHeight, ep, 0, 0);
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
  Surface& g5 = g.surf.G5;
  g5.Clear(kBlack);
  GreyPillar(g5, 50, 4, 400);
  GreyPillar(g5, 200, 8, 320);
  GreyPillar(g5, 320, 8, 300);
  GreyPillar(g5, 400, 4, 380);
  GreyPillar(g5, 500, 16, 400);
  Play(g).BitBlt(0, 0, kPlayWidth, kPlayHeight, g5, 0, 0);
  g.surf.DF.BitBlt(0, 0, kPlayWidth, kPlayHeight, Play(g), 0, 0);
}

void GateBackdrop(Game& g) {
  Surface& a2 = Play(g);
  Surface& g4 = g.surf.G4;
  Surface& ez = g.surf.EZ;
  CopyHolderPicture(g, "Magic04");
  g.surf.G5.BitBlt(0, 0, 40, 40, g.surf.DB, 0, 0);
  ez.Clear(kWhite);
  for (int x = 200; x <= 360; x += 40) ez.StretchBlt(x, 0, 40, 199, g.surf.G5, 0, 0, 40, 40);
  g.surf.DB.FillRect(0, 0, 16, 16, Rgb(255, 0, 0));
  // Corners included, as the boxes are drawn: white 0..49, blue 50..100.
  g4.FillRect(0, 0, 51, 101, kWhite);
  g4.FillRect(50, 0, 51, 101, Rgb(70, 70, 255));
  a2.BitBlt(200, 0, 200, 199, ez, 200, 0, Rop::SrcPaint);
  a2.StretchBlt(195, 0, 5, 199, g4, 0, 0, 10, 10);
  a2.StretchBlt(400, 0, 5, 199, g4, 50, 0, 10, 10);
  g.surf.DF.BitBlt(80, 0, 440, 200, a2, 80, 0);
}

// The white burst at the centre, then the tile that the burst leaves behind.
void WhiteBurst(Game& g) {
  Surface& a2 = Play(g);
  g.surf.RY = a2;
  for (int r = 0; r <= 20; r += 4) {
    a2.FilledCircle(300, 180, r, kWhite, kWhite);
    g.win.A2->Refresh();
    WaitPumping(g, 100);
  }
  WaitPumping(g, 800);
  a2 = g.surf.RY;
  g.surf.DF.BitBlt(280, 160, 40, 40, g.surf.A5, 0, 0);
  a2.BitBlt(280, 160, 40, 40, g.surf.A5, 0, 0);
}

// One caption line under the middle of the screen, a character at a time; the line stays in DF.
void Caption(Game& g, std::string text) {
  PlayArea& a2 = *g.win.A2;
  int y = 20 * g.script.CreditRow + 230;
  int i = 0;
  for (char32_t c : DecodeUtf8(text)) {
    ++i;
    a2.foreColor = kWhite;
    a2.currentX = 16 * i;
    a2.currentY = y;
    a2.Print(g.ui, EncodeUtf8(std::u32string_view(&c, 1)));
    a2.Refresh();
    PumpEvents(g);
    WaitPumping(g, 85);
  }
  g.surf.DF.BitBlt(0, y, 380, 20, a2.image, 0, y);
  PumpEvents(g);
  WaitPumping(g, 170);
  ++g.script.CreditRow;
}

// Two yellow-tinted patches slide apart along the bottom edge; the screen comes back afterwards.
void SlidingPatches(Game& g) {
  Surface& a2 = Play(g);
  g.surf.G4.Clear(kYellow);
  g.surf.RY = a2;
  FrameClockStart(g);
  for (int c = 0; c <= 300; c += 60) {
    a2.BitBlt(270 - c, 360, 60, 40, g.surf.G4, 0, 0, Rop::MergePaint);
    a2.BitBlt(270 + c, 360, 60, 40, g.surf.G4, 0, 0, Rop::MergePaint);
    g.win.A2->Refresh();
    FrameWait(g, 70);
  }
  a2 = g.surf.RY;
}

// A disc of light growing on G4, merged onto the whole screen frame by frame (CF and CK).
void GrowingLight(Game& g, Pixel colour, int cx, int cy, int maxRadius) {
  Surface& a2 = Play(g);
  Surface& g4 = g.surf.G4;
  g4.Clear(kWhite);
  g.surf.RY = a2;
  FrameClockStart(g);
  for (int r = 0; r <= maxRadius; r += 10) {
    g4.FilledCircle(cx, cy, r, colour, colour);
    a2.BitBlt(0, 0, g4.Width(), g4.Height(), g4, 0, 0, Rop::MergePaint);
    FrameWait(g, 90);
    g.win.A2->Refresh();
  }
}

// An orange light opens from the middle line outwards, the screen turns white, and caster 1's
// magic is set for the part of the story that follows.
void SplitFlash(Game& g) {
  Surface& a2 = Play(g);
  g.surf.G4.Clear(kOrange);
  a2.FillRect(0, 199, kPlayWidth, 3, kWhite);
  g.win.A2->Refresh();
  WaitPumping(g, 500);
  for (int c = 40; c <= 200; c += 20) {
    a2.BitBlt(0, 200 - c, 600, 40, g.surf.G4, 0, 0, Rop::MergePaint);
    a2.BitBlt(0, 160 + c, 600, 40, g.surf.G4, 0, 0, Rop::MergePaint);
    g.win.A2->Refresh();
    WaitPumping(g, 100);
  }
  a2.Clear(kWhite);
  g.win.A2->Refresh();
  // The white holds as long as the first flash did.
  WaitPumping(g, 500);
  auto& mastery = g.state.Mastery[1];
  for (int spell = 0; spell <= 26; ++spell) mastery[static_cast<size_t>(spell)] = 10000;
  mastery[27] = -1;
  mastery[28] = -1;
}

// The first drifting shape doubles as a white curtain drawn across the play area from the left.
void WhiteCurtain(Game& g) {
  Shape& curtain = *g.win.A5B[0];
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
  Surface& g4 = g.surf.G4;
  Surface& db = g.surf.DB;
  Surface& window = g.win.A2->front;
  g.surf.RY = Play(g);
  const int radii[] = {40, 35, 30};
  const Pixel golds[] = {Rgb(255, 255, 0), Rgb(128, 128, 0), Rgb(64, 64, 0)};
  g4.FillRect(0, 0, 100, 100, kWhite);
  for (int i = 0; i < 3; ++i) g4.FilledCircle(50, 50, radii[i], golds[i], golds[i]);
  // The ball: a flattened lower half under the round upper half.
  db.Resize(100, 100);
  db.Clear(kWhite);
  for (int i = 0; i < 3; ++i) db.FilledCircle(50, 50, radii[i], golds[i], golds[i], 0.3);
  db.BitBlt(0, 0, 100, 50, g4, 0, 0);
  for (int s = 140; s <= 540; s += 20) {
    window.StretchBlt(100 - s / 2, 300 - s / 2, s, s, db, 0, 0, 100, 100, Rop::MergePaint);
    WaitAnimation(g, 50);
  }
  WaitAnimation(g, 800);
  for (int v = 256; v >= 0; v -= 32) {
    g4.FillRect(0, 0, 80, 80, Grey(v));
    window.StretchBlt(0, 0, window.Width(), window.Height(), g4, 0, 0, 80, 80, Rop::MergePaint);
    g.ui.Present();
  }
  RebuildPlayArea(g);
}

}  // namespace

void RegisterBackdropCommands(CommandMap& t) {
  t["BJ"] = [](Game& g) {
    BuildAltBackground(g);
    return HandlerFlow::Next;
  };
  auto undoAlt = [](Game& g) {
    Play(g).BitBlt(0, 0, kPlayWidth, kPlayHeight, g.surf.TP, 0, 0);
    return HandlerFlow::Next;
  };
  t["BP"] = undoAlt;
  t["CP"] = undoAlt;
  t["CM"] = [](Game& g) {
    g.script.RestoreFromAlt = 1;
    return HandlerFlow::Next;
  };
  t["CN"] = [](Game& g) {
    g.script.RestoreFromAlt = 0;
    return HandlerFlow::Next;
  };
  t["BS"] = [](Game& g) {
    WhiteBurst(g);
    return HandlerFlow::Next;
  };
  t["BW"] = [](Game& g) {
    GreyPillars(g);
    return HandlerFlow::Next;
  };
  t["CX"] = [](Game& g) {
    GateBackdrop(g);
    return HandlerFlow::Next;
  };
  t["D7"] = [](Game& g) {
    Play(g).BitBlt(0, 200, 340, 200, g.surf.B7B, 0, 200);
    g.surf.DF.BitBlt(0, 200, 340, 200, g.surf.B7B, 0, 200);
    g.script.CreditRow = 0;
    return HandlerFlow::Next;
  };
  t["D9"] = [](Game& g) {
    Play(g).BitBlt(200, 0, 200, 240, g.surf.B7B, 200, 0);
    g.surf.DF.BitBlt(200, 0, 200, 240, g.surf.B7B, 200, 0);
    g.surf.DF.BitBlt(0, 350, 400, 50, g.surf.B7B, 200, 0);
    return HandlerFlow::Next;
  };
  t["AA"] = [](Game& g) {
    Play(g).Clear(kBlack);
    g.surf.DF.BitBlt(0, 0, kPlayWidth, kPlayHeight, Play(g), 0, 0);
    g.script.CreditRow = 0;
    return HandlerFlow::Next;
  };
  t["CY"] = [](Game& g) {
    Caption(g, ReadArg(g));
    return HandlerFlow::Next;
  };
  t["BF"] = [](Game& g) {
    SlidingPatches(g);
    return HandlerFlow::Next;
  };
  t["CF"] = [](Game& g) {
    GrowingLight(g, kYellow, 300, 0, 150);
    WaitPumping(g, 800);
    Play(g) = g.surf.RY;
    return HandlerFlow::Next;
  };
  t["CK"] = [](Game& g) {
    // The light stays: the right part of the screen becomes background.
    GrowingLight(g, kOrange, 420, 260, 80);
    g.surf.DF.BitBlt(320, 0, kPlayWidth - 320, kPlayHeight, Play(g), 320, 0);
    WaitPumping(g, 200);
    return HandlerFlow::Next;
  };
  t["CJ"] = [](Game& g) {
    SplitFlash(g);
    return HandlerFlow::Next;
  };
  t["D6"] = [](Game& g) {
    WhiteCurtain(g);
    return HandlerFlow::Next;
  };
  t["AS"] = [](Game& g) {
    GoldenBall(g);
    return HandlerFlow::Next;
  };
}

}  // namespace orun
