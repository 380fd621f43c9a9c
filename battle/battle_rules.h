#pragma once
// The rules every command shares: the hit through which each damage passes, the fallen leaving
// the grid, and the end check.
#include "battle/battle_model.h"
#include "battle/battle_stage.h"

namespace orun {

// Deals battle.Damage to battle.Target with magic.Element, for the acting slot state.Actor.
void LandHit(BattleModel& model, BattleStage& stage);
// Every slot whose Fell is set leaves its cells and fades.
void KnockOutFallen(BattleModel& model, BattleStage& stage);
// 0 the battle goes on, 1 every enemy is down, 2 every member is down; also kept in BattleEnd.
int EndCheck(BattleModel& model);

}  // namespace orun
