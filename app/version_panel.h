#pragma once
namespace orun {

class Game;

// Panel 14: the program, its build, the libraries in use and the content credits. "戻る" closes it.
void ShowVersionPanel(Game& game);

}  // namespace orun
