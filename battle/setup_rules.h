#pragma once
// A battle's set-up: the slots and the grid made ready, the party in its column, the enemies of a
// random battle drawn from their group or the boss's one or two, each set down on a free place.
#include "battle/battle_model.h"
#include "battle/battle_stage.h"

namespace orun {

// Everything before the first round.
void SetUp(BattleModel& model, BattleStage& stage);

}  // namespace orun
