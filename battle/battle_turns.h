#pragma once
// The battle's rules played on the game's own state and screen, a piece at a time (for the tests
// and the test panel; a battle runs them whole through StartBattle), and the helpers its screen
// shares. The rules themselves are in the *_rules.h files.
#include <string>

namespace orun {

class Game;

// The set-up: floor, grid, party column, enemies, gauges (everything before the first round).
void SetUpBattle(Game& game);
// The outcome after the rounds: victory with experience and level-ups, defeat, retreat.
void PlayOutcome(Game& game);
// One character's turn: poison, sleep, an enemy's choice, then its command.
void TakeTurn(Game& game, int actor);

// Command 1: the blow, a walk of ChrSpeed + 1 steps toward the nearest opponent.
void PhysicalAttack(Game& game);
// Deals battle.Damage to battle.Target with magic.Element, for the acting slot Actor.
void ApplyHit(Game& game);

// Command 2.
void CastSpell(Game& game);
// Commands 6 and 8, which the scenario's staged attacks also play.
void DiskOperation(Game& game);
void Dragon(Game& game);

// The battle text waits (scaled by the battle-text setting).
void BattleWait(Game& game, int ms);
// One line of the headless log about a battle action.
void TraceBattle(Game& game, const std::string& text);
// A character's name without the blanks that pad it.
std::string Trimmed(const std::string& name);

}  // namespace orun
