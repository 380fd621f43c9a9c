// Scene commands that play a numbered visual effect.
#include <utility>

#include "core/game.h"
#include "core/waits.h"
#include "screen/effects.h"
#include "script/command_registry.h"

namespace orun {

void RegisterEffectCommands(CommandMap& t) {
  t["BC"] = [](Game& g) {
    PlayEffect(g, 11);
    RebuildPlayArea(g);
    return HandlerFlow::Next;
  };
  // Effects by number: a flash, the title card, the boss-end flash, the rising light.
  const std::pair<const char*, int> numbered[] = {{"AY", 32}, {"CR", 31}, {"DC", 33}, {"E9", 35}};
  for (const auto& [code, n] : numbered) {
    t[code] = [n = n](Game& g) {
      PlayEffect(g, n);
      return HandlerFlow::Next;
    };
  }
  // The giant rises out of a dark hole.
  t["BK"] = [](Game& g) {
    GiantEmergence(g);
    return HandlerFlow::Next;
  };
  // The centre of the sky brightens to white, flashes, and goes dark.
  t["DG"] = [](Game& g) {
    Surface& play = g.win.Playfield->image;
    for (int grey : {64, 128, 180, 255}) {
      play.FillRect(195, 0, 211, 200, Rgb(grey, grey, grey));
      g.win.Playfield->Refresh();
      PumpEvents(g);
      WaitPumping(g, 500);
    }
    PlayEffect(g, 33);
    play.FillRect(195, 0, 211, 200, kBlack);
    play.BitBlt(195, 0, 40, 40, g.surf.Tint, 195, 0, Rop::MergePaint);
    g.win.Playfield->Refresh();
    PumpEvents(g);
    WaitPumping(g, 500);
    g.surf.CleanMap.FillRect(195, 0, 211, 200, kBlack);
    return HandlerFlow::Next;
  };
}

}  // namespace orun
