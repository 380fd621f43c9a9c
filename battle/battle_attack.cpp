// The blow: a walk on the grid toward the nearest opponent, striking whoever stands next to the
// attacker; and the hit through which every damage of a battle passes.
#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "battle/battle_turns.h"
#include "battle/damage_rules.h"
#include "core/game.h"
#include "core/waits.h"
#include "screen/battle_display.h"
#include "screen/effects.h"

namespace orun {

namespace {

size_t Sz(int i) { return static_cast<size_t>(i); }

int16_t CellAt(const BattleState& b, int x, int y) {
  if (x < 0 || y < 0) return 1;
  int col = x / 40, row = y / 40;
  if (col >= kGridColumns || row >= kGridRows) return 1;
  return b.BattleGrid[Sz(row)][Sz(col)];
}

bool IsOpponent(int actor, int16_t cell) {
  return actor < 10 ? (cell >= 110 && cell <= 119) : (cell >= 100 && cell <= 109);
}

// The opponent standing next to the actor, or -1. The last found in the rules' order wins.
int AdjacentOpponent(Game& g, int actor) {
  BattleState& b = g.battle;
  size_t a = Sz(actor);
  int x = b.SlotX[a], y = b.SlotY[a], w = b.SlotW[a], h = b.SlotH[a];
  int target = -1;
  auto look = [&](int px, int py) {
    int16_t cell = CellAt(b, px, py);
    if (IsOpponent(actor, cell)) target = cell - 100;
  };
  for (int cx = x; cx < x + w; cx += 40) {
    look(cx, y - 40);
    look(cx, y + h);
  }
  for (int cy = y; cy < y + h; cy += 40) {
    if (x != 0) look(x - 40, cy);
    if (x + w != 600) look(x + w, cy);
  }
  return target;
}

void Strike(Game& g, int actor, int target) {
  BattleState& b = g.battle;
  CharacterTable& c = g.state.chr;
  size_t a = Sz(actor), t = Sz(target);
  ShowAction(g, "攻撃");
  bool right = b.SlotX[t] > b.SlotX[a], left = b.SlotX[t] < b.SlotX[a];
  b.Mirrored[a] = (actor < 10 && right) || (actor >= 10 && left) ? 1 : 0;
  EraseSlot(g, actor);
  UnmarkSlot(g, actor);
  b.MirrorNext = b.Mirrored[a] == 1;
  DrawSlot(g, actor);
  MarkSlot(g, actor);
  FlashActor(g, actor);
  ImpactOn(g, target);
  b.Target = target;
  b.Damage = c.ChrAttack[a];
  SaveScreen(g);
  ApplyHit(g);
  BattleWait(g, 600);
  RestoreScreen(g);
  RestoreTop(g);
  DrawStatusStrip(g);
  DrawEnemyGauges(g);
  ShowName(g, Trimmed(c.ChrName[a]));
  ShowAction(g, "攻撃");
  if (c.ChrHP[t] == 0) KnockOut(g, target);
  b.Fell[t] = 0;
}

// One move toward the aim; false when the step is given up.
void MoveOnce(Game& g, int actor) {
  BattleState& b = g.battle;
  size_t a = Sz(actor);
  // The rules repeat until a move is made; a character boxed in gives up after this many rounds.
  constexpr int kMoveRounds = 200;
  for (int round = 0; round < kMoveRounds; ++round) {
    b.Moved = false;
    FindAim(g);
    if (b.NoAim) return;
    int x = b.SlotX[a], y = b.SlotY[a];
    int ax = b.AimX, ay = b.AimY;
    if (ax == x && ay < y) {
      TryMove(g, x, y - 40);
    } else if (ay == y && ax > x) {
      TryMove(g, x + 40, y);
    } else if (ax == x && ay > y) {
      TryMove(g, x, y + 40);
    } else if (ay == y && ax < x) {
      TryMove(g, x - 40, y);
    }
    auto tryIf = [&](bool when, int nx, int ny) {
      if (!b.Moved && when) TryMove(g, nx, ny);
    };
    auto sideways = [&](int px, int py, int qx, int qy) {
      int r = static_cast<int>(g.Random() * 10.0f);
      if (!b.Moved) TryMove(g, r <= 5 ? px : qx, r <= 5 ? py : qy);
    };
    tryIf(ax < x, x - 40, y);
    tryIf(ay < y, x, y - 40);
    tryIf(ay > y, x, y + 40);
    tryIf(ax > x, x + 40, y);
    if (!b.Moved && ax == x) sideways(x - 40, y, x + 40, y);
    if (!b.Moved) sideways(x, y - 40, x, y + 40);
    tryIf(true, x, y - 40);
    tryIf(true, x, y + 40);
    if (!b.Moved) sideways(x - 40, y, x + 40, y);
    if (b.Moved) return;
    if (g.Random() * 100.0f > 90.0f) return;
  }
}

}  // namespace

void PhysicalAttack(Game& g) {
  BattleState& b = g.battle;
  CharacterTable& c = g.state.chr;
  int actor = g.state.Actor;
  size_t a = Sz(actor);
  // Speed s gives s + 1 steps, and the trail holds a place for each of them.
  int steps = std::max<int>(c.ChrSpeed[a], 0) + 1;
  b.WalkTrail.assign(Sz(steps), {0, 0});
  for (int n = 0; n < steps; ++n) {
    if (c.ChrHP[a] <= 0) return;
    b.WalkTrail[Sz(n)] = {b.SlotX[a], b.SlotY[a]};
    b.Fell.fill(0);
    int target = AdjacentOpponent(g, actor);
    if (target >= 0) {
      Strike(g, actor, target);
      if (EndCheck(g) != 0) {
        RestoreTop(g);
        return;
      }
    } else {
      MoveOnce(g, actor);
    }
  }
}

void FindAim(Game& g) {
  BattleState& b = g.battle;
  int actor = g.state.Actor;
  size_t a = Sz(actor);
  int x = b.SlotX[a], y = b.SlotY[a];
  b.NoAim = false;
  // Whether the cells strictly between the attacker and a candidate in its row or column let it
  // through in the strict pass.
  auto clearLine = [&](int px, int py) {
    if (px != x && py != y) return false;
    int dx = px == x ? 0 : (px > x ? 40 : -40);
    int dy = py == y ? 0 : (py > y ? 40 : -40);
    for (int cx = x + dx, cy = y + dy; cx != px || cy != py; cx += dx, cy += dy) {
      int16_t cell = CellAt(b, cx, cy);
      if (cell == 0) continue;
      if (actor >= 10) return false;
      // A party member looks past a wall or a friend, not past an enemy.
      return cell == 1 || (cell >= 100 && cell <= 109);
    }
    return true;
  };
  for (int pass = 1; pass <= 3; ++pass) {
    for (int r = 40; r <= 1200; r += 40) {
      const int corners[5][2] = {{x, y - r}, {x + r, y}, {x, y + r}, {x - r, y}, {x, y - r}};
      for (int side = 0; side < 4; ++side) {
        int x0 = corners[side][0], y0 = corners[side][1];
        int dx = corners[side + 1][0] > x0 ? 40 : -40;
        int dy = corners[side + 1][1] > y0 ? 40 : -40;
        for (int k = 0; k <= r / 40; ++k) {
          int px = x0 + dx * k, py = y0 + dy * k;
          if (px < 0 || px >= 640 || py <= 80 || py >= 320) continue;
          if (!IsOpponent(actor, CellAt(b, px, py))) continue;
          if (pass == 1 && !clearLine(px, py)) continue;
          b.AimX = static_cast<int16_t>(px);
          b.AimY = static_cast<int16_t>(py);
          return;
        }
      }
    }
  }
  b.NoAim = true;
}

bool TryMove(Game& g, int x, int y) {
  BattleState& b = g.battle;
  int actor = g.state.Actor;
  size_t a = Sz(actor);
  if (x == -40 || x < 0 || y < 0 || x / 40 > 15 || y / 40 > 10) return false;
  int w = b.SlotW[a], h = b.SlotH[a];
  int other = -1;
  if (actor >= 10) {
    for (int cy = y; cy < y + h; cy += 40) {
      for (int cx = x; cx < x + w; cx += 40) {
        int16_t cell = CellAt(b, cx, cy);
        if (cell != 0 && cell != 100 + actor) return false;
      }
    }
  } else {
    int16_t cell = CellAt(b, x, y);
    if (cell == 1) return false;
    if (cell >= 100 && cell != 100 + actor) other = cell - 100;
  }
  for (const auto& place : b.WalkTrail) {
    if (place[0] == x && place[1] == y) return false;
  }
  int oldX = b.SlotX[a], oldY = b.SlotY[a];
  EraseSlot(g, actor);
  UnmarkSlot(g, actor);
  if (other >= 0) {
    size_t o = Sz(other);
    EraseSlot(g, other);
    UnmarkSlot(g, other);
    b.SlotX[o] = static_cast<int16_t>(oldX);
    b.SlotY[o] = static_cast<int16_t>(oldY);
    MarkSlot(g, other);
    DrawSlot(g, other);
    // The mover half-way between for two frames.
    b.SlotX[a] = static_cast<int16_t>((oldX + x) / 2);
    b.SlotY[a] = static_cast<int16_t>((oldY + y) / 2);
    DrawSlot(g, actor);
    FrameWait(g, 16);
    FrameWait(g, 16);
    EraseSlot(g, actor);
    DrawSlot(g, other);
  }
  b.SlotX[a] = static_cast<int16_t>(x);
  b.SlotY[a] = static_cast<int16_t>(y);
  b.MirrorNext = false;
  DrawSlot(g, actor);
  MarkSlot(g, actor);
  b.Mirrored[a] = 0;
  g.win.Playfield->Refresh();
  FrameWait(g, 16);
  FrameWait(g, 16);
  b.Moved = true;
  return true;
}

namespace {

// What the hit on battle.Target reads of the battle, for the acting slot Actor.
HitInput HitOnTarget(const Game& g) {
  const BattleState& b = g.battle;
  size_t t = Sz(b.Target);
  HitInput in;
  in.BaseDamage = b.Damage;
  in.Element = g.magic.Element;
  in.Blow = b.SlotCommand[Sz(g.state.Actor)] == 1;
  in.TargetHP = g.state.chr.ChrHP[t];
  in.TargetDefence = g.state.chr.ChrDefence[t];
  in.ResistCode = b.SlotResist[t];
  in.TargetGuards = b.SlotCommand[t] == 5;
  in.TargetIsMonster = b.Target >= 10;
  return in;
}

}  // namespace

void ApplyHit(Game& g) {
  BattleState& b = g.battle;
  size_t t = Sz(b.Target);
  int actor = g.state.Actor;
  std::optional<HitResult> hit = ResolveHit(HitOnTarget(g), [&g] { return g.Random(); });
  if (!hit) return;
  g.magic.Element = static_cast<uint8_t>(hit->Element);
  b.DefenceCut = hit->DefenceCut;
  if (hit->BadResistDigit) g.backend.MessageBox("T9 エラー", "ミルファーン", MbIcon::None, MbButtons::Ok);
  b.Damage = hit->Damage;
  ShowPopup(g, b.Target, 2);
  g.state.chr.ChrHP[t] = hit->HPAfter;
  if (hit->Fell) b.Fell[t] = 1;
  TraceBattle(g, std::to_string(actor) + " " + std::to_string(b.SlotCommand[Sz(actor)]) + " " +
                     std::to_string(b.Target) + " " + std::to_string(hit->Damage));
}

}  // namespace orun
