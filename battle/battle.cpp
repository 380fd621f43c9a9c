// A battle's set-up, its outcome, and the ways the game starts one.
#include "battle/battle.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <iterator>
#include <string>

#include "battle/battle_turns.h"
#include "battle/monster_catalogue.h"
#include "battle/walk_rules.h"
#include "core/flags.h"
#include "core/game.h"
#include "core/keys.h"
#include "core/waits.h"
#include "formats/command_args.h"
#include "music/music.h"
#include "party/growth.h"
#include "platform/keys.h"
#include "save/save_load.h"
#include "screen/battle_display.h"
#include "screen/effects.h"
#include "screen/map_draw.h"
#include "screen/message_window.h"
#include "screen/panels.h"
#include "screen/picture_load.h"
#include "screen/sky_view.h"

namespace orun {

namespace {

constexpr int kGroups[12][3] = {{1, 2, 3},    {4, 5, 6},    {9, 10, 11},  {12, 13, 14}, {15, 16, 17}, {21, 22, 23},
                                {26, 27, 28}, {29, 30, 31}, {36, 37, 38}, {41, 42, 43}, {44, 45, 46}, {47, 48, 49}};
static_assert(std::size(kGroups) == kEncounterGroups, "AM's check knows the groups by this count");

struct BossEntry {
  int monster[2];  // 0: none
  uint8_t scale[2];
  bool giant;
  int music;
};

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

int RandomBelow(Game& g, int n) { return static_cast<int>(g.Random() * static_cast<float>(n)); }

int RoundHalfEven(double v) { return static_cast<int>(std::nearbyint(v)); }

void ResetCountdown(Game& g) {
  FieldState& f = g.field;
  // A stretch without random battles stays without them after a scene's fight: a fresh draw from
  // a rate of 0 would be 1 or 2 and start a battle against no group on the next step.
  if (f.EncounterBase == 0) {
    f.EncounterCountdown = 0;
    return;
  }
  f.EncounterCountdown = static_cast<int16_t>(std::floor(g.Random() * 3.0f + static_cast<float>(f.EncounterBase)));
}

// Fills the grid: walls everywhere but rows 3-8, columns 0-14.
void ResetGrid(BattleState& b) {
  for (auto& row : b.BattleGrid) row.fill(1);
  for (int r = 3; r <= 8; ++r) b.BattleGrid[static_cast<size_t>(r)].fill(0);
  for (int r = 0; r <= 9; ++r) b.BattleGrid[static_cast<size_t>(r)][15] = 1;
}

bool PlaceFree(const BattleState& b, int x, int y, int w, int h) {
  int c0 = RoundHalfEven(x / 40.0), c1 = RoundHalfEven((x + w - 40) / 40.0);
  int r0 = RoundHalfEven(y / 40.0), r1 = RoundHalfEven((y + h - 40) / 40.0);
  for (int r = r0; r <= r1; ++r) {
    for (int c = c0; c <= c1; ++c) {
      if (r < 0 || c < 0 || r >= kGridRows || c >= kGridColumns) return false;
      if (b.BattleGrid[static_cast<size_t>(r)][static_cast<size_t>(c)] != 0) return false;
    }
  }
  return true;
}

void ClearEnemy(Game& g, size_t s) {
  g.state.chr.ChrHP[s] = 0;
  g.state.chr.ChrNo[s] = 0;
  g.battle.SlotExp[s] = 0;
}

// Every enemy of a random battle, or the boss's one or two.
void LoadEnemies(Game& g) {
  BattleState& b = g.battle;
  CharacterTable& c = g.state.chr;
  if (g.field.BossBattle == 1) {
    if (b.BossNo < 1 || b.BossNo > 12) {
      g.backend.MessageBox("ボスモンスターデータ無し", "ミルファーン", MbIcon::None, MbButtons::Ok);
      return;
    }
    const BossEntry& boss = kBosses[b.BossNo - 1];
    for (int i = 0; i < 2; ++i) {
      if (boss.monster[i] == 0) continue;
      size_t s = static_cast<size_t>(10 + i);
      LoadMonster(g, boss.monster[i], 10 + i);
      c.ChrHP[s] = c.ChrMaxHP[s];
      b.SlotMonster[s] = static_cast<int16_t>(boss.monster[i]);
      b.SlotScale[s] = boss.scale[i];
    }
    if (boss.giant) b.GiantBoss = 1;
    RequestPiece(g, boss.music);
    return;
  }
  RequestPiece(g, g.state.Flags[flag::BattleMusic]);
  int k = RandomBelow(g, 4) + 1;
  int last = 0;
  for (int slot = 10; slot <= 10 + k; ++slot) {
    size_t s = static_cast<size_t>(slot);
    int d = RandomBelow(g, 3) + 1;
    int group = g.field.EncounterGroup;
    if (group < 1 || group > kEncounterGroups) {
      g.backend.MessageBox("一般モンスター呼び出しデータ不足です。", "ミルファーン", MbIcon::None, MbButtons::Ok);
      c.ChrHP[s] = c.ChrMaxHP[s];
      b.SlotMonster[s] = static_cast<int16_t>(last);
      continue;
    }
    last = kGroups[group - 1][d - 1];
    LoadMonster(g, last, slot);
    c.ChrHP[s] = c.ChrMaxHP[s];
    b.SlotMonster[s] = static_cast<int16_t>(last);
  }
}

// The lowest row an enemy `height` pixels tall may stand on with its feet above the party's status
// boxes (y 350): the bottom row of the grid would hide the feet of one 80 pixels tall or more.
int LowestTop(int height) {
  constexpr int kStatusTop = 350, kFirstTop = 120;
  return kFirstTop + 40 * std::max(0, (kStatusTop - height - kFirstTop) / 40);
}

// Sizes from the pictures, then a random free place for each enemy.
bool PlaceEnemies(Game& g) {
  BattleState& b = g.battle;
  CharacterTable& c = g.state.chr;
  if (b.GiantBoss == 1) {
    GiantEmergence(g);
    b.SlotW[10] = 480;
    b.SlotH[10] = 320;
    b.SlotX[10] = 0;
    b.SlotY[10] = 40;
    for (int r = 0; r <= 9; ++r) {
      for (int col = 0; col <= 12; ++col) b.BattleGrid[static_cast<size_t>(r)][static_cast<size_t>(col)] = 110;
    }
    DrawStatusStrip(g);
    return true;
  }
  for (int slot = 10; slot < kBattleSlots; ++slot) {
    size_t s = static_cast<size_t>(slot);
    if (c.ChrHP[s] <= 0) continue;
    char name[8];
    std::snprintf(name, sizeof name, "M%03d", std::clamp<int>(c.ChrNo[s], 0, 999));
    Surface& pic = LoadNamedPicture(g, name);
    if (b.SlotScale[s] == 2) {
      b.SlotW[s] = static_cast<int16_t>((pic.Width() + 1) * 2);
      b.SlotH[s] = static_cast<int16_t>(pic.Height() + 1);
    } else {
      b.SlotW[s] = static_cast<int16_t>(pic.Width() + 1);
      b.SlotH[s] = static_cast<int16_t>(RoundHalfEven((pic.Height() + 1) / 2.0));
    }
  }
  bool boss = g.field.BossBattle == 1;
  for (int slot = 10; slot < kBattleSlots; ++slot) {
    size_t s = static_cast<size_t>(slot);
    if (c.ChrHP[s] <= 0) continue;
    bool placed = false;
    for (int tries = 0; tries < (boss ? kBossPlaceTries : kPlaceTries); ++tries) {
      int x = 40 * RandomBelow(g, 7) + 40;
      int y = std::min(40 * RandomBelow(g, 5) + 120, LowestTop(b.SlotH[s]));
      if (!PlaceFree(b, x, y, b.SlotW[s], b.SlotH[s])) continue;
      b.SlotX[s] = static_cast<int16_t>(x);
      b.SlotY[s] = static_cast<int16_t>(y);
      MarkCells(b, slot);
      DrawSlot(g, slot);
      placed = true;
      break;
    }
    if (placed) continue;
    if (boss) {
      g.backend.MessageBox("ボス" + std::to_string(b.BossNo) + "の置き場所がありません。", "ミルファーン", MbIcon::Error,
                           MbButtons::Ok);
      for (int rest = slot; rest < kBattleSlots; ++rest) ClearEnemy(g, static_cast<size_t>(rest));
      return false;
    }
    for (int rest = slot; rest < kBattleSlots; ++rest) ClearEnemy(g, static_cast<size_t>(rest));
    break;
  }
  return true;
}

}  // namespace

void SetUpBattle(Game& g) {
  BattleState& b = g.battle;
  CharacterTable& c = g.state.chr;
  g.field.FieldActive = FieldMode::Off;
  if (WindowTimer* t = g.ui.FindTimer("MouseRepeat")) g.ui.EnableTimer(*t, false);
  b.BattleExit = 0;
  b.RoundNo = 1;
  g.field.BattleResult = 0;
  b.BattleRunning = 1;
  g.input.BattleMenuWait = 0;
  b.MonsterPeekOnly = false;
  b.StripRedraw = true;
  b.MirrorNext = false;
  b.BattleEnd = 0;
  for (int i = 0; i <= g.state.PartyLast; ++i) {
    if (c.ChrHP[static_cast<size_t>(i)] == 0) c.ChrHP[static_cast<size_t>(i)] = 1;
  }
  RequestPiece(g, 0);
  OpeningTransition(g);
  ResetGrid(b);
  for (size_t s = 0; s < kBattleSlots; ++s) {
    b.SleepTurns[s] = b.PoisonLevel[s] = b.Silenced[s] = b.Mirrored[s] = 0;
    b.SlotScale[s] = s < 10 ? 1 : 2;
  }
  b.BattleExp = 0;
  DrawStatusStrip(g);
  for (size_t s = 10; s < kBattleSlots; ++s) {
    c.ChrHP[s] = 0;
    b.SlotX[s] = b.SlotY[s] = 0;
    c.ChrNo[s] = 0;
    b.SlotExp[s] = 0;
  }
  for (int s = 0; s <= g.state.PartyLast; ++s) {
    size_t i = static_cast<size_t>(s);
    b.SlotX[i] = 520;
    b.SlotY[i] = static_cast<int16_t>(40 * s - 40 * g.state.Flags[flag::PartyColumnOffset] + 200);
    b.SlotW[i] = b.SlotH[i] = 40;
    DrawSlot(g, s);
    int row = b.SlotY[i] / 40, col = b.SlotX[i] / 40;
    if (row >= 0 && row < kGridRows && col >= 0 && col < kGridColumns) {
      b.BattleGrid[static_cast<size_t>(row)][static_cast<size_t>(col)] = static_cast<int16_t>(100 + s);
    }
  }
  LoadEnemies(g);
  PlaceEnemies(g);
  int64_t exp = 0;
  for (size_t s = 10; s < kBattleSlots; ++s) exp += b.SlotExp[s];
  b.BattleExp = static_cast<int32_t>(std::min<int64_t>(exp, INT32_MAX));
  for (size_t s = 0; s < 5; ++s) {
    b.SavedSpeed[s] = c.ChrSpeed[s];
    b.SavedAttack[s] = c.ChrAttack[s];
    b.SavedDefence[s] = c.ChrDefence[s];
    b.SavedMagic[s] = c.ChrMagic[s];
  }
  b.SavedEnemyNoOption = g.state.Flags[flag::EnemyNumbers];
  if (b.GiantBoss == 1) g.state.Flags[flag::EnemyNumbers] = 0;
  OpenEnemyGauges(g);
  std::string line = "start ";
  if (g.field.BossBattle == 1) {
    line += "boss " + std::to_string(b.BossNo);
  } else {
    line += "group " + std::to_string(g.field.EncounterGroup);
  }
  for (size_t s = 10; s < kBattleSlots; ++s) {
    if (c.ChrHP[s] > 0) line += " " + std::to_string(b.SlotMonster[s]);
  }
  TraceBattle(g, line);
}

namespace {

// A result line in the message window's text area, outlined.
void ResultLine(Game& g, int row, const std::string& text) {
  PictureBox& area = *g.win.MessageText;
  TextBitmap glyphs = g.ui.Fonts().Render(area.font, text);
  int y = row == 0 ? 5 : 25;
  area.image.DrawText(19, y - 1, glyphs, kBlack);
  area.image.DrawText(21, y + 1, glyphs, kBlack);
  area.image.DrawText(20, y, glyphs, kWhite);
  PumpEvents(g);
}

void OpenResultWindow(Game& g) {
  OpenMessageWindow(g);
  g.panels.PanelBox = g.win.MessagePanel;
  OpenPanel(g, PanelId::Message);
  g.battle.ResultShowing = true;
}

void HideResultWindow(Game& g) {
  g.win.MessagePanel->visible = false;
  g.state.UiLock = 0;
  g.battle.ResultShowing = false;
}

void BackToField(Game& g) {
  g.win.Playfield->image.BitBlt(0, 0, 600, 400, g.surf.FieldAtBattle, 0, 0);
  ResetCountdown(g);
  RequestPiece(g, 0);
  RequestPiece(g, g.state.Flags[flag::MusicPiece]);
  if (g.state.ShipMode) {
    // The battle hid the ship's shadow and its mark on the small map; the sky has it back.
    DrawSkyView(g);
    ShowShipMarkers(g);
  }
  if (WindowTimer* t = g.ui.FindTimer("MouseRepeat")) g.ui.EnableTimer(*t, false);
}

void Defeat(Game& g) {
  OpenResultWindow(g);
  ResultLine(g, 0, "・・全滅した・・");
  WaitPage(g);
  RequestPiece(g, 0);
  for (Shape* streak : g.win.Streaks) streak->visible = false;
  if (WindowTimer* t = g.ui.FindTimer("StreakTimer")) g.ui.EnableTimer(*t, false);
  HideResultWindow(g);
  Surface& screen = g.win.Playfield->image;
  if (CopyHolderPicture(g, "Ves50sa")) {
    screen.StretchBlt(0, 0, 600, 400, g.surf.Loading, 0, 0, g.surf.Loading.Width(), g.surf.Loading.Height());
  } else {
    screen.Clear(kBlack);
  }
  DrawTextBox(g, 10, 10, "ゲームオーバー");
  g.win.Playfield->Refresh();
  TraceBattle(g, "defeat");
  WaitPumping(g, 3000);
  ReloadAfterDefeat(g);  // ends the program when nothing was saved or loaded
  FlushKeys(g);
}

void Victory(Game& g) {
  BattleState& b = g.battle;
  CharacterTable& c = g.state.chr;
  if (b.BossNo == 12) {
    RequestPiece(g, 0);
    PlayEffect(g, 33);
    PlayEffect(g, 33);
    Surface& screen = g.win.Playfield->image;
    for (int r = 0; r <= 400; r += 10) {
      screen.Circle(300, 200, r, kWhite);
      g.win.Playfield->Refresh();
      WaitPumping(g, 100);
    }
  }
  OpenResultWindow(g);
  ResultLine(g, 0, "戦いに勝った！");
  if (c.ChrLevel[0] < kMasterLevel) {
    ResultLine(g, 1, "経験値" + std::to_string(b.BattleExp) + "ポイント獲得！");
  } else {
    b.BattleExp = 0;
  }
  TraceBattle(g, "victory exp " + std::to_string(b.BattleExp));
  WaitPage(g);
  if (g.state.Flags[flag::NoExperience] == 0 && c.ChrLevel[0] < kMasterLevel) {
    c.ChrExp[0] = AddExperience(c.ChrExp[0], b.BattleExp);
    while (LevelUpStep(c)) {
      ResultLine(g, 0, "zizeレベルアップ！");
      ResultLine(g, 1, "zizeレベル" + std::to_string(c.ChrLevel[0]) + "！");
      TraceBattle(g, "level " + std::to_string(c.ChrLevel[0]));
      WaitPage(g);
    }
  }
  HideResultWindow(g);
  BackToField(g);
  g.field.BattleResult = 0;
}

}  // namespace

bool BattleOnScreen(const Game& g) { return g.battle.BattleRunning == 1 || g.battle.ResultShowing; }

void PlayOutcome(Game& g) {
  BattleState& b = g.battle;
  CharacterTable& c = g.state.chr;
  g.state.Flags[flag::EnemyNumbers] = b.SavedEnemyNoOption;
  g.input.BattleMenuWait = 0;
  g.win.Playfield->toolTip.clear();
  for (size_t s = 0; s < kBattleSlots; ++s) b.SleepTurns[s] = b.PoisonLevel[s] = b.Silenced[s] = b.Mirrored[s] = 0;
  b.BattleRunning = 0;
  b.GiantBoss = 0;
  b.StripRedraw = false;
  for (size_t s = 0; s < 5; ++s) {
    c.ChrSpeed[s] = b.SavedSpeed[s];
    c.ChrAttack[s] = b.SavedAttack[s];
    c.ChrDefence[s] = b.SavedDefence[s];
    c.ChrMagic[s] = b.SavedMagic[s];
  }
  for (int i = 0; i <= g.state.PartyLast; ++i) {
    if (c.ChrHP[static_cast<size_t>(i)] == 0) c.ChrHP[static_cast<size_t>(i)] = 1;
  }
  if (b.BattleExit == 1) {
    BackToField(g);
    g.field.BattleResult = 2;
    ShowHint(g, "戦闘から撤退した。");
    TraceBattle(g, "retreat");
  } else if (b.BattleExit == 2) {
    FlushKeys(g);
    TraceBattle(g, "scripted end");
    return;
  } else if (b.BattleEnd == 2) {
    Defeat(g);
    return;
  } else {
    Victory(g);
  }
  g.win.Playfield->Refresh();
  FlushKeys(g);
  if (g.field.BossBattle == 0 && b.VoyageBattle == 0) {
    WaitKeysReleased(g);
    g.field.FieldActive = FieldMode::Walking;
    g.ui.SetFocus(g.win.Playfield);
  }
}

void StartBattle(Game& g) {
  g.Seed(g.backend.RandomSeed());
  if (g.script.StopSceneForCore) return;
  // The core's streaks drift behind the rooms, not over a battle's gauges and status boxes: they
  // keep out of sight while it is fought and come back with the room (a reload after a defeat
  // sets them up itself).
  std::array<bool, 6> streaks{};
  for (size_t i = 0; i < streaks.size(); ++i) {
    streaks[i] = g.win.Streaks[i]->visible;
    g.win.Streaks[i]->visible = false;
  }
  SetUpBattle(g);
  RunRounds(g);
  PlayOutcome(g);
  if (g.field.BattleResult == 1) return;
  for (size_t i = 0; i < streaks.size(); ++i) g.win.Streaks[i]->visible = streaks[i];
}

void RunBossBattle(Game& g, int bossNo) {
  g.battle.BossNo = static_cast<int16_t>(bossNo);
  g.field.BossBattle = 1;
  StartBattle(g);
  g.battle.BossNo = 0;
  g.field.BossBattle = 0;
}

void RunVoyageBattle(Game& g) {
  g.battle.VoyageBattle = 1;
  g.field.EncounterGroup = static_cast<int16_t>(g.Random() * 100.0f > 50.0f ? 11 : 12);
  StartBattle(g);
  g.battle.VoyageBattle = 0;
}

void BattleWait(Game& g, int ms) { WaitBattleText(g, ms); }

void TraceBattle(Game& g, const std::string& text) {
  if (g.TraceAction) g.TraceAction("battle", text);
}

int OpposingSide(int actor) { return actor < 10 ? 10 : 0; }

}  // namespace orun
