#pragma once
// Keys and mouse presses on the main window turned into the game's actions.
namespace orun {

class Game;

void MainKeyDown(Game& game, int key);
void MainKeyUp(Game& game, int key);

// Field steps for a direction key (37 left, 38 up, 39 right, 40 down) or none (-1), repeated
// while the key that walks stays down.
void WalkLoop(Game& game, int key);

// Mouse on the play area (play-area pixels) and on the bare window around it (window pixels).
void PlayAreaMouseDown(Game& game, int button, int x, int y);
void PlayAreaMouseMove(Game& game, int button, int x, int y);
void PlayAreaMouseUp(Game& game);
void BareWindowMouseDown(Game& game, int button, int x, int y);
// The repeat timer MouseRepeat: a held press walks on, tile after tile.
void MouseRepeatTick(Game& game);
void StartMouseRepeat(Game& game);
void StopMouseRepeat(Game& game);

// The step a press at (x, y) asks of a leader whose sprite stands at (leaderX, leaderY): a
// direction key code, or 0 for a press on the leader's own tile.
int PressDirection(int leaderX, int leaderY, int x, int y);

}  // namespace orun
