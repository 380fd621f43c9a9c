/*
 * Holds the spell table and the rules built on it. LookUpSpell combines them to write one spell
 * into a MagicState for the acting slot; the other functions only return values. Entry 0 is empty
 * so spell numbers index the table directly. Stronger versions point describedAs at an earlier
 * entry to share its text.
 */
#include "party/spell_table.h"

#include <algorithm>
#include <string>

#include "base/text_codec.h"
#include "core/flags.h"

namespace orun {

namespace {

struct Spell {
  int16_t cost;
  const char* name;
  uint8_t side;
  int16_t power;
  uint8_t element;
  int describedAs;  // the spell whose description this one shares (itself for most)
  const char* description;
};

// Indexed by spell number 1..28; SpellOf checks the range, so entry 0 is never read as a spell.
constexpr Spell kSpells[29] = {
    {},
    {1, "ファイア", 10, 8, 3, 1, "戦闘用、炎で敵を攻撃します。"},
    {2, "ブリザード", 10, 15, 2, 2, "戦闘用、冷気で敵を攻撃します。"},
    {1, "プラズマ", 10, 8, 4, 3, "戦闘用、稲妻で敵を攻撃します。"},
    {1, "ヒーリング", 0, 30, 5, 4, "移動及び戦闘用、体力（ＨＰ）を回復します。"},
    {1, "スリープ", 10, 30, 10, 5, "戦闘用、敵を眠らせます。"},
    {4, "シールド", 0, 30, 5, 6, "戦闘用、防御力を上げます。"},
    {2, "サイレス", 10, 30, 10, 7, "戦闘用、敵の魔法を封じます。"},
    {4, "ポイズン", 10, 50, 6, 8, "戦闘用、毒で敵を攻撃します。"},
    {8, "ストレンクス", 0, 60, 10, 9, "戦闘用、味方の攻撃力を上げます。"},
    {8, "ヒーリング", 0, 150, 5, 4, nullptr},
    {8, "ホワイトフレア", 10, 30, 5, 11, "戦闘用、聖なる炎で敵を攻撃します。"},
    {16, "ファイア", 10, 50, 3, 1, nullptr},
    {16, "ブリザード", 10, 50, 2, 2, nullptr},
    {16, "プラズマ", 10, 50, 4, 3, nullptr},
    {32, "シールド", 0, 100, 5, 6, nullptr},
    {16, "スリープ", 10, 30, 10, 5, nullptr},
    {32, "サイレス", 10, 30, 10, 7, nullptr},
    {32, "ポイズン", 10, 50, 6, 8, nullptr},
    {32, "ストレンクス", 0, 60, 10, 9, nullptr},
    {32, "リフレッシュ", 0, 30, 5, 20, "戦闘用、戦闘不能になった味方を復活させます。"},
    {64, "ニュークリア", 10, 188, 9, 21, "戦闘用、核爆発で敵を攻撃します。"},
    {64, "ヒーリング", 0, 300, 5, 4, nullptr},
    {128, "ダークフレア", 10, 311, 6, 23, "戦闘用、邪悪な炎で敵を攻撃します。"},
    {128, "ホワイトフレア", 10, 311, 5, 11, nullptr},
    {128, "ヒーリング", 0, 1000, 5, 4, nullptr},
    {128, "リフレッシュ", 0, 1000, 5, 20, nullptr},
    {256, "ニュークリア", 10, 1728, 9, 21, nullptr},
    {512, "異常爆発", 10, 9999, 9, 28, "戦闘用、zizeのやけくそ魔法。"},
};

constexpr int kStrongestBlast = 27;

}  // namespace

SpellInfo SpellOf(int spell) {
  if (spell < 1 || spell > 28) return {false, 4096, "NoDATA!", 10, 0, 0, {}};
  const Spell& s = kSpells[spell];
  // The description comes from the describedAs entry: spell 12 reads entry 1's text.
  return {true, s.cost, s.name, s.side, s.power, s.element, kSpells[s.describedAs].description};
}

// The draw is scaled by 1000 and truncated: a draw of 0.5 gives 9999 + 500 = 10499.
int16_t CastPower(int spell, const RandomDraw& draw) {
  int16_t power = SpellOf(spell).Power;
  // The strongest blast is never quite the same.
  if (spell == kStrongestBlast) power = static_cast<int16_t>(power + static_cast<int>(draw() * 1000.0f));
  return power;
}

uint8_t SideFor(uint8_t side, bool casterIsMonster) {
  if (!casterIsMonster) return side;
  return side == 0 ? 10 : side == 10 ? 0 : side;
}

// Example: cost 8 with economy pays 2; cost 2 pays max(1, 0) = 1.
int16_t CastCost(int16_t cost, bool runaway, bool economy) {
  int16_t paid = runaway ? 0 : cost;
  // The floor of 1 holds for a runaway too; the battle takes no MP for a runaway cast anyway.
  if (economy) paid = static_cast<int16_t>(std::max(1, paid / 4));
  return paid;
}

int16_t MPAfterCast(int16_t mp, int16_t cost) {
  // Computed in int, so a cost above mp gives 0 instead of wrapping.
  return static_cast<int16_t>(std::max(0, mp - cost));
}

std::string SpellLabel(const SpellInfo& s, bool runaway) {
  std::string name(s.Name);
  return runaway ? name : name + "　" + std::to_string(s.Cost);
}

int16_t SpellLabelWidth(const SpellInfo& s) {
  // Counts decoded characters, not bytes: a 4-character name at cost 16 gives 2 + 2 + 8 = 12.
  return static_cast<int16_t>(std::to_string(s.Cost).size() + 2 + 2 * DecodeUtf8(std::string(s.Name)).size());
}

FieldCast CheckFieldCast(bool learned, int spell, bool anyoneHurt) {
  if (!learned) return FieldCast::NotLearned;
  // Every learned spell other than 4, 10, 22 and 25 is refused with NotHere.
  if (spell != 4 && spell != 10 && spell != 22 && spell != 25) return FieldCast::NotHere;
  if (!anyoneHurt) return FieldCast::NobodyHurt;
  return FieldCast::Allowed;
}

FieldHeal HealInField(int32_t power, int32_t hp, int32_t maxHP) {
  // Shown is capped at the missing HP, so a member already at maximum shows 0.
  return {std::min<int32_t>(power, maxHP - hp), std::min<int32_t>(hp + power, maxHP)};
}

void LookUpSpell(MagicState& m, const GameState& state, int spell, const RandomDraw& draw) {
  constexpr int kCasterZize = 1;
  SpellInfo s = SpellOf(spell);
  m.SpellNoText = std::to_string(spell);
  if (s.Known) {
    m.SpellSide = s.Side;
    m.SpellPower = CastPower(spell, draw);
    m.Element = s.Element;
  }
  m.SpellText = std::string(s.Description);
  int actor = state.Actor;
  // Actor is range-checked before it indexes the table; outside 0..kCharacterCount-1 there is no
  // economy.
  bool economy = actor >= 0 && actor < kCharacterCount && state.chr.ChrNo[static_cast<size_t>(actor)] == kCasterZize &&
                 state.Flags[flag::QuarterCost] == 1;
  // Actor slots above 9 count as monsters. The turn also applies to the side kept from an earlier
  // spell when the number is unknown.
  m.SpellSide = SideFor(m.SpellSide, actor > 9);
  m.SpellLabelWidth = SpellLabelWidth(s);
  m.SpellLabel = SpellLabel(s, m.FreeCast);
  m.SpellCost = CastCost(s.Cost, m.FreeCast, economy);
}

}  // namespace orun
