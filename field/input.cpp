#include "field/input.h"

#include "battle/battle.h"

#include <cmath>

#include "core/flags.h"
#include "core/game.h"
#include "core/keys.h"
#include "core/waits.h"
#include "field/field_step.h"
#include "menus/command_menu.h"
#include "platform/keys.h"
#include "screen/screenshot.h"

namespace orun {

namespace {

bool Reads(Game& g, int key) {
  return g.backend.QueryKey(key);
}

// Queries every key of the list (each query also clears its pressed-since mark).
template <class Keys>
bool AnyReads(Game& g, const Keys& keys) {
  bool any = false;
  for (int k : keys) any = Reads(g, k) || any;
  return any;
}

bool PageKeyReads(Game& g) {
  bool any = AnyReads(g, std::array{vk::Left, vk::Up, vk::Right, vk::Down, vk::Return, vk::Separator, vk::Escape,
                                    vk::Back, vk::Z, vk::X});
  for (int n = 0; n <= 9; ++n) any = Reads(g, vk::Numpad0 + n) || any;
  return any;
}

int FloorDiv(int a, int b) {
  return static_cast<int>(std::floor(static_cast<double>(a) / b));
}

void OpenMenu(Game& g) {
  g.field.FieldActive = FieldMode::Menu;
  StopMouseRepeat(g);
  RunCommandMenu(g);
}

}  // namespace

void StartMouseRepeat(Game& g) {
  if (WindowTimer* t = g.ui.FindTimer("MouseRepeat")) g.ui.EnableTimer(*t, true);
}

void StopMouseRepeat(Game& g) {
  if (WindowTimer* t = g.ui.FindTimer("MouseRepeat")) g.ui.EnableTimer(*t, false);
}

void MainKeyDown(Game& g, int key) {
  if (key == vk::F12) {
    SaveScreenshot(g);
    return;
  }
  if (key == vk::Space) return;
  MainWindow& w = g.win;
  InputState& in = g.input;
  // A dialogue page waits for any confirm, cancel or direction key; the arrow that was walking when
  // the page began is its own auto-repeat and does not count.
  if (w.ClickMarker->visible) {
    if (key == in.HeldArrow && in.HeldArrow != 0) return;
    if (PageKeyReads(g)) g.state.ChoiceResult = Choice::PageTurned;
    return;
  }
  // Menus: Z confirms like Enter (or ticks a focused check box), X, Backspace and keypad 0 cancel.
  bool menu = in.BattleMenuWait == 1 || g.field.FieldActive == FieldMode::Menu || (w.TitlePanel && w.TitlePanel->visible) ||
              (w.VersionPanel && w.VersionPanel->visible) || (w.SlotPanel && w.SlotPanel->visible);
  if (menu) {
    // Only the confirm and cancel letters themselves inject: an injected Enter or Escape arriving
    // while Z or X is still held would otherwise inject again, for as long as the key is down.
    if (key != vk::Z && key != vk::X && key != vk::Back && key != vk::Numpad0) return;
    Control* focus = w.Main.focus;
    // A focused entry box takes Backspace and keypad 0 as typing, not as cancel.
    if (focus && focus->kind == ControlKind::TextBox && (key == vk::Back || key == vk::Numpad0)) {
      Reads(g, key);
      return;
    }
    if (Reads(g, vk::Z)) {
      InjectKey(g, focus && focus->kind == ControlKind::CheckBox ? vk::Space : vk::Return);
    } else if (Reads(g, vk::Back) || Reads(g, vk::Numpad0) || Reads(g, vk::X)) {
      InjectKey(g, vk::Escape);
    }
    return;
  }
  // Walking: one keyboard walk at a time; keys arriving while it runs are dropped.
  if (g.field.FieldActive == FieldMode::Off || g.field.FieldActive == FieldMode::Menu) return;
  if (in.StepBusy) return;
  in.StepBusy = true;
  if (in.KeyHandlerRunning) return;
  in.KeyHandlerRunning = true;
  in.Source = InputSource::Keyboard;
  FlushKeys(g);
  WalkLoop(g, -1);
  PumpEvents(g);
  in.StepBusy = false;
  in.KeyHandlerRunning = false;
}

void MainKeyUp(Game& g, int) {
  if (g.win.ClickMarker->visible) g.input.HeldArrow = 0;
}

void WalkLoop(Game& g, int key) {
  InputState& in = g.input;
  g.map.StepOk = true;
  if (in.KeyWalkRunning == 1) return;
  in.KeyWalkRunning = 1;
  for (;;) {
    if (g.field.FieldActive != FieldMode::Walking) break;
    StopMouseRepeat(g);
    int dir = key == vk::Left ? 1 : key == vk::Up ? 3 : key == vk::Right ? 2 : key == vk::Down ? 0 : -1;
    if (dir >= 0) {
      g.map.LeaderDir = static_cast<int16_t>(dir);
      if (g.field.FieldActive == FieldMode::Walking) FieldStep(g);
    }
    if (!g.map.StepOk) break;
    FlushKeys(g);
    key = -1;
    PumpEvents(g);
    if (AnyReads(g, std::array{vk::Back, vk::Escape, vk::Separator, vk::Return, vk::Numpad0, vk::Z, vk::X})) {
      OpenMenu(g);
      break;
    }
    AnyReads(g, kDirectionKeys);
    Reads(g, vk::Back);
    if (in.Source != InputSource::Keyboard) break;  // a mouse press makes one step
    // The key held now walks on; Left wins over Right, Right over Up, Up over Down.
    if (Reads(g, vk::Left) || Reads(g, vk::Numpad0 + 4)) {
      key = vk::Left;
    } else if (Reads(g, vk::Right) || Reads(g, vk::Numpad0 + 6)) {
      key = vk::Right;
    } else if (Reads(g, vk::Up) || Reads(g, vk::Numpad0 + 8)) {
      key = vk::Up;
    } else if (Reads(g, vk::Down) || Reads(g, vk::Numpad0 + 2)) {
      key = vk::Down;
    } else {
      break;
    }
    in.HeldArrow = key;
  }
  in.KeyWalkRunning = 0;
}

int PressDirection(int lx, int ly, int x, int y) {
  int leaderColumn = FloorDiv(lx, 40), leaderRow = FloorDiv(ly, 40);
  int column = FloorDiv(x, 40), row = FloorDiv(y, 40);
  if (column == leaderColumn && row == leaderRow) return 0;
  if (column == leaderColumn) return y < ly ? vk::Up : vk::Down;
  if (row == leaderRow) return x < lx ? vk::Left : vk::Right;
  int dx = x - (lx + 20), dy = y - (ly + 20);
  if (dx < 0 && dy < 0) return -dy > -dx ? vk::Up : vk::Left;
  if (dx > 0 && dy > 0) return dy > dx ? vk::Down : vk::Right;
  if (dx < 0 && dy > 0) return dy >= -dx ? vk::Down : vk::Left;
  return dx >= -dy ? vk::Right : vk::Up;
}

void PlayAreaMouseDown(Game& g, int button, int x, int y) {
  InputState& in = g.input;
  PanelToggle(g);
  if (g.win.ClickMarker->visible) {
    g.state.ChoiceResult = Choice::PageTurned;
    return;
  }
  in.Source = InputSource::Mouse;
  if (in.RoomMoveBusy) return;
  in.MouseHeld = g.field.FieldActive == FieldMode::Walking;
  in.MouseX = static_cast<int16_t>(x);
  in.MouseY = static_cast<int16_t>(y);
  if (g.field.FieldActive == FieldMode::Menu) {
    if (button == 2) InjectKey(g, vk::Escape);  // the open panel's cancel
    return;
  }
  in.EdgeAssistArmed = g.state.Flags[flag::EdgeAssist] == 1;
  if (g.field.FieldActive != FieldMode::Walking) return;
  if (button == 2) {
    OpenMenu(g);
    return;
  }
  if (g.state.world.SaveEnabled == 1) return;  // the core area moves by its arrows
  int key = PressDirection(g.field.MemberX[0], g.field.MemberY[0], x, y);
  if (key == 0) return;
  StartMouseRepeat(g);
  WalkLoop(g, key);
  StartMouseRepeat(g);
}

void PlayAreaMouseMove(Game& g, int button, int x, int y) {
  g.input.MouseX = static_cast<int16_t>(x);
  g.input.MouseY = static_cast<int16_t>(y);
  if (g.input.MouseHeld) PlayAreaMouseDown(g, button, x, y);
}

void PlayAreaMouseUp(Game& g) {
  g.input.MouseHeld = false;
  StopMouseRepeat(g);
}

void BareWindowMouseDown(Game& g, int button, int x, int y) {
  g.input.NoRepeat = true;
  PlayAreaMouseDown(g, button, x - 20, y - 20);
  g.input.MouseHeld = false;
}

void MouseRepeatTick(Game& g) {
  InputState& in = g.input;
  if (!in.NoRepeat && g.field.FieldActive == FieldMode::Walking && in.MouseHeld) {
    PlayAreaMouseDown(g, 1, in.MouseX, in.MouseY);
  } else {
    StopMouseRepeat(g);
    in.NoRepeat = false;
  }
}

}  // namespace orun
