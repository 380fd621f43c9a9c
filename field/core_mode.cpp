/*
 * Moves the party from room to room through the core and draws the trip. MoveRoom gets the
 * destination from the core rules. It then slides the party's mark across a small map in eleven
 * frames while six streak shapes drift on a 100 ms timer, and battles may wait on set frames. On
 * arrival the room's scenes run and its open exits appear as arrows. WireCoreMode wires the arrow
 * clicks, which are refused while RoomMoveBusy is set or the field is not walking. CleanMap holds
 * the same picture as the playfield without the mark or the leader, so both can be redrawn over it
 * on each frame.
 */
#include "field/core_mode.h"

#include <array>

#include "battle/battle.h"
#include "core/flags.h"
#include "core/game.h"
#include "core/waits.h"
#include "field/core_rules.h"
#include "field/input.h"
#include "formats/command_args.h"
#include "script/run_script.h"

namespace orun {

namespace {

// Turns an int index into size_t for the containers; a negative value would wrap to a huge index.
size_t Sz(int i) { return static_cast<size_t>(i); }

enum Dir { kDown = 0, kLeft = 1, kRight = 2, kUp = 3 };
enum Corner { kTop = 1, kRightCorner = 2, kBottom = 3, kLeftCorner = 4 };

// Rings are counted as in the core rules: 1 is the centre, 4 the outer ring.
constexpr int kCentre = 1;
constexpr int kOuter = 4;
// A map point (x, y) is drawn at screen (x + 390, y + 190), so the map's centre (100,100) lands at
// (490,290).
constexpr int kMapX = 390, kMapY = 190;  // the small map's place on the screen

// The room's own scenes, each once unless the scenario clears its flag again.
void RoomEvents(Game& g) {
  WorldState& w = g.state.world;
  auto& f = g.state.Flags;
  // MoveRoom stores the room just reached before it calls this.
  int ring = w.MarkerMode, corner = w.MarkerSub;
  g.script.NestedScene = true;
  auto once = [&](bool here, int flagNo, int line) {
    if (!here || f[Sz(flagNo)] != 0) return;
    RunSceneAt(g, line);
    f[Sz(flagNo)] = 1;
  };
  once(ring == 4 && corner == kLeftCorner, flag::OuterLeftScene, 451);
  once(ring == 4 && corner == kRightCorner, flag::OuterRightScene, 456);
  once(ring == 4 && corner == kTop, flag::OuterTopScene, 461);
  // This scene plays on any corner of ring 3, and its flag is set before the scene runs, unlike in
  // once.
  if (ring == 3 && f[flag::MiddleRingScene] == 0) {
    f[flag::MiddleRingScene] = 1;
    RunSceneAt(g, 459);
  }
  // The first arrival on ring 2 seals the inner ring unless it is already open. While the seal
  // flag is nonzero, ShowExits hides the exits marked OpenUnsealed.
  if (ring == 2 && f[flag::InnerRingSealed] == 0 && f[flag::InnerRingOpen] == 0) {
    f[flag::InnerRingSealed] = 1;
    RunSceneAt(g, 460);
  }
  once(ring == 2 && corner == kTop, flag::InnerTopScene, 466);
  once(ring == 2 && corner == kRightCorner, flag::InnerRightScene, 468);
  once(ring == 2 && corner == kLeftCorner, flag::InnerLeftScene, 470);
  // The three corner scenes come round again until the inner ring is opened for good.
  const int corners[] = {flag::InnerTopScene, flag::InnerRightScene, flag::InnerLeftScene};
  bool all = true;
  // The test is for exactly 1, so a corner flag that the scenario set to another nonzero value
  // keeps the three from being cleared.
  for (int c : corners) all = all && f[Sz(c)] == 1;
  if (all && f[flag::InnerRingOpen] == 0) {
    for (int c : corners) f[Sz(c)] = 0;
  }
  g.script.NestedScene = false;
  // The centre's scene runs on every arrival, not just once, and after the nested-scene state is
  // cleared.
  if (ring == kCentre) RunSceneAt(g, 489);
}

void StreakTimer(Game& g, bool on) {
  // Does nothing until WireCoreMode has created the timer, because the lookup fails.
  if (WindowTimer* t = g.ui.FindTimer("StreakTimer")) g.ui.EnableTimer(*t, on);
}

// One frame of a move: the map, a tenth of a second, and the battles waiting at frames 4 and 7
// (or 5).
void MoveFrame(Game& g) {
  CoreState& core = g.core;
  DrawCoreMap(g);
  // Each frame waits 100 ms, so a full move of eleven frames takes about 1.1 s.
  WaitPumping(g, 100);
  // The battle mode and frame come from what MoveRoom stored in core; with random battles off, no
  // battle runs.
  if (!CoreBattleAt(core.MoveBattleMode, core.MoveFrame) || g.field.RandomBattlesOff) return;
  g.input.MouseHeld = false;
  RunVoyageBattle(g);
  // A defeat makes MoveRoom return early, before its own clearing of the busy flag, so the flag is
  // cleared here.
  if (g.field.BattleResult == 1) g.input.RoomMoveBusy = false;
}

}  // namespace

// Restores the leader's 40x40 square from CleanMap before masking in the new sprite, so the
// previous frame's leader does not show through.
void DrawCoreLeader(Game& g) {
  // Over the backdrop through the sheet's mask, as every sprite is drawn: copied plain, the
  // sheet's black ground would stand round the leader as a box.
  Surface& play = g.win.Playfield->image;
  const Surface& sheet = g.surf.PartySheets;
  // The sheet has one 40 px column per drift direction: DriftMode 2 (right) reads column 80. Row
  // 80 holds the mask and row 0 holds the sprite.
  int column = 40 * g.state.world.DriftMode;
  play.BitBlt(280, 160, 40, 40, g.surf.CleanMap, 280, 160);
  play.BitBlt(280, 160, 40, 40, sheet, column, 80, Rop::SrcAnd);
  play.BitBlt(280, 160, 40, 40, sheet, column, 0, Rop::SrcPaint);
  play.BitBlt(280, 160, 40, 40, g.surf.Tint, 280, 160, Rop::MergePaint);
  g.win.Playfield->Refresh();
  PumpEvents(g);
}

void ShowExits(Game& g) {
  DrawCoreLeader(g);
  const WorldState& w = g.state.world;
  int ring = w.MarkerMode, corner = w.MarkerSub;
  // An out-of-range room leaves the arrows as they were. The centre's corner is not checked
  // because the rules ignore it there.
  if (ring < 1 || ring > kOuter || (ring != kCentre && (corner < 1 || corner > 4))) return;
  for (int d = 0; d < 4; ++d) {
    CoreExit open = CoreRoomExit(ring, corner, d);
    // Exits marked OpenUnsealed show only while InnerRingSealed is 0.
    g.win.EdgeArrows[Sz(d)]->visible =
        open == CoreExit::Open || (open == CoreExit::OpenUnsealed && g.state.Flags[flag::InnerRingSealed] == 0);
  }
}

void DrawCoreMap(Game& g) {
  Surface& play = g.win.Playfield->image;
  Surface& back = g.surf.CoreBackdrop;
  play.BitBlt(0, 350, 600, 50, back, 0, 350);
  g.surf.CleanMap.BitBlt(0, 350, 600, 50, back, 0, 350);
  // Only the playfield is restored under the map. The map is ORed in with SrcPaint, so without
  // this restore the previous frame's mark would stay in the picture.
  play.BitBlt(380, 180, 220, 220, back, 380, 180);

  Surface& map = g.surf.CoreMap;
  // The surface is made 210x210 on first use or when it is smaller; map coordinates run from 0 to
  // 200 with the centre at 100,100.
  if (map.Width() < 210 || map.Height() < 210) map = Surface(210, 210);
  map.FillRect(0, 0, 211, 211, kBlack);
  map.Box(99, 0, 101, 200, Rgb(150, 150, 200));
  map.Box(0, 99, 200, 101, Rgb(150, 150, 200));
  map.Line(100, 100, 95, 200, Rgb(200, 200, 255));
  map.Line(100, 100, 105, 200, Rgb(200, 200, 255));
  auto diamond = [&](int r, Pixel colour) {
    map.Line(100, 100 - r, 100 + r, 100, colour);
    map.Line(100 + r, 100, 100, 100 + r, colour);
    map.Line(100, 100 + r, 100 - r, 100, colour);
    map.Line(100 - r, 100, 100, 100 - r, colour);
  };
  // The radii 100, 60 and 30 match rings 4, 3 and 2 in the core rules, so each room's point sits
  // on a diamond's corner.
  diamond(100, Rgb(160, 100, 100));
  diamond(60, Rgb(200, 140, 140));
  diamond(30, Rgb(255, 180, 180));
  for (int r : {5, 4, 3, 2}) map.Circle(100, 100, r, Rgb(255, 100, 100));
  // The marks the story has set: the straight way, the middle ring's cracks, the inner ring's locks.
  struct Mark {
    int flagNo;
    Pixel colour;
    std::array<std::array<int, 4>, 4> lines;  // up to four lines x0, y0, x1, y1; a zero line is none
  };
  const Mark marks[] = {
      {flag::CoreWayMarked, Rgb(255, 128, 128), {{{95, 112, 105, 112}, {95, 142, 105, 143}, {95, 177, 105, 177}, {}}}},
      {flag::MiddleRingScene, Rgb(255, 80, 80), {{{65, 65, 75, 75}, {125, 125, 135, 135}, {87, 113, 82, 118}, {117, 82, 112, 87}}}},
      {flag::InnerRingSealed, Rgb(255, 255, 0), {{{98, 90, 102, 90}, {110, 98, 110, 102}, {98, 110, 102, 110}, {90, 98, 90, 102}}}},
  };
  for (const Mark& m : marks) {
    if (g.state.Flags[Sz(m.flagNo)] != 1) continue;
    for (const auto& l : m.lines) {
      // A line whose x0 is 0 is skipped; the empty fourth line of the first mark is dropped this
      // way.
      if (l[0] != 0) map.Line(l[0], l[1], l[2], l[3], m.colour, 3);
    }
  }
  play.BitBlt(kMapX, kMapY, 210, 210, map, 0, 0, Rop::SrcPaint);
  // CleanMap gets the map but never the mark drawn next.
  g.surf.CleanMap.BitBlt(kMapX, kMapY, 210, 210, map, 0, 0, Rop::SrcPaint);
  const WorldState& w = g.state.world;
  play.FilledCircle(w.MarkerX + kMapX, w.MarkerY + kMapY, 5, Rgb(128, 255, 255), Rgb(0, 255, 255));
  g.win.Playfield->Refresh();
  PumpEvents(g);
}

void ScatterShapes(Game& g) {
  CoreState& core = g.core;
  WorldState& w = g.state.world;
  for (Shape* s : g.win.Streaks) s->visible = false;
  bool across = w.DriftMode == kLeft || w.DriftMode == kRight;
  for (int i = 0; i < 6; ++i) {
    Shape& s = *g.win.Streaks[Sz(i)];
    // Blue = speed * 16 + 90, so speed 2 gives 122; DriftShapes uses the stored speed for
    // distance.
    uint8_t speed = static_cast<uint8_t>(static_cast<int>(g.Random() * 8.0f) + 2);
    core.ShapeSpeed[Sz(i)] = speed;
    s.filled = true;
    s.fillColor = Rgb(20, 20, speed * 16 + 90);
    s.borderColor = kBlack;
    if (across) {
      s.height = static_cast<int>(g.Random() * 10.0f) + 3;
      s.width = static_cast<int>(g.Random() * 200.0f) + 200;
      s.top = static_cast<int>(g.Random() * 400.0f);
      int pos = static_cast<int>(g.Random() * 900.0f);
      // Bars start on the side they drift from: drifting left starts them at pos - 600, drifting
      // right at pos + 300.
      core.ShapePos[Sz(i)] = static_cast<int16_t>(w.DriftMode == kLeft ? pos - 600 : pos + 300);
      s.left = core.ShapePos[Sz(i)];
    } else {
      s.height = static_cast<int>(g.Random() * 200.0f) + 200;
      s.width = static_cast<int>(g.Random() * 10.0f) + 3;
      s.left = static_cast<int>(g.Random() * 600.0f);
      core.ShapePos[Sz(i)] = static_cast<int16_t>(g.Random() * 400.0f);
      s.top = core.ShapePos[Sz(i)];
    }
  }
  // In the outer bottom room the mark is put on (100,200), the point CoreRoomPoint gives that
  // room, so the slide starts exactly there.
  if (w.MarkerMode == 4 && w.MarkerSub == kBottom) {
    w.MarkerX = 100;
    w.MarkerY = 200;
  }
}

void DriftShapes(Game& g) {
  CoreState& core = g.core;
  const WorldState& w = g.state.world;
  for (int i = 0; i < 6; ++i) {
    Shape& s = *g.win.Streaks[Sz(i)];
    int16_t& pos = core.ShapePos[Sz(i)];
    // Pixels per tick: speed 3 with SceneValue 2 gives (6 % 256) * 5 = 30. A SceneValue of 0
    // freezes the bars.
    int v = ((core.ShapeSpeed[Sz(i)] * w.SceneValue) % 256) * 5;
    switch (w.DriftMode) {
      // Each branch moves the bars against the direction of travel. When a bar passes the far
      // edge, it wraps to the other side with a new cross position.
      case kUp:
        pos = static_cast<int16_t>(pos + v);
        if (pos > 400) {
          pos = -400;
          s.left = static_cast<int>(g.Random() * 600.0f);
        }
        s.top = pos;
        break;
      case kLeft:
        pos = static_cast<int16_t>(pos + v);
        if (pos > 600) {
          pos = -600;
          s.top = static_cast<int>(g.Random() * 400.0f);
        }
        s.left = pos;
        break;
      case kRight:
        pos = static_cast<int16_t>(pos - v);
        if (pos < -400) {
          pos = 600;
          s.top = static_cast<int>(g.Random() * 400.0f);
        }
        s.left = pos;
        break;
      // Covers down and any other DriftMode value.
      default:
        pos = static_cast<int16_t>(pos - v);
        if (pos < -400) {
          pos = 400;
          s.left = static_cast<int>(g.Random() * 600.0f);
        }
        s.top = pos;
        break;
    }
  }
}

void HideShapes(Game& g) {
  for (Shape* s : g.win.Streaks) s->visible = false;
  StreakTimer(g, false);
}

void MoveRoom(Game& g, int d) {
  WorldState& w = g.state.world;
  CoreState& core = g.core;
  // A d outside 0 to 3 returns before any state changes.
  if (d < 0 || d > 3) return;
  // The field being Off and RoomMoveBusy being set together make the arrow handlers refuse clicks
  // for the whole trip.
  g.field.FieldActive = FieldMode::Off;
  for (Image* arrow : g.win.EdgeArrows) arrow->visible = false;
  g.script.StopSceneForCore = false;
  g.input.RoomMoveBusy = true;
  g.field.BattleResult = 0;
  // This is set first because ScatterShapes, DriftShapes and DrawCoreLeader all read it.
  w.DriftMode = static_cast<uint8_t>(d);

  // The streaks are re-laid while they are hidden and the timer is stopped. They are moved one
  // step and only then shown with the timer restarted.
  StreakTimer(g, false);
  ScatterShapes(g);
  DriftShapes(g);
  for (Shape* s : g.win.Streaks) s->visible = true;
  StreakTimer(g, true);
  DrawCoreLeader(g);
  DrawCoreMap(g);

  CoreMove move = PlanCoreMove(w.MarkerMode, w.MarkerSub, d);
  // The slide starts from the mark's current place, not from move.fromX.
  int startX = w.MarkerX, startY = w.MarkerY;
  core.MoveBattleMode = static_cast<uint8_t>(move.battleMode);
  // Neighbouring room points differ by multiples of 10, so frame 10 lands on the end point. For
  // example, ring 3 right (160,100) to ring 4 right (200,100) gives stepX 4.
  int stepX = (move.endX - move.fromX) / 10, stepY = (move.endY - move.fromY) / 10;
  // Frames 0 through 10 make eleven frames, with frame 0 at the start point.
  for (int frame = 0; frame <= 10; ++frame) {
    core.MoveFrame = static_cast<uint8_t>(frame);
    w.MarkerX = static_cast<uint8_t>(startX + frame * stepX);
    w.MarkerY = static_cast<uint8_t>(startY + frame * stepY);
    MoveFrame(g);
    if (g.field.BattleResult == 1) return;  // defeated: the last save has been loaded
  }
  // The room changes only after the whole slide; after a defeat, the ring and corner stay as they
  // were.
  w.MarkerMode = static_cast<uint8_t>(move.toRing);
  w.MarkerSub = static_cast<uint8_t>(move.toCorner);
  RoomEvents(g);
  // Arrows are shown only while SaveEnabled is 1, the same test the arrow handlers and FieldStep
  // make.
  if (w.SaveEnabled == 1) ShowExits(g);
  g.input.RoomMoveBusy = false;
  g.field.FieldActive = FieldMode::Walking;
  g.ui.SetFocus(g.win.Playfield);
}

void WireCoreMode(Game& g) {
  // The guard keeps a second call from adding a second timer. The timer is created disabled and
  // calls DriftShapes every 100 ms once enabled.
  if (!g.ui.FindTimer("StreakTimer")) {
    WindowTimer& t = g.ui.AddTimer("StreakTimer", 100, [&g] { DriftShapes(g); });
    g.ui.EnableTimer(t, false);
  }
  for (int d = 0; d < 4; ++d) {
    // The handlers are reassigned on each call and hold g by reference, so the Game must outlive
    // the arrows.
    g.win.EdgeArrows[Sz(d)]->MouseDown = [&g, d](int, int, int) {
      if (g.input.RoomMoveBusy || g.field.FieldActive != FieldMode::Walking) return;
      if (g.state.world.SaveEnabled != 1 || !g.win.EdgeArrows[Sz(d)]->visible) return;
      MoveRoom(g, d);
    };
  }
}

}  // namespace orun
