// Scene commands that play a numbered visual effect.
#include "app/game.h"
#include "graphics/effects.h"
#include "script/command_registry.h"

namespace orun {

void RegisterEffectCommands(CommandMap& t) {
  t["BC"] = [](Game& g) {
    PlayEffect(g, 11);
    RebuildPlayArea(g);
    return HandlerFlow::Next;
  };
}

}  // namespace orun
