#pragma once
// The pieces of a battle that its set-up, its rounds and its commands share.
#include <string>

namespace orun {

class Game;

// The game's side of the rules in round_rules.h and setup_rules.h, on the game's state and screen.
// The set-up: floor, grid, party column, enemies, gauges (everything before the first round).
void SetUpBattle(Game& game);
// The outcome after the rounds: victory with experience and level-ups, defeat, retreat.
void PlayOutcome(Game& game);
// One character's turn: poison, sleep, an enemy's choice, then its command.
void TakeTurn(Game& game, int actor);
// Rounds until one side is down, the party has retreated or the scenario's limit is reached.
void RunRounds(Game& game);
// 0 the battle goes on, 1 every enemy is down, 2 every member is down; also kept in BattleEnd.
int EndCheck(Game& game);
// Every slot whose Fell is set leaves the grid and fades.
void KnockOutFallen(Game& game);

// Command 1: the blow, a walk of ChrSpeed + 1 steps toward the nearest opponent.
void PhysicalAttack(Game& game);
// Deals battle.Damage to battle.Target with magic.Element, for the acting slot Actor.
void ApplyHit(Game& game);

// Command 2.
void CastSpell(Game& game);
// Commands 5 to 13.
void Defend(Game& game);
void DiskOperation(Game& game);
void Flee(Game& game);
void Dragon(Game& game);
void Bomb(Game& game);
void SelfDestruct(Game& game);
void WaveCannon(Game& game);
void GhostCoreProcess(Game& game);
void MeteorSword(Game& game);

// The battle text waits (scaled by the battle-text setting).
void BattleWait(Game& game, int ms);
// One line of the headless log about a battle action.
void TraceBattle(Game& game, const std::string& text);
// A character's name without the blanks that pad it.
std::string Trimmed(const std::string& name);
// Opposing side's first slot: 10 for a party actor, 0 for an enemy.
int OpposingSide(int actor);

}  // namespace orun
