#pragma once
// The files the game writes, in the folders base/user_folder.h chooses: the game folder when it may
// write there, else the player's own. Every writer finds its file through these, so a read-only
// game folder is never written to; what the game ships (ORUN.DAT, Orun.map, music, help) is read
// from the game folder through Game::PathOf.
#include <string>

namespace orun {

class Game;

// A file the game writes and reads back (saves, CHR0.DAT, WORK.DAT): the one of that name in the
// data folder (any letter case), else the path it gets there. Creates nothing.
std::string UserFile(Game& game, const std::string& name);
// The same, to write: a data folder of the player's that is not there yet is made first, and the
// player is told once where it is.
std::string WritableUserFile(Game& game, const std::string& name);
// The folder F12 writes its pictures into (its parent made as above; the folder is the caller's).
std::string ScreenshotFolder(Game& game);

// Whether a file of that name (any letter case) is one the game writes for the player: SAVE.DAT,
// PARTYn.DAT, CHRn.DAT, WORK.DAT or Orun.ini.
bool IsPlayerFileName(const std::string& name);
// Finishes or takes back what a crash left half done among the player's files (a save's commit,
// a staged CHR0.DAT or Orun.ini), in the data folder and the settings folder. Runs before anything
// reads them.
void RecoverPlayerFiles(Game& game);

// Orun.ini to read: the player's own, else the game folder's (settings shipped with the game).
std::string SettingsFile(Game& game);
// Orun.ini to write: the player's own, its folder made; a first one starts as a copy of the game
// folder's, so shipped settings carry over.
std::string WritableSettingsFile(Game& game);

}  // namespace orun
