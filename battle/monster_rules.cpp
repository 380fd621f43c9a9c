#include "battle/monster_rules.h"

#include <cmath>
#include <cstddef>

#include "base/text_codec.h"
#include "core/flags.h"

namespace orun {

namespace {

struct MonsterKind {
  const char* name;
  int32_t maxHp;
  int16_t picture;
  int16_t speed;
  int16_t attack;
  int16_t defence;
  const char* resist;
  const char* action1;
  const char* action2;
  const char* action3;
  int32_t exp;
};

// Kinds that are the same monster under two numbers.
constexpr MonsterKind kSlimeGreen = {"スライムグリーン", 12, 21, 1, 10, 2, "000000", "01000", "01000", "01000", 6};
constexpr MonsterKind kHarpy = {"ハーピィ", 34, 14, 2, 40, 9, "100300", "01000", "01000", "01000", 14};
constexpr MonsterKind kFullPlate = {"フルプレート", 200, 9, 0, 97, 42, "330000", "01000", "01000", "05000", 81};

// Name, HP, picture, speed, attack, defence, resistance, actions 1-3, experience; row k is
// monster number k + 1. Values are before the difficulty increase.
constexpr MonsterKind kKinds[kMonsterKinds] = {
    {"スライムブルー", 1, 16, 0, 5, 1, "000000", "01000", "01000", "01000", 4},  // 1
    {"スライムピンク", 8, 20, 1, 7, 1, "000000", "01000", "01000", "01000", 5},  // 2
    kSlimeGreen,  // 3
    kSlimeGreen,  // 4
    {"DR800", 25, 15, 0, 17, 30, "000000", "02003", "01000", "01000", 10},  // 5
    kHarpy,  // 6
    {"ホワイトドラゴン", 32000, 18, 3, 10, 5, "010020", "02002", "02011", "07000", 300},  // 7
    {"特防隊", 1100, 22, 2, 50, 6, "000000", "02002", "01000", "02001", 400},  // 8
    kHarpy,  // 9
    {"ゴースト", 45, 23, 1, 10, 5, "013032", "01000", "02002", "01000", 20},  // 10
    {"マジシャン", 20, 24, 0, 10, 5, "000000", "02003", "02002", "02008", 30},  // 11
    {"マジシャン", 26, 24, 0, 10, 5, "000000", "02003", "02002", "02011", 32},  // 12
    {"宇宙人Ａ子", 53, 25, 2, 40, 5, "000000", "01000", "02002", "02005", 40},  // 13
    {"アビスウォーム", 99, 26, 1, 55, 5, "000000", "01000", "01000", "02001", 46},  // 14
    {"アビスウォーム", 99, 26, 1, 55, 6, "000000", "01000", "01000", "02001", 50},  // 15
    {"90286", 128, 28, 1, 10, 52, "130000", "02010", "02008", "02014", 57},  // 16
    {"サタン", 165, 27, 2, 69, 1, "000032", "01000", "05000", "02013", 62},  // 17
    {"くま", 1300, 29, 2, 10, 3, "000000", "01000", "02003", "02009", 500},  // 18
    {"特防隊", 1500, 22, 2, 50, 2, "000000", "02002", "01000", "02011", 400},  // 19
    {"隊長", 2100, 31, 0, 200, 32, "000000", "01000", "02011", "02014", 600},  // 20
    {"サタン", 188, 27, 2, 69, 1, "000032", "01000", "05000", "02013", 62},  // 21
    {"レイス", 140, 8, 1, 72, 0, "113032", "01000", "02013", "01000", 75},  // 22
    kFullPlate,  // 23
    {"くま", 1900, 29, 2, 10, 3, "000000", "02012", "02013", "02014", 700},  // 24
    {"おおくま", 2200, 30, 1, 220, 22, "000000", "01000", "01000", "01000", 800},  // 25
    kFullPlate,  // 26
    {"ソーサラー", 140, 33, 0, 2, 2, "330000", "02014", "02019", "02021", 97},  // 27
    {"ソードマスター", 228, 5, 3, 114, 10, "330000", "01000", "01000", "05000", 100},  // 28
    {"惑星人Ｂ子", 311, 7, 1, 152, 10, "233300", "01000", "02015", "02019", 145},  // 29
    {"ハーピィ", 332, 14, 2, 144, 10, "233300", "01000", "01000", "01000", 135},  // 30
    {"パワー", 255, 37, 0, 122, 320, "211100", "02010", "02021", "02017", 169},  // 31
    {"グリーンドラゴン", 4500, 11, 1, 510, 10, "200000", "01000", "02021", "05000", 1800},  // 32
    {"ブルードラゴン", 4500, 17, 2, 412, 10, "200033", "01000", "02021", "02023", 1800},  // 33
    {"スライムゴールド", 3500, 34, 1, 285, 10, "233333", "01000", "02025", "10000", 1800},  // 34
    {"ゴールドドラゴン", 5500, 35, 1, 600, 10, "200012", "01000", "02024", "02025", 2200},  // 35
    {"ソウルイーター", 520, 38, 0, 162, 10, "333300", "02021", "01000", "02007", 141},  // 36
    {"ドラグウェポン", 600, 39, 1, 175, 10, "333312", "01000", "02019", "02023", 158},  // 37
    {"バーサーク", 750, 40, 1, 185, 52, "333332", "01000", "01000", "01000", 148},  // 38
    {"隊長", 4000, 31, 0, 580, 200, "000000", "01000", "02019", "02024", 2000},  // 39
    {"エリシオン", 3000000, 32, 0, 600, 10000, "222222", "02024", "11000", "02021", 10000},  // 40
    {"スライムゴールド", 800, 34, 1, 232, 10, "333300", "01000", "02025", "10000", 178},  // 41
    {"ウイザード", 800, 41, 0, 175, 10, "222201", "02021", "02023", "02024", 187},  // 42
    {"ソードマスターＪ", 1200, 42, 3, 275, 22, "000003", "01000", "05000", "02019", 199},  // 43
    {"ブルードラゴン", 4000, 17, 2, 412, 10, "200033", "01000", "02021", "02023", 1700},  // 44
    {"グリーンドラゴン", 4000, 11, 1, 510, 10, "200000", "01000", "02021", "05000", 1700},  // 45
    {"ゴールドドラゴン", 5000, 35, 1, 600, 10, "200012", "01000", "02024", "02025", 3400},  // 46
    {"オペレーションＡ", 1800, 28, 0, 175, 10, "010100", "12001", "02021", "12002", 1400},  // 47
    {"オペレーションＢ", 1800, 37, 0, 175, 10, "101000", "02024", "12001", "12002", 1400},  // 48
    {"エラーモジュール", 1800, 15, 2, 525, 10, "333333", "01000", "10000", "12001", 1300},  // 49
    {"エリシオン", 40000, 32, 0, 2000, 300, "000000", "11000", "12002", "02024", 32000},  // 50
};

// The name as a slot holds it: the whole characters that fit the 20 bytes of the character
// archive's field in the code page, padded with blanks.
std::string SlotName(const std::string& utf8) {
  constexpr size_t kNameBytes = 20;
  return FromCp932(FitToCp932(utf8, kNameBytes));
}

// Fills the record for `number`, and unless peeking, raises it when the setting asks and stores
// it into the slot.
void LookUpMonster(BattleModel& model, BattleStage& stage, int number, int slot, bool peekOnly) {
  if (number == 0) return;
  MonsterRecord& m = model.battle.Monster;
  if (number >= 1 && number <= kMonsterKinds) {
    const MonsterKind& k = kKinds[number - 1];
    m.Name = k.name;
    m.MaxHp = k.maxHp;
    m.Picture = k.picture;
    m.Speed = k.speed;
    m.Attack = k.attack;
    m.Defence = k.defence;
    m.ResistCode = k.resist;
    m.Action1 = k.action1;
    m.Action2 = k.action2;
    m.Action3 = k.action3;
    m.Exp = k.exp;
  } else {
    // The record keeps the previous lookup and the load goes on with it.
    stage.Fault(kNoMonsterText);
  }
  if (peekOnly) return;

  if (model.state.Flags[flag::HarderMonsters] == 1) RaiseDifficulty(m);
  // Only enemy code calls this with a fixed slot; an index outside the tables stores nothing.
  if (slot < 0 || slot >= kBattleSlots) return;
  auto i = static_cast<size_t>(slot);
  CharacterTable& chr = model.chr();
  chr.ChrName[i] = SlotName(m.Name);
  chr.ChrMaxHP[i] = m.MaxHp;
  chr.ChrNo[i] = m.Picture;
  chr.ChrSpeed[i] = m.Speed;
  chr.ChrAttack[i] = m.Attack;
  chr.ChrDefence[i] = m.Defence;
  model.battle.SlotResist[i] = m.ResistCode;
  model.battle.SlotExp[i] = m.Exp;
}

// Decimal value of `len` characters from `pos`; anything that is not a digit counts as 0.
int DigitsAt(const std::string& text, size_t pos, size_t len) {
  int value = 0;
  for (size_t i = pos; i < pos + len; ++i) {
    char c = i < text.size() ? text[i] : '0';
    value = value * 10 + (c >= '0' && c <= '9' ? c - '0' : 0);
  }
  return value;
}

}  // namespace

void LoadMonster(BattleModel& model, BattleStage& stage, int number, int slot) {
  LookUpMonster(model, stage, number, slot, false);
}

void PeekMonster(BattleModel& model, BattleStage& stage, int number) {
  LookUpMonster(model, stage, number, -1, true);
}

// The factors and the products are plain doubles: a wider intermediate would turn 5 x 1.4 into
// 6.999... and floor it to 6 where the game has always shown 7.
int16_t RaisedAttack(int16_t attack) {
  volatile double product = static_cast<double>(attack) * 1.4;
  return static_cast<int16_t>(std::floor(product));
}

int16_t RaisedDefence(int16_t defence) {
  volatile double product = static_cast<double>(defence) * 1.2;
  return static_cast<int16_t>(std::floor(product));
}

void RaiseDifficulty(MonsterRecord& m) {
  m.MaxHp *= 2;
  m.Speed = static_cast<int16_t>(m.Speed + 1);
  m.Attack = RaisedAttack(m.Attack);
  m.Defence = RaisedDefence(m.Defence);
}

EnemyAction ActionForDraw(const MonsterRecord& m, int r) {
  const std::string& code = r <= 45 ? m.Action1 : r <= 75 ? m.Action2 : m.Action3;
  EnemyAction action;
  action.Command = static_cast<uint8_t>(DigitsAt(code, 0, 2));
  action.Argument = static_cast<int16_t>(DigitsAt(code, 2, 3));
  return action;
}

EnemyAction ChooseEnemyAction(BattleModel& model, BattleStage& stage, int slot) {
  int number = slot >= 0 && slot < kBattleSlots ? model.battle.SlotMonster[static_cast<size_t>(slot)] : 0;
  PeekMonster(model, stage, number);
  // The float draw times 101 is exact in a double, so r never reaches 101.
  int r = static_cast<int>(std::floor(static_cast<double>(model.Random()) * 101.0));
  return ActionForDraw(model.battle.Monster, r > 100 ? 100 : r);
}

}  // namespace orun
