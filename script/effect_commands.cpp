// Scene commands that play a numbered visual effect.
#include "core/game.h"
#include "screen/effects.h"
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
