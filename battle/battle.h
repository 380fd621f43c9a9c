#pragma once
// Random and scripted battles.
namespace orun {

class Game;

// A random battle from the field against EncounterGroup. The battle screens come later; for now
// the field's call is recorded (the headless log shows it) and the party walks on.
void StartBattle(Game& game);

}  // namespace orun
