#pragma once
// Each command family adds its handlers to the one table the engine dispatches through.
#include "script/run_script.h"

namespace orun {

void RegisterFlowCommands(CommandMap& table);
void RegisterMessageCommands(CommandMap& table);
void RegisterMapCommands(CommandMap& table);
void RegisterShipCommands(CommandMap& table);
void RegisterSpriteCommands(CommandMap& table);
void RegisterEffectCommands(CommandMap& table);
void RegisterSceneCommands(CommandMap& table);
void RegisterPartyCommands(CommandMap& table);
void RegisterBackdropCommands(CommandMap& table);
void RegisterSaveCommands(CommandMap& table);

}  // namespace orun
