// The blow and the hit as the game plays them: the rules on the game's state, shown on its screen.
#include "battle/battle_presenter.h"
#include "battle/battle_rules.h"
#include "battle/battle_turns.h"
#include "battle/walk_rules.h"

namespace orun {

void PhysicalAttack(Game& g) {
  BattleModel model = BattleModelOf(g);
  GameStage stage(g);
  Blow(model, stage);
}

void ApplyHit(Game& g) {
  BattleModel model = BattleModelOf(g);
  GameStage stage(g);
  LandHit(model, stage);
}

}  // namespace orun
