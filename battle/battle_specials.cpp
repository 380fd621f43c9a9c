// The commands besides the blow and the spells as the game plays them: the rules on the game's
// state, shown on its screen.
#include "battle/battle_presenter.h"
#include "battle/battle_turns.h"
#include "battle/command_rules.h"

namespace orun {

void Defend(Game& g) {
  PlayOnGame(g, [](BattleModel& m, BattleStage& s) { Defend(m, s); });
}

void DiskOperation(Game& g) {
  PlayOnGame(g, [](BattleModel& m, BattleStage& s) { DiskOperation(m, s); });
}

void Flee(Game& g) {
  PlayOnGame(g, [](BattleModel& m, BattleStage& s) { Flee(m, s); });
}

void Dragon(Game& g) {
  PlayOnGame(g, [](BattleModel& m, BattleStage& s) { Dragon(m, s); });
}

void Bomb(Game& g) {
  PlayOnGame(g, [](BattleModel& m, BattleStage& s) { Bomb(m, s); });
}

void SelfDestruct(Game& g) {
  PlayOnGame(g, [](BattleModel& m, BattleStage& s) { SelfDestruct(m, s); });
}

void WaveCannon(Game& g) {
  PlayOnGame(g, [](BattleModel& m, BattleStage& s) { WaveCannon(m, s); });
}

void GhostCoreProcess(Game& g) {
  PlayOnGame(g, [](BattleModel& m, BattleStage& s) { GhostCoreProcess(m, s); });
}

void MeteorSword(Game& g) {
  PlayOnGame(g, [](BattleModel& m, BattleStage& s) { MeteorSword(m, s); });
}

}  // namespace orun
