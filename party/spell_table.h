#pragma once
// The 28 spells by number: cost, name, side, power, element and description, and what a cast costs.
// The values come back to the caller; the game's magic state is filled in by magic_catalogue.
#include <cstdint>
#include <string>
#include <string_view>

#include "base/random_draw.h"
#include "core/battle_state.h"
#include "core/game_state.h"

namespace orun {

// A spell as the table holds it. A number outside 1..28 reads as "NoDATA!" at 4096, with no side,
// power, element or description of its own.
struct SpellInfo {
  bool Known = false;
  int16_t Cost = 0;  // the full cost, as the list shows it
  std::string_view Name;
  uint8_t Side = 10;  // 10 the enemy side, 0 the party side, when the party casts
  int16_t Power = 0;
  uint8_t Element = 0;
  std::string_view Description;  // a stronger spell shares the one of its kind
};

SpellInfo SpellOf(int spell);

// The power a cast of a known spell strikes with. Only the strongest blast (27) draws, once, for
// up to 999 more.
int16_t CastPower(int spell, const RandomDraw& draw);

// A monster's spell aims at the other side: 0 and 10 swap, any other value stays.
uint8_t SideFor(uint8_t side, bool casterIsMonster);

// The MP a cast takes: nothing in a runaway cast; with zize's economy a quarter, at least 1.
int16_t CastCost(int16_t cost, bool runaway, bool economy);

// The MP left after paying a cost; never below 0.
int16_t MPAfterCast(int16_t mp, int16_t cost);

// The name, a full-width blank and the full cost; the name alone in a runaway cast.
std::string SpellLabel(const SpellInfo& s, bool runaway);

// The label's width in half-width columns: the cost's digits, two for the blank, two per
// character of the name (the width the list pads to, whatever the label shows).
int16_t SpellLabelWidth(const SpellInfo& s);

// Fills the magic state with spell `spell` as the acting slot (state.Actor) casts it: number, side
// (turned for a monster), power (drawn for the strongest blast), element, description, label and
// cost (nothing in a runaway, a quarter with zize's economy setting). An unknown number keeps the
// side, power and element of the spell before.
void LookUpSpell(MagicState& magic, const GameState& state, int spell, const RandomDraw& draw);

// A spell cast from the command menu: only the healing ones (4, 10, 22, 25) can be, once learned,
// and only while someone lacks HP.
enum class FieldCast : uint8_t { Allowed, NotLearned, NotHere, NobodyHurt };
FieldCast CheckFieldCast(bool learned, int spell, bool anyoneHurt);

// A member healed from the menu by `power`: the figure shown (what it really gains) and its HP after.
struct FieldHeal {
  int32_t Shown = 0;
  int32_t HPAfter = 0;
};
FieldHeal HealInField(int32_t power, int32_t hp, int32_t maxHP);

}  // namespace orun
