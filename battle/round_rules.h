#pragma once
// A battle from its set-up to its outcome: the rounds (the party's commands, then every
// character's turn in an order that mixes the party, in formation order, with the enemies at
// random), retreat, the chance command, and the outcome with its experience.
#include "battle/battle_model.h"
#include "battle/battle_stage.h"

namespace orun {

enum class BattleEnding : uint8_t { Won, Lost, Retreated, ScriptedEnd };

struct BattleOutcome {
  BattleEnding ending = BattleEnding::Won;
  int rounds = 1;  // the round the battle ended in
};

// The whole battle; BossNo (in the model's battle) names a boss battle's boss.
BattleOutcome RunBattle(BattleModel& model, BattleStage& stage);

// Rounds until one side is down, the party has retreated or the scenario's limit is reached.
void RunRounds(BattleModel& model, BattleStage& stage);
// One character's turn: poison, sleep, an enemy's choice, then its command.
void TakeTurn(BattleModel& model, BattleStage& stage, int actor);
// Retreat: 94 in 100 outside boss battles, never in one (then every member defends). True when the
// party got away.
bool Retreat(BattleModel& model, BattleStage& stage);
// The random "？": a command and its argument for `actor` from one draw of ten.
void ChanceCommand(BattleModel& model, int actor);
// The values the battle changed put back, and the outcome played.
BattleEnding Conclude(BattleModel& model, BattleStage& stage);

}  // namespace orun
