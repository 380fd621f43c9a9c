// A battle's set-up and outcome as the game shows them, and the ways the game starts one.
#include "battle/battle.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <string>

#include "battle/battle_presenter.h"
#include "battle/battle_turns.h"
#include "battle/round_rules.h"
#include "battle/setup_rules.h"
#include "core/flags.h"
#include "core/game.h"
#include "core/keys.h"
#include "core/waits.h"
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

void ReturnToField(Game& g) {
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

// After a retreat or a victory: the field's own again, and its walk where a random battle met it.
void FieldAgain(Game& g) {
  g.win.Playfield->Refresh();
  FlushKeys(g);
  if (g.field.BossBattle == 0 && g.battle.VoyageBattle == 0) {
    WaitKeysReleased(g);
    g.field.FieldActive = FieldMode::Walking;
    g.ui.SetFocus(g.win.Playfield);
  }
}

}  // namespace

// --- the set-up --------------------------------------------------------------------------------

void GameStage::Opening() {
  g_.field.FieldActive = FieldMode::Off;
  if (WindowTimer* t = g_.ui.FindTimer("MouseRepeat")) g_.ui.EnableTimer(*t, false);
  g_.field.BattleResult = 0;
  g_.input.BattleMenuWait = 0;
  RequestPiece(g_, 0);
  OpeningTransition(g_);
}

void GameStage::Placed(int slot) { DrawSlot(g_, slot); }

void GameStage::Music(int piece) { RequestPiece(g_, piece); }

void GameStage::GiantRises() { GiantEmergence(g_); }

PictureSize GameStage::MonsterPicture(int number) {
  char name[8];
  std::snprintf(name, sizeof name, "M%03d", std::clamp(number, 0, 999));
  Surface& pic = LoadNamedPicture(g_, name);
  return {pic.Width(), pic.Height()};
}

void GameStage::NoRoomForBoss(int bossNo) {
  g_.backend.MessageBox("ボス" + std::to_string(bossNo) + "の置き場所がありません。", "ミルファーン", MbIcon::Error,
                        MbButtons::Ok);
}

void GameStage::EnemiesStand() {
  OpenEnemyGauges(g_);
  const BattleState& b = g_.battle;
  std::string line = "start ";
  if (g_.field.BossBattle == 1) {
    line += "boss " + std::to_string(b.BossNo);
  } else {
    line += "group " + std::to_string(g_.field.EncounterGroup);
  }
  for (size_t s = 10; s < kBattleSlots; ++s) {
    if (g_.state.chr.ChrHP[s] > 0) line += " " + std::to_string(b.SlotMonster[s]);
  }
  TraceBattle(g_, line);
}

// --- the outcome -------------------------------------------------------------------------------

void GameStage::Concluding() {
  g_.input.BattleMenuWait = 0;
  g_.win.Playfield->toolTip.clear();
}

void GameStage::Retreated() {
  ReturnToField(g_);
  g_.field.BattleResult = 2;
  ShowHint(g_, "戦闘から撤退した。");
  TraceBattle(g_, "retreat");
  FieldAgain(g_);
}

void GameStage::ScriptedEnd() {
  FlushKeys(g_);
  TraceBattle(g_, "scripted end");
}

void GameStage::Lost() {
  Game& g = g_;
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

void GameStage::Won() {
  Game& g = g_;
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
  if (c.ChrLevel[0] < kMasterLevel) ResultLine(g, 1, "経験値" + std::to_string(b.BattleExp) + "ポイント獲得！");
  TraceBattle(g, "victory exp " + std::to_string(b.BattleExp));
  WaitPage(g);
}

void GameStage::LevelUp() {
  const CharacterTable& c = g_.state.chr;
  ResultLine(g_, 0, "zizeレベルアップ！");
  ResultLine(g_, 1, "zizeレベル" + std::to_string(c.ChrLevel[0]) + "！");
  TraceBattle(g_, "level " + std::to_string(c.ChrLevel[0]));
  WaitPage(g_);
}

void GameStage::BackToField() {
  HideResultWindow(g_);
  ReturnToField(g_);
  g_.field.BattleResult = 0;
  FieldAgain(g_);
}

// --- the game's ways into a battle -------------------------------------------------------------

bool BattleOnScreen(const Game& g) { return g.battle.BattleRunning == 1 || g.battle.ResultShowing; }

void SetUpBattle(Game& g) {
  PlayOnGame(g, [](BattleModel& m, BattleStage& s) { SetUp(m, s); });
}

void PlayOutcome(Game& g) {
  PlayOnGame(g, [](BattleModel& m, BattleStage& s) { Conclude(m, s); });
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
  PlayOnGame(g, [](BattleModel& m, BattleStage& s) { RunBattle(m, s); });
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

}  // namespace orun
