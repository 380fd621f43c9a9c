// Scripted actors on the scene: sprites placed and walked along paths, small sprites, balloons.
#include <algorithm>
#include <string>

#include "core/data_files.h"
#include "core/game.h"
#include "core/keys.h"
#include "core/waits.h"
#include "screen/picture_load.h"
#include "script/command_registry.h"
#include "script/fetch_line.h"
#include "script/run_script.h"
#include "script/script_args.h"

namespace orun {

namespace {

constexpr int kCell = 40;

long NumberOf(const std::string& text) {
  return RoundHalfEven(LeadingNumber(text));
}

// The character at ScriptPos, without moving past it.
std::string PeekChar(Game& g) {
  std::string c = TakeChars(g, 1);
  --g.script.ScriptPos;
  return c;
}

// Facing letters of the scenario: A down, B left, C right, D up; -1 for anything else.
int FacingOf(const std::string& letter) {
  if (letter.size() != 1 || letter[0] < 'A' || letter[0] > 'D') return -1;
  return letter[0] - 'A';
}

Surface& Play(Game& g) {
  return g.win.Playfield->image;
}

void Tint(Game& g, int x, int y, int w = kCell, int h = kCell) {
  Play(g).BitBlt(x, y, w, h, g.surf.Tint, x, y, Rop::MergePaint);
}

// Erases a sprite cell from the background the scene currently uses.
void RestoreCell(Game& g, int x, int y) {
  const Surface& from = g.script.RestoreFromAlt ? g.surf.BattleFloor : g.surf.CleanMap;
  Play(g).BitBlt(x, y, kCell, kCell, from, x, y);
}

// The mask through AND, then the picture through OR: only the figure's pixels change.
void DrawMasked(Surface& dst, int dx, int dy, int w, int h, const Surface& sheet, int sx, int sy, int maskY) {
  dst.BitBlt(dx, dy, w, h, sheet, sx, maskY, Rop::SrcAnd);
  dst.BitBlt(dx, dy, w, h, sheet, sx, sy, Rop::SrcPaint);
}

// Walking frame k of facing dir of the prepared sheet in Loading.
void DrawFrame(Game& g, int dir, int k, int x, int y) {
  DrawMasked(Play(g), x, y, kCell, kCell, g.surf.Loading, dir * kCell, k * kCell, 80 + k * kCell);
}

// Gives a stored three-column sheet its fourth column: up moves to column 3 and column 2 becomes
// the mirror image of the left-facing column. The copy is made on `scratch`.
void PrepareMirror(Surface& sheet, Surface& scratch) {
  scratch.Resize(120, 160);
  scratch.BitBlt(0, 0, 120, 160, sheet, 0, 0);
  sheet.Resize(160, 160);
  sheet.BitBlt(0, 0, 160, 160, scratch, 0, 0);
  sheet.BitBlt(120, 0, kCell, 160, scratch, 80, 0);
  for (int b = 0; b < kCell; ++b) sheet.BitBlt(80 + b, 0, 1, 160, scratch, 79 - b, 0);
}

void LoadActorSheet(Game& g, const std::string& number) {
  PrepareMirror(LoadNamedPicture(g, "P" + number), g.surf.Scratch);
  g.surf.Scratch.Resize(600, 400);
}

// "X###Y###" followed by a facing letter: the sprite appears there, frame 0.
void PlaceSprite(Game& g, bool intoBackground) {
  ScriptState& s = g.script;
  s.ArgX = static_cast<int16_t>(NumberOf(TakeChars(g, 3)));
  TakeChars(g, 1);
  s.ArgY = static_cast<int16_t>(NumberOf(TakeChars(g, 3)));
  int dir = FacingOf(TakeChars(g, 1));
  if (dir >= 0) s.SpriteDir = static_cast<int16_t>(dir);
  RestoreCell(g, s.ArgX, s.ArgY);
  DrawFrame(g, s.SpriteDir, 0, s.ArgX, s.ArgY);
  Tint(g, s.ArgX, s.ArgY);
  if (intoBackground) g.surf.CleanMap.BitBlt(s.ArgX, s.ArgY, kCell, kCell, Play(g), s.ArgX, s.ArgY);
}

// One cell in facing dir, in two half steps of 20 pixels. Walking never touches CleanMap.
void WalkStep(Game& g, int dir) {
  static constexpr int kDx[4] = {0, -20, 20, 0};
  static constexpr int kDy[4] = {20, 0, 0, -20};
  ScriptState& s = g.script;
  s.SpriteDir = static_cast<int16_t>(dir);
  for (int k = 0; k < 2; ++k) {
    int x = s.ArgX + kDx[dir], y = s.ArgY + kDy[dir];
    // The uncovered half of the old cell gets its tint back like every erased sprite cell.
    RestoreCell(g, s.ArgX, s.ArgY);
    Tint(g, s.ArgX, s.ArgY);
    RestoreCell(g, x, y);
    DrawFrame(g, s.DirLock == 1 ? s.LockedDir : s.SpriteDir, k, x, y);
    Tint(g, x, y);
    g.win.Playfield->Refresh();
    FrameWait(g, s.WalkDelay * 45);
    s.ArgX = static_cast<int16_t>(x);
    s.ArgY = static_cast<int16_t>(y);
  }
}

// A2>nnn>path and AK>nnn>path.
HandlerFlow SpritePath(Game& g, bool intoBackground) {
  ScriptState& s = g.script;
  TakeChars(g, 1);
  s.DirLock = false;
  LoadActorSheet(g, TakeChars(g, 3));
  TakeChars(g, 1);
  FrameClockStart(g);
  while (true) {
    std::string c = PeekChar(g);
    if (c == ":" || c == ";") break;
    PumpEvents(g);
    TakeChars(g, 1);
    if (c == "X") {
      PlaceSprite(g, intoBackground);
    } else if (int dir = FacingOf(c); dir >= 0) {
      WalkStep(g, dir);
    } else if (c == "L") {
      if (s.DirLock) {
        s.DirLock = false;
      } else {
        s.DirLock = true;
        s.LockedDir = static_cast<uint8_t>(s.SpriteDir);
      }
    } else if (c == "W") {
      s.WalkDelay = static_cast<uint8_t>(NumberOf(TakeChars(g, 1)));
    }
    // Anything else, such as the E between two placements, is ignored.
  }
  return HandlerFlow::Next;
}

// Entry n of the small-sprite sheet in Loading, at x, y of the play area. CheckArguments refused
// entries off the sheet; a sheet AU did not load draws what its clipped cells hold.
void DrawSmallSprite(Game& g, long n, int x, int y) {
  const Surface& sheet = g.surf.Loading;
  long sx = n % 8 * kCell, sy = n / 8 * 80;
  DrawMasked(Play(g), x, y, kCell, kCell, sheet, static_cast<int>(sx), static_cast<int>(sy),
             static_cast<int>(sy) + kCell);
  Tint(g, x, y);
}

// One frame of a rising mark ("！" or "?") over the head at (ArgX, ArgY), ArgX already moved to
// the mark's column.
void RiseMark(Game& g, const std::string& mark) {
  ScriptState& s = g.script;
  Surface& play = Play(g);
  TextBitmap glyph = g.ui.Fonts().Render(g.win.Playfield->font, mark);
  FrameClockStart(g);
  for (int y = s.ArgY + 5; y >= s.ArgY - 20; y -= 5) {
    play.BitBlt(s.ArgX - 1, s.ArgY - 40, 20, 80, g.surf.SavedScreen, s.ArgX - 1, s.ArgY - 40);
    play.DrawText(s.ArgX + 1, y + 1, glyph, kBlack);
    play.DrawText(s.ArgX - 1, y - 1, glyph, kBlack);
    play.DrawText(s.ArgX, y, glyph, Rgb(255, 255, 0));
    g.win.Playfield->Refresh();
    FrameWait(g, 70);
  }
  WaitPumping(g, 700);
}

// The sweat drop slides down beside the head.
void SweatDrop(Game& g) {
  ScriptState& s = g.script;
  Surface& play = Play(g);
  CopyHolderPicture(g, "Ase");
  s.ArgX = static_cast<int16_t>(s.ArgX + 20);
  FrameClockStart(g);
  for (int y = s.ArgY; y <= s.ArgY + 10; ++y) {
    play.BitBlt(s.ArgX, s.ArgY - 40, 10, 80, g.surf.LargeScratch, s.ArgX, s.ArgY - 40);
    DrawMasked(play, s.ArgX, y, 10, 10, g.surf.Loading, 0, 0, 10);
    g.win.Playfield->Refresh();
    FrameWait(g, 70);
  }
  WaitPumping(g, 500);
}

// A2>nnn>path: the sprite walks its path over the scene.
HandlerFlow WalkSprite(Game& g) { return SpritePath(g, false); }

// AK: as A2, its placements drawn into the background too.
HandlerFlow WalkSpriteIntoBackground(Game& g) { return SpritePath(g, true); }

// AG>X###Y###, fixed width: the cell goes back to the background.
HandlerFlow EraseSpriteCell(Game& g) {
  ScriptState& s = g.script;
  TakeChars(g, 2);
  s.ArgX = static_cast<int16_t>(NumberOf(TakeChars(g, 3)));
  TakeChars(g, 1);
  s.ArgY = static_cast<int16_t>(NumberOf(TakeChars(g, 3)));
  RestoreCell(g, s.ArgX, s.ArgY);
  Tint(g, s.ArgX, s.ArgY);
  return HandlerFlow::Next;
}

// A pixel coordinate; the scratch positions are 16-bit (CheckArguments refused the others).
int16_t Coord(long n) { return static_cast<int16_t>(std::clamp(n, -32768L, 32767L)); }

// Only the head and shoulders of a sprite: the figure stands behind something. "E" erases it.
HandlerFlow DrawSpriteTop(Game& g, const CommandArgs& a) {
  ScriptState& s = g.script;
  PrepareMirror(LoadNamedPicture(g, "P" + a.Text(0)), g.surf.Scratch);
  s.ArgX = Coord(a.Number(1));
  s.ArgY = Coord(a.Number(2));
  const std::string& d = a.Text(3);
  Surface& play = Play(g);
  play.BitBlt(s.ArgX, s.ArgY, kCell, kCell, g.surf.CleanMap, s.ArgX, s.ArgY);
  if (d != "E") {
    int dir = FacingOf(d);
    if (dir >= 0) s.SpriteDir = static_cast<int16_t>(dir);
    DrawMasked(play, s.ArgX, s.ArgY + 8, kCell, 16, g.surf.Loading, s.SpriteDir * kCell, 0, 80);
  }
  Tint(g, s.ArgX, s.ArgY);
  g.surf.Scratch.Resize(600, 400);
  return HandlerFlow::Next;
}

HandlerFlow LoadSmallSprites(Game& g, const CommandArgs&) {
  CopyHolderPicture(g, "Puti");
  return HandlerFlow::Next;
}

// A small sprite laid on the screen and into the background.
HandlerFlow LaySmallSprite(Game& g, const CommandArgs& a) {
  int x = Coord(a.Number(1)), y = Coord(a.Number(2));
  DrawSmallSprite(g, a.Number(0), x, y);
  g.surf.CleanMap.BitBlt(x, y, kCell, kCell, Play(g), x, y);
  return HandlerFlow::Next;
}

// A small sprite on the screen only: the next redraw of the cell takes it away.
HandlerFlow ShowSmallSprite(Game& g, const CommandArgs& a) {
  DrawSmallSprite(g, a.Number(0), Coord(a.Number(1)), Coord(a.Number(2)));
  return HandlerFlow::Next;
}

// B1>n>x>y: 1 "！", 2 "?", 3 the sweat drop over the head at (x, y).
HandlerFlow ShowBalloon(Game& g, const CommandArgs& a) {
  ScriptState& s = g.script;
  long n = a.Number(0);
  s.ArgX = Coord(a.Number(1));
  s.ArgY = Coord(a.Number(2));
  Surface& play = Play(g);
  g.surf.SavedScreen = play;
  g.surf.LargeScratch.BitBlt(0, 0, play.Width(), play.Height(), play, 0, 0);
  if (n == 1) {
    s.ArgX = static_cast<int16_t>(s.ArgX + 10);
    RiseMark(g, "！");
  } else if (n == 2) {
    s.ArgX = static_cast<int16_t>(s.ArgX + 16);
    RiseMark(g, "?");
  } else if (n == 3) {
    SweatDrop(g);
  } else {
    g.backend.MessageBox("DATA なし。", "ミルファーン", MbIcon::None, MbButtons::Ok);
  }
  play = g.surf.SavedScreen;
  return HandlerFlow::Next;
}

// A white column from the top of the screen down to y + 39.
HandlerFlow WhiteColumn(Game& g, const CommandArgs& a) {
  int x = Coord(a.Number(0)), y = Coord(a.Number(1));
  Play(g).FillRect(x, 0, kCell, y + kCell, kWhite);
  return HandlerFlow::Next;
}

// The column of BA back as the background has it.
HandlerFlow RestoreColumn(Game& g, const CommandArgs& a) {
  int x = Coord(a.Number(0)), y = Coord(a.Number(1));
  Play(g).BitBlt(x, 0, kCell, y + kCell, g.surf.CleanMap, x, 0);
  Tint(g, x, 0, kCell, y + kCell);
  return HandlerFlow::Next;
}

// Character 010 takes battle slot 9 for the scripted fight that follows, standing where it is
// drawn, so a dragon-mode attack after it starts from there.
HandlerFlow StandCharacter10(Game& g, const CommandArgs&) {
  BattleState& b = g.battle;
  g.state.chr.ChrNo[9] = 10;
  b.SlotX[9] = 480;
  b.SlotY[9] = 200;
  b.SlotW[9] = b.SlotH[9] = kCell;
  b.SlotScale[9] = 1;
  DrawMasked(Play(g), 480, 200, kCell, kCell, LoadNamedPicture(g, "P010"), kCell, 0, 80);
  Tint(g, 480, 200);
  return HandlerFlow::Next;
}

HandlerFlow EraseCharacter10(Game& g, const CommandArgs&) {
  Play(g).BitBlt(480, 200, kCell, kCell, g.surf.BattleFloor, 480, 200);
  return HandlerFlow::Next;
}

HandlerFlow DrawPartySprite(Game& g, const CommandArgs&) {
  Play(g).BitBlt(280, 120, kCell, kCell, g.surf.PartySheets, 0, 0, Rop::SrcPaint);
  // Presses made during the scene must not walk the party afterwards.
  for (int key : kDirectionKeys) g.backend.QueryKey(key);
  return HandlerFlow::Next;
}

// The party sprite at 280,120 wiped a row at a time from the bottom.
HandlerFlow WipePartySprite(Game& g, const CommandArgs&) {
  for (int c = 0; c < kCell; ++c) {
    Play(g).BitBlt(280, 159 - c, kCell, 1, g.surf.CleanMap, 280, 159 - c);
    g.win.Playfield->Refresh();
    PumpEvents(g);
    WaitPumping(g, 170);
  }
  return HandlerFlow::Next;
}

// Character 017, turned to the right, in pose n (1 or 2) at 220,160.
HandlerFlow DrawCharacter17(Game& g, const CommandArgs& a) {
  long n = a.Number(0);
  g.script.ArgX = Coord(n);
  Surface& scratch = g.surf.EffectScratch;
  scratch.BitBlt(0, 0, 600, 400, g.surf.CleanMap, 0, 0);
  // The mirrored sheet is built in Scratch's top-left corner; Scratch keeps its effect size.
  const Surface& loaded = LoadNamedPicture(g, "P017");
  Surface& actor = g.surf.Scratch;
  actor.Resize(600, 400);
  actor.BitBlt(0, 0, 120, 160, loaded, 0, 0);
  actor.BitBlt(120, 0, kCell, 160, loaded, 80, 0);
  for (int b = 0; b < kCell; ++b) actor.BitBlt(80 + b, 0, 1, 160, loaded, 79 - b, 0);
  if (n == 1) DrawMasked(scratch, 220, 160, kCell, kCell, actor, 80, 0, 80);
  if (n == 2) DrawMasked(scratch, 225, 160, kCell, kCell, actor, 80, 40, 120);
  Play(g).BitBlt(200, 160, 80, 80, scratch, 200, 160);
  return HandlerFlow::Next;
}

}  // namespace

void RegisterSpriteCommands(CommandMap& t) {
  // A2 and AK read their path, AG its fixed-width place, by hand.
  t["A2"] = WalkSprite;
  t["AK"] = WalkSpriteIntoBackground;
  t["AG"] = EraseSpriteCell;
  Register(t, "AX", DrawSpriteTop);
  Register(t, "AU", LoadSmallSprites);
  Register(t, "AR", LaySmallSprite);
  Register(t, "EA", ShowSmallSprite);
  Register(t, "B1", ShowBalloon);
  Register(t, "BA", WhiteColumn);
  Register(t, "BB", RestoreColumn);
  Register(t, "CC", StandCharacter10);
  Register(t, "CD", EraseCharacter10);
  Register(t, "CV", DrawPartySprite);
  Register(t, "CW", WipePartySprite);
  Register(t, "BR", DrawCharacter17);
}

}  // namespace orun
