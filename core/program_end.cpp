/*
 * Shows the fault in a box, then throws ProgramEnd with code 1 for the entry to unwind.
 */
#include "core/program_end.h"

#include "core/game.h"

namespace orun {

void EndWithMessage(Game& game, const std::string& text, const std::string& reason, MbIcon icon,
                    const std::string& title) {
  game.backend.MessageBox(text, title, icon, MbButtons::Ok);
  throw ProgramEnd{1, reason};
}

}  // namespace orun
