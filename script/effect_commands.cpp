// Scene commands that play a numbered visual effect.
#include "app/game.h"
#include "graphics/effects.h"
#include "script/command_registry.h"

namespace orun {

void RegisterEffectCommands(CommandMap& t) {
  t["BC"] = [](Game& g) {
    PlayEffect(g, 11);
    // The scene comes back as the map on the left and the saved scene on the right, tinted.
    Surface& a2 = g.win.A2->image;
    a2.BitBlt(0, 0, 300, 400, g.surf.DF, 0, 0);
    a2.BitBlt(300, 0, 300, 400, g.surf.RY, 300, 0);
    a2.BitBlt(0, 0, kPlayWidth, kPlayHeight, g.surf.WU, 0, 0, Rop::MergePaint);
    return HandlerFlow::Next;
  };
}

}  // namespace orun
