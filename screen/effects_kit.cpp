/*
 * Gives the effects their random picks, the screen rectangles of their targets and their shared
 * drawing helpers. TargetOf reads one battle slot's rectangle into a Target, and Targets collects
 * those for the living characters of the spell's side. MakeFlame paints rings on a ball, flattened
 * rings on a flame, and then the ball's top half over them. GrowFlame hands that flame to Grow,
 * which stretches it outward frame by frame.
 */
#include "screen/effects_kit.h"

#include <cmath>

#include "core/game.h"
#include "core/waits.h"

namespace orun::effects {

int RandomBelow(Game& g, int n) {
  // The product is truncated: Random() 0.73 with n 15 gives 10.
  return static_cast<int>(g.Random() * static_cast<float>(n));
}

int RandomBetween(Game& g, int lo, int hi) {
  // lo -50, hi 149 draws RandomBelow(200), so 0 to 199, and shifts it to -50 to 149.
  return lo + RandomBelow(g, hi - lo + 1);
}

int Floor(double v) {
  // A plain cast would turn -0.5 into 0. floor gives -1.
  return static_cast<int>(std::floor(v));
}

Target TargetOf(const Game& g, int index) {
  const BattleState& b = g.battle;
  // The index is not checked, so callers pass a valid slot.
  size_t s = static_cast<size_t>(index);
  Target t;
  t.index = index;
  t.x = b.SlotX[s];
  t.y = b.SlotY[s];
  t.w = b.SlotW[s];
  t.h = b.SlotH[s];
  // The centre keeps the half pixel: x 10 and w 41 give cx 30.5.
  t.cx = t.x + t.w / 2.0;
  t.cy = t.y + t.h / 2.0;
  t.feet = t.y + t.h;
  return t;
}

std::vector<Target> Targets(const Game& g) {
  std::vector<Target> out;
  int side = g.magic.SpellSide;
  // The loop stops at the tenth slot from SpellSide or at the last slot, whichever comes first.
  // Slots with HP 0 are skipped.
  for (int t = side; t <= side + 9 && t < kBattleSlots; ++t) {
    if (g.state.chr.ChrHP[static_cast<size_t>(t)] != 0) out.push_back(TargetOf(g, t));
  }
  return out;
}

bool AgainstEnemies(const Game& g) {
  return g.magic.SpellSide == 10;
}

void Rings(Surface& s, int cx, int cy, std::initializer_list<int> radii, std::initializer_list<Pixel> fills,
           double aspect) {
  const Pixel* fill = fills.begin();
  for (int r : radii) {
    // Radii beyond the number of fills are ignored.
    if (fill == fills.end()) break;
    s.FilledCircle(cx, cy, r, *fill, *fill, aspect);
    ++fill;
  }
}

void BallOnBase(Surface& flame, const Surface& ball, int size) {
  // Drawn after the flattened rings, so the dome covers their top.
  flame.BitBlt(0, 0, size, size / 2, ball, 0, 0);
}

void MakeFlame(Surface& ball, Surface& flame, Pixel outer, Pixel middle, Pixel inner) {
  Rings(ball, 50, 50, {40, 35, 30}, {outer, middle, inner});
  const int radii[] = {40, 35, 30};
  const Pixel outlines[] = {outer, middle, inner};
  // Each ring's fill stays the outer colour and only its outline changes. Aspect 0.3 flattens
  // them.
  for (int i = 0; i < 3; ++i) flame.FilledCircle(50, 50, radii[i], outlines[i], outer, 0.3);
  BallOnBase(flame, ball, 100);
}

void GrowFlame(Game& g, Surface& screen, const Surface& flame, const Target& t) {
  // r runs 1, 7, …, 55, which is 10 frames, because 61 passes 60.
  Grow(g, screen, flame, 100, 100, t.cx, t.feet - 10, 1, 60, 6, 30);
}

void Grow(Game& g, Surface& screen, const Surface& pic, int sw, int sh, double cx, double cy, int from, int to,
          int step, int ms, Rop rop) {
  // A step of zero or less would never advance, so nothing is drawn.
  if (step <= 0) return;
  for (int r = from; r <= to; r += step) {
    // With r 7 and cx 30.5, the square's left edge is 23 and its side is 14.
    screen.StretchBlt(Floor(cx - r), Floor(cy - r), 2 * r, 2 * r, pic, 0, 0, sw, sh, rop);
    WaitAnimation(g, ms);
  }
}

void CombineScreen(Surface& screen, Surface& scratch, Pixel colour, Rop rop) {
  scratch.FillRect(0, 0, kPlayWidth, kPlayHeight, colour);
  screen.BitBlt(0, 0, kPlayWidth, kPlayHeight, scratch, 0, 0, rop);
}

}  // namespace orun::effects
