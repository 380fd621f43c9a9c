#pragma once
// Loading a map, drawing its screens and the party on them, and the party's walking animation.
#include <string>

namespace orun {

class Game;

// The last member standing on the field: PartyLast, never past the five places.
int LastMember(const Game& game);
// Fills MapTiles, MapEvents and ScreenScript from map n of Orun.map. A number outside
// 1..MapCount, or a map the file cannot give, ends the program with a message.
void LoadMap(Game& game, int n);
// Screen (ScreenX, ScreenY) onto the play area, its untinted copy in CleanMap, then the tint. No refresh.
void DrawScreen(Game& game);
// Member `member`'s block of PartySheets from picture "P" + sheetNo, with the right-facing column
// mirrored from the left-facing one.
void PreparePartySheet(Game& game, int member, const std::string& sheetNo);
// Every member at its place and facing, leader on top; clears StepBusy. No refresh.
void DrawParty(Game& game);
// One step in LeaderDir: two half steps of 20 pixels when StepOk is 1, else the leader turns.
void AnimateStep(Game& game);

}  // namespace orun
