#pragma once
// What the game asks of the desktop from its menus: the help page and leaving the game.
namespace orun {

class Game;

// Opens help/index.html of the game folder with the desktop's opener; a box says so when it cannot.
void OpenHelp(Game& game);
// "よろしいですか？" — OK asks for the orderly exit (RequestExit), which the program's entry finishes:
// it stops the music, stores the window place and deletes CHR0.DAT.
void QuitConfirmation(Game& game);

}  // namespace orun
