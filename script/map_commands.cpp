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

long NumberOf(const std::string& text) {
  return RoundHalfEven(LeadingNumber(text));
}

// The text after ">X" or ">Y" of AD; the screen grid is 5 x 5.
int16_t ScreenArg(Game& g) {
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
  long column = std::clamp<long>(RoundHalfEven(static_cast<double>(x) / 40.0), 0, kScreenColumns - 1);
  long row = std::clamp<long>(RoundHalfEven(static_cast<double>(y) / 40.0), 0, kScreenRows - 1);
  return static_cast<size_t>(
      MapCellIndex(g.field.ScreenX, g.field.ScreenY, static_cast<int>(column), static_cast<int>(row)));
}

void TintCell(Game& g, int x, int y) {
  g.win.Playfield->image.BitBlt(x, y, 40, 40, g.surf.Tint, x, y, Rop::MergePaint);
}

// The tile sheet's block at (sx, sy) into CleanMap at (x, y), then that cell onto the play area, tinted.
void LayTile(Game& g, int x, int y, int sx, int sy) {
  g.surf.CleanMap.BitBlt(x, y, 40, 40, g.surf.TileSheet, sx, sy);
  g.win.Playfield->image.BitBlt(x, y, 40, 40, g.surf.CleanMap, x, y);
  TintCell(g, x, y);
}

HandlerFlow RedrawCell(Game& g) {
  long x = ArgNumber(g), y = ArgNumber(g);
  size_t cell = ScreenCell(g, x, y);
  int code = g.map.MapTiles[cell];
  int column = static_cast<int>(RoundHalfEven(static_cast<double>(x) / 40.0));
  int row = static_cast<int>(RoundHalfEven(static_cast<double>(y) / 40.0));
  LayTile(g, 40 * column, 40 * row, 40 * (code / 128), 40 * (code % 128));
  return HandlerFlow::Next;
}

}  // namespace

void RegisterMapCommands(CommandMap& t) {
  t["A9"] = [](Game& g) {
    g.surf.TileSheet = LoadNamedPicture(g, ReadArg(g));
    return HandlerFlow::Next;
  };
  t["AC"] = [](Game& g) {
    const std::string& arg = ReadArg(g);
    // "MAPnn": the number starts at the fourth character.
    std::string digits = CharCount(arg) > 3 ? arg.substr(FirstChars(arg, 3).size()) : std::string();
    long n = NumberOf(digits);
    LoadMap(g, n < 0 || n > 32767 ? 0 : static_cast<int>(n));
    return HandlerFlow::Next;
  };
  t["AD"] = [](Game& g) {
    int16_t x = ScreenArg(g);
    int16_t y = ScreenArg(g);
    g.field.ScreenX = x;
    g.field.ScreenY = y;
    DrawScreen(g);
    PumpEvents(g);
    return HandlerFlow::Next;
  };
  t["AH"] = [](Game& g) {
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
      g.field.MemberDir[i] = g.state.Flags[flag::PartyFacing];
    }
    DrawParty(g);
    return HandlerFlow::Next;
  };
  t["BT"] = [](Game& g) {
    int n = ArgByte(g);
    g.map.LeaderDir = static_cast<int16_t>(n);
    g.state.Flags[flag::PartyFacing] = static_cast<uint8_t>(n);
    return HandlerFlow::Next;
  };
  t["CT"] = [](Game& g) {
    DrawParty(g);
    return HandlerFlow::Next;
  };
  t["B6"] = [](Game& g) {
    g.map.StepOk = true;
    AnimateStep(g);
    return HandlerFlow::Next;
  };
  t["C3"] = [](Game& g) {
    int f = ArgFlag(g);
    long v = ArgNumber(g);
    if (g.state.Flags[static_cast<size_t>(f)] == v) {
      g.map.StepOk = true;
      AnimateStep(g);
      g.script.SceneEndRequest = true;
    }
    return HandlerFlow::Next;
  };
  t["B3"] = [](Game& g) {
    long x = ArgNumber(g), y = ArgNumber(g), sx = ArgNumber(g), sy = ArgNumber(g);
    size_t cell = ScreenCell(g, x, y);
    Surface& play = g.win.Playfield->image;
    int px = static_cast<int>(x), py = static_cast<int>(y);
    play.BitBlt(px, py, 40, 40, g.surf.TileSheet, static_cast<int>(sx), static_cast<int>(sy));
    TintCell(g, px, py);
    g.surf.CleanMap.BitBlt(px, py, 40, 40, g.surf.TileSheet, static_cast<int>(sx), static_cast<int>(sy));
    // The cell no longer blocks and no longer starts a scene.
    g.map.MapTiles[cell] = 0;
    g.map.MapEvents[cell] = 0;
    return HandlerFlow::Next;
  };
  t["BQ"] = [](Game& g) {
    long x = ArgNumber(g), y = ArgNumber(g);
    LayTile(g, static_cast<int>(x), static_cast<int>(y), 0, 0);
    return HandlerFlow::Next;
  };
  t["E3"] = RedrawCell;
  t["Y1"] = RedrawCell;
  t["E1"] = [](Game& g) {
    long x = ArgNumber(g), y = ArgNumber(g);
    g.map.MapEvents[ScreenCell(g, x, y)] = 0;
    return HandlerFlow::Next;
  };
  t["E2"] = [](Game& g) {
    long sx = ArgNumber(g), sy = ArgNumber(g), c = ArgNumber(g), r = ArgNumber(g), n = ArgNumber(g);
    // CheckArguments keeps the cell on the map and the line in 0..32767.
    if (sx < 0 || sx >= kMapScreensAcross || sy < 0 || sy >= kMapScreensAcross || c < 0 || c >= kScreenColumns ||
        r < 0 || r >= kScreenRows || n < 0 || n > 32767) {
      return HandlerFlow::Next;
    }
    g.map.MapEvents[static_cast<size_t>(MapCellIndex(static_cast<int>(sx), static_cast<int>(sy), static_cast<int>(c),
                                                     static_cast<int>(r)))] = static_cast<int16_t>(n);
    return HandlerFlow::Next;
  };
  t["DQ"] = [](Game& g) {
    g.map.MapEvents[static_cast<size_t>(MapCellIndex(4, 1, 7, 5))] = 272;
    return HandlerFlow::Next;
  };
  t["AM"] = [](Game& g) {
    int n = ArgByte(g);
    long group = ArgNumber(g);
    g.field.EncounterBase = static_cast<int16_t>(n);
    g.field.EncounterGroup = static_cast<int16_t>(std::clamp<long>(group, -32768, 32767));
    g.field.EncounterCountdown = static_cast<int16_t>(n);
    return HandlerFlow::Next;
  };
}

}  // namespace orun
