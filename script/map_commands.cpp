// The map commands: tile sheet, map, screen, and placing, facing and drawing the party.
#include <algorithm>

#include "app/data_files.h"
#include "app/game.h"
#include "app/text_codec.h"
#include "field/map_draw.h"
#include "field/waits.h"
#include "graphics/picture_load.h"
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

}  // namespace

void RegisterMapCommands(CommandMap& t) {
  t["A9"] = [](Game& g) {
    LoadNamedPicture(g, ReadArg(g));
    g.surf.A5 = g.surf.DB;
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
      g.field.MemberDir[i] = g.state.Flags[81];
    }
    DrawParty(g);
    return HandlerFlow::Next;
  };
  t["BT"] = [](Game& g) {
    int n = ArgByte(g);
    g.map.LeaderDir = static_cast<int16_t>(n);
    g.state.Flags[81] = static_cast<uint8_t>(n);
    return HandlerFlow::Next;
  };
  t["CT"] = [](Game& g) {
    DrawParty(g);
    return HandlerFlow::Next;
  };
}

}  // namespace orun
