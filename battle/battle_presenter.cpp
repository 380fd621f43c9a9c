// Each moment of the battle's rules as the player sees it: the boxes, the sprites, the popups and
// the waits, and the line of the headless log. Here the blow, the special commands and the spells;
// the set-up and the outcome are in battle.cpp, the command panels and the turns in
// battle_rounds.cpp.
#include "battle/battle_presenter.h"

#include <algorithm>
#include <string>

#include "battle/battle_turns.h"
#include "core/game.h"
#include "core/waits.h"
#include "screen/battle_display.h"
#include "screen/effects.h"
#include "screen/picture_load.h"

namespace orun {

namespace {

// Turns a slot number into the index type of the battle state's arrays.
size_t Sz(int i) { return static_cast<size_t>(i); }

// Ten rows of 10x20 blocks (y 100, 122 … 298), each row 48 blocks wide (x 10 … 574), with a 10 ms
// wait after each row.
void Blocks(Game& g) {
  Surface& front = g.win.Playfield->front;
  for (int y = 100; y <= 300; y += 22) {
    for (int x = 10; x <= 580; x += 12) {
      // Each block is yellow with a 30% chance and cyan otherwise.
      Pixel colour = g.Random() * 100.0f < 30.0f ? Rgb(255, 255, 0) : Rgb(0, 255, 255);
      front.FillRect(x, y, 10, 20, colour);
    }
    WaitAnimation(g, 10);
  }
}

// A growing burst of light over a slot.
void Burst(Game& g, int slot, Pixel colour) {
  BattleState& b = g.battle;
  size_t s = Sz(slot);
  Surface& front = g.win.Playfield->front;
  int cx = b.SlotX[s] + b.SlotW[s] / 2, cy = b.SlotY[s] + b.SlotH[s] / 2;
  // The radius grows in steps of 6 up to half the slot width, but at least up to 20; a 60-wide
  // slot draws radii 4, 10, 16, 22 and 28.
  for (int r = 4; r <= std::max<int>(20, b.SlotW[s] / 2); r += 6) {
    front.FilledCircle(cx, cy, r, colour, colour);
    WaitAnimation(g, 30);
  }
}

void GhostBoxes(Game& g) {
  Surface& front = g.win.Playfield->front;
  for (int i = 0; i < 12; ++i) {
    // The random corner lies within 0-559 by 0-359, so each 40-pixel box ends inside the 600x400
    // field.
    int x = static_cast<int>(g.Random() * 560.0f), y = static_cast<int>(g.Random() * 360.0f);
    front.Box(x, y, x + 40, y + 40, Rgb(255, 0, 255));
    WaitAnimation(g, 30);
  }
}

}  // namespace

// The attacker is erased and redrawn with MirrorNext set in between. The screen is then saved,
// which StrikeDone's RestoreScreen pairs with.
void GameStage::Strike(int actor, int target, bool mirrored) {
  ShowAction(g_, "攻撃");
  EraseSlot(g_, actor);
  g_.battle.MirrorNext = mirrored;
  DrawSlot(g_, actor);
  FlashActor(g_, actor);
  ImpactOn(g_, target);
  SaveScreen(g_);
}

// After 600 ms the saved screen comes back, the strip and gauges are redrawn, and the actor's name
// and action show again.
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
  // A bad resist digit only adds the error box; the popup and the trace still follow.
  if (hit.BadResistDigit) g_.backend.MessageBox("T9 エラー", "ミルファーン", MbIcon::None, MbButtons::Ok);
  ShowPopup(g_, target, 2);
  // The trace reads "actor command target damage", e.g. "3 1 12 45".
  TraceBattle(g_, std::to_string(actor) + " " + std::to_string(g_.battle.SlotCommand[Sz(actor)]) + " " +
                      std::to_string(target) + " " + std::to_string(hit.Damage));
}

void GameStage::Step(const GridStep& s) {
  const BattleState& b = g_.battle;
  size_t a = Sz(s.actor);
  // The slot's position already holds the new place, so the old one comes from the step itself.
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
    // The swapped slot is drawn again because erasing the mover at the midpoint can cut into it.
    DrawSlot(g_, s.swapped);
  }
  // Cleared so that a step never redraws the mover mirrored after a strike.
  g_.battle.MirrorNext = false;
  DrawSlot(g_, s.actor);
  g_.win.Playfield->Refresh();
  FrameWait(g_, 16);
  FrameWait(g_, 16);
}

void GameStage::KnockOut(int slot) { orun::KnockOut(g_, slot); }

void GameStage::Pause(int ms) { BattleWait(g_, ms); }

void GameStage::Popup(int slot, int style, const std::string& text) {
  // An empty text shows the style's plain popup.
  if (text.empty()) {
    ShowPopup(g_, slot, style);
  } else {
    ShowPopupText(g_, slot, style, text);
  }
}

void GameStage::Fault(const std::string& text) {
  g_.backend.MessageBox(text, "ミルファーン", MbIcon::None, MbButtons::Ok);
}

void GameStage::StatusStrip() { DrawStatusStrip(g_); }

void GameStage::Trace(int actor, const std::string& what) { TraceBattle(g_, std::to_string(actor) + " " + what); }

void GameStage::Defend(int actor) {
  ShowAction(g_, "防御");
  Trace(actor, "defend");
  DefendRings(g_, actor);
  BattleWait(g_, 800);
  g_.win.Playfield->Refresh();
}

void GameStage::Flee(int actor) {
  ShowAction(g_, "逃走");
  Trace(actor, "flee");
  FlashActor(g_, actor);
}

void GameStage::SpecialShown(Special kind, int actor, int arg) {
  // Disk and Dragon save the screen themselves and return. The others break to the shared
  // SaveScreen at the end.
  switch (kind) {
    case Special::Disk: {
      ShowAction(g_, "テリーザ特殊コマンド");
      const char* labels[5] = {"", "CHKDSK", "DELETE", "RECOVER", "ディスククラッシュ"};
      // Index 0 of labels is unused; an arg outside 1-4 shows no label.
      if (arg >= 1 && arg <= 4) ShowLabel(g_, labels[arg]);
      Trace(actor, "disk " + std::to_string(arg));
      CastGlow(g_, actor);
      SaveScreen(g_);
      return;
    }
    case Special::Dragon:
      ShowAction(g_, arg == 1 ? "ドラゴンモード" : "魔竜召喚");
      ShowLabel(g_, arg == 1 ? "猫フレア" : "ホワイトフレア 128");
      Trace(actor, "dragon " + std::to_string(arg));
      CastGlow(g_, actor);
      SaveScreen(g_);
      // The breath comes after the save, so restoring the saved screen removes the dragon.
      DragonBreath(actor, arg);
      return;
    case Special::SelfDestruct:
      ShowAction(g_, "自爆");
      Trace(actor, "self-destruct");
      CastGlow(g_, actor);
      PlayEffect(g_, 29);
      break;
    case Special::WaveCannon:
      ShowAction(g_, "波動砲");
      Trace(actor, "wave cannon");
      CastGlow(g_, actor);
      WaveCannonEffect(g_);
      break;
    case Special::GhostCore:
      ShowAction(g_, "ゴーストコア処理");
      if (arg == 1 || arg == 2) ShowLabel(g_, arg == 1 ? "分解処理" : "超魔道分解");
      Trace(actor, "ghost core " + std::to_string(arg));
      CastGlow(g_, actor);
      GhostBoxes(g_);
      break;
    case Special::MeteorSword:
      ShowAction(g_, "光神流星剣");
      Trace(actor, "meteor sword");
      CastGlow(g_, actor);
      PlayEffect(g_, 30);
      break;
  }
  SaveScreen(g_);
}

// The dragon over the screen before its flames: the cat dragon takes the member's place, the
// white dragon slides in over its disc.
void GameStage::DragonBreath(int actor, int arg) {
  Game& g = g_;
  Surface& screen = g.win.Playfield->image;
  if (arg == 1) {
    // The cat dragon takes the member's place: its slot is erased before the black disc.
    EraseSlot(g, actor);
    screen.FilledCircle(500, 200, 120, kBlack, kBlack);
    if (CopyHolderPicture(g, "M019")) {
      const Surface& pic = g.surf.Loading;
      // The picture is drawn at full width and half its height, centred on the disc at (500,200).
      int w = pic.Width(), h = pic.Height() / 2;
      StretchMonster(screen, 500 - w / 2, 200 - h / 2, w, h, pic);
    }
    g.win.Playfield->Refresh();
    for (int t = 10; t <= 19; ++t) {
      // A burst is drawn only on enemy slots 10-19 whose HP is not 0.
      if (g.state.chr.ChrHP[Sz(t)] != 0) Burst(g, t, Rgb(255, 96, 0));
    }
    return;
  }
  screen.FilledCircle(500, 200, 120, Rgb(255, 255, 0), Rgb(255, 255, 0));
  if (CopyHolderPicture(g, "M018")) {
    // The dragon slides in over the disc: each step puts back what the last one covered, so one
    // dragon moves instead of a row of them piling up.
    const Surface& pic = g.surf.Loading;
    // This copy of the screen is taken before the slide. Each step copies back a strip w+40 wide,
    // covering what the last frame drew 40 px to the right. For w=160, x runs 600, 560, 520, 480,
    // 440.
    const Surface behind = screen;
    int w = pic.Width(), h = pic.Height() / 2, top = 200 - h / 2;
    for (int x = 600; x >= 500 - w / 2; x -= 40) {
      screen.BitBlt(x, top, w + 40, h, behind, x, top);
      StretchMonster(screen, x, top, w, h, pic);
      g.win.Playfield->Refresh();
      WaitAnimation(g, 30);
    }
  }
  Surface& front = g.win.Playfield->front;
  // A white ball rolls left from x 500 to 0 in 25 px steps, then circles of radius 20 to 380 flash
  // over the centre.
  for (int x = 500; x >= 0; x -= 25) {
    front.FilledCircle(x, 200, 20, kWhite, kWhite);
    WaitAnimation(g, 15);
  }
  for (int r = 20; r <= 400; r += 40) {
    front.FilledCircle(300, 200, r, kWhite, kWhite);
    WaitAnimation(g, 30);
  }
}

void GameStage::SpecialDone(int ms) {
  BattleWait(g_, ms);
  RestoreScreen(g_);
}

void GameStage::DiskBlocks() { Blocks(g_); }

// Four outlined lines are drawn 20 px apart from y 100, held for 5 s, then wiped by restoring the
// saved screen.
void GameStage::DiskCheck() {
  WaitAnimation(g_, 500);
  DrawGradientBox(g_, 10, 80, 580, 250, 0);
  const char* lines[4] = {"魔道システム上にエラーが発見されました．", "このユーザーは中央管制を操作できません．",
                          "現在、ゴーストコアが暴走中です．", "第１階層にて操作して下さい。"};
  for (int i = 0; i < 4; ++i) DrawOutlined(g_, 20, 100 + 20 * i, lines[i]);
  g_.win.Playfield->Refresh();
  BattleWait(g_, 5000);
  RestoreScreen(g_);
}

void GameStage::DragonRecoil(int actor) {
  // The screen is saved before the popup so that the restore removes it. Only party slots below 10
  // have a status box to redraw.
  SaveScreen(g_);
  ShowPopup(g_, actor, 2);
  if (actor < 10) DrawStatusBox(g_, actor);
  BattleWait(g_, 1200);
  RestoreScreen(g_);
  if (actor < 10) DrawStatusBox(g_, actor);
  DrawSlot(g_, actor);
}

void GameStage::BombThrown(int actor) {
  ShowAction(g_, "爆弾");
  CastGlow(g_, actor);
}

void GameStage::BombAimed(int actor, bool misfire) {
  if (misfire) ShowLabel(g_, "暴発");
  Trace(actor, misfire ? "bomb misfire" : "bomb");
}

void GameStage::BombLit() { orun::BombLit(g_); }
void GameStage::BombFuse(int target) { orun::BombFuse(g_, target); }
void GameStage::BombFlame(int target) { orun::BombFlame(g_, target); }

void GameStage::BombOut() {
  // The screen is saved after the bomb clears, as the state later restores return to.
  orun::BombOut(g_);
  SaveScreen(g_);
}

void GameStage::CastBegins(int) { ShowAction(g_, "魔法"); }

void GameStage::CastSilenced(int actor) {
  ShowAction(g_, "魔法封印中！");
  Trace(actor, "silenced");
  BattleWait(g_, 1000);
}

void GameStage::CastFailed(int actor, int spell, int weaker) {
  ShowAction(g_, "魔法失敗！");
  Trace(actor, "spell failed " + std::to_string(spell) + " -> " + std::to_string(weaker));
}

void GameStage::CastRanAway(int actor) {
  ShowAction(g_, "魔法暴走！");
  Trace(actor, "spell runaway");
}

void GameStage::SpellCast(int actor, int spell) {
  Trace(actor, "cast " + std::to_string(spell));
  ShowLabel(g_, g_.magic.SpellLabel);
  BattleWait(g_, 800);
  CastGlow(g_, actor);
  // Spells 20 and 26 revive, with 26 passing full; every other spell plays the effect with its own
  // number.
  if (spell == 20 || spell == 26) {
    ReviveBegins(g_, spell == 26);
  } else {
    PlayEffect(g_, spell);
  }
}

void GameStage::Revived(int member, bool full) { ReviveOne(g_, member, full); }

void GameStage::SpellShown(int spell) {
  // The same two spells end the revive and redraw the strip before the screen is saved.
  if (spell == 20 || spell == 26) {
    ReviveEnds(g_);
    DrawStatusStrip(g_);
  }
  SaveScreen(g_);
}

void GameStage::Healed(int actor, int target, int amount) {
  ShowPopup(g_, target, 1);
  Trace(actor, "heal " + std::to_string(target) + " " + std::to_string(amount));
}

void GameStage::StateLaid(int actor, int target, const SpellEffect& e) {
  switch (e.Outcome) {
    case SpellOutcome::Sleep:
      ShowPopupText(g_, target, 2, "睡眠");
      Trace(actor, "sleep-on " + std::to_string(target));
      break;
    case SpellOutcome::Shield: ShowPopupText(g_, target, 1, "守備+"); break;
    case SpellOutcome::Silence: ShowPopupText(g_, target, 2, "封！"); break;
    // A Value of 1 shows plain poison; any other value shows the strong kind.
    case SpellOutcome::Poison: ShowPopupText(g_, target, 2, e.Value == 1 ? "毒" : "猛毒"); break;
    case SpellOutcome::Strength: ShowPopupText(g_, target, 1, "攻撃+"); break;
    // Other outcomes show no popup here.
    default: break;
  }
}

void GameStage::CastDone() {
  BattleWait(g_, 900);
  RestoreScreen(g_);
}

}  // namespace orun
