/*
 * Gives the catalogue's three calls a Game: each runs its BattleModel and BattleStage counterpart
 * through PlayOnGame.
 */
#include "battle/monster_catalogue.h"

#include "battle/battle_presenter.h"

namespace orun {

void LoadMonster(Game& g, int number, int slot) {
  PlayOnGame(g, [&](BattleModel& m, BattleStage& s) { LoadMonster(m, s, number, slot); });
}

void PeekMonster(Game& g, int number) {
  PlayOnGame(g, [&](BattleModel& m, BattleStage& s) { PeekMonster(m, s, number); });
}

EnemyAction ChooseEnemyAction(Game& g, int slot) {
  EnemyAction action;
  // The action is copied out of the callback, so it is ready once PlayOnGame returns.
  PlayOnGame(g, [&](BattleModel& m, BattleStage& s) { action = ChooseEnemyAction(m, s, slot); });
  return action;
}

}  // namespace orun
