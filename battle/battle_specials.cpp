// The special commands the scenario's staged attacks play, on the game's state and screen.
#include "battle/battle_presenter.h"
#include "battle/battle_turns.h"
#include "battle/command_rules.h"

namespace orun {

void DiskOperation(Game& g) {
  PlayOnGame(g, [](BattleModel& m, BattleStage& s) { DiskOperation(m, s); });
}

void Dragon(Game& g) {
  PlayOnGame(g, [](BattleModel& m, BattleStage& s) { Dragon(m, s); });
}

}  // namespace orun
