#pragma once
// The monster catalogue on the game's state: a kind loaded into an enemy slot, a kind looked up,
// and an enemy's action drawn; an unknown kind is told in a message box. The kinds and the rules
// themselves are in monster_rules.h.
#include "battle/monster_rules.h"

namespace orun {

class Game;

void LoadMonster(Game& g, int number, int slot);
void PeekMonster(Game& g, int number);
EnemyAction ChooseEnemyAction(Game& g, int slot);

}  // namespace orun
