#pragma once
// The monster catalogue: the fifty monster kinds built into the program, loading a kind into an
// enemy slot, and the draw of an enemy's action for its turn.
#include <cstdint>

#include "battle/battle_model.h"
#include "battle/battle_stage.h"
#include "core/monster_record.h"

namespace orun {

constexpr int kMonsterKinds = 50;
constexpr const char* kNoMonsterText = "モンスターデータなし。";

// Fills battle.Monster with kind `number` (1 to 50), applies the difficulty increase when
// setting flag::HarderMonsters is 1, and stores it into battle slot `slot` (10 to 19): name, maximum HP, picture,
// speed, attack, defence, resistance and experience. The caller sets the current HP and
// SlotMonster. Number 0 changes nothing; any other unknown number shows "モンスターデータなし。"
// and stores the record left by the previous lookup (the fault is told on the stage).
void LoadMonster(BattleModel& model, BattleStage& stage, int number, int slot);

// Fills battle.Monster with kind `number` only: no difficulty increase, no slot touched.
void PeekMonster(BattleModel& model, BattleStage& stage, int number);

// The difficulty increase on one record (HP doubled, speed + 1, attack and defence raised).
void RaiseDifficulty(MonsterRecord& m);
// floor(value × 1.4) and floor(value × 1.2), each product rounded to a double first.
int16_t RaisedAttack(int16_t attack);
int16_t RaisedDefence(int16_t defence);

// A battle command and its argument, as an action code "CCAAA" gives them.
struct EnemyAction {
  uint8_t Command = 0;
  int16_t Argument = 0;
};

// The action of `m` for a draw r of 0 to 100: 0-45 Action1, 46-75 Action2, 76-100 Action3.
EnemyAction ActionForDraw(const MonsterRecord& m, int r);

// The action the enemy in `slot` takes this turn: peeks its kind (SlotMonster) and draws
// r = floor(Random() × 101). The caller makes it the slot's command and argument.
EnemyAction ChooseEnemyAction(BattleModel& model, BattleStage& stage, int slot);

}  // namespace orun
