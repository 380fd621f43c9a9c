// Scene commands that play a numbered visual effect.
#include <utility>

#include "core/game.h"
#include "core/waits.h"
#include "screen/effects.h"
#include "script/command_registry.h"

namespace orun {

void RegisterEffectCommands(CommandMap& t) {
  // Effects by number: the white flare (the shake of a landing dragon), a flash, the title card, the
  // boss-end flash, the rising light. Each leaves the scene as it found it, sprites and all.
  const std::pair<const char*, int> numbered[] = {{"BC", 11}, {"AY", 32}, {"CR", 31}, {"DC", 33}, {"E9", 35}};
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
  // The centre of the sky brightens to white and flashes; the light gone, the picture behind it
  // (the ship in its wall of light) shows again as it was.
  t["DG"] = [](Game& g) {
    Surface& play = g.win.Playfield->image;
    const Surface behind = play;
    for (int grey : {64, 128, 180, 255}) {
      play.FillRect(195, 0, 211, 200, Rgb(grey, grey, grey));
      g.win.Playfield->Refresh();
      PumpEvents(g);
      WaitPumping(g, 500);
    }
    PlayEffect(g, 33);
    play.BitBlt(195, 0, 211, 200, behind, 195, 0);
    g.win.Playfield->Refresh();
    PumpEvents(g);
    WaitPumping(g, 500);
    return HandlerFlow::Next;
  };
}

}  // namespace orun
