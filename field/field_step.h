#pragma once
// One step of the party on the field, by map or by ship: collisions, tile and screen lines, the
// screen change at the edges and the countdown to the next random battle.
#include "field/step_rules.h"

namespace orun {

class Game;

// Performs one step in LeaderDir. Returns when the step and whatever it started are over.
void FieldStep(Game& game);

// The places on the world map where the ship lands, in the order they are tested.
extern const ShipDestination kShipDestinations[5];

}  // namespace orun
