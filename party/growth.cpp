#include "party/growth.h"

#include <algorithm>
#include <cstdint>

namespace orun {

int32_t LevelUpNeed(int level) {
  if (level <= 0) return 0;
  // From level 9268 on the total no longer fits 32 bits; such levels are never reached by play, and
  // the need stays at the largest value instead of wrapping to a negative one.
  int64_t need = 25 * static_cast<int64_t>(level) * (level + 1);
  return need > INT32_MAX ? INT32_MAX : static_cast<int32_t>(need);
}

bool LevelUpStep(CharacterTable& c) {
  int level = c.ChrLevel[0];
  if (level > 9998) return false;
  if (c.ChrExp[0] < LevelUpNeed(level)) return false;
  c.ChrLevel[0] = static_cast<int16_t>(level + 1);
  c.ChrMaxHP[0] += c.ChrHPUp[0];
  c.ChrMaxMP[0] = static_cast<int16_t>(c.ChrMaxMP[0] + c.ChrMPUp[0]);
  c.ChrAttack[0] = static_cast<int16_t>(c.ChrAttack[0] + c.ChrAttackUp[0]);
  c.ChrDefence[0] = static_cast<int16_t>(c.ChrDefence[0] + c.ChrDefenceUp[0]);
  c.ChrMagic[0] = static_cast<int16_t>(c.ChrMagic[0] + c.ChrMagicUp[0]);
  return true;
}

namespace {

int16_t Narrow(int64_t v, int least) {
  return static_cast<int16_t>(std::clamp<int64_t>(v, least, INT16_MAX));
}

}  // namespace

bool SetLevel(CharacterTable& c, int level) {
  if (level < 1 || level > kMasterLevel) return false;
  int from = c.ChrLevel[0];
  if (level == from) return true;
  if (level > from) {
    // Exactly the experience of the level before: each step rises by one and stops at `level`.
    c.ChrExp[0] = LevelUpNeed(level - 1);
    while (c.ChrLevel[0] < level && LevelUpStep(c)) {
    }
  } else {
    int64_t steps = from - level;
    c.ChrMaxHP[0] = static_cast<int32_t>(std::clamp<int64_t>(c.ChrMaxHP[0] - steps * c.ChrHPUp[0], 1, INT32_MAX));
    c.ChrMaxMP[0] = Narrow(c.ChrMaxMP[0] - steps * c.ChrMPUp[0], 0);
    c.ChrAttack[0] = Narrow(c.ChrAttack[0] - steps * c.ChrAttackUp[0], 0);
    c.ChrDefence[0] = Narrow(c.ChrDefence[0] - steps * c.ChrDefenceUp[0], 0);
    c.ChrMagic[0] = Narrow(c.ChrMagic[0] - steps * c.ChrMagicUp[0], 0);
    c.ChrLevel[0] = static_cast<int16_t>(level);
    c.ChrExp[0] = LevelUpNeed(level - 1);
  }
  c.ChrHP[0] = std::min(c.ChrHP[0], c.ChrMaxHP[0]);
  c.ChrMP[0] = std::min(c.ChrMP[0], c.ChrMaxMP[0]);
  return true;
}

}  // namespace orun
