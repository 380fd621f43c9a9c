#include "field/input.h"

#include "app/game.h"
#include "field/keys.h"
#include "platform/keys.h"

namespace orun {

namespace {

bool Reads(Game& g, int key) { return g.backend.QueryKey(key); }

bool PageKeyReads(Game& g) {
  bool any = false;
  for (int k : {vk::Left, vk::Up, vk::Right, vk::Down, vk::Return, vk::Separator, vk::Escape, vk::Back, vk::Z, vk::X}) {
    any = Reads(g, k) || any;
  }
  for (int n = 0; n <= 9; ++n) any = Reads(g, vk::Numpad0 + n) || any;
  return any;
}

}  // namespace

void MainKeyDown(Game& g, int key) {
  if (key == vk::Space) return;
  MainWindow& w = g.win;
  // A dialogue page waits for any confirm, cancel or direction key; the arrow that was walking when
  // the page began is its own auto-repeat and does not count.
  if (w.B5H->visible) {
    if (key == g.input.HeldArrow && g.input.HeldArrow != 0) return;
    if (PageKeyReads(g)) g.state.ChoiceResult = 1;
    return;
  }
  // Menus: Z confirms like Enter (or ticks a focused check box), X, Backspace and keypad 0 cancel.
  bool menu = g.input.BattleMenuWait == 1 || g.field.FieldActive == 2 || (w.B3P && w.B3P->visible) ||
              (w.B6A && w.B6A->visible);
  if (Control* saveList = w.A1.FindControl("B3U"); saveList && saveList->visible) menu = true;
  if (menu) {
    // Only the confirm and cancel letters themselves inject: an injected Enter or Escape arriving
    // while Z or X is still held would otherwise inject again, for as long as the key is down.
    if (key != vk::Z && key != vk::X && key != vk::Back && key != vk::Numpad0) return;
    Control* focus = w.A1.focus;
    if (Reads(g, vk::Z)) {
      InjectKey(g, focus && focus->kind == ControlKind::CheckBox ? vk::Space : vk::Return);
    } else if (Reads(g, vk::Back) || Reads(g, vk::Numpad0) || Reads(g, vk::X)) {
      InjectKey(g, vk::Escape);
    }
    return;
  }
  // Walking on the field starts here once the field is active.
}

void MainKeyUp(Game& g, int) {
  if (g.win.B5H->visible) g.input.HeldArrow = 0;
}

}  // namespace orun
