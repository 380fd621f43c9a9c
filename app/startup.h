#pragma once
// Program entry and exit: the single-instance check, the start-up sequence, the title menu and
// the orderly exit.
namespace orun {

class Game;

// Runs the whole program on the game's backend; returns the exit code.
int RunGame(Game& game);
// The start-up sequence up to the title menu (the window is shown and the interface prepared).
void StartUp(Game& game);
// The title loop; returns when a new game or a loaded game runs.
void TitleMenu(Game& game);
// Waits for the player with nothing else to do until the program ends.
void MessageLoop(Game& game);
// What the orderly exit does once every loop has unwound; returns the exit code. A fault on the
// way (a damaged scenario file when the window place is stored) has shown its message and gives
// its own code.
int FinishExit(Game& game);
}  // namespace orun
