#pragma once
// The spell a caster is about to cast, looked up into the magic state, and the line the magic list
// shows for each spell. The spells' own values are in spell_table.h.
#include <string>

namespace orun {

class Game;

// Looks up `spell` for the caster Actor into the magic state: label, cost, side, power, element
// and description. An unknown number keeps the side, power and element of the spell before.
void LookUpSpell(Game& game, int spell);
// The magic list's line of spell s in mastery column c: "No DATA" while it is not learned.
std::string SpellListLine(const Game& game, int spell, int column);

}  // namespace orun
