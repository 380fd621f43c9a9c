#include "party/magic_catalogue.h"

#include <cmath>

#include "base/text_codec.h"
#include "core/data_files.h"
#include "core/flags.h"
#include "core/game.h"

namespace orun {

namespace {

struct Spell {
  const char* text;  // the cost followed by the name
  uint8_t side;
  int16_t power;
  uint8_t element;
  int describedAs;  // the spell whose description this one shares (itself for most)
  const char* description;
};

constexpr Spell kSpells[29] = {
    {},
    {"1ファイア", 10, 8, 3, 1, "戦闘用、炎で敵を攻撃します。"},
    {"2ブリザード", 10, 15, 2, 2, "戦闘用、冷気で敵を攻撃します。"},
    {"1プラズマ", 10, 8, 4, 3, "戦闘用、稲妻で敵を攻撃します。"},
    {"1ヒーリング", 0, 30, 5, 4, "移動及び戦闘用、体力（ＨＰ）を回復します。"},
    {"1スリープ", 10, 30, 10, 5, "戦闘用、敵を眠らせます。"},
    {"4シールド", 0, 30, 5, 6, "戦闘用、防御力を上げます。"},
    {"2サイレス", 10, 30, 10, 7, "戦闘用、敵の魔法を封じます。"},
    {"4ポイズン", 10, 50, 6, 8, "戦闘用、毒で敵を攻撃します。"},
    {"8ストレンクス", 0, 60, 10, 9, "戦闘用、味方の攻撃力を上げます。"},
    {"8ヒーリング", 0, 150, 5, 4, nullptr},
    {"8ホワイトフレア", 10, 30, 5, 11, "戦闘用、聖なる炎で敵を攻撃します。"},
    {"16ファイア", 10, 50, 3, 1, nullptr},
    {"16ブリザード", 10, 50, 2, 2, nullptr},
    {"16プラズマ", 10, 50, 4, 3, nullptr},
    {"32シールド", 0, 100, 5, 6, nullptr},
    {"16スリープ", 10, 30, 10, 5, nullptr},
    {"32サイレス", 10, 30, 10, 7, nullptr},
    {"32ポイズン", 10, 50, 6, 8, nullptr},
    {"32ストレンクス", 0, 60, 10, 9, nullptr},
    {"32リフレッシュ", 0, 30, 5, 20, "戦闘用、戦闘不能になった味方を復活させます。"},
    {"64ニュークリア", 10, 188, 9, 21, "戦闘用、核爆発で敵を攻撃します。"},
    {"64ヒーリング", 0, 300, 5, 4, nullptr},
    {"128ダークフレア", 10, 311, 6, 23, "戦闘用、邪悪な炎で敵を攻撃します。"},
    {"128ホワイトフレア", 10, 311, 5, 11, nullptr},
    {"128ヒーリング", 0, 1000, 5, 4, nullptr},
    {"128リフレッシュ", 0, 1000, 5, 20, nullptr},
    {"256ニュークリア", 10, 1728, 9, 21, nullptr},
    {"512異常爆発", 10, 9999, 9, 28, "戦闘用、zizeのやけくそ魔法。"},
};

constexpr int kCasterZize = 1;

}  // namespace

void LookUpSpell(Game& g, int spell) {
  MagicState& m = g.magic;
  m.SpellNoText = std::to_string(spell);
  std::string text;
  if (spell >= 1 && spell <= 28) {
    const Spell& s = kSpells[spell];
    text = s.text;
    m.SpellSide = s.side;
    m.SpellPower = s.power;
    // The strongest blast is never quite the same.
    if (spell == 27) m.SpellPower = static_cast<int16_t>(s.power + static_cast<int>(g.Random() * 1000.0f));
    m.Element = s.element;
    m.SpellText = kSpells[s.describedAs].description;
  } else {
    text = "4096NoDATA!";
    m.SpellText.clear();
  }
  int actor = g.state.Actor;
  if (actor > 9) m.SpellSide = m.SpellSide == 0 ? 10 : m.SpellSide == 10 ? 0 : m.SpellSide;

  size_t digits = 0;
  while (digits < text.size() && text[digits] >= '0' && text[digits] <= '9') ++digits;
  std::string cost = text.substr(0, digits), name = text.substr(digits);
  m.SpellCost = static_cast<int16_t>(std::stoi(cost));
  m.SpellLabelWidth = static_cast<int16_t>(cost.size() + 2 + 2 * DecodeUtf8(name).size());
  if (m.FreeCast) {
    m.SpellLabel = name;
    m.SpellCost = 0;
  } else {
    m.SpellLabel = name + "　" + cost;
  }
  // zize's economy setting: a quarter of the cost, at least 1; the label keeps the full cost.
  if (actor >= 0 && actor < kCharacterCount && g.state.chr.ChrNo[static_cast<size_t>(actor)] == kCasterZize &&
      g.state.Flags[flag::QuarterCost] == 1) {
    m.SpellCost = static_cast<int16_t>(std::max(1, m.SpellCost / 4));
  }
}

std::string SpellListLine(Game& g, int spell, int column) {
  int16_t mastery = g.state.Mastery[static_cast<size_t>(column)][static_cast<size_t>(spell)];
  if (mastery == -1) return "No DATA";
  LookUpSpell(g, spell);
  std::string percent = std::to_string(mastery / 100);
  int pad = std::max(0, 21 - g.magic.SpellLabelWidth);
  int pad2 = std::max(0, 3 - static_cast<int>(percent.size()));
  return g.magic.SpellLabel + std::string(static_cast<size_t>(pad), ' ') + "／" +
         std::string(static_cast<size_t>(pad2), ' ') + percent + "%";
}

}  // namespace orun
