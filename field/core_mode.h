#pragma once
// The core: rooms on three diamond rings around a centre. The party moves room by room through
// the exits shown as arrows at the screen's edges; a small map marks where it stands; six streaks
// drift across the screen while it travels, and fixed battles wait on the way.
namespace orun {

class Game;

// The leader in the middle and the arrows of the current room's exits.
void ShowExits(Game& game);
// Travels to the neighbouring room in direction d (0 down, 1 left, 2 right, 3 up), with its
// battles, then runs the room's events.
void MoveRoom(Game& game, int d);
// New colours, sizes and places for the six streaks, for the drift direction; they stay hidden.
void ScatterShapes(Game& game);
// One step of the streaks against the direction of travel (the streak timer's tick).
void DriftShapes(Game& game);
// Hides the streaks and stops their timer.
void HideShapes(Game& game);
// The small map of the core in the lower right, with the party's mark.
void DrawCoreMap(Game& game);
// The leader, facing the drift direction, in the middle of the screen over the backdrop.
void DrawCoreLeader(Game& game);
// The streak timer and the arrows' clicks.
void WireCoreMode(Game& game);

}  // namespace orun
