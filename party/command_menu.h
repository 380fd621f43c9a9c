#pragma once
// The command menu of the field (magic, items, formation, settings, save).
namespace orun {

class Game;

// Runs the menu while the field is in FieldMode::Menu and gives the field back when it closes. The menu's panels
// come later; until then it closes at once.
void RunCommandMenu(Game& game);

}  // namespace orun
