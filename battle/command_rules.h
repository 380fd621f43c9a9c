#pragma once
// The commands besides the blow and the spells: defending, テリーザ's disk operations, fleeing,
// the dragons, the bomb, self-destruct, the wave cannon, the ghost core's processing and the
// special technique. Each acts for the slot state.Actor with its SlotCommandArg.
#include "battle/battle_model.h"
#include "battle/battle_stage.h"

namespace orun {

void Defend(BattleModel& model, BattleStage& stage);        // 5
void DiskOperation(BattleModel& model, BattleStage& stage);  // 6
void Flee(BattleModel& model, BattleStage& stage);           // 7
void Dragon(BattleModel& model, BattleStage& stage);         // 8
void Bomb(BattleModel& model, BattleStage& stage);           // 9
void SelfDestruct(BattleModel& model, BattleStage& stage);   // 10
void WaveCannon(BattleModel& model, BattleStage& stage);     // 11
void GhostCoreProcess(BattleModel& model, BattleStage& stage);  // 12
void MeteorSword(BattleModel& model, BattleStage& stage);    // 13

// Deals `damage` of `element` to `target` through the hit.
void HitWith(BattleModel& model, BattleStage& stage, int target, int32_t damage, int element);

}  // namespace orun
