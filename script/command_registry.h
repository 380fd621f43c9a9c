#pragma once
// Each command family adds its handlers to the one table the engine dispatches through.
#include <array>

#include "graphics/surface.h"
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
void RegisterStagedCommands(CommandMap& table);
void RegisterCoreCommands(CommandMap& table);

// A ball of three rings in the colours given, outermost first, onto the Loading surface (100 x 100
// on white): round above, flattened below. The golden ball of AS and the sky battle's lightning use it.
void BuildBall(Game& game, const std::array<Pixel, 3>& colours);

}  // namespace orun
