#pragma once
// The heroine's growth by the numbers: the experience each level needs, one level-up, and a level
// set outright. The rules take a record's values and give back new ones; growth.h applies them to
// the character table.
#include <cstdint>
#include <optional>

namespace orun {

// The level at which play stops giving experience (the status shows "マスターレベル").
constexpr int kMasterLevel = 500;

// The values a level moves. The current HP and MP only shrink with their maxima.
struct Growth {
  int16_t Level = 1;
  int32_t Exp = 0;  // a total, never spent
  int32_t HP = 0;
  int32_t MaxHP = 0;
  int16_t MP = 0;
  int16_t MaxMP = 0;
  int16_t Attack = 0;
  int16_t Defence = 0;
  int16_t Magic = 0;
};

// What each level adds.
struct GrowthGains {
  int16_t HP = 0;
  int16_t MP = 0;
  int16_t Attack = 0;
  int16_t Defence = 0;
  int16_t Magic = 0;
};

// Total experience needed to pass from level `level` to the next: 50 x (1 + 2 + ... + level).
int32_t LevelUpNeed(int level);

// The experience after a battle's share, held within 32 bits.
int32_t AddExperience(int32_t exp, int32_t gained);

// One level more, with the maxima and fighting values grown by the gains, when the experience
// reaches the need of the level and the level is below 9999; nothing otherwise.
std::optional<Growth> LevelUp(const Growth& now, const GrowthGains& gains);

// The values at `level` (1 to kMasterLevel) the way the level-ups go: each level gained adds the
// gains, each level given back takes them away again. The experience becomes the least that
// reaches the level; HP and MP stay, within the new maxima. Nothing for a level outside the range.
std::optional<Growth> AtLevel(const Growth& now, const GrowthGains& gains, int level);

}  // namespace orun
