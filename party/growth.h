#pragma once
// The heroine's growth applied to the character table: one level-up step, and a level set outright.
// The rules themselves are in growth_rules.h.
#include "core/game_state.h"
#include "party/growth_rules.h"

namespace orun {

// One level-up step of entry 0: if its experience reaches the need of its level, the level rises
// by one and the maxima and fighting values grow by their gains. Current HP and MP and the speed
// stay. Returns whether the level rose (the caller repeats while it does).
bool LevelUpStep(CharacterTable& chr);

// Brings entry 0 to `level` (1 to kMasterLevel) as AtLevel does. False, with nothing changed, for
// a level outside the range.
bool SetLevel(CharacterTable& chr, int level);

}  // namespace orun
