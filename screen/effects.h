#pragma once
// The visual effects: short animations drawn straight onto the window over the play area. Most
// leave the play area's bitmap as it was and show it again at their end; the few that draw on it
// say so.

namespace orun {

class Game;

// Copies the play area into SavedScreen, and back. A scene comes back from a full-screen effect
// to the whole saved screen, sprites and all: the leader stands across the middle of it.
void SaveScreen(Game& game);
void RestoreScreen(Game& game);

// Plays effect n and returns when it is over. The numbers are 1-33, 35 and 36; any other shows
// "AnimesionTraffics Error" and leaves the screen as after an effect. Spells play the effect of
// their own number.
void PlayEffect(Game& game, int n);

// The bomb in its pieces: lit (the screen kept, the flame made ready), the fuse coming down onto a
// target, the flame rising at a target, and out (the screen as it was kept).
void BombLit(Game& game);
void BombFuse(Game& game, int slot);
void BombFlame(Game& game, int slot);
void BombOut(Game& game);
// The revival's light in its pieces, as the battle raises each fallen member: the light before
// anyone rises (26 is the full one), the light and the battle pose at a member's place, the end.
// Effects 20 and 26 played alone show the light with nobody rising.
void ReviveBegins(Game& game, bool full);
void ReviveOne(Game& game, int member, bool full);
void ReviveEnds(Game& game);
// The giant monster rising out of a dark hole on the play area; leaves it drawn there.
void GiantEmergence(Game& game);
// The wave cannon's charge and beam across the screen.
void WaveCannonEffect(Game& game);
// The sparkle over the party's status strip when healing magic is used outside battle.
void PartyHealSparkle(Game& game);

}  // namespace orun
