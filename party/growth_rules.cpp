#include "party/growth_rules.h"

#include <algorithm>

namespace orun {

namespace {

int16_t Narrow(int64_t v, int least) {
  return static_cast<int16_t>(std::clamp<int64_t>(v, least, INT16_MAX));
}

// Takes `steps` levels' gains off again, keeping the maxima and values in range.
Growth GivenBack(Growth g, const GrowthGains& gains, int64_t steps) {
  g.MaxHP = static_cast<int32_t>(std::clamp<int64_t>(g.MaxHP - steps * gains.HP, 1, INT32_MAX));
  g.MaxMP = Narrow(g.MaxMP - steps * gains.MP, 0);
  g.Attack = Narrow(g.Attack - steps * gains.Attack, 0);
  g.Defence = Narrow(g.Defence - steps * gains.Defence, 0);
  g.Magic = Narrow(g.Magic - steps * gains.Magic, 0);
  return g;
}

}  // namespace

int32_t LevelUpNeed(int level) {
  if (level <= 0) return 0;
  // From level 9268 on the total no longer fits 32 bits; such levels are never reached by play, and
  // the need stays at the largest value instead of wrapping to a negative one.
  int64_t need = 25 * static_cast<int64_t>(level) * (level + 1);
  return need > INT32_MAX ? INT32_MAX : static_cast<int32_t>(need);
}

int32_t AddExperience(int32_t exp, int32_t gained) {
  return static_cast<int32_t>(std::clamp<int64_t>(static_cast<int64_t>(exp) + gained, INT32_MIN, INT32_MAX));
}

std::optional<Growth> LevelUp(const Growth& now, const GrowthGains& gains) {
  if (now.Level > 9998) return std::nullopt;
  if (now.Exp < LevelUpNeed(now.Level)) return std::nullopt;
  Growth g = now;
  g.Level = static_cast<int16_t>(now.Level + 1);
  g.MaxHP += gains.HP;
  g.MaxMP = static_cast<int16_t>(g.MaxMP + gains.MP);
  g.Attack = static_cast<int16_t>(g.Attack + gains.Attack);
  g.Defence = static_cast<int16_t>(g.Defence + gains.Defence);
  g.Magic = static_cast<int16_t>(g.Magic + gains.Magic);
  return g;
}

std::optional<Growth> AtLevel(const Growth& now, const GrowthGains& gains, int level) {
  if (level < 1 || level > kMasterLevel) return std::nullopt;
  if (level == now.Level) return now;
  Growth g = now;
  if (level > now.Level) {
    // Exactly the experience of the level before: each step rises by one and stops at `level`.
    g.Exp = LevelUpNeed(level - 1);
    while (g.Level < level) {
      std::optional<Growth> next = LevelUp(g, gains);
      if (!next) break;
      g = *next;
    }
  } else {
    g = GivenBack(g, gains, now.Level - level);
    g.Level = static_cast<int16_t>(level);
    g.Exp = LevelUpNeed(level - 1);
  }
  g.HP = std::min(g.HP, g.MaxHP);
  g.MP = std::min(g.MP, g.MaxMP);
  return g;
}

}  // namespace orun
