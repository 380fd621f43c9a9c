// The commands besides the blow and the spells: defending, テリーザ's disk operations, fleeing,
// the dragons, the bomb, self-destruct, the wave cannon, the ghost core's processing and the
// special technique.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "battle/battle_turns.h"
#include "battle/walk_rules.h"
#include "core/flags.h"
#include "core/game.h"
#include "core/waits.h"
#include "screen/battle_display.h"
#include "screen/effects.h"
#include "screen/picture_load.h"

namespace orun {

namespace {

size_t Sz(int i) { return static_cast<size_t>(i); }

int Level(Game& g) { return g.state.Flags[flag::SpecialAttackLevel]; }

bool Alive(Game& g, int slot) { return g.state.chr.ChrHP[Sz(slot)] != 0; }

void Hit(Game& g, int target, int32_t damage, int element) {
  g.battle.Target = target;
  g.battle.Damage = damage;
  g.magic.Element = static_cast<uint8_t>(element);
  ApplyHit(g);
}

// Each living slot of a side, in slot order.
template <class F>
void EachTarget(Game& g, int side, F f) {
  for (int t = side; t <= side + 9; ++t) {
    if (Alive(g, t)) f(t);
  }
}

void Trace(Game& g, const std::string& what) { TraceBattle(g, std::to_string(g.state.Actor) + " " + what); }

void Finish(Game& g) {
  BattleWait(g, 900);
  RestoreScreen(g);
}

void Blocks(Game& g) {
  Surface& front = g.win.Playfield->front;
  for (int y = 100; y <= 300; y += 22) {
    for (int x = 10; x <= 580; x += 12) {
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
  for (int r = 4; r <= std::max<int>(20, b.SlotW[s] / 2); r += 6) {
    front.FilledCircle(cx, cy, r, colour, colour);
    WaitAnimation(g, 30);
  }
}

}  // namespace

void Defend(Game& g) {
  ShowAction(g, "防御");
  Trace(g, "defend");
  DefendRings(g, g.state.Actor);
  BattleWait(g, 800);
  g.win.Playfield->Refresh();
}

void DiskOperation(Game& g) {
  BattleState& b = g.battle;
  CharacterTable& c = g.state.chr;
  int actor = g.state.Actor;
  int arg = b.SlotCommandArg[Sz(actor)];
  bool boss = g.field.BossBattle == 1;
  ShowAction(g, "テリーザ特殊コマンド");
  const char* labels[5] = {"", "CHKDSK", "DELETE", "RECOVER", "ディスククラッシュ"};
  if (arg >= 1 && arg <= 4) ShowLabel(g, labels[arg]);
  Trace(g, "disk " + std::to_string(arg));
  CastGlow(g, actor);
  SaveScreen(g);
  switch (arg) {
    case 1: {
      Blocks(g);
      WaitAnimation(g, 500);
      DrawGradientBox(g, 10, 80, 580, 250, 0);
      const char* lines[4] = {"魔道システム上にエラーが発見されました．", "このユーザーは中央管制を操作できません．",
                              "現在、ゴーストコアが暴走中です．", "第１階層にて操作して下さい。"};
      for (int i = 0; i < 4; ++i) DrawOutlined(g, 20, 100 + 20 * i, lines[i]);
      g.win.Playfield->Refresh();
      BattleWait(g, 5000);
      RestoreScreen(g);
      break;
    }
    case 2:
      Blocks(g);
      if (boss) break;
      EachTarget(g, 10, [&](int t) {
        if (g.Random() * 100.0f <= 70.0f) {
          ShowPopupText(g, t, 0, "失敗");
        } else {
          Hit(g, t, 9999, 9);
        }
      });
      break;
    case 3:
      Blocks(g);
      EachTarget(g, 0, [&](int t) {
        size_t s = Sz(t);
        b.Damage = c.ChrMaxHP[s] / 2;
        ShowPopup(g, t, 1);
        c.ChrHP[s] = std::min(c.ChrMaxHP[s], c.ChrHP[s] + c.ChrMaxHP[s] / 2);
      });
      break;
    case 4:
      Blocks(g);
      if (boss) break;
      EachTarget(g, 10, [&](int t) {
        size_t s = Sz(t);
        ShowPopupText(g, t, 2, "猛毒");
        b.PoisonLevel[s] = 2;
        BattleWait(g, 300);
        if (g.Random() * 100.0f > 28.0f) {
          ShowPopupText(g, t, 2, "封！");
          b.Silenced[s] = 1;
          BattleWait(g, 300);
        }
        if (g.Random() * 100.0f > 30.0f) {
          ShowPopupText(g, t, 2, "睡眠");
          b.SleepTurns[s] = 3;
          BattleWait(g, 500);
        }
        if (g.Random() * 100.0f > 30.0f && c.ChrHP[s] > 4) {
          Hit(g, t, c.ChrHP[s] / 2 - 1, 9);
          BattleWait(g, 300);
        }
      });
      break;
    default:
      g.backend.MessageBox("指定のテリーザ用アニメーションが存在しません。", "ミルファーン", MbIcon::None, MbButtons::Ok);
      EachTarget(g, OpposingSide(actor), [&](int) {
        g.backend.MessageBox("テリーザエラー！", "ミルファーン", MbIcon::None, MbButtons::Ok);
      });
  }
  Finish(g);
  DrawStatusStrip(g);
  KnockOutFallen(g);
}

void Flee(Game& g) {
  int actor = g.state.Actor;
  ShowAction(g, "逃走");
  Trace(g, "flee");
  g.state.chr.ChrHP[Sz(actor)] = 0;
  FlashActor(g, actor);
  g.battle.Fell[Sz(actor)] = 1;
}

void Dragon(Game& g) {
  BattleState& b = g.battle;
  CharacterTable& c = g.state.chr;
  int actor = g.state.Actor;
  size_t a = Sz(actor);
  int arg = b.SlotCommandArg[a];
  if (arg != 1 && arg != 2) {
    g.backend.MessageBox("DRAGON SELECT ERROR", "ミルファーン", MbIcon::None, MbButtons::Ok);
    g.backend.MessageBox("魔竜データなし", "ミルファーン", MbIcon::None, MbButtons::Ok);
    return;
  }
  ShowAction(g, arg == 1 ? "ドラゴンモード" : "魔竜召喚");
  ShowLabel(g, arg == 1 ? "猫フレア" : "ホワイトフレア 128");
  Trace(g, "dragon " + std::to_string(arg));
  CastGlow(g, actor);
  SaveScreen(g);
  Surface& screen = g.win.Playfield->image;
  if (arg == 1) {
    EraseSlot(g, actor);
    FreeCells(b, actor);
    screen.FilledCircle(500, 200, 120, kBlack, kBlack);
    if (CopyHolderPicture(g, "M019")) {
      const Surface& pic = g.surf.Loading;
      int w = pic.Width(), h = pic.Height() / 2;
      StretchMonster(screen, 500 - w / 2, 200 - h / 2, w, h, pic);
    }
    g.win.Playfield->Refresh();
    EachTarget(g, 10, [&](int t) { Burst(g, t, Rgb(255, 96, 0)); });
  } else {
    screen.FilledCircle(500, 200, 120, Rgb(255, 255, 0), Rgb(255, 255, 0));
    if (CopyHolderPicture(g, "M018")) {
      // The dragon slides in over the disc: each step puts back what the last one covered, so one
      // dragon moves instead of a row of them piling up.
      const Surface& pic = g.surf.Loading;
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
    for (int x = 500; x >= 0; x -= 25) {
      front.FilledCircle(x, 200, 20, kWhite, kWhite);
      WaitAnimation(g, 15);
    }
    for (int r = 20; r <= 400; r += 40) {
      front.FilledCircle(300, 200, r, kWhite, kWhite);
      WaitAnimation(g, 30);
    }
  }
  EachTarget(g, 10, [&](int t) {
    if (arg == 1) {
      Hit(g, t, Level(g) * 600 + 95, 3);
    } else {
      Hit(g, t, Level(g) * 350 + 311, 5);
    }
  });
  BattleWait(g, 1200);
  RestoreScreen(g);
  if (arg != 1) return;
  SaveScreen(g);
  int32_t loss = static_cast<int32_t>(std::nearbyint(c.ChrHP[a] / 3.0));
  c.ChrHP[a] -= loss;
  b.Damage = loss;
  ShowPopup(g, actor, 2);
  if (actor < 10) DrawStatusBox(g, actor);
  BattleWait(g, 1200);
  RestoreScreen(g);
  if (actor < 10) DrawStatusBox(g, actor);
  DrawSlot(g, actor);
  // The member stands on its cells again at once (the rules leave that open).
  MarkCells(b, actor);
}

void Bomb(Game& g) {
  BattleState& b = g.battle;
  int actor = g.state.Actor;
  ShowAction(g, "爆弾");
  CastGlow(g, actor);
  bool misfire = g.Random() * 100.0f < 5.0f;
  std::vector<int> targets;
  if (misfire) {
    ShowLabel(g, "暴発");
    targets.push_back(actor);
  } else {
    EachTarget(g, 10, [&](int t) { targets.push_back(t); });
  }
  Trace(g, misfire ? "bomb misfire" : "bomb");
  g.magic.SpellSide = misfire ? 0 : 10;
  BombEffect(g);
  SaveScreen(g);
  for (int t : targets) {
    if (!Alive(g, t)) continue;
    if (b.DudFlag[Sz(t)] == 1) {
      Hit(g, t, Level(g) * 500 + 142, 3);
    } else {
      ShowPopupText(g, t, 0, "不発");
    }
  }
  Finish(g);
}

void SelfDestruct(Game& g) {
  int actor = g.state.Actor;
  ShowAction(g, "自爆");
  Trace(g, "self-destruct");
  CastGlow(g, actor);
  PlayEffect(g, 29);
  SaveScreen(g);
  EachTarget(g, OpposingSide(actor), [&](int t) { Hit(g, t, Level(g) * 200 + 400, 3); });
  Finish(g);
  g.state.chr.ChrHP[Sz(actor)] = 0;
  g.battle.Fell[Sz(actor)] = 1;
}

void WaveCannon(Game& g) {
  int actor = g.state.Actor;
  ShowAction(g, "波動砲");
  Trace(g, "wave cannon");
  CastGlow(g, actor);
  WaveCannonEffect(g);
  SaveScreen(g);
  EachTarget(g, OpposingSide(actor), [&](int t) { Hit(g, t, Level(g) * 300 + 500, 3); });
  Finish(g);
}

void GhostCoreProcess(Game& g) {
  BattleState& b = g.battle;
  CharacterTable& c = g.state.chr;
  int actor = g.state.Actor;
  int arg = b.SlotCommandArg[Sz(actor)];
  ShowAction(g, "ゴーストコア処理");
  if (arg == 1 || arg == 2) ShowLabel(g, arg == 1 ? "分解処理" : "超魔道分解");
  Trace(g, "ghost core " + std::to_string(arg));
  CastGlow(g, actor);
  Surface& front = g.win.Playfield->front;
  for (int i = 0; i < 12; ++i) {
    int x = static_cast<int>(g.Random() * 560.0f), y = static_cast<int>(g.Random() * 360.0f);
    front.Box(x, y, x + 40, y + 40, Rgb(255, 0, 255));
    WaitAnimation(g, 30);
  }
  SaveScreen(g);
  EachTarget(g, OpposingSide(actor), [&](int t) {
    size_t s = Sz(t);
    if (arg != 1 && arg != 2) {
      g.backend.MessageBox("ゴーストコアオペレーションエラー", "ミルファーン", MbIcon::None, MbButtons::Ok);
      return;
    }
    double divisor = arg == 1 ? 1.5 : 3.0;
    float threshold = arg == 1 ? 60.0f : 45.0f;
    if (g.Random() * 100.0f > threshold && c.ChrHP[s] > 4) {
      int64_t damage = c.ChrHP[s] - static_cast<int64_t>(std::floor(c.ChrHP[s] / divisor)) - 1;
      // Beyond the hit's ceiling the figure would not fit its field; the hit clamps it anyway.
      Hit(g, t, static_cast<int32_t>(std::min<int64_t>(damage, 9999)), 9);
      BattleWait(g, 300);
    }
  });
  Finish(g);
}

void MeteorSword(Game& g) {
  int actor = g.state.Actor;
  ShowAction(g, "光神流星剣");
  Trace(g, "meteor sword");
  CastGlow(g, actor);
  PlayEffect(g, 30);
  SaveScreen(g);
  EachTarget(g, OpposingSide(actor),
             [&](int t) { Hit(g, t, static_cast<int32_t>(std::floor((g.Random() * 2.0f + 1.0f) * 2000.0f)), 3); });
  Finish(g);
}

}  // namespace orun
