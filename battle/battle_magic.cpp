// Spells in battle as the game plays them: the rules on the game's state, shown on its screen.
#include "battle/battle_presenter.h"
#include "battle/battle_turns.h"
#include "battle/cast_rules.h"

namespace orun {

void CastSpell(Game& g) {
  PlayOnGame(g, [](BattleModel& m, BattleStage& s) { CastSpell(m, s); });
}

}  // namespace orun
