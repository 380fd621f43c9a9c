/*
 * Moves and strikes on the battle grid, where each cell holds 0 when free, 1 for a wall, or 100 +
 * slot for the character standing there. Blow runs the acting slot's walk: each step records its
 * place in WalkTrail, then either strikes an adjacent opponent through LandHit or calls MoveOnce.
 * MoveOnce asks FindAim for the nearest opponent and tries TryMove in a fixed order of directions.
 * MarkCells and FreeCells keep the grid in step with SlotX, SlotY, SlotW and SlotH, and each move
 * or strike frees cells before it marks them. The actor comes from state.Actor, and FindAim and
 * TryMove report back through NoAim, AimX, AimY and Moved.
 */
#include "battle/walk_rules.h"

#include <algorithm>
#include <cmath>

#include "battle/battle_rules.h"

namespace orun {

namespace {

size_t Sz(int i) { return static_cast<size_t>(i); }

int Round(double v) { return static_cast<int>(std::nearbyint(v)); }

// Party slots mark 100-109 and enemies 110-119, so a party member's opponents are 110-119 and an
// enemy's are 100-109; cell 112 is slot 12.
bool IsOpponent(int actor, int16_t cell) {
  return actor < 10 ? (cell >= 110 && cell <= 119) : (cell >= 100 && cell <= 109);
}

// Faces the attacker toward the target: Mirrored is set when a party member strikes rightward or
// an enemy leftward. LandHit then applies the attacker's attack to Target, and a target left at 0
// HP loses its cells, so it no longer blocks or gets found.
void Strike(BattleModel& m, BattleStage& stage, int actor, int target) {
  BattleState& b = m.battle;
  CharacterTable& c = m.chr();
  size_t a = Sz(actor), t = Sz(target);
  bool right = b.SlotX[t] > b.SlotX[a], left = b.SlotX[t] < b.SlotX[a];
  b.Mirrored[a] = (actor < 10 && right) || (actor >= 10 && left) ? 1 : 0;
  // The attacker stands again on the cells its place covers (a giant on fewer than it filled).
  FreeCells(b, actor);
  MarkCells(b, actor);
  stage.Strike(actor, target, b.Mirrored[a] == 1);
  b.Target = target;
  b.Damage = c.ChrAttack[a];
  LandHit(m, stage);
  stage.StrikeDone(actor);
  if (c.ChrHP[t] == 0) {
    FreeCells(b, target);
    stage.KnockOut(target);
  }
  b.Fell[t] = 0;
}

// One move toward the aim; nothing when the step is given up.
void MoveOnce(BattleModel& m, BattleStage& stage, int actor) {
  BattleState& b = m.battle;
  size_t a = Sz(actor);
  // The rules repeat until a move is made; a character boxed in gives up after this many rounds.
  constexpr int kMoveRounds = 200;
  // Each round reruns FindAim and the direction tries, and the only draws are the random sideways
  // picks. After a round with no move, the walker gives up when a draw times 100 exceeds 90.
  for (int round = 0; round < kMoveRounds; ++round) {
    b.Moved = false;
    FindAim(m);
    if (b.NoAim) return;
    int x = b.SlotX[a], y = b.SlotY[a];
    int ax = b.AimX, ay = b.AimY;
    // An aim straight along the row or column is approached directly first: an aim at the same x
    // with a smaller y tries the cell above.
    if (ax == x && ay < y) {
      TryMove(m, stage, x, y - 40);
    } else if (ay == y && ax > x) {
      TryMove(m, stage, x + 40, y);
    } else if (ax == x && ay > y) {
      TryMove(m, stage, x, y + 40);
    } else if (ay == y && ax < x) {
      TryMove(m, stage, x - 40, y);
    }
    auto tryIf = [&](bool when, int nx, int ny) {
      if (!b.Moved && when) TryMove(m, stage, nx, ny);
    };
    auto sideways = [&](int px, int py, int qx, int qy) {
      // r is the draw times ten, truncated; r 0 to 5 takes the first place, anything higher takes
      // the second.
      int r = static_cast<int>(m.Random() * 10.0f);
      if (!b.Moved) TryMove(m, stage, r <= 5 ? px : qx, r <= 5 ? py : qy);
    };
    // The fallbacks run in order: toward the aim left, up, down and right; then a random side when
    // the aim shares the column; then a random up or down; then plain up and down; then a random
    // left or right. Each one does nothing once a move is made.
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
    if (m.Random() * 100.0f > 90.0f) return;
  }
}

}  // namespace

// Example: slot 12 at (40, 120), 80 x 80, covers columns 1-2 and rows 3-4, which then hold 112.
// Unlike PlaceFree, this clips cells off the grid rather than refusing them.
void MarkCells(BattleState& b, int slot) {
  size_t s = Sz(slot);
  int c0 = Round(b.SlotX[s] / 40.0), c1 = Round((b.SlotX[s] + b.SlotW[s] - 40) / 40.0);
  int r0 = Round(b.SlotY[s] / 40.0), r1 = Round((b.SlotY[s] + b.SlotH[s] - 40) / 40.0);
  for (int r = std::max(0, r0); r <= std::min(kGridRows - 1, r1); ++r) {
    for (int c = std::max(0, c0); c <= std::min(kGridColumns - 1, c1); ++c) {
      b.BattleGrid[Sz(r)][Sz(c)] = static_cast<int16_t>(100 + slot);
    }
  }
}

// Scans the whole grid, so it also clears marks that MarkCells did not make, such as a giant's
// fill of 110.
void FreeCells(BattleState& b, int slot) {
  for (auto& row : b.BattleGrid) {
    for (int16_t& cell : row) {
      if (cell == 100 + slot) cell = 0;
    }
  }
}

int16_t CellAt(const BattleState& b, int x, int y) {
  // Negatives must be walls here: integer division truncates toward zero, so x -20 would otherwise
  // land in column 0.
  if (x < 0 || y < 0) return 1;
  int col = x / 40, row = y / 40;
  if (col >= kGridColumns || row >= kGridRows) return 1;
  return b.BattleGrid[Sz(row)][Sz(col)];
}

// Looks at the cells above and below each column the actor covers, then left and right of each
// row. Each opponent found overwrites target, so the last one in this order wins.
int AdjacentOpponent(const BattleState& b, int actor) {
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

void Blow(BattleModel& m, BattleStage& stage) {
  BattleState& b = m.battle;
  CharacterTable& c = m.chr();
  int actor = m.state.Actor;
  size_t a = Sz(actor);
  // Speed s gives s + 1 steps, and the trail holds a place for each of them.
  int steps = std::max<int>(c.ChrSpeed[a], 0) + 1;
  // Trail places start at (0, 0) and are filled as steps are taken; TryMove refuses any place in
  // the trail.
  b.WalkTrail.assign(Sz(steps), {0, 0});
  for (int n = 0; n < steps; ++n) {
    // The walk stops as soon as the attacker itself has fallen.
    if (c.ChrHP[a] <= 0) return;
    b.WalkTrail[Sz(n)] = {b.SlotX[a], b.SlotY[a]};
    b.Fell.fill(0);
    int target = AdjacentOpponent(b, actor);
    if (target >= 0) {
      Strike(m, stage, actor, target);
      // A strike uses up the step, and a nonzero EndCheck ends the walk before any further step.
      if (EndCheck(m) != 0) {
        stage.BlowDecided();
        return;
      }
    } else {
      MoveOnce(m, stage, actor);
    }
  }
}

void FindAim(BattleModel& m) {
  BattleState& b = m.battle;
  int actor = m.state.Actor;
  size_t a = Sz(actor);
  int x = b.SlotX[a], y = b.SlotY[a];
  b.NoAim = false;
  // Whether the cells strictly between the attacker and a candidate in its row or column let it
  // through in the strict pass.
  auto clearLine = [&](int px, int py) {
    // A diagonal candidate never passes the strict test, and only the first occupied cell on the
    // line decides.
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
  // There are up to three passes over diamond rings of radius 40 to 1200 around the actor. The
  // first pass takes only opponents with a clear line, later passes take any opponent, and the
  // first candidate found wins.
  for (int pass = 1; pass <= 3; ++pass) {
    for (int r = 40; r <= 1200; r += 40) {
      // Each side walks from one corner to the next (top, right, bottom, left, then top again), so
      // nearer rings come first and ties go from the top clockwise. At (280, 200), ring 40 checks
      // (280, 160), (320, 200) twice, (280, 240) and so on.
      const int corners[5][2] = {{x, y - r}, {x + r, y}, {x, y + r}, {x - r, y}, {x, y - r}};
      for (int side = 0; side < 4; ++side) {
        int x0 = corners[side][0], y0 = corners[side][1];
        int dx = corners[side + 1][0] > x0 ? 40 : -40;
        int dy = corners[side + 1][1] > y0 ? 40 : -40;
        for (int k = 0; k <= r / 40; ++k) {
          int px = x0 + dx * k, py = y0 + dy * k;
          // Only points with x from 0 to 639 and y strictly between 80 and 320 can become the aim.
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

bool TryMove(BattleModel& m, BattleStage& stage, int x, int y) {
  BattleState& b = m.battle;
  int actor = m.state.Actor;
  size_t a = Sz(actor);
  if (x == -40 || x < 0 || y < 0 || x / 40 > 15 || y / 40 > 10) return false;
  int w = b.SlotW[a], h = b.SlotH[a];
  int other = -1;
  // An enemy needs every cell of its box at the new place to be free or already its own. A party
  // member checks only the one cell at (x, y): a wall refuses, and another slot's mark makes that
  // slot the one to swap.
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
  // No place already on this blow's trail is walked again.
  for (const auto& place : b.WalkTrail) {
    if (place[0] == x && place[1] == y) return false;
  }
  GridStep step;
  step.actor = actor;
  step.fromX = b.SlotX[a];
  step.fromY = b.SlotY[a];
  // The actor's cells are freed before the other slot is stamped on the actor's old place, and the
  // actor is marked last at its new place, so each slot ends up holding only its new cells.
  FreeCells(b, actor);
  if (other >= 0) {
    size_t o = Sz(other);
    step.swapped = other;
    step.swappedFromX = b.SlotX[o];
    step.swappedFromY = b.SlotY[o];
    FreeCells(b, other);
    b.SlotX[o] = static_cast<int16_t>(step.fromX);
    b.SlotY[o] = static_cast<int16_t>(step.fromY);
    MarkCells(b, other);
  }
  b.SlotX[a] = static_cast<int16_t>(x);
  b.SlotY[a] = static_cast<int16_t>(y);
  MarkCells(b, actor);
  // A step resets any facing that Strike had mirrored.
  b.Mirrored[a] = 0;
  stage.Step(step);
  // Moved tells MoveOnce that the move happened, which stops its remaining tries.
  b.Moved = true;
  return true;
}

}  // namespace orun
