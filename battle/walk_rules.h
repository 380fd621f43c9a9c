#pragma once
// The grid the characters stand on, and the blow: a walk of ChrSpeed + 1 steps toward the nearest
// opponent, striking whoever stands next to the attacker.
#include "battle/battle_model.h"
#include "battle/battle_stage.h"

namespace orun {

// The slot's cells (from its place and size, rounded to the nearest cell) hold 100 + slot.
void MarkCells(BattleState& battle, int slot);
// Every cell holding 100 + slot is free again.
void FreeCells(BattleState& battle, int slot);
// What the cell under the point holds; outside the grid a wall.
int16_t CellAt(const BattleState& battle, int x, int y);

// Command 1 for the acting slot state.Actor.
void Blow(BattleModel& model, BattleStage& stage);
// The opponent standing next to the actor, or -1; the last found in the rules' order.
int AdjacentOpponent(const BattleState& battle, int actor);
// The nearest opponent on diamonds around the actor's cell (AimX, AimY; NoAim when none).
void FindAim(BattleModel& model);
// One move of the actor to (x, y), swapping with a party member in the way; false when refused.
bool TryMove(BattleModel& model, BattleStage& stage, int x, int y);

}  // namespace orun
