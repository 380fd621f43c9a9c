#pragma once
// The battle's plain data: the slots of both sides, the grid they stand on, the values of the
// battle under way and the last spell looked up. The rules read and write it without a Game.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/monster_record.h"

namespace orun {

// A battle: the slots of both sides (0-9 the party side, 10-19 the enemies; their names, hit
// points and values are the character tables' entries of the same index), the grid they stand on,
// and the values of the battle that runs.
constexpr int kBattleSlots = 20;
constexpr int kGridRows = 13;
constexpr int kGridColumns = 16;

struct BattleState {
  std::array<int16_t, kBattleSlots> SlotMonster{};
  std::array<int16_t, kBattleSlots> SlotX{}, SlotY{}, SlotW{}, SlotH{};
  std::array<uint8_t, kBattleSlots> SlotScale{};
  std::array<std::string, kBattleSlots> SlotResist{};  // six digits
  std::array<int32_t, kBattleSlots> SlotExp{};
  std::array<uint8_t, kBattleSlots> SlotCommand{};
  std::array<int16_t, kBattleSlots> SlotCommandArg{};
  std::array<uint8_t, kBattleSlots> Acted{}, Fell{}, SleepTurns{}, PoisonLevel{}, Silenced{}, Mirrored{};
  // 0 free, 1 wall, 100 + slot occupied.
  std::array<std::array<int16_t, kGridColumns>, kGridRows> BattleGrid{};
  int16_t BossNo = 0;
  // The victory or defeat pages after a battle are on screen.
  bool ResultShowing = false;
  uint8_t VoyageBattle = 0;
  uint8_t GiantBoss = 0;
  uint8_t RoundNo = 0;
  uint8_t BattleEnd = 0;
  uint8_t BattleExit = 0;
  int32_t BattleExp = 0;
  uint8_t BattleRunning = 0;
  std::array<int16_t, 5> SavedSpeed{}, SavedAttack{}, SavedDefence{}, SavedMagic{};
  uint8_t SavedEnemyNoOption = 0;
  MonsterRecord Monster;  // the last catalogue lookup
  bool MonsterPeekOnly = false;

  // The action under way: who is hit, for how much, and the blow's walk.
  int Target = 0;
  int32_t Damage = 0;
  int32_t DefenceCut = 0;
  // (x, y) stood on during this action, one place per step; places not yet reached are (0, 0).
  std::vector<std::array<int16_t, 2>> WalkTrail;
  int16_t AimX = 0, AimY = 0;
  bool NoAim = false;
  bool Moved = false;
  uint8_t OrderCursor = 0;                 // the next formation place to act this round
  std::array<uint8_t, kBattleSlots> DudFlag{};  // per bomb target: 1 explodes, 0 a dud
  uint8_t RunawayCount = 0;                // failed casts since the last runaway (the whole run)

  // Drawing: the next sprite is mirrored; the status strip is put back over each sprite draw; the
  // text the next popup shows instead of a figure.
  bool MirrorNext = false;
  bool StripRedraw = false;
  std::string PopupText;
};

// The last spell looked up in the magic catalogue.
struct MagicState {
  std::string SpellNoText;  // input: the spell number in decimal
  std::string SpellLabel;   // name, full-width blank, cost (the name alone in a runaway cast)
  int16_t SpellCost = 0;
  uint8_t SpellSide = 10;  // 10 the enemy side, 0 the party side
  int16_t SpellPower = 0;
  uint8_t Element = 0;
  std::string SpellText;  // the hint line's description
  int16_t SpellLabelWidth = 0;
  bool FreeCast = false;  // while a runaway spell is cast
};

}  // namespace orun
