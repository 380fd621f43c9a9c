#include "party/magic_catalogue.h"

#include <algorithm>

#include "core/flags.h"
#include "core/game.h"
#include "party/spell_table.h"

namespace orun {

namespace {

constexpr int kCasterZize = 1;

// zize's economy setting: her spells cost a quarter.
bool Economy(const Game& g, int actor) {
  return actor >= 0 && actor < kCharacterCount && g.state.chr.ChrNo[static_cast<size_t>(actor)] == kCasterZize &&
         g.state.Flags[flag::QuarterCost] == 1;
}

}  // namespace

void LookUpSpell(Game& g, int spell) {
  MagicState& m = g.magic;
  SpellInfo s = SpellOf(spell);
  m.SpellNoText = std::to_string(spell);
  // An unknown number keeps the side, power and element of the spell before.
  if (s.Known) {
    m.SpellSide = s.Side;
    m.SpellPower = CastPower(spell, [&g] { return g.Random(); });
    m.Element = s.Element;
  }
  m.SpellText = std::string(s.Description);
  int actor = g.state.Actor;
  m.SpellSide = SideFor(m.SpellSide, actor > 9);
  m.SpellLabelWidth = SpellLabelWidth(s);
  m.SpellLabel = SpellLabel(s, m.FreeCast);
  m.SpellCost = CastCost(s.Cost, m.FreeCast, Economy(g, actor));
}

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
