#include "battle/battle.h"

#include <string>

#include "core/game.h"

namespace orun {

void StartBattle(Game& g) {
  if (g.TraceAction) g.TraceAction("battle start group " + std::to_string(g.field.EncounterGroup));
}

}  // namespace orun
