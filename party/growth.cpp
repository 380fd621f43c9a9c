#include "party/growth.h"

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

}  // namespace orun
