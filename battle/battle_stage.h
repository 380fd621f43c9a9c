#pragma once
// The moments the battle's rules hand to whoever shows the battle. The game draws and waits at
// each (battle/battle_presenter.h); a tool's quiet stage does nothing, so the rules run at full
// speed. The rules call them with the model already holding what the moment shows.
#include "battle/damage_rules.h"

namespace orun {

// A step of the walk: the actor stands at its new place; a party member it swapped with stands
// where the actor came from.
struct GridStep {
  int actor = 0;
  int fromX = 0, fromY = 0;
  int swapped = -1;  // the member moved out of the way, or -1
  int swappedFromX = 0, swappedFromY = 0;
};

class BattleStage {
 public:
  virtual ~BattleStage() = default;

  // The blow: the attacker turns to its target (mirrored: faces the other way than it stands).
  virtual void Strike(int actor, int target, bool mirrored) = 0;
  // The pause after a blow, and the turn's name and action shown again.
  virtual void StrikeDone(int actor) = 0;
  // A blow has decided the battle: the top rows as they stood.
  virtual void BlowDecided() = 0;
  // A hit's result on its target, before its HP is written.
  virtual void Hit(int actor, int target, const HitResult& hit) = 0;
  virtual void Step(const GridStep& step) = 0;
  // A fallen character fades; its cells are already free.
  virtual void KnockOut(int slot) = 0;
};

}  // namespace orun
