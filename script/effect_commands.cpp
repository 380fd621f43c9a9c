// Scene commands that play a numbered visual effect.
#include "script/command_registry.h"

namespace orun {

void RegisterEffectCommands(CommandMap&) {}

}  // namespace orun
