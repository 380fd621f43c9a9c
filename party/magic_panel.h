#pragma once
// The magic panel: a caster's spells with cost and mastery. In battle it picks the spell of the
// acting member's turn; in the field it casts the healing spells.
namespace orun {

class Game;

// Fills the list for the selected caster and opens the panel (from the battle's "魔法").
void OpenMagicPanel(Game& game);
// "魔法" on the command menu: zize's column, and ラティス's option once she casts; healing spells
// are cast from here.
void OpenMagicPanelFromMenu(Game& game);
// The panel's list, buttons and caster options.
void WireMagicPanel(Game& game);

}  // namespace orun
