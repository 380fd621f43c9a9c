#include "formats/command_args.h"

#include <cmath>

#include "base/numbers.h"
#include "formats/command_table.h"
#include "formats/map_file.h"
#include "graphics/picture_store.h"

namespace orun {

namespace {

constexpr long kInt16Min = -32768, kInt16Max = 32767;
constexpr long kInt32Min = -2147483647L - 1, kInt32Max = 2147483647L;

// The range of one argument, where its kind alone does not say enough.
struct ArgRange {
  std::string_view code;
  size_t index;  // 0-based, counted as in the command table
  long low, high;
  std::string_view what;
};

constexpr ArgRange kRanges[] = {
    // The field has places for five members; character records are numbered from 1.
    {"AJ", 0, 0, 4, "パーティーの最後の位置"},
    {"AF", 0, 0, 4, "パーティーの位置"},
    {"AF", 1, 1, kInt16Max, "キャラクター番号"},
    {"AE", 0, 1, kInt16Max, "キャラクター番号"},
    // The numbers of a character record, each as wide as its field.
    {"AE", 2, kInt32Min, kInt32Max, "HP"},
    {"AE", 3, kInt32Min, kInt32Max, "最大HP"},
    {"AE", 4, kInt16Min, kInt16Max, "MP"},
    {"AE", 5, kInt16Min, kInt16Max, "最大MP"},
    {"AE", 6, kInt16Min, kInt16Max, "素早さ"},
    {"AE", 7, kInt16Min, kInt16Max, "攻撃力"},
    {"AE", 8, kInt16Min, kInt16Max, "防御力"},
    {"AE", 9, kInt16Min, kInt16Max, "魔力"},
    {"AE", 10, kInt16Min, kInt16Max, "レベル"},
    {"AE", 11, kInt16Min, kInt16Max, "HPの伸び"},
    {"AE", 12, kInt16Min, kInt16Max, "MPの伸び"},
    {"AE", 13, kInt32Min, kInt32Max, "経験値"},
    {"AE", 14, kInt16Min, kInt16Max, "予備1"},
    {"AE", 15, kInt16Min, kInt16Max, "予備2"},
    {"AE", 16, kInt16Min, kInt16Max, "予備3"},
    {"AE", 17, kInt16Min, kInt16Max, "予備4"},
    {"AE", 18, kInt16Min, kInt16Max, "予備5"},
    {"AE", 19, kInt16Min, kInt16Max, "攻撃力の伸び"},
    {"AE", 20, kInt16Min, kInt16Max, "防御力の伸び"},
    {"AE", 21, kInt16Min, kInt16Max, "魔力の伸び"},
    // Facings and drift directions are the four columns of a sheet: down, left, right, up.
    {"BT", 0, 0, 3, "向き"},
    {"D1", 0, 0, 3, "流れの向き"},
    // Any screen of the map, any cell of a screen; line 0 takes the event away.
    {"E2", 0, 0, kMapScreensAcross - 1, "画面の列"},
    {"E2", 1, 0, kMapScreensAcross - 1, "画面の行"},
    {"E2", 2, 0, kScreenColumns - 1, "マスの列"},
    {"E2", 3, 0, kScreenRows - 1, "マスの行"},
    {"E2", 4, 0, kMaxScenarioLine, "行番号"},
    // Pixel places kept in 16-bit fields.
    {"AX", 1, kInt16Min, kInt16Max, "座標"},
    {"AX", 2, kInt16Min, kInt16Max, "座標"},
    {"AR", 1, kInt16Min, kInt16Max, "座標"},
    {"AR", 2, kInt16Min, kInt16Max, "座標"},
    {"EA", 1, kInt16Min, kInt16Max, "座標"},
    {"EA", 2, kInt16Min, kInt16Max, "座標"},
    {"B1", 1, kInt16Min, kInt16Max, "座標"},
    {"B1", 2, kInt16Min, kInt16Max, "座標"},
    {"BA", 0, kInt16Min, kInt16Max, "座標"},
    {"BA", 1, kInt16Min, kInt16Max, "座標"},
    {"BB", 0, kInt16Min, kInt16Max, "座標"},
    {"BB", 1, kInt16Min, kInt16Max, "座標"},
};

// The exits of each room (rings 1-4, corners 1-4), down, left, right, up: 0 closed, 1 open, 2 open
// while the inner ring's seal is not set. The centre has one room.
constexpr uint8_t kExits[kCoreRings + 1][4][4] = {
    {},
    {{1, 1, 1, 1}, {1, 1, 1, 1}, {1, 1, 1, 1}, {1, 1, 1, 1}},
    {{2, 1, 0, 1}, {1, 2, 1, 0}, {0, 0, 1, 0}, {0, 1, 2, 1}},
    {{1, 0, 1, 1}, {0, 1, 1, 1}, {0, 1, 0, 0}, {1, 1, 1, 0}},
    {{1, 1, 1, 0}, {1, 1, 0, 1}, {0, 1, 1, 0}, {1, 0, 1, 1}},
};

long ValueOf(const std::string& token) {
  return RoundHalfEven(LeadingNumber(token));
}

std::string OutOfRange(std::string_view what, long v, long low, long high) {
  return std::string(what) + " " + std::to_string(v) + " は " + std::to_string(low) + "～" + std::to_string(high) +
         " の範囲にありません。";
}

// The range the argument's kind gives, for the kinds that have one.
const ArgRange* KindRange(char letter) {
  static constexpr ArgRange kFlag{"", 0, 0, 999, "フラグ番号"};
  static constexpr ArgRange kByte{"", 0, 0, 255, "値"};
  static constexpr ArgRange kLine{"", 0, 1, kMaxScenarioLine, "飛び先の行"};
  switch (ArgKindOf(letter)) {
    case ArgKind::Flag:
      return &kFlag;
    case ArgKind::Byte:
      return &kByte;
    case ArgKind::Line:
      return &kLine;
    default:
      return nullptr;
  }
}

const ArgRange* RangeOf(std::string_view code, size_t index, char letter) {
  for (const ArgRange& r : kRanges) {
    if (r.code == code && r.index == index) return &r;
  }
  return KindRange(letter);
}

// The cell under pixel (x, y) must lie on the shown screen: a cell off it would address another
// screen's tiles or none at all.
std::string CellProblem(long x, long y) {
  long column = RoundHalfEven(static_cast<double>(x) / 40.0), row = RoundHalfEven(static_cast<double>(y) / 40.0);
  if (column >= 0 && column < kScreenColumns && row >= 0 && row < kScreenRows) return "";
  return "マス (" + std::to_string(x) + ", " + std::to_string(y) + ") は画面の外です。";
}

// Entry n of the small-sprite sheet: 40-pixel columns of a picture and its mask, 80 pixels a row.
std::string SmallSpriteProblem(long n) {
  const CatalogueEntry* sheet = FindCatalogueEntry("Puti");
  long entries = sheet ? static_cast<long>(sheet->width / 40) * (sheet->height / 80) : 0;
  if (n >= 0 && n < entries) return "";
  return "小さな絵の番号 " + std::to_string(n) + " はシートにありません（0～" + std::to_string(entries - 1) + "）。";
}

bool RoomHasExit(long ring, long corner) {
  if (ring < 1 || ring > kCoreRings || corner < 0 || corner > 255) return false;
  for (int d = 0; d < 4; ++d) {
    if (CoreRoomExit(static_cast<int>(ring), static_cast<int>(corner), d) != CoreExit::Closed) return true;
  }
  return false;
}

// A monster picture of the catalogue, "M" and three digits.
std::string MonsterPictureProblem(long n) {
  if (n >= 0 && n <= 999 && FindCatalogueEntry(MonsterPictureName(static_cast<int>(n)))) return "";
  return "モンスターの絵 " + std::to_string(n) + " はありません。";
}

// The rules that tie arguments to each other or to the game's own tables.
std::string CommandRule(std::string_view code, std::span<const std::string> args) {
  auto v = [&](size_t i) { return ValueOf(args[i]); };
  if (code == "E1" || code == "E3" || code == "Y1" || code == "B3") return CellProblem(v(0), v(1));
  if (code == "AR" || code == "EA") return SmallSpriteProblem(v(0));
  if (code == "EB") return MonsterPictureProblem(v(0));
  if (code == "D2" && !RoomHasExit(v(0), v(1))) {
    return "コアの部屋 (環 " + std::to_string(v(0)) + ", 角 " + std::to_string(v(1)) +
           ") はありません。出口がなく、パーティーが出られなくなります。";
  }
  if (code == "AM" && v(0) != 0 && (v(1) < 1 || v(1) > kEncounterGroups)) {
    return "モンスターの組 " + std::to_string(v(1)) + " はありません（1～" + std::to_string(kEncounterGroups) +
           "。戦いのない所は AM>0>0）。";
  }
  return "";
}

}  // namespace

CoreExit CoreRoomExit(int ring, int corner, int d) {
  if (ring < 1 || ring > kCoreRings || d < 0 || d > 3) return CoreExit::Closed;
  int c = ring == 1 ? 0 : corner - 1;
  if (c < 0 || c > 3) return CoreExit::Closed;
  return static_cast<CoreExit>(kExits[ring][c][d]);
}

std::string ArgumentProblem(std::string_view code, std::span<const std::string> args) {
  const CommandSpec* command = FindCommandSpec(code);
  if (!command || command->form != CommandForm::Plain || args.size() != command->args.size()) return "";
  for (size_t i = 0; i < args.size(); ++i) {
    const ArgRange* range = RangeOf(code, i, command->args[i]);
    if (!range) continue;
    long n = ValueOf(args[i]);
    if (n < range->low || n > range->high) return OutOfRange(range->what, n, range->low, range->high);
  }
  return CommandRule(code, args);
}

}  // namespace orun
