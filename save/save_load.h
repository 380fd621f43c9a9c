#pragma once
// Saved games: ten slots, each a pair of scrambled files, and the directory that lists them.
#include <string>

namespace orun {

class Game;

// The list line of slot k (1-10) from the slot directory in memory.
std::string SlotLine(const Game& game, int k);
// Reads SAVE.DAT into the slot directory and fills the list of the save/load panel.
void FillSlotList(Game& game);
// The save/load panel's buttons and list.
void WireSavePanel(Game& game);

// The save point: the player picks a slot, the game is written there and resumes at `resumeLine`
// when loaded.
void SaveGame(Game& game, int resumeLine);
// The load list; true when a game was loaded (its scene has resumed), false when nothing was.
bool LoadDialog(Game& game);
// Rebuilds the game from slot LoadSlot and runs its resume line. False, with nothing of the
// running game changed, when the slot's files cannot be read.
bool LoadSlotNow(Game& game);
// Takes slot n's party, flags and spell mastery into the running game without running its resume
// line (the authors' balance report). False, with nothing changed, when the slot cannot be read.
bool TakeSlotParty(Game& game, int n);
// What a loaded game resumes with: scenario line `line` runs as a new scene, then, on a map, the
// entry line of the screen the party stands on; the command menu's picture of the field is taken
// from the screen that results.
void ResumeAtLine(Game& game, int line);
// After a lost battle: back to the slot saved or loaded last, keeping zize's spell practice.
void ReloadAfterDefeat(Game& game);

}  // namespace orun
