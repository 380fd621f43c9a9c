/*
 * Traces the menu's opening, waits for keys to be released, then gives the field back to walking.
 */
#include "party/command_menu.h"

#include "core/game.h"
#include "core/keys.h"

namespace orun {

void RunCommandMenu(Game& g) {
  if (g.TraceAction) g.TraceAction("menu", "open");
  WaitKeysReleased(g);
  g.field.FieldActive = FieldMode::Walking;
}

}  // namespace orun
