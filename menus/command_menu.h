#pragma once
// The command menu of the field: magic, status, formation, system settings, load, save, and the
// ship's inside; for the authors, the test panel when the game offers it.
namespace orun {

class Game;

// Runs the menu while the field is in FieldMode::Menu: it reopens after every sub-panel until the
// player closes it or an action (a load, the ship's inside) ends it, then gives the field back.
void RunCommandMenu(Game& game);
// The menu's buttons and the panels it leads to.
void WireCommandMenu(Game& game);

}  // namespace orun
