// The scenes' effects: the title card, the flashes, the rising light and the closing picture, and
// the party's healing sparkle outside battle. Their waits keep the window responsive, or keep a
// pace of their own; the animation setting does not shorten them.
#include <algorithm>
#include <cmath>

#include "core/flags.h"
#include "core/game.h"
#include "core/waits.h"
#include "screen/effects.h"
#include "screen/effects_kit.h"
#include "screen/panels.h"
#include "screen/picture_load.h"

namespace orun {

namespace {

// The staff credits of the title card and the closing picture.
constexpr const char* kTitleCredits[] = {"企画・脚本・プログラム　オルン工房", "音楽・グラフィック　オルン工房"};
constexpr const char* kClosingCredits[] = {"企画・制作　オルン工房", "遊んでくれて、ありがとう"};
// The scenario sets this flag to show the closing credits on the hint line.

// The window is always laid out at 96 pixels per inch, 15 twips a pixel: the title's and the
// credits' point sizes for that screen.
constexpr int kTitlePoints = 47;
constexpr int kCreditPoints = 12;

void Flashes(Game& g, Surface& screen, Pixel (*paint)(int p)) {
  FrameClockStart(g);
  for (int p : {255, 129, 2}) {
    effects::CombineScreen(screen, g.surf.LargeScratch, paint(p), Rop::MergePaint);
    FrameWait(g, 90);
    g.win.Playfield->Refresh();
    FrameWait(g, 50);
  }
}

}  // namespace

namespace effects {

// 31: the title card. The game's title and a rule under it are cut out of a green gradient and
// uncovered bit by bit, then the credits line by line.
void TitleCard(Game& g, Surface& screen) {
  Surfaces& s = g.surf;
  Surface& gradient = s.LargeScratch;
  for (int y = 80; y <= 400; ++y) {
    int c = 512 - (y - 80);
    int half = std::min(255, static_cast<int>(std::nearbyint(c / 2.0)));
    gradient.FillRect(0, y, kPlayWidth, 1, Rgb(half, 255, half));
  }
  Surface& cut = s.EffectScratch;
  cut.FillRect(0, 0, kPlayWidth, kPlayHeight, kBlack);
  FontRasterizer& fonts = g.ui.Fonts();
  cut.DrawText(140, 115, fonts.Render(FontSpec{kTitlePoints, true, false}, "ミルファーン"), kWhite);
  cut.FillRect(80, 180, 441, 4, kWhite);
  cut.DrawText(217, 210, fonts.Render(FontSpec{kCreditPoints, false, false}, kTitleCredits[0]), kWhite);
  cut.DrawText(253, 226, fonts.Render(FontSpec{kCreditPoints, false, false}, kTitleCredits[1]), kWhite);
  gradient.BitBlt(0, 0, kPlayWidth, kPlayHeight, cut, 0, 0, Rop::SrcAnd);

  // The rule from the middle outwards.
  for (int x = 300; x >= 0; x -= 10) {
    screen.BitBlt(x, 180, kPlayWidth - 2 * x, 4, gradient, x, 180);
    WaitPumping(g, 80);
  }
  WaitPumping(g, 1000);
  // The title from the rule upwards.
  for (int y = 175; y >= 100; y -= 5) {
    screen.BitBlt(0, y, kPlayWidth, 180 - y, gradient, 0, y);
    WaitPumping(g, 80);
  }
  WaitPumping(g, 1200);
  const int strips[][2] = {{185, 210}, {240, 226}, {253, 242}};
  for (const auto& strip : strips) {
    screen.BitBlt(strip[0], strip[1], 400, 15, gradient, strip[0], strip[1]);
    WaitPumping(g, 600);
  }
  WaitPumping(g, 5000);
}

// 32: three blue flashes, each fainter in colour and brighter on screen.
void SceneFlash(Game& g, Surface& screen) {
  Flashes(g, screen, [](int p) { return Rgb(p, p, 0); });
}

// 33: the same in red, at the end of a boss.
void BossEndFlash(Game& g, Surface& screen) {
  Flashes(g, screen, [](int p) { return Rgb(0, p, p); });
}

// 35: a blue light swells as it drifts down from the top right.
void RisingLight(Game& g, Surface& screen) {
  Surface& ball = g.surf.LargeScratch;
  Rings(ball, 50, 50, {40, 35, 30}, {Rgb(255, 255, 128), Rgb(255, 255, 64), Rgb(255, 255, 0)});
  for (int p = 0; p <= 100; p += 25) {
    screen.StretchBlt(p + 320, p, 3 * p, 3 * p, ball, 0, 0, 100, 100, Rop::MergePaint);
    WaitPumping(g, 130);
  }
}

// 36: the closing picture slides up from the bottom of the screen and stays.
void ClosingPicture(Game& g, Surface& screen) {
  if (!CopyHolderPicture(g, "Ves50sa")) return;
  const Surface& picture = g.surf.Loading;
  WaitPumping(g, 1500);
  const bool credits = g.state.Flags[flag::ClosingCredits] == 1;
  for (int y = 400; y >= 0; y -= 2) {
    screen.BitBlt(0, y, kPlayWidth, kPlayHeight, picture, 0, 0);
    if (credits && y == 320) ShowHint(g, kClosingCredits[0]);
    if (credits && y == 160) ShowHint(g, kClosingCredits[1]);
    WaitPumping(g, 80);
  }
  // Onto the play area itself, so that it stays when the effect ends.
  g.win.Playfield->image.BitBlt(0, 0, kPlayWidth, kPlayHeight, picture, 0, 0);
}

}  // namespace effects

void PartyHealSparkle(Game& g) {
  Surface& screen = g.win.Playfield->front;
  Surface& ball = g.surf.LargeScratch;
  SaveScreen(g);
  ball.FillRect(0, 0, 100, 100, kWhite);
  effects::Rings(ball, 50, 50, {40, 35, 30}, {Rgb(255, 128, 255), Rgb(255, 64, 255), Rgb(255, 0, 255)});
  FrameClockStart(g);
  const int last = std::min<int>(g.state.PartyLast, 4);
  for (int r = 1; r <= 40; r += 6) {
    for (int k = 0; k <= last; ++k) {
      screen.StretchBlt(120 * k + 21 - r, 367 - r, 2 * r, 2 * r, ball, 0, 0, 100, 100, Rop::MergePaint);
    }
    FrameWait(g, 50);
  }
  WaitPumping(g, 500);
  PumpEvents(g);
  RestoreScreen(g);
  g.win.Playfield->Refresh();
}

}  // namespace orun
