/*
 * Prepares a battle before its first round. It resets the battle flags and per-slot states, walls
 * the grid except its free area, and stamps the party into one column at x 520. Enemies come from
 * the boss table by BossNo, or as a random draw from the encounter group's three monsters. Each
 * enemy then gets a size from its picture and a random free place, and any enemy that finds no
 * place is cleared out. Experience is summed into BattleExp, and the party's fighting values and
 * the enemy-number option are saved in BattleState for the end of the battle.
 */
#include "battle/setup_rules.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <string>

#include "battle/monster_rules.h"
#include "battle/walk_rules.h"
#include "core/flags.h"

namespace orun {

namespace {

size_t Sz(int i) { return static_cast<size_t>(i); }

// Each row lists the three monster numbers one random encounter group draws from: encounterGroup
// picks the row (1 is the first) and the die d, 1 to 3, picks the column.
constexpr int kGroupCount = 12;
constexpr int kGroups[kGroupCount][3] = {{1, 2, 3},    {4, 5, 6},    {9, 10, 11},  {12, 13, 14},
                                         {15, 16, 17}, {21, 22, 23}, {26, 27, 28}, {29, 30, 31},
                                         {36, 37, 38}, {41, 42, 43}, {44, 45, 46}, {47, 48, 49}};

// One boss battle's enemies: up to two monster numbers for slots 10 and 11, each with its
// SlotScale, the giant flag that switches PlaceEnemies to its fixed layout, and the music number
// played.
struct BossEntry {
  int monster[2];  // 0: none
  uint8_t scale[2];
  bool giant;
  int music;
};

// Indexed by BossNo - 1, so only BossNo 1 to 12 finds an entry; LoadEnemies reports a fault for
// any other value.
constexpr BossEntry kBosses[12] = {
    {{7, 0}, {2, 1}, false, 6},  {{8, 20}, {1, 1}, false, 6}, {{24, 18}, {1, 1}, false, 6},
    {{19, 20}, {1, 1}, false, 6}, {{24, 25}, {1, 2}, false, 6}, {{32, 0}, {2, 1}, false, 6},
    {{33, 0}, {2, 1}, false, 6}, {{34, 0}, {2, 1}, false, 6}, {{35, 0}, {2, 1}, false, 6},
    {{39, 0}, {1, 1}, false, 6}, {{40, 0}, {1, 1}, true, 7},  {{50, 0}, {1, 1}, true, 15},
};

// How many times a place is drawn for an enemy before the rules' own way out applies.
constexpr int kPlaceTries = 100;
// A boss may retry without limit in the rules; a grid with no room would freeze the game, so
// past this many tries the boss's battle ends with a clear error instead.
constexpr int kBossPlaceTries = 100000;

// Truncates the product toward zero, so RandomBelow(m, 7) can only yield whole numbers below 7 for
// draws below 1.
int RandomBelow(BattleModel& m, int n) { return static_cast<int>(m.Random() * static_cast<float>(n)); }

int RoundHalfEven(double v) { return static_cast<int>(std::nearbyint(v)); }

// Fills the grid: walls everywhere but rows 3-8, columns 0-14.
void ResetGrid(BattleState& b) {
  for (auto& row : b.BattleGrid) row.fill(1);
  for (int r = 3; r <= 8; ++r) b.BattleGrid[Sz(r)].fill(0);
  // Column 15 is walled again after rows 3-8 were freed, so the free area ends at column 14.
  for (int r = 0; r <= 9; ++r) b.BattleGrid[Sz(r)][15] = 1;
}

// Tells whether a w x h pixel box at (x, y) covers only free cells. Its first and last cells come
// from rounding: x 40 with w 80 covers columns 1 to round(80 / 40) = 2. Any cell off the grid or
// not 0 refuses the place.
bool PlaceFree(const BattleState& b, int x, int y, int w, int h) {
  int c0 = RoundHalfEven(x / 40.0), c1 = RoundHalfEven((x + w - 40) / 40.0);
  int r0 = RoundHalfEven(y / 40.0), r1 = RoundHalfEven((y + h - 40) / 40.0);
  for (int r = r0; r <= r1; ++r) {
    for (int c = c0; c <= c1; ++c) {
      if (r < 0 || c < 0 || r >= kGridRows || c >= kGridColumns) return false;
      if (b.BattleGrid[Sz(r)][Sz(c)] != 0) return false;
    }
  }
  return true;
}

// HP 0 makes every later loop over slots 10 and up skip the slot, and the zero SlotExp keeps it
// out of BattleExp.
void ClearEnemy(BattleModel& m, size_t s) {
  m.chr().ChrHP[s] = 0;
  m.chr().ChrNo[s] = 0;
  m.battle.SlotExp[s] = 0;
}

// Every enemy of a random battle, or the boss's one or two.
void LoadEnemies(BattleModel& m, BattleStage& stage) {
  BattleState& b = m.battle;
  CharacterTable& c = m.chr();
  if (m.bossBattle) {
    if (b.BossNo < 1 || b.BossNo > 12) {
      stage.Fault("ボスモンスターデータ無し");
      return;
    }
    const BossEntry& boss = kBosses[b.BossNo - 1];
    // Only slots 10 and 11 take a boss; a zero monster number leaves its slot at the HP 0 that
    // SetUp gave it.
    for (int i = 0; i < 2; ++i) {
      if (boss.monster[i] == 0) continue;
      size_t s = Sz(10 + i);
      LoadMonster(m, stage, boss.monster[i], 10 + i);
      c.ChrHP[s] = c.ChrMaxHP[s];
      b.SlotMonster[s] = static_cast<int16_t>(boss.monster[i]);
      b.SlotScale[s] = boss.scale[i];
    }
    if (boss.giant) b.GiantBoss = 1;
    stage.Music(boss.music);
    return;
  }
  stage.Music(m.state.Flags[flag::BattleMusic]);
  // The loop fills slots 10 through 10 + k, so k + 1 enemies fight: k = 3 fills slots 10 to 13.
  int k = RandomBelow(m, 4) + 1;
  int last = 0;
  for (int slot = 10; slot <= 10 + k; ++slot) {
    size_t s = Sz(slot);
    int d = RandomBelow(m, 3) + 1;
    int group = m.encounterGroup;
    if (group < 1 || group > kGroupCount) {
      stage.Fault("一般モンスター呼び出しデータ不足です。");
      c.ChrHP[s] = c.ChrMaxHP[s];
      b.SlotMonster[s] = static_cast<int16_t>(last);
      continue;
    }
    last = kGroups[group - 1][d - 1];
    LoadMonster(m, stage, last, slot);
    c.ChrHP[s] = c.ChrMaxHP[s];
    b.SlotMonster[s] = static_cast<int16_t>(last);
  }
}

// The lowest row an enemy `height` pixels tall may stand on with its feet above the party's status
// boxes (y 350): the bottom row of the grid would hide the feet of one 80 pixels tall or more.
int LowestTop(int height) {
  // Example: height 80 gives 120 + 40 * ((350 - 80 - 120) / 40) = 240, with feet at 320. Any
  // height over 190 makes the quotient 0 or less, so the top stays at 120.
  constexpr int kStatusTop = 350, kFirstTop = 120;
  return kFirstTop + 40 * std::max(0, (kStatusTop - height - kFirstTop) / 40);
}

// Sizes from the pictures, then a random free place for each enemy.
void PlaceEnemies(BattleModel& m, BattleStage& stage) {
  BattleState& b = m.battle;
  CharacterTable& c = m.chr();
  // A giant boss gets a fixed 480 x 320 box and stamps 110, slot 10's mark, on rows 0-9 and
  // columns 0-12. This leaves column 13 free, where the party stands at x 520.
  if (b.GiantBoss == 1) {
    stage.GiantRises();
    b.SlotW[10] = 480;
    b.SlotH[10] = 320;
    b.SlotX[10] = 0;
    b.SlotY[10] = 40;
    for (int r = 0; r <= 9; ++r) {
      for (int col = 0; col <= 12; ++col) b.BattleGrid[Sz(r)][Sz(col)] = 110;
    }
    stage.StatusStrip();
    return;
  }
  for (int slot = 10; slot < kBattleSlots; ++slot) {
    size_t s = Sz(slot);
    if (c.ChrHP[s] <= 0) continue;
    PictureSize pic = stage.MonsterPicture(std::clamp<int>(c.ChrNo[s], 0, 999));
    // Both sizes start from the picture's plus one. SetUp gives every enemy scale 2, which doubles
    // the width, and a boss entry may set scale 1, which halves the height instead: a 79 x 79
    // picture gives 160 x 80 at scale 2 and 80 x 40 at scale 1.
    if (b.SlotScale[s] == 2) {
      b.SlotW[s] = static_cast<int16_t>((pic.width + 1) * 2);
      b.SlotH[s] = static_cast<int16_t>(pic.height + 1);
    } else {
      b.SlotW[s] = static_cast<int16_t>(pic.width + 1);
      b.SlotH[s] = static_cast<int16_t>(RoundHalfEven((pic.height + 1) / 2.0));
    }
  }
  for (int slot = 10; slot < kBattleSlots; ++slot) {
    size_t s = Sz(slot);
    if (c.ChrHP[s] <= 0) continue;
    bool placed = false;
    for (int tries = 0; tries < (m.bossBattle ? kBossPlaceTries : kPlaceTries); ++tries) {
      // RandomBelow(m, 7) values 0 to 6 put x at 40 to 280. y steps from 120 to 280 but goes no
      // lower than LowestTop allows, and each try draws twice.
      int x = 40 * RandomBelow(m, 7) + 40;
      int y = std::min(40 * RandomBelow(m, 5) + 120, LowestTop(b.SlotH[s]));
      if (!PlaceFree(b, x, y, b.SlotW[s], b.SlotH[s])) continue;
      b.SlotX[s] = static_cast<int16_t>(x);
      b.SlotY[s] = static_cast<int16_t>(y);
      MarkCells(b, slot);
      stage.Placed(slot);
      placed = true;
      break;
    }
    if (placed) continue;
    // An enemy with no place ends placement: it and every later slot are cleared, so fewer enemies
    // fight; a boss first triggers NoRoomForBoss.
    if (m.bossBattle) stage.NoRoomForBoss(b.BossNo);
    for (int rest = slot; rest < kBattleSlots; ++rest) ClearEnemy(m, Sz(rest));
    break;
  }
}

}  // namespace

void SetUp(BattleModel& m, BattleStage& stage) {
  BattleState& b = m.battle;
  CharacterTable& c = m.chr();
  GameState& st = m.state;
  b.BattleExit = 0;
  b.RoundNo = 1;
  b.BattleRunning = 1;
  b.MonsterPeekOnly = false;
  b.StripRedraw = true;
  b.MirrorNext = false;
  b.BattleEnd = 0;
  // Members with exactly 0 HP start the battle with 1.
  for (int i = 0; i <= st.PartyLast; ++i) {
    if (c.ChrHP[Sz(i)] == 0) c.ChrHP[Sz(i)] = 1;
  }
  stage.Opening();
  ResetGrid(b);
  for (size_t s = 0; s < kBattleSlots; ++s) {
    b.SleepTurns[s] = b.PoisonLevel[s] = b.Silenced[s] = b.Mirrored[s] = 0;
    // Party slots 0-9 get scale 1 and enemy slots scale 2; LoadEnemies may then set a boss's own
    // scale.
    b.SlotScale[s] = s < 10 ? 1 : 2;
  }
  b.BattleExp = 0;
  stage.StatusStrip();
  for (size_t s = 10; s < kBattleSlots; ++s) {
    c.ChrHP[s] = 0;
    b.SlotX[s] = b.SlotY[s] = 0;
    c.ChrNo[s] = 0;
    b.SlotExp[s] = 0;
  }
  for (int s = 0; s <= st.PartyLast; ++s) {
    size_t i = Sz(s);
    b.SlotX[i] = 520;
    // Members stack down column 13, 40 pixels apart from y 200, and move up 40 for each step of
    // PartyColumnOffset: member 2 with offset 1 stands at y 80 - 40 + 200 = 240.
    b.SlotY[i] = static_cast<int16_t>(40 * s - 40 * st.Flags[flag::PartyColumnOffset] + 200);
    b.SlotW[i] = b.SlotH[i] = 40;
    stage.Placed(s);
    int row = b.SlotY[i] / 40, col = b.SlotX[i] / 40;
    // A member pushed off the grid by the offset keeps its place but marks no cell.
    if (row >= 0 && row < kGridRows && col >= 0 && col < kGridColumns) {
      b.BattleGrid[Sz(row)][Sz(col)] = static_cast<int16_t>(100 + s);
    }
  }
  LoadEnemies(m, stage);
  PlaceEnemies(m, stage);
  // Summed in 64 bits and capped at INT32_MAX, so the total cannot overflow BattleExp.
  int64_t exp = 0;
  for (size_t s = 10; s < kBattleSlots; ++s) exp += b.SlotExp[s];
  b.BattleExp = static_cast<int32_t>(std::min<int64_t>(exp, INT32_MAX));
  // Slots 0-4 keep their speed, attack, defence and magic aside here, after the HP fix and before
  // any round runs.
  for (size_t s = 0; s < 5; ++s) {
    b.SavedSpeed[s] = c.ChrSpeed[s];
    b.SavedAttack[s] = c.ChrAttack[s];
    b.SavedDefence[s] = c.ChrDefence[s];
    b.SavedMagic[s] = c.ChrMagic[s];
  }
  b.SavedEnemyNoOption = st.Flags[flag::EnemyNumbers];
  // A giant boss battle turns the enemy numbers off; the option's own value stays in
  // SavedEnemyNoOption.
  if (b.GiantBoss == 1) st.Flags[flag::EnemyNumbers] = 0;
  stage.EnemiesStand();
}

}  // namespace orun
