// Effects 20 and 26, the revive spells: the fallen party members rise again in the free cells of
// the party's back column, with the light of the spell over each.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "core/game.h"
#include "core/waits.h"
#include "screen/effects_kit.h"
#include "screen/picture_load.h"

namespace orun::effects {

namespace {

constexpr int kBackColumn = 14;
constexpr int kFirstRow = 3;
constexpr int kLastRow = 7;

// First row of the back column that nobody holds, or -1.
int FreeRow(const BattleState& b) {
  for (int row = kFirstRow; row <= kLastRow; ++row) {
    if (b.BattleGrid[static_cast<size_t>(row)][kBackColumn] == 0) return row;
  }
  return -1;
}

// The member's battle pose (the left-facing column of its sheet) with its mask at (x, y) on
// `onto`, tinted like everything on the field.
void DrawMember(Game& g, Surface& onto, const Surface& sheet, int x, int y) {
  onto.BitBlt(x, y, 40, 40, sheet, 40, 80, Rop::SrcAnd);
  onto.BitBlt(x, y, 40, 40, sheet, 40, 0, Rop::SrcPaint);
  onto.BitBlt(x, y, 40, 40, g.surf.Tint, x, y, Rop::MergePaint);
}

void Revive(Game& g, Surface& screen, bool full) {
  BattleState& b = g.battle;
  CharacterTable& c = g.state.chr;
  Surface& light = g.surf.LargeScratch;
  const int last = std::min<int>(g.state.PartyLast, 9);
  for (int p = 0; p <= last; ++p) {
    const size_t s = static_cast<size_t>(p);
    const int row = FreeRow(b);
    if (c.ChrHP[s] != 0 || row < 0) continue;
    b.SlotX[s] = 560;
    b.SlotY[s] = static_cast<int16_t>(40 * row);
    b.SlotW[s] = b.SlotH[s] = 40;
    // The member stands on its cell as every slot does: a wall there would keep the enemies from
    // aiming at it and would stay behind when it walks away.
    b.BattleGrid[static_cast<size_t>(row)][kBackColumn] = static_cast<int16_t>(100 + p);
    b.Acted[s] = 1;

    const Target t = TargetOf(g, p);
    if (full) {
      Grow(g, screen, light, 40, 40, t.cx, t.feet, 60, 120, 10, 80);
    } else {
      // Drops fall onto the cell and are wiped again before the light wells up from it.
      g.surf.EffectScratch.BitBlt(0, 0, kPlayWidth, kPlayHeight, screen, 0, 0);
      for (int y = 0; y <= t.feet - 40; y += 40) {
        screen.StretchBlt(Floor(t.cx) - 20, y, 40, 40, light, 0, 0, 40, 40, Rop::MergePaint);
        WaitAnimation(g, 100);
      }
      screen.BitBlt(0, 0, kPlayWidth, kPlayHeight, g.surf.EffectScratch, 0, 0);
      Grow(g, screen, light, 40, 40, t.cx, t.feet, 40, 80, 10, 80);
    }

    char name[8];
    std::snprintf(name, sizeof name, "P%03d", std::clamp<int>(c.ChrNo[s], 0, 999));
    const Surface& sheet = LoadNamedPicture(g, name);
    // A character without a sheet has had the picture error shown; the scratch left on the
    // loading surface is no sprite.
    if (sheet.Width() == 120 && sheet.Height() == 160) {
      // The end of the effect puts the saved play area back: the member goes into both.
      DrawMember(g, g.win.Playfield->image, sheet, t.x, t.y);
      DrawMember(g, g.surf.SavedScreen, sheet, t.x, t.y);
    }

    b.SlotCommand[s] = 5;  // defends for the rest of the round
    c.ChrHP[s] = full ? c.ChrMaxHP[s] : static_cast<int32_t>(std::floor(c.ChrMaxHP[s] / 2.0));
  }
  WaitAnimation(g, 1000);
}

}  // namespace

// 20, "32リフレッシュ": green drops fall onto each free cell of the back column and a green light
// wells up; the fallen rise there with half their hit points.
void Revival(Game& g, Surface& screen) {
  Rings(g.surf.LargeScratch, 20, 20, {20, 18, 7}, {Rgb(255, 128, 255), Rgb(255, 64, 255), Rgb(255, 16, 255)});
  g.magic.SpellSide = 0;
  Revive(g, screen, false);
}

// 26, "128リフレッシュ": a yellow glow fills the screen, then a yellow light wells up at each
// free cell; the fallen rise there with all their hit points.
void FullRevival(Game& g, Surface& screen) {
  Surfaces& s = g.surf;
  s.LargeScratch.FilledCircle(20, 20, 20, Rgb(0, 0, 255), Rgb(0, 0, 255));
  for (int k = 0; k <= 200; ++k) {
    s.EffectScratch.FillRect(0, 200 - k, kPlayWidth, 1, Rgb(k, k, 255));
    s.EffectScratch.FillRect(0, 200 + k, kPlayWidth, 1, Rgb(k, k, 255));
  }
  screen.BitBlt(0, 0, kPlayWidth, kPlayHeight, s.EffectScratch, 0, 0, Rop::MergePaint);
  WaitAnimation(g, 500);
  Revive(g, screen, true);
}

}  // namespace orun::effects
