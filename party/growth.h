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

// The level at which play stops giving experience (the status shows "マスターレベル").
constexpr int kMasterLevel = 500;

// Brings entry 0 to `level` (1 to kMasterLevel) the way its level-ups go: each level gained adds
// the gains to the maxima and fighting values as LevelUpStep does, each level given back takes
// them away again. The experience becomes the least that reaches the level; the current HP and
// MP stay, within the new maxima. False, with nothing changed, for a level outside the range.
bool SetLevel(CharacterTable& chr, int level);

}  // namespace orun
