#include "party/magic_catalogue.h"

#include <algorithm>

#include "core/game.h"
#include "party/spell_table.h"

namespace orun {

void LookUpSpell(Game& g, int spell) { LookUpSpell(g.magic, g.state, spell, [&g] { return g.Random(); }); }

std::string SpellListLine(const Game& g, int spell, int column) {
  int16_t mastery = g.state.Mastery[static_cast<size_t>(column)][static_cast<size_t>(spell)];
  if (mastery == -1) return "No DATA";
  // The list only reads the table: filling it neither draws the strongest blast's power nor
  // touches the spell under way.
  SpellInfo s = SpellOf(spell);
  std::string percent = std::to_string(mastery / 100);
  int pad = std::max(0, 21 - SpellLabelWidth(s));
  int pad2 = std::max(0, 3 - static_cast<int>(percent.size()));
  return SpellLabel(s, g.magic.FreeCast) + std::string(static_cast<size_t>(pad), ' ') + "／" +
         std::string(static_cast<size_t>(pad2), ' ') + percent + "%";
}

}  // namespace orun
