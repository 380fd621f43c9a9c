#pragma once
// What the battle's rules read and write: the party's values and the character table, the battle
// under way, the last spell looked up, the kind of battle, and the random source. The game makes
// one over its own state (battle/battle_presenter.h); tests and tools over state of their own.
#include "base/random_draw.h"
#include "core/battle_state.h"
#include "core/game_state.h"
#include "core/model.h"

namespace orun {

struct BattleModel {
  GameState& state;  // the character table, the party's size, its formation, flags and practice
  BattleState& battle;
  MagicState& magic;
  bool bossBattle = false;
  int encounterGroup = 0;
  RandomDraw random;

  CharacterTable& chr() { return state.chr; }
  float Random() const { return random(); }
};

// The battle's view of the whole model: its state, its battle and spell, the kind of battle the
// field asks for, and the model's own random numbers.
inline BattleModel BattleModelOf(Model& m) {
  return BattleModel{m.state, m.battle, m.magic, m.field.BossBattle == 1, m.field.EncounterGroup,
                     [&m] { return m.Random(); }};
}

}  // namespace orun
