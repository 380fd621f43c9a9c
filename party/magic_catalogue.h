#pragma once
// The 28 spells: cost, side, power, element and description by spell number, and the line the
// magic list shows for each.
#include <string>

namespace orun {

class Game;

// Looks up the spell numbered by SpellNoText for the caster Actor into the magic state.
void LookUpSpell(Game& game, int spell);
// The magic list's line of spell s in mastery column c: "No DATA" while it is not learned.
std::string SpellListLine(Game& game, int spell, int column);

}  // namespace orun
