// Scripted actors on the scene: sprites placed and walked along paths, small sprites, balloons.
#include "script/command_registry.h"

namespace orun {

void RegisterSpriteCommands(CommandMap&) {}

}  // namespace orun
