/*
 * Draws the battle on the playfield: boxes of text, damage popups, the sprites of party and
 * monsters, the status strip, the enemies' HP gauges and the short effects of casting, hitting,
 * defending, falling and the opening wipe. Besides the screen, several surfaces are kept in step
 * with it. BattleFloor is the empty field that erasing and wipes copy from, BattleScreen holds the
 * field with its sprites and is what the gauges are redrawn over, BattleTop keeps the status strip
 * and the top of the screen, and Tint is merged over whatever is drawn. OpeningTransition builds
 * the floor, so it comes before any other drawing of a battle.
 */
#include "screen/battle_display.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "base/text_codec.h"
#include "core/flags.h"
#include "core/game.h"
#include "core/waits.h"
#include "graphics/picture_store.h"
#include "screen/effects.h"
#include "screen/picture_load.h"
#include "screen/sky_view.h"

namespace orun {

namespace {

constexpr FontSpec kBattleFont{12, true, false};
constexpr FontSpec kSmallFont{10, true, false};

Surface& Screen(Game& g) { return g.win.Playfield->image; }
void Refresh(Game& g) { g.win.Playfield->Refresh(); }

// std::nearbyint in the default rounding mode sends halves to the even neighbour: 2.5 gives 2 and
// 3.5 gives 4.
int Round(double v) { return static_cast<int>(std::nearbyint(v)); }

std::string Number(long v) { return std::to_string(v); }

// "0%d" puts one zero before the number: 3 gives "03".
std::string TwoDigits(int k) {
  char text[8];
  std::snprintf(text, sizeof text, "0%d", k);
  return text;
}

// Bytes of a text as the old code page counts them: a character beyond ASCII counts two.
int CodePageBytes(const std::string& text) {
  // Each character is stepped over by the length Utf8Length gives for its first byte. "毒" is three
  // bytes of UTF-8 but counts 2, and "HP" counts 2.
  int n = 0;
  for (size_t i = 0; i < text.size();) {
    unsigned char c = static_cast<unsigned char>(text[i]);
    size_t len = Utf8Length(c);
    n += len == 1 ? 1 : 2;
    i += len;
  }
  return n;
}

// Copies one-pixel columns in reverse order: column 0 of the result takes column Width-1 of the
// picture.
Surface Mirrored(const Surface& pic) {
  Surface out(pic.Width(), pic.Height());
  for (int col = 0; col < pic.Width(); ++col) out.BitBlt(col, 0, 1, pic.Height(), pic, pic.Width() - 1 - col, 0);
  return out;
}

// Style 1 is green, 2 is red and any other style is blue, at a brightness clamped to 0-255.
Pixel StyleColour(int style, int level) {
  level = std::clamp(level, 0, 255);
  switch (style) {
    case 1: return Rgb(0, level, 0);
    case 2: return Rgb(level, 0, 0);
    default: return Rgb(0, 0, level);
  }
}

}  // namespace

void DrawGradientBox(Game& g, int x, int y, int w, int h, int style) {
  Surface& screen = Screen(g);
  if (w <= 0 || h <= 0) return;
  // The fill darkens from the full colour to black, and shows the scene through every other dot.
  Surface fill(w, h);
  for (int row = 0; row < h; ++row) {
    // Row 0 is at full colour and the last row is black. With h = 29, row 14 gives 255 - 3570/28 =
    // 255 - 127 = 128. The max(1, …) keeps a box one row high from dividing by zero.
    int level = 255 - row * 255 / std::max(1, h - 1);
    fill.FillRect(0, row, w, 1, StyleColour(style, level));
  }
  // A lighter band along the top third.
  for (int row = 0; row < h / 3; ++row) {
    // The lift falls from 96 toward 0 across the band. With h = 29 the band is 9 rows, and row 8
    // gets 96 - 768/9 = 11. Each channel is clamped at 255 after adding.
    int lift = 96 - row * 96 / std::max(1, h / 3);
    for (int col = 0; col < w; ++col) {
      Pixel p = fill.Get(col, row);
      // The shifts read red from bits 16-23, green from 8-15 and blue from 0-7.
      int r = std::min(255, static_cast<int>((p >> 16) & 255) + lift);
      int gr = std::min(255, static_cast<int>((p >> 8) & 255) + lift);
      int b = std::min(255, static_cast<int>(p & 255) + lift);
      fill.Set(col, row, Rgb(r, gr, b));
    }
  }
  for (int row = 0; row < h; ++row) {
    for (int col = 0; col < w; ++col) {
      // The top third is always copied whole. Below it, only dots whose column plus row is even
      // are copied.
      if (((col + row) & 1) == 0 || row < h / 3) screen.Set(x + col, y + row, fill.Get(col, row));
    }
  }
  // The frame is black at the edge, grey two pixels in and black again three pixels in.
  screen.Box(x, y, x + w - 1, y + h - 1, kBlack);
  screen.Box(x + 3, y + 3, x + w - 4, y + h - 4, kBlack);
  screen.Box(x + 2, y + 2, x + w - 3, y + h - 3, Rgb(128, 128, 128));
}

void DrawOutlined(Game& g, int x, int y, const std::string& text, bool small) {
  if (text.empty()) return;
  TextBitmap glyphs = g.ui.Fonts().Render(small ? kSmallFont : kBattleFont, text);
  Surface& screen = Screen(g);
  // One rendering is stamped in black at four offsets (two diagonal, left and right) and then in
  // white at the spot, which gives the letters a dark rim.
  screen.DrawText(x - 1, y - 1, glyphs, kBlack);
  screen.DrawText(x + 1, y + 1, glyphs, kBlack);
  screen.DrawText(x + 1, y, glyphs, kBlack);
  screen.DrawText(x - 1, y, glyphs, kBlack);
  screen.DrawText(x, y, glyphs, kWhite);
}

void DrawTextBox(Game& g, int x, int y, const std::string& text) {
  DrawGradientBox(g, x, y, 200, 29, 0);
  DrawOutlined(g, x + 9, y + 6, text);
  // Clears any text left pending for ShowPopup, so the next popup shows the damage figure.
  g.battle.PopupText.clear();
  Refresh(g);
}

// The action box sits right under the name box (10 + 30), and the label box starts where the
// 200-wide name box ends.
void ShowName(Game& g, const std::string& text) { DrawTextBox(g, 10, 10, text); }
void ShowAction(Game& g, const std::string& text) { DrawTextBox(g, 10, 40, text); }
void ShowLabel(Game& g, const std::string& text) { DrawTextBox(g, 210, 10, text); }

void ShowPopup(Game& g, int slot, int style) {
  BattleState& b = g.battle;
  size_t s = static_cast<size_t>(slot);
  // Centres the 50-wide box over the slot and puts it a twentieth of the slot's height below its
  // top. With SlotX 100 and SlotW 60, x is 100 + 30 - 25 = 105.
  int x = Round(b.SlotX[s] + b.SlotW[s] / 2.0 - 25);
  int y = Round(b.SlotY[s] + b.SlotH[s] / 20.0);
  DrawGradientBox(g, x, y, 50, 30, style);
  TextBitmap glyphs;
  Surface& screen = Screen(g);
  if (b.PopupText.empty()) {
    // The figure moves right 4 pixels for each digit short of five. "120" moves 8, so the white
    // copy lands at x+11, with the shadows one pixel up-left and down-right of it.
    std::string figure = Number(b.Damage);
    int digits = static_cast<int>(figure.size());
    glyphs = g.ui.Fonts().Render(kBattleFont, figure);
    screen.DrawText(x + 2 + 4 * (5 - digits), y + 6, glyphs, kBlack);
    screen.DrawText(x + 4 + 4 * (5 - digits), y + 8, glyphs, kBlack);
    screen.DrawText(x + 3 + 4 * (5 - digits), y + 7, glyphs, kWhite);
  } else {
    // The text is shifted left 4 pixels per code-page byte. "毒" counts 2, so the white copy is at
    // x+15. The text is then cleared, so the popup after it shows the damage figure again.
    int bytes = CodePageBytes(b.PopupText);
    glyphs = g.ui.Fonts().Render(kBattleFont, b.PopupText);
    screen.DrawText(x - 4 * bytes + 22, y + 6, glyphs, kBlack);
    screen.DrawText(x - 4 * bytes + 24, y + 8, glyphs, kBlack);
    screen.DrawText(x - 4 * bytes + 23, y + 7, glyphs, kWhite);
    b.PopupText.clear();
  }
  Refresh(g);
}

void ShowPopupText(Game& g, int slot, int style, const std::string& text) {
  g.battle.PopupText = text;
  ShowPopup(g, slot, style);
}

void StretchMonster(Surface& target, int x, int y, int w, int h, const Surface& picture) {
  // Read from the mask's true first row: one row higher is the black gap between the halves, which
  // would lay a black line over the monster's top.
  int rows = picture.Height() / 2, maskTop = (picture.Height() + 1) / 2;
  target.StretchBlt(x, y, w, h, picture, 0, maskTop, picture.Width(), rows, Rop::SrcAnd);
  StretchMonsterImage(target, x, y, w, h, picture);
}

// Only the image half, ORed with no mask. KnockOut uses this alone for the fading ghost.
void StretchMonsterImage(Surface& target, int x, int y, int w, int h, const Surface& picture) {
  target.StretchBlt(x, y, w, h, picture, 0, 0, picture.Width(), picture.Height() / 2, Rop::SrcPaint);
}

void DrawSlot(Game& g, int slot) {
  size_t s = static_cast<size_t>(slot);
  DrawSlotAt(g, slot, g.battle.SlotX[s], g.battle.SlotY[s]);
}

void DrawSlotAt(Game& g, int slot, int x, int y) {
  BattleState& b = g.battle;
  Surfaces& surf = g.surf;
  Surface& screen = Screen(g);
  size_t s = static_cast<size_t>(slot);
  int w = b.SlotW[s], h = b.SlotH[s];
  // Slots from 10 up are monsters, drawn from the picture named by their ChrNo. Lower slots are
  // party members, whose band of PartySheets is 160 rows: the image at 160*slot, the mask 80 rows
  // below, column 40 unmirrored and 80 mirrored.
  if (slot >= 10) {
    Surface& pic = LoadNamedPicture(g, MonsterPictureName(g.state.chr.ChrNo[s]));
    if (b.MirrorNext) pic = Mirrored(pic);
    // Drawn on BattleScreen too, so the gauges' redraw from it keeps the sprite. Tint is merged on
    // the screen only.
    for (Surface* target : {&screen, &surf.BattleScreen}) StretchMonster(*target, x, y, w, h, pic);
  } else {
    int column = 40 + 40 * (b.MirrorNext ? 1 : 0);
    for (Surface* target : {&screen, &surf.BattleScreen}) {
      target->BitBlt(x, y, 40, 40, surf.PartySheets, column, 160 * slot + 80, Rop::SrcAnd);
      target->BitBlt(x, y, 40, 40, surf.PartySheets, column, 160 * slot, Rop::SrcPaint);
    }
  }
  screen.BitBlt(x, y, w, h, surf.Tint, x, y, Rop::MergePaint);
  // Mirroring applies to one draw, so it is reset here.
  b.MirrorNext = false;
  if (b.StripRedraw) {
    // Copies the status boxes back from BattleTop over anything the sprite drew on the strip.
    for (int i = 0; i <= g.state.PartyLast; ++i) screen.BitBlt(120 * i, 350, 115, 39, surf.BattleTop, 120 * i, 350);
  }
  if (g.state.Flags[flag::EnemyNumbers] == 1 && slot >= 10) DrawOutlined(g, x + 2, y, TwoDigits(slot - 10));
  Refresh(g);
}

void EraseSlot(Game& g, int slot) {
  size_t s = static_cast<size_t>(slot);
  EraseSlotAt(g, slot, g.battle.SlotX[s], g.battle.SlotY[s]);
}

void EraseSlotAt(Game& g, int slot, int x, int y) {
  BattleState& b = g.battle;
  size_t s = static_cast<size_t>(slot);
  int w = b.SlotW[s], h = b.SlotH[s];
  // Both the screen and BattleScreen get the floor back over the slot's rectangle, so later
  // redraws from BattleScreen do not bring the sprite back.
  Screen(g).BitBlt(x, y, w, h, g.surf.BattleFloor, x, y);
  g.surf.BattleScreen.BitBlt(x, y, w, h, g.surf.BattleFloor, x, y);
}

void DrawStatusBox(Game& g, int i) {
  CharacterTable& c = g.state.chr;
  Surfaces& surf = g.surf;
  Surface& screen = Screen(g);
  size_t m = static_cast<size_t>(i);
  int x = 120 * i, y = 350;
  screen.BitBlt(x, y, 115, 39, surf.CleanMap, x, y);
  screen.BitBlt(x, y, 115, 39, surf.Tint, x, y, Rop::MergePaint);
  // Box i is 115 by 39 at x = 120*i on row 350. It is red when the member's HP is 0 and blue
  // otherwise.
  DrawGradientBox(g, x, y, 115, 39, c.ChrHP[m] == 0 ? 2 : 0);
  // The portrait is column 0 of the member's band, masked like the sprites in DrawSlotAt.
  screen.BitBlt(x + 1, 355, 40, 25, surf.PartySheets, 0, 160 * i + 80, Rop::SrcAnd);
  screen.BitBlt(x + 1, 355, 40, 25, surf.PartySheets, 0, 160 * i, Rop::SrcPaint);
  DrawOutlined(g, x + 38, 353, "HP:" + Number(c.ChrHP[m]));
  DrawOutlined(g, x + 38, 370, "MP:" + Number(c.ChrMP[m]));
  struct Mark {
    bool on;
    const char* text;
    Pixel colour;
  };
  BattleState& b = g.battle;
  const Mark marks[3] = {{b.SleepTurns[m] != 0, "眠", Rgb(255, 0, 255)},
                         {b.PoisonLevel[m] != 0, "毒", Rgb(64, 255, 64)},
                         {b.Silenced[m] != 0, "封", Rgb(255, 255, 0)}};
  const int places[3][2] = {{x + 5, 373}, {x + 23, 373}, {x + 23, 358}};
  // Marks take the places in order of being shown. Poison alone goes to the first place (x+5,
  // 373), not to its own second place.
  int shown = 0;
  for (const Mark& mark : marks) {
    if (!mark.on) continue;
    TextBitmap glyph = g.ui.Fonts().Render(kSmallFont, mark.text);
    screen.DrawText(places[shown][0], places[shown][1], glyph, mark.colour);
    ++shown;
  }
  // The finished box goes into BattleFloor and BattleTop, so erasing a slot or redrawing the strip
  // puts back this box rather than an older one.
  surf.BattleFloor.BitBlt(x, y, 115, 39, screen, x, y);
  surf.BattleTop.BitBlt(x, y, 115, 39, screen, x, y);
}

void DrawStatusStrip(Game& g) {
  // At most five boxes are drawn. The whole 600-by-50 strip is then copied into BattleTop.
  for (int i = 0; i <= g.state.PartyLast && i < 5; ++i) DrawStatusBox(g, i);
  g.surf.BattleTop.BitBlt(0, 350, 600, 50, Screen(g), 0, 350);
  Refresh(g);
}

void DrawEnemyNumbers(Game& g) {
  if (g.state.Flags[flag::EnemyNumbers] != 1) return;
  BattleState& b = g.battle;
  // Enemies are slots 10-19 and are numbered 00-09 by k. Only those with HP above 0 get a number.
  for (int k = 0; k < 10; ++k) {
    size_t s = static_cast<size_t>(10 + k);
    if (g.state.chr.ChrHP[s] > 0) DrawOutlined(g, b.SlotX[s] + 2, b.SlotY[s], TwoDigits(k));
  }
}

namespace {

void GaugeLabels(Game& g) {
  for (int k = 0; k < 10; ++k) {
    if (g.state.chr.ChrHP[static_cast<size_t>(10 + k)] <= 0) continue;
    std::string label = g.state.Flags[flag::EnemyNumbers] == 1 ? "Enemy" + TwoDigits(k) : "EnemyHP";
    // Labels stand at x 530 on the same rows as the gauges, 10 + 15*k.
    DrawOutlined(g, 530, 10 + 15 * k, label, true);
  }
}

int GaugeWidth(const CharacterTable& c, size_t s) {
  if (c.ChrMaxHP[s] <= 0 || c.ChrHP[s] <= 0) return 0;
  // A full gauge is 500 pixels. HP 30 of 120 gives 125. The 64-bit product keeps large HP from
  // overflowing, and the check above keeps a zero maximum from dividing.
  return static_cast<int>(500LL * c.ChrHP[s] / c.ChrMaxHP[s]);
}

}  // namespace

void OpenEnemyGauges(Game& g) {
  Surface& screen = Screen(g);
  // The screen without gauges is kept in BattleScreen first, so DrawEnemyGauges can lay new gauges
  // over a clean field.
  g.surf.BattleScreen.BitBlt(0, 0, 600, 400, screen, 0, 0);
  // Full bars grow 100 pixels at a time, from x 20 up to 520, in five steps of 50 ms.
  for (int x0 = 20; x0 <= 420; x0 += 100) {
    for (int k = 0; k < 10; ++k) {
      if (g.state.chr.ChrHP[static_cast<size_t>(10 + k)] <= 0) continue;
      int y = 10 + 15 * k;
      screen.FillRect(x0, y, 100, 10, Rgb(0, 200, 0));
      screen.FillRect(x0, y + 9, 100, 3, Rgb(0, 128, 0));
    }
    WaitPumping(g, 50);
    Refresh(g);
  }
  GaugeLabels(g);
  Refresh(g);
}

void DrawEnemyGauges(Game& g) {
  Surface& screen = Screen(g);
  Surfaces& surf = g.surf;
  // Restores the top-left 520 by 300 from BattleScreen and merges the tint, which removes the old
  // gauges before the current widths are drawn.
  screen.BitBlt(0, 0, 520, 300, surf.BattleScreen, 0, 0);
  screen.BitBlt(0, 0, 520, 300, surf.Tint, 0, 0, Rop::MergePaint);
  Surface gauge(500, 12, Rgb(0, 200, 0));
  gauge.FillRect(0, 9, 500, 3, Rgb(0, 128, 0));
  for (int k = 0; k < 10; ++k) {
    size_t s = static_cast<size_t>(10 + k);
    if (g.state.chr.ChrHP[s] <= 0) continue;
    if (g.state.Flags[flag::EnemyNumbers] == 1) {
      DrawOutlined(g, g.battle.SlotX[s] + 2, g.battle.SlotY[s], TwoDigits(k));
    }
    int w = GaugeWidth(g.state.chr, s);
    // The left w pixels of the prepared 500-pixel bar are copied, so a shorter gauge keeps the
    // same dark lower edge.
    if (w > 0) screen.BitBlt(20, 10 + 15 * k, w, 12, gauge, 0, 0);
  }
  GaugeLabels(g);
}

void SaveTop(Game& g) { g.surf.BattleTop.BitBlt(0, 0, 600, 200, Screen(g), 0, 0); }

void RestoreTop(Game& g) {
  // Puts back only the top 120 rows of the 200 that SaveTop kept. This covers the name, action and
  // label boxes (rows 10 to 69).
  Screen(g).BitBlt(0, 0, 600, 120, g.surf.BattleTop, 0, 0);
  Refresh(g);
}

void RedrawAfterAction(Game& g) {
  RestoreTop(g);
  for (int i = 0; i <= g.state.PartyLast; ++i) {
    size_t s = static_cast<size_t>(i);
    // Redraws living party members whose x is 560, then the strip, the gauges and the numbers, in
    // that order, over the restored top.
    if (g.battle.SlotX[s] == 560 && g.state.chr.ChrHP[s] > 0) DrawSlot(g, i);
  }
  DrawStatusStrip(g);
  DrawEnemyGauges(g);
  DrawEnemyNumbers(g);
  Refresh(g);
}

namespace {

// A disc on a white square, stretched over the centre of a slot and merged: the colour shows
// where the disc is, the rest leaves the screen as it was.
void DiscOver(Game& g, int cx, int cy, int w, int h, Pixel colour) {
  Surface& disc = g.surf.BattleScratch;
  disc = Surface(100, 100, kWhite);
  // MERGEPAINT ORs the complement: the disc is drawn in the complement of its colour.
  disc.FilledCircle(50, 50, 49, ~colour & 0xFFFFFF, ~colour & 0xFFFFFF);
  g.win.Playfield->front.StretchBlt(cx - w / 2, cy - h / 2, w, h, disc, 0, 0, 100, 100, Rop::MergePaint);
}

int CentreX(const BattleState& b, int slot) { return b.SlotX[static_cast<size_t>(slot)] + b.SlotW[static_cast<size_t>(slot)] / 2; }
int CentreY(const BattleState& b, int slot) { return b.SlotY[static_cast<size_t>(slot)] + b.SlotH[static_cast<size_t>(slot)] / 2; }

}  // namespace

void CastGlow(Game& g, int slot) {
  SaveScreen(g);
  Refresh(g);
  // The size runs 1, 5, … 49, so the disc grows from 2 to 98 pixels across in 13 steps of 20 ms,
  // then holds for half a second before the saved screen is restored.
  for (int size = 1; size <= 49; size += 4) {
    DiscOver(g, CentreX(g.battle, slot), CentreY(g.battle, slot), size * 2, size * 2, Rgb(255, 255, 0));
    WaitAnimation(g, 20);
  }
  WaitBattleText(g, 500);
  RestoreScreen(g);
  Refresh(g);
}

void FlashActor(Game& g, int slot) {
  BattleState& b = g.battle;
  size_t s = static_cast<size_t>(slot);
  Surface& front = g.win.Playfield->front;
  for (int i = 0; i < 2; ++i) {
    // The max keeps a slot of zero size from making an empty surface. The flash is merged onto the
    // front surface twice.
    Surface flash(std::max<int>(1, b.SlotW[s]), std::max<int>(1, b.SlotH[s]), Rgb(0, 0, 255));  // yellow's complement
    front.BitBlt(b.SlotX[s], b.SlotY[s], b.SlotW[s], b.SlotH[s], flash, 0, 0, Rop::MergePaint);
    FrameWait(g, 30);
    Refresh(g);
    FrameWait(g, 30);
  }
}

void ImpactOn(Game& g, int slot) {
  BattleState& b = g.battle;
  size_t s = static_cast<size_t>(slot);
  // k runs 1, 8, 15, 22, 29, 36: six discs of up to 36/40 of the slot's size. Merging cyan shows
  // red.
  for (int k = 1; k <= 36; k += 7) {
    DiscOver(g, CentreX(b, slot), CentreY(b, slot), b.SlotW[s] * k / 40, b.SlotH[s] * k / 40, Rgb(0, 255, 255));
    FrameWait(g, 20);
  }
  Refresh(g);
}

void DefendRings(Game& g, int slot) {
  BattleState& b = g.battle;
  size_t s = static_cast<size_t>(slot);
  Surface& front = g.win.Playfield->front;
  // Filled cyan circles are drawn straight onto the front surface, not merged, one every 50 ms,
  // with the radius growing by 4 up to half the slot's width.
  for (int r = 0; r <= b.SlotW[s] / 2; r += 4) {
    front.FilledCircle(CentreX(b, slot), CentreY(b, slot), r, Rgb(0, 255, 255), Rgb(0, 255, 255));
    WaitAnimation(g, 50);
  }
}

void KnockOut(Game& g, int slot) {
  BattleState& b = g.battle;
  Surfaces& surf = g.surf;
  Surface& screen = Screen(g);
  size_t s = static_cast<size_t>(slot);
  int x = b.SlotX[s], y = b.SlotY[s], w = b.SlotW[s], h = b.SlotH[s];
  // The last boss (BossNo 12 in slot 10) clears the whole left 522 by 400 and falls over a fixed
  // area of 460 by 400 at (29, 50). Any other fighter is erased from its own slot.
  bool lastBoss = b.BossNo == 12 && slot == 10;
  if (lastBoss) {
    screen.BitBlt(0, 0, 522, 400, surf.BattleFloor, 0, 0);
    surf.BattleScreen.BitBlt(0, 0, 522, 400, surf.BattleFloor, 0, 0);
    x = 29;
    y = 50;
    w = 460;
    h = 400;
  } else {
    EraseSlot(g, slot);
  }
  // The ghost: the sprite without its mask, ORed over the floor.
  if (slot >= 10) {
    Surface& pic = LoadNamedPicture(g, MonsterPictureName(g.state.chr.ChrNo[s]));
    // Mirrored[s] decides the ghost's facing here; MirrorNext plays no part.
    if (b.Mirrored[s]) pic = Mirrored(pic);
    StretchMonsterImage(screen, x, y, w, h, pic);
  } else {
    int column = b.Mirrored[s] ? 80 : 40;
    screen.BitBlt(x, y, 40, 40, surf.PartySheets, column, 160 * slot, Rop::SrcPaint);
  }
  Refresh(g);
  int wipeWidth = lastBoss ? w + 38 : w;
  // The floor comes back from the bottom up, 5 more rows each step. With h = 40, band runs from
  // y+35 down to y, which is 8 steps of 16 ms. The max stops the last step from reaching above the
  // slot.
  for (int band = y + h - 5; band > y - 5; band -= 5) {
    int top = std::max(band, y);
    screen.BitBlt(x, top, wipeWidth, y + h - top, surf.BattleFloor, x, top);
    Refresh(g);
    FrameWait(g, 16);
  }
}

void OpeningTransition(Game& g) {
  Surfaces& surf = g.surf;
  Surface& screen = Screen(g);
  surf.FieldAtBattle.Resize(600, 400);
  surf.BattleFloor.Resize(600, 400);
  // On the ship, the ship's markers are hidden and the rectangle at (151, 100) is blacked out
  // before the screen becomes the floor. CleanMap then takes that floor too.
  if (g.state.ShipMode) {
    screen.FillRect(151, 100, 121, 61, kBlack);
    g.win.ShipShadow->visible = false;
    g.win.ShipMark->visible = false;
    surf.BattleFloor.BitBlt(0, 0, 600, 400, screen, 0, 0);
    // The party stands at the right, where the usual view has its mini-map: the floor is the
    // ground carried on to the edge instead, under the status boxes too.
    if (!g.field.SkyWideView) DrawSkyGround(g, surf.BattleFloor);
    surf.CleanMap.BitBlt(0, 0, 600, 400, surf.BattleFloor, 0, 0);
  } else {
    // In the core the floor is the room's backdrop without its small map, where the party stands.
    const bool core = g.state.world.SaveEnabled == 1;
    // SaveEnabled 1 selects the core's backdrop. The seven bands cover rows 120 to 399, with grey
    // falling from 200 to 152 and blue kept 10 above it.
    surf.BattleFloor.BitBlt(0, 0, 600, 400, core ? surf.CoreBackdrop : surf.CleanMap, 0, 0);
    // The floor: the ground where the characters stand is dimmed, in bands that darken toward the
    // party's side, so the field stays recognisable behind the fight.
    for (int band = 0; band < 7; ++band) {
      int level = 200 - 8 * band;
      Surface shade(600, 40, Rgb(level, level, level + 10));
      surf.BattleFloor.BitBlt(0, 120 + 40 * band, 600, 40, shade, 0, 0, Rop::SrcAnd);
    }
    const int greys[4] = {100, 140, 180, 220};
    // Four lines at rows 200, 240, 280 and 320, from dark grey to light.
    for (int i = 0; i < 4; ++i) surf.BattleFloor.Line(0, 200 + 40 * i, 599, 200 + 40 * i, Rgb(greys[i], greys[i], greys[i]));
    surf.BattleFloor.BitBlt(0, 0, 600, 400, surf.Tint, 0, 0, Rop::MergePaint);
  }
  // FieldAtBattle keeps the screen as it stood before the battle.
  surf.FieldAtBattle.BitBlt(0, 0, 600, 400, screen, 0, 0);
  // The wipe: a strip with a ragged left edge sweeps in from the right.
  Surface strip(100, 402, kWhite);
  for (int y = 0; y <= 400; y += 2) {
    // Each two-row step of the strip gets its own left edge, from g.Random() scaled by 20.
    int left = static_cast<int>(g.Random() * 20.0f);
    strip.FillRect(left, y, 100 - left + 1, 3, Rgb(0, 127, 255));  // orange's complement
  }
  Surface& front = g.win.Playfield->front;
  // The strip is merged at x 600, 520, … -40: nine steps of 60 ms. After that, the screen and
  // BattleScreen both become the floor.
  for (int x = 600; x >= -40; x -= 80) {
    front.BitBlt(x, 0, 100, 400, strip, 0, 0, Rop::MergePaint);
    WaitAnimation(g, 60);
  }
  screen.BitBlt(0, 0, 600, 400, surf.BattleFloor, 0, 0);
  surf.BattleScreen.BitBlt(0, 0, 600, 400, surf.BattleFloor, 0, 0);
  Refresh(g);
}

}  // namespace orun
