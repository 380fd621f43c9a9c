#pragma once
// Battles: random ones from the field's countdown and the voyage, boss battles from the scenario.
// A battle runs from its set-up to its outcome and leaves BattleResult: 0 won (or ended by the
// scenario's limit), 1 lost (after the reload of the last save), 2 retreated.
namespace orun {

class Game;

// The battle the caller's settings ask for: a boss battle while BossBattle is 1 (BossNo), else a
// random battle against EncounterGroup.
void StartBattle(Game& game);
// A boss battle by number (1-12), as the scenario starts it.
void RunBossBattle(Game& game, int bossNo);
// A battle of the ship's voyage: group 11 or 12 at random.
void RunVoyageBattle(Game& game);

// The handlers of the battle panels and the magic panel; once, when the window is wired.
void WireBattlePanels(Game& game);
// True while a battle or its victory or defeat pages are on screen.
bool BattleOnScreen(const Game& game);
// A click on the battle screen while a battle panel waits hides it; the next click shows it again.
void PanelToggle(Game& game);

}  // namespace orun
