#pragma once
// The numbered visual effects: short animations drawn straight onto the window over the play area.
// They never change A2's persistent bitmap; the play area is saved first and shown again afterwards.

namespace orun {

class Game;

// Copies the play area into SavedScreen, and back.
void SaveScreen(Game& game);
void RestoreScreen(Game& game);
// What a scene returns to after a full-screen effect: the map from CleanMap on the left half, the screen
// saved in SavedScreen on the right half, then the tint over the whole play area.
void RebuildPlayArea(Game& game);

// Plays effect n and returns when it is over. The numbers are 1-33, 35 and 36; any other shows
// "AnimesionTraffics Error" and leaves the screen as after an effect. Only effect 11 draws so far:
// the other numbers run the frame around an effect (save, scratch surfaces, restore, refresh)
// and draw and wait nothing.
void PlayEffect(Game& game, int n);

}  // namespace orun
