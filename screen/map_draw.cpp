/*
 * Loads a map record into the game's map state, paints the current screen's tiles onto the play
 * area, and draws the party there and walks it. An untinted copy of the screen is kept in
 * CleanMap, and every cell that is redrawn is restored from that copy before the Tint surface is
 * merged over it, so members pick up the same tint as the ground. Member pictures come from
 * PartySheets, so PreparePartySheet must build a member's 160-pixel block before DrawMember reads
 * it.
 */
#include "screen/map_draw.h"

#include <algorithm>
#include <string>

#include "core/flags.h"
#include "core/game.h"
#include "core/program_end.h"
#include "core/waits.h"
#include "formats/map_file.h"
#include "screen/picture_load.h"

namespace orun {

namespace {

constexpr int kTile = 40;
constexpr int kHalf = 20;
constexpr int kBlock = 160;  // one member's prepared sheet in PartySheets

Surface& PlayImage(Game& g) {
  return g.win.Playfield->image;
}

void Tint(Game& g, int x, int y) {
  PlayImage(g).BitBlt(x, y, kTile, kTile, g.surf.Tint, x, y, Rop::MergePaint);
}

void Erase(Game& g, int x, int y) {
  PlayImage(g).BitBlt(x, y, kTile, kTile, g.surf.CleanMap, x, y);
  Tint(g, x, y);
}

// Mask with AND, picture with OR, then the tint over the cell.
void DrawMember(Game& g, int m, int frame, int x, int y) {
  const Surface& sheet = g.surf.PartySheets;
  // A member's block has four 40-pixel facing columns. Its rows are frame 0, frame 1, then their
  // masks 80 pixels lower. Example: member 1, frame 1, facing 2 reads its picture at (80, 200) and
  // its mask at (80, 280).
  int column = kTile * g.field.MemberDir[static_cast<size_t>(m)];
  int top = kBlock * m + kTile * frame;
  PlayImage(g).BitBlt(x, y, kTile, kTile, sheet, column, top + 2 * kTile, Rop::SrcAnd);
  PlayImage(g).BitBlt(x, y, kTile, kTile, sheet, column, top, Rop::SrcPaint);
  Tint(g, x, y);
}

// Facing 0 is down (y +20), 1 is left, 2 is right and 3 is up; any other value leaves both deltas
// zero.
void HalfStepOf(int dir, int& dx, int& dy) {
  dx = dir == 1 ? -kHalf : dir == 2 ? kHalf : 0;
  dy = dir == 0 ? kHalf : dir == 3 ? -kHalf : 0;
}

}  // namespace

int LastMember(const Game& g) {
  // PartyLast is clamped so that a bad value cannot index past the member arrays.
  return std::clamp<int>(g.state.PartyLast, 0, static_cast<int>(g.field.MemberX.size()) - 1);
}

void LoadMap(Game& g, int n) {
  if (n < 1 || n > g.sys.MapCount) EndWithMessage(g, "マップ番号が不正です。", "map number");
  MapRecord record;
  if (!ReadMapRecord(g.PathOf("Orun.map"), n, record)) {
    EndWithMessage(g,
                   "マップファイル Orun.map が壊れています。\nマップ" + std::to_string(n) + "（レコード" +
                       std::to_string(n + 1) + "）が読めません。\nインストールし直して下さい。",
                   "map file");
  }
  g.map.MapTiles = record.tiles;
  g.map.MapEvents = record.events;
  g.script.ScreenScript = record.entry;
  g.field.MapNo = static_cast<int16_t>(n);
  // Map 8's three tiles of screen (2, 1), row 4, are always open.
  if (n == 8) {
    for (int c = 6; c <= 8; ++c) g.map.MapTiles[static_cast<size_t>(MapCellIndex(2, 1, c, 4))] = 0;
  }
}

void DrawScreen(Game& g) {
  Surface& play = PlayImage(g);
  for (int c = 0; c < kScreenColumns; ++c) {
    for (int r = 0; r < kScreenRows; ++r) {
      int index = MapCellIndex(g.field.ScreenX, g.field.ScreenY, c, r);
      // Cells off the map or holding a negative code keep what the play area showed before.
      // Example: code 300 is read from TileSheet column 2, row 44, at (80, 1760).
      if (index < 0 || index >= kMapCells) continue;
      int code = g.map.MapTiles[static_cast<size_t>(index)];
      if (code < 0) continue;
      play.BitBlt(kTile * c, kTile * r, kTile, kTile, g.surf.TileSheet, kTile * (code / 128), kTile * (code % 128));
    }
  }
  // CleanMap is taken before the tint, so Erase can restore a cell and re-tint it without tinting
  // twice.
  g.surf.CleanMap.BitBlt(0, 0, 600, 400, play, 0, 0);
  play.BitBlt(0, 0, 600, 400, g.surf.Tint, 0, 0, Rop::MergePaint);
}

void PreparePartySheet(Game& g, int member, const std::string& sheetNo) {
  int top = kBlock * member;
  const Surface& loaded = LoadNamedPicture(g, "P" + sheetNo);
  Surface& sheet = g.surf.PartySheets;
  sheet.BitBlt(0, top, kBlock, kBlock, loaded, 0, 0);
  // The stored sheet has down, left and up; up moves to column 3 and column 2 mirrors left.
  sheet.BitBlt(120, top, kTile, kBlock, sheet, 80, top);
  for (int i = 0; i < kTile; ++i) sheet.BitBlt(80 + i, top, 1, kBlock, sheet, 79 - i, top);
  PumpEvents(g);
}

void DrawParty(Game& g) {
  // Members are drawn from the last to the leader, so the leader comes last and lies on top where
  // they overlap.
  for (int m = LastMember(g); m >= 0; --m) {
    DrawMember(g, m, 0, g.field.MemberX[static_cast<size_t>(m)], g.field.MemberY[static_cast<size_t>(m)]);
  }
  g.input.StepBusy = false;
}

void AnimateStep(Game& g) {
  FieldState& f = g.field;
  const int dir = g.map.LeaderDir;
  g.state.Flags[flag::PartyFacing] = static_cast<uint8_t>(dir);

  // Without StepOk only the leader turns: it is redrawn in place with frame 1, and the followers
  // keep their places and facings.
  if (!g.map.StepOk) {
    f.MemberDir[0] = static_cast<int16_t>(dir);
    Erase(g, f.MemberX[0], f.MemberY[0]);
    DrawMember(g, 0, 1, f.MemberX[0], f.MemberY[0]);
    g.win.Playfield->Refresh();
    return;
  }

  const int last = LastMember(g);
  // Each follower takes its predecessor's old facing, so a turn passes down the line one step at a
  // time.
  for (int m = last; m >= 1; --m) f.MemberDir[static_cast<size_t>(m)] = f.MemberDir[static_cast<size_t>(m - 1)];
  f.MemberDir[0] = static_cast<int16_t>(dir);

  // A follower closes half the gap to its predecessor per half step; one stacked on it stays.
  std::array<int, 5> dx{}, dy{};
  for (int m = 1; m <= last; ++m) {
    size_t i = static_cast<size_t>(m);
    // The deltas are fixed before both half steps. Example: a follower 40 pixels right of its
    // predecessor gets dx = -20 and, after two half steps, stands where the predecessor stood.
    dx[i] = (f.MemberX[i - 1] - f.MemberX[i]) / 2;
    dy[i] = (f.MemberY[i - 1] - f.MemberY[i]) / 2;
  }
  HalfStepOf(dir, dx[0], dy[0]);

  for (int h = 0; h < 2; ++h) {
    FrameClockStart(g);
    // Everyone is erased before anyone is drawn, because cells overlap mid-step and a later erase
    // would cut into a member already drawn.
    for (int m = 0; m <= last; ++m) Erase(g, f.MemberX[static_cast<size_t>(m)], f.MemberY[static_cast<size_t>(m)]);
    std::array<int, 5> x{}, y{};
    for (int m = 0; m <= last; ++m) {
      size_t i = static_cast<size_t>(m);
      x[i] = f.MemberX[i] + dx[i];
      y[i] = f.MemberY[i] + dy[i];
    }
    for (int m = last; m >= 0; --m) DrawMember(g, m, h, x[static_cast<size_t>(m)], y[static_cast<size_t>(m)]);
    for (int m = 0; m <= last; ++m) {
      size_t i = static_cast<size_t>(m);
      f.MemberX[i] = static_cast<int16_t>(x[i]);
      f.MemberY[i] = static_cast<int16_t>(y[i]);
    }
    g.win.Playfield->Refresh();
    FrameWaitWalk(g, g.input.Source == InputSource::Keyboard ? 40 : 30);
  }
}

}  // namespace orun
