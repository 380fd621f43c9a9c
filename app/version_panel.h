#pragma once
namespace orun {

class Game;

// Panel 14: the program, its build, the libraries in use and the content credits. "戻る" closes it.
void ShowVersionPanel(Game& game);
// Opens help/index.html of the game folder with the desktop's opener.
void OpenHelp(Game& game);

}  // namespace orun
