#pragma once
// One step of the party on the field, by map or by ship: collisions, tile and screen lines, the
// screen change at the edges and the countdown to the next random battle.
namespace orun {

class Game;

// Performs one step in LeaderDir. Returns when the step and whatever it started are over.
void FieldStep(Game& game);

struct ShipDestination {
  int line;
  int x0, x1, y0, y1;  // inclusive
  int flag;            // active while this flag is 0; -1: always
};
// The places on the world map where the ship lands, in the order they are tested.
extern const ShipDestination kShipDestinations[5];

}  // namespace orun
