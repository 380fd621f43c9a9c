#include "field/field_step.h"

#include <optional>

#include "battle/battle.h"
#include "core/flags.h"
#include "core/game.h"
#include "core/waits.h"
#include "field/core_mode.h"
#include "field/input.h"
#include "formats/map_file.h"
#include "music/music.h"
#include "screen/map_draw.h"
#include "screen/sky_view.h"
#include "script/run_script.h"

namespace orun {

const ShipDestination kShipDestinations[5] = {
    {305, 320, 358, 139, 177, -1},
    {308, 56, 94, 91, 129, flag::LandingClosedFirst},
    {309, 648, 686, 103, 141, flag::LandingClosedFirst + 1},
    {310, 316, 354, 339, 377, flag::LandingClosedFirst + 2},
    {311, 188, 226, 603, 641, flag::LandingClosedFirst + 3},
};

namespace {

constexpr int kTile = 40;

// Random battles count down on steps that move the party.
void MapCountdown(Game& g) {
  g.input.EdgeAssistArmed = false;
  CountdownStep step = CountDown(g.field.EncounterCountdown, !g.field.RandomBattlesOff && g.map.StepOk);
  if (!step.counted) return;
  StopMouseRepeat(g);
  g.field.EncounterCountdown = step.left;
  if (step.battle) {
    g.input.MouseHeld = false;
    StartBattle(g);
  }
}

// The party walks off the screen: the neighbouring screen is drawn with the party stacked on the
// leader's new tile, then its entry line runs.
void ChangeScreen(Game& g, int column, int row) {
  FieldState& f = g.field;
  EdgeCrossing e = CrossEdge({f.ScreenX, f.ScreenY}, {column, row}, {f.MemberX[0], f.MemberY[0]}, kMapScreensAcross,
                             kScreenColumns, kScreenRows, kTile);
  // The maps close their outer edges, but an edited cell can open one: past the grid's edge
  // there is no screen, so the step is blocked like a wall.
  if (e.blocked) {
    g.map.StepOk = false;
    AnimateStep(g);
    g.input.EdgeAssistArmed = false;
    return;
  }
  int sx = e.screen.x, sy = e.screen.y;
  f.ScreenX = static_cast<int16_t>(sx);
  f.ScreenY = static_cast<int16_t>(sy);
  f.MemberDir[0] = static_cast<int16_t>(e.facing);
  f.MemberX[0] = static_cast<int16_t>(e.leader.x);
  f.MemberY[0] = static_cast<int16_t>(e.leader.y);
  for (int m = 1; m <= LastMember(g); ++m) {
    f.MemberX[static_cast<size_t>(m)] = f.MemberX[0];
    f.MemberY[static_cast<size_t>(m)] = f.MemberY[0];
    f.MemberDir[static_cast<size_t>(m)] = f.MemberDir[0];
  }
  int entry = g.script.ScreenScript[static_cast<size_t>(ScreenIndex(sx, sy))];
  auto& flags = g.state.Flags;
  if ((entry == 11 && flags[flag::TuneAtLine11] == 0) || (entry == 35 && flags[flag::TuneAtLine35] != 2)) {
    flags[flag::MusicPiece] = 1;
    RequestPiece(g, flags[flag::MusicPiece]);
  }
  DrawScreen(g);
  DrawParty(g);
  if (entry != 0) RunSceneAt(g, entry);
  g.input.MouseHeld = false;
  g.win.Playfield->Refresh();
}

void MapStep(Game& g) {
  FieldState& f = g.field;
  MapState& m = g.map;
  for (;;) {
    Point cell = Moved({f.MemberX[0] / kTile, f.MemberY[0] / kTile}, m.LeaderDir, 1);
    int column = cell.x, row = cell.y;
    if (column < 0 || column >= kScreenColumns || row < 0 || row >= kScreenRows) {
      ChangeScreen(g, column, row);
      return;
    }
    m.EventRunning = false;
    size_t t = static_cast<size_t>(MapCellIndex(f.ScreenX, f.ScreenY, column, row));
    m.StepOk = TileIsFloor(m.MapTiles[t]) && m.MapEvents[t] == 0 ? 1 : 0;
    AnimateStep(g);
    // A press handled during the animation may already have started this tile's line.
    if (m.EventRunning) return;
    if (int line = m.MapEvents[t]; line != 0) {
      m.EventRunning = true;
      if (g.TraceAction) {
        g.TraceAction("event", std::to_string(f.MapNo) + " " + std::to_string(f.ScreenX) + " " +
                                   std::to_string(f.ScreenY) + " " + std::to_string(column) + " " +
                                   std::to_string(row) + " " + std::to_string(line));
      }
      RunSceneAt(g, line);
      return;
    }
    if (!g.input.EdgeAssistArmed) {
      PumpEvents(g);
      MapCountdown(g);
      return;
    }
    g.input.EdgeAssistArmed = false;
    if (!m.StepOk) return;
    // The edge assist: a press that brought the leader to the border walks on across it.
    if (FacingOut({f.MemberX[0], f.MemberY[0]}, f.MemberDir[0], kScreenColumns, kScreenRows)) {
      g.input.MouseHeld = false;
      continue;
    }
    MapCountdown(g);
    return;
  }
}

void ShipStep(Game& g) {
  WorldState& w = g.state.world;
  g.field.ShipDir = g.map.LeaderDir;
  int length = g.state.Flags[flag::FastShip] * 15 + 5;
  Point to = Moved({w.ShipX, w.ShipY}, g.map.LeaderDir, length);
  if (std::optional<ShipDestination> d = LandingAt(kShipDestinations, to, g.state.Flags)) {
    g.input.MouseHeld = false;
    StopMouseRepeat(g);
    // The ship stays where it is, as against a tile with a line: a key still held does not run
    // the landing again and again.
    g.map.StepOk = false;
    RunSceneAt(g, d->line);
    // Back in the sky after a landing scene: the mini-map and its marks again. A landing that set
    // the party down on a map leaves that map's screen alone.
    if (d->line != 305 && g.field.BattleResult == 0 && g.state.ShipMode) {
      DrawMiniMap(g);
      DrawDestinations(g);
    }
    return;
  }
  to = InsideWorld(to);
  w.ShipX = static_cast<int16_t>(to.x);
  w.ShipY = static_cast<int16_t>(to.y);
  DrawSkyView(g);
  WaitSkyScroll(g, 80);
  CountdownStep step = CountDown(g.field.EncounterCountdown, !g.field.RandomBattlesOff);
  g.field.EncounterCountdown = step.left;
  if (step.battle) {
    StopMouseRepeat(g);
    g.input.MouseHeld = false;
    StartBattle(g);
  }
}

}  // namespace

void FieldStep(Game& g) {
  // The core moves room by room through its arrows; a key towards no arrow goes nowhere, and a
  // held key does not keep asking.
  if (g.state.world.SaveEnabled == 1) {
    g.map.StepOk = false;
    int d = g.map.LeaderDir;
    if (d >= 0 && d < 4 && g.win.EdgeArrows[static_cast<size_t>(d)]->visible) MoveRoom(g, d);
    return;
  }
  if (g.state.ShipMode) {
    ShipStep(g);
    return;
  }
  MapStep(g);
}

}  // namespace orun
