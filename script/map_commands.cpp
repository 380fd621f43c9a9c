// The map commands: tile sheet, map, screen, and placing, facing and drawing the party.
#include <algorithm>

#include "base/text_codec.h"
#include "core/data_files.h"
#include "core/flags.h"
#include "core/game.h"
#include "core/waits.h"
#include "screen/map_draw.h"
#include "screen/picture_load.h"
#include "script/command_registry.h"
#include "script/fetch_line.h"
#include "script/script_args.h"

namespace orun {

namespace {

// Takes the leading number of a text, rounded by RoundHalfEven, so "003" gives 3.
long NumberOf(const std::string& text) {
  return RoundHalfEven(LeadingNumber(text));
}

// The text after ">X" or ">Y" of AD; the screen grid is 5 x 5.
int16_t ScreenArg(Game& g) {
  // For ">X2>Y3" the first call skips ">X" and reads the token "2", and the second skips ">Y" and
  // reads "3". A screen outside 0..kMapScreensAcross-1 is a scenario fault.
  TakeChars(g, 2);
  ReadToken(g);
  long n = NumberOf(g.script.ScriptToken);
  if (n < 0 || n >= kMapScreensAcross) {
    ScenarioFault(g, "画面番号 " + std::to_string(n) + " は 0～4 の範囲にありません。");
  }
  return static_cast<int16_t>(n);
}

// The cell of the shown screen under pixel (x, y); CheckArguments refused cells off the screen.
size_t ScreenCell(Game& g, long x, long y) {
  // Pixels become a cell by dividing by 40 and rounding, so (280, 200) is column 7, row 5. A
  // result past the screen is held to its last column or row.
  long column = std::clamp<long>(RoundHalfEven(static_cast<double>(x) / 40.0), 0, kScreenColumns - 1);
  long row = std::clamp<long>(RoundHalfEven(static_cast<double>(y) / 40.0), 0, kScreenRows - 1);
  return static_cast<size_t>(
      MapCellIndex(g.field.ScreenX, g.field.ScreenY, static_cast<int>(column), static_cast<int>(row)));
}

void TintCell(Game& g, int x, int y) {
  // MergePaint lays the tint's block at the same place over the cell just drawn.
  g.win.Playfield->image.BitBlt(x, y, 40, 40, g.surf.Tint, x, y, Rop::MergePaint);
}

// The tile sheet's block at (sx, sy) into CleanMap at (x, y), then that cell onto the play area, tinted.
void LayTile(Game& g, int x, int y, int sx, int sy) {
  // CleanMap gets the tile first, because the play area copies that cell from CleanMap. This keeps
  // an untinted copy for later redraws.
  g.surf.CleanMap.BitBlt(x, y, 40, 40, g.surf.TileSheet, sx, sy);
  g.win.Playfield->image.BitBlt(x, y, 40, 40, g.surf.CleanMap, x, y);
  TintCell(g, x, y);
}

HandlerFlow RedrawCell(Game& g, const CommandArgs& a) {
  long x = a.Number(0), y = a.Number(1);
  size_t cell = ScreenCell(g, x, y);
  int code = g.map.MapTiles[cell];
  // The cell snaps to the grid: x = 283 gives column 7 and a drawn x of 280. A code of 130 picks
  // sheet column 1, row 2, which is sheet pixel (40, 80).
  int column = static_cast<int>(RoundHalfEven(static_cast<double>(x) / 40.0));
  int row = static_cast<int>(RoundHalfEven(static_cast<double>(y) / 40.0));
  LayTile(g, 40 * column, 40 * row, 40 * (code / 128), 40 * (code % 128));
  return HandlerFlow::Next;
}

HandlerFlow TakeTileSheet(Game& g, const CommandArgs& a) {
  // For example, A9>MAP03MG loads the sheet named MAP03MG.
  g.surf.TileSheet = LoadNamedPicture(g, a.Text(0));
  return HandlerFlow::Next;
}

HandlerFlow LoadMapByName(Game& g, const CommandArgs& a) {
  const std::string& arg = a.Text(0);
  // "MAPnn": the number starts at the fourth character.
  std::string digits = CharCount(arg) > 3 ? arg.substr(FirstChars(arg, 3).size()) : std::string();
  long n = NumberOf(digits);
  // A number outside 0..32767 loads map 0.
  LoadMap(g, n < 0 || n > 32767 ? 0 : static_cast<int>(n));
  return HandlerFlow::Next;
}

// AD's ">X2>Y3" is read by hand, as is AH's fixed-width place.
HandlerFlow ShowScreen(Game& g) {
  // Both screen numbers are read before either field changes.
  int16_t x = ScreenArg(g);
  int16_t y = ScreenArg(g);
  g.field.ScreenX = x;
  g.field.ScreenY = y;
  DrawScreen(g);
  PumpEvents(g);
  return HandlerFlow::Next;
}

HandlerFlow PlaceParty(Game& g) {
  // "AH>X360Y200": skip ">X", take "360", skip "Y", take "200". Each coordinate must be exactly
  // three characters wide.
  TakeChars(g, 2);
  long x = NumberOf(TakeChars(g, 3));
  TakeChars(g, 1);
  long y = NumberOf(TakeChars(g, 3));
  // Also the slot after the last member, as far as the position arrays go.
  int last = std::clamp<int>(g.state.PartyLast + 1, 0, static_cast<int>(g.field.MemberX.size()) - 1);
  for (int m = 0; m <= last; ++m) {
    size_t i = static_cast<size_t>(m);
    g.field.MemberX[i] = static_cast<int16_t>(x);
    g.field.MemberY[i] = static_cast<int16_t>(y);
    // Every placed member faces the direction BT last stored in the flags.
    g.field.MemberDir[i] = g.state.Flags[flag::PartyFacing];
  }
  DrawParty(g);
  return HandlerFlow::Next;
}

HandlerFlow FaceLeader(Game& g, const CommandArgs& a) {
  // The facing goes both to the leader and into the flags, so PlaceParty and saves pick it up.
  int n = a.Byte(0);
  g.map.LeaderDir = static_cast<int16_t>(n);
  g.state.Flags[flag::PartyFacing] = static_cast<uint8_t>(n);
  return HandlerFlow::Next;
}

HandlerFlow DrawPartyNow(Game& g, const CommandArgs&) {
  DrawParty(g);
  return HandlerFlow::Next;
}

HandlerFlow StepForward(Game& g, const CommandArgs&) {
  // StepOk is set before AnimateStep so the step is taken.
  g.map.StepOk = true;
  AnimateStep(g);
  return HandlerFlow::Next;
}

HandlerFlow StepAndEndIfFlag(Game& g, const CommandArgs& a) {
  int f = a.Flag(0);
  long v = a.Number(1);
  if (g.state.Flags[static_cast<size_t>(f)] == v) {
    g.map.StepOk = true;
    AnimateStep(g);
    g.script.SceneEndRequest = true;
  }
  return HandlerFlow::Next;
}

HandlerFlow LayTileAndClear(Game& g, const CommandArgs& a) {
  long x = a.Number(0), y = a.Number(1), sx = a.Number(2), sy = a.Number(3);
  size_t cell = ScreenCell(g, x, y);
  Surface& play = g.win.Playfield->image;
  int px = static_cast<int>(x), py = static_cast<int>(y);
  // The tile is drawn at the raw x, y without snapping to the grid, and the cell comes from
  // ScreenCell's rounding. CleanMap gets the same tile so redraws keep it.
  play.BitBlt(px, py, 40, 40, g.surf.TileSheet, static_cast<int>(sx), static_cast<int>(sy));
  TintCell(g, px, py);
  g.surf.CleanMap.BitBlt(px, py, 40, 40, g.surf.TileSheet, static_cast<int>(sx), static_cast<int>(sy));
  // The cell no longer blocks and no longer starts a scene.
  g.map.MapTiles[cell] = 0;
  g.map.MapEvents[cell] = 0;
  return HandlerFlow::Next;
}

HandlerFlow LayBlankTile(Game& g, const CommandArgs& a) {
  long x = a.Number(0), y = a.Number(1);
  // Lays the tile sheet's block at (0, 0).
  LayTile(g, static_cast<int>(x), static_cast<int>(y), 0, 0);
  return HandlerFlow::Next;
}

HandlerFlow RemoveCellEvent(Game& g, const CommandArgs& a) {
  long x = a.Number(0), y = a.Number(1);
  g.map.MapEvents[ScreenCell(g, x, y)] = 0;
  return HandlerFlow::Next;
}

HandlerFlow SetCellEvent(Game& g, const CommandArgs& a) {
  long sx = a.Number(0), sy = a.Number(1), c = a.Number(2), r = a.Number(3), n = a.Number(4);
  // CheckArguments keeps the cell on the map and the line in 0..32767.
  if (sx < 0 || sx >= kMapScreensAcross || sy < 0 || sy >= kMapScreensAcross || c < 0 || c >= kScreenColumns ||
      r < 0 || r >= kScreenRows || n < 0 || n > 32767) {
    return HandlerFlow::Next;
  }
  g.map.MapEvents[static_cast<size_t>(MapCellIndex(static_cast<int>(sx), static_cast<int>(sy), static_cast<int>(c),
                                                   static_cast<int>(r)))] = static_cast<int16_t>(n);
  return HandlerFlow::Next;
}

HandlerFlow SetFixedCellEvent(Game& g, const CommandArgs&) {
  g.map.MapEvents[static_cast<size_t>(MapCellIndex(4, 1, 7, 5))] = 272;
  return HandlerFlow::Next;
}

HandlerFlow SetEncounters(Game& g, const CommandArgs& a) {
  // AM>30>5 sets the base and the countdown to 30 and the group to 5. The countdown starts again
  // from the base.
  int n = a.Byte(0);
  long group = a.Number(1);
  g.field.EncounterBase = static_cast<int16_t>(n);
  g.field.EncounterGroup = static_cast<int16_t>(std::clamp<long>(group, -32768, 32767));
  g.field.EncounterCountdown = static_cast<int16_t>(n);
  return HandlerFlow::Next;
}

}  // namespace

void RegisterMapCommands(CommandMap& t) {
  Register(t, "A9", TakeTileSheet);
  Register(t, "AC", LoadMapByName);
  // AD and AH go straight into the table because they read their own fixed-width text from the
  // line.
  t["AD"] = ShowScreen;
  t["AH"] = PlaceParty;
  Register(t, "BT", FaceLeader);
  Register(t, "CT", DrawPartyNow);
  Register(t, "B6", StepForward);
  Register(t, "C3", StepAndEndIfFlag);
  Register(t, "B3", LayTileAndClear);
  Register(t, "BQ", LayBlankTile);
  Register(t, "E3", RedrawCell);
  Register(t, "Y1", RedrawCell);
  Register(t, "E1", RemoveCellEvent);
  Register(t, "E2", SetCellEvent);
  Register(t, "DQ", SetFixedCellEvent);
  Register(t, "AM", SetEncounters);
}

}  // namespace orun
