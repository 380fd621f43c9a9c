#pragma once
// Keys and mouse presses on the main window turned into the game's actions.
namespace orun {

class Game;

void MainKeyDown(Game& game, int key);
void MainKeyUp(Game& game, int key);

}  // namespace orun
