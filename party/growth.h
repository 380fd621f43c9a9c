#pragma once
// The heroine's growth: experience needed for the next level, and one level-up step.
#include <cstdint>

#include "core/game_state.h"

namespace orun {

// Total experience needed to pass from level `level` to the next: 50 x (1 + 2 + ... + level).
int32_t LevelUpNeed(int level);

// One level-up step of entry 0: if its experience reaches the need of its level, the level rises
// by one and the maxima and fighting values grow by their gains. Current HP and MP and the speed
// stay. Returns whether the level rose (the caller repeats while it does).
bool LevelUpStep(CharacterTable& chr);

}  // namespace orun
