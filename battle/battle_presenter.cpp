// Each moment of the battle's rules as the player sees it: the boxes, the sprites, the popups and
// the waits, and the line of the headless log.
#include "battle/battle_presenter.h"

#include <string>

#include "battle/battle_turns.h"
#include "core/game.h"
#include "core/waits.h"
#include "screen/battle_display.h"
#include "screen/effects.h"

namespace orun {

namespace {

size_t Sz(int i) { return static_cast<size_t>(i); }

}  // namespace

BattleModel ModelOf(Game& g) {
  return BattleModel{g.state, g.battle, g.magic, g.field.BossBattle == 1, g.field.EncounterGroup,
                     [&g] { return g.Random(); }};
}

void GameStage::Strike(int actor, int target, bool mirrored) {
  ShowAction(g_, "攻撃");
  EraseSlot(g_, actor);
  g_.battle.MirrorNext = mirrored;
  DrawSlot(g_, actor);
  FlashActor(g_, actor);
  ImpactOn(g_, target);
  SaveScreen(g_);
}

void GameStage::StrikeDone(int actor) {
  BattleWait(g_, 600);
  RestoreScreen(g_);
  RestoreTop(g_);
  DrawStatusStrip(g_);
  DrawEnemyGauges(g_);
  ShowName(g_, Trimmed(g_.state.chr.ChrName[Sz(actor)]));
  ShowAction(g_, "攻撃");
}

void GameStage::BlowDecided() { RestoreTop(g_); }

void GameStage::Hit(int actor, int target, const HitResult& hit) {
  if (hit.BadResistDigit) g_.backend.MessageBox("T9 エラー", "ミルファーン", MbIcon::None, MbButtons::Ok);
  ShowPopup(g_, target, 2);
  TraceBattle(g_, std::to_string(actor) + " " + std::to_string(g_.battle.SlotCommand[Sz(actor)]) + " " +
                      std::to_string(target) + " " + std::to_string(hit.Damage));
}

void GameStage::Step(const GridStep& s) {
  const BattleState& b = g_.battle;
  size_t a = Sz(s.actor);
  EraseSlotAt(g_, s.actor, s.fromX, s.fromY);
  if (s.swapped >= 0) {
    EraseSlotAt(g_, s.swapped, s.swappedFromX, s.swappedFromY);
    DrawSlot(g_, s.swapped);
    // The mover half-way between for two frames.
    int midX = static_cast<int16_t>((s.fromX + b.SlotX[a]) / 2), midY = static_cast<int16_t>((s.fromY + b.SlotY[a]) / 2);
    DrawSlotAt(g_, s.actor, midX, midY);
    FrameWait(g_, 16);
    FrameWait(g_, 16);
    EraseSlotAt(g_, s.actor, midX, midY);
    DrawSlot(g_, s.swapped);
  }
  g_.battle.MirrorNext = false;
  DrawSlot(g_, s.actor);
  g_.win.Playfield->Refresh();
  FrameWait(g_, 16);
  FrameWait(g_, 16);
}

void GameStage::KnockOut(int slot) { orun::KnockOut(g_, slot); }

}  // namespace orun
