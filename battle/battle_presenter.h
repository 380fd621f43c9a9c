#pragma once
// The game's side of the battle's rules: a model over the game's own state, and the stage that
// draws, waits and traces each moment on the battle screen.
#include "battle/battle_model.h"
#include "battle/battle_stage.h"

namespace orun {

class Game;

// The rules' view of the game's state; its random numbers come from the game's generator.
BattleModel ModelOf(Game& game);

class GameStage final : public BattleStage {
 public:
  explicit GameStage(Game& game) : g_(game) {}

  void Strike(int actor, int target, bool mirrored) override;
  void StrikeDone(int actor) override;
  void BlowDecided() override;
  void Hit(int actor, int target, const HitResult& hit) override;
  void Step(const GridStep& step) override;
  void KnockOut(int slot) override;

 private:
  Game& g_;
};

}  // namespace orun
