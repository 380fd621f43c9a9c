#pragma once
// The arithmetic of battle damage: a hit on a target and a poison's tick. The rules read only what
// they are given and take their random numbers from the caller, so the battle keeps the drawing and
// the waits, and the numbers can be checked alone.
#include <cstdint>
#include <optional>
#include <string_view>

#include "base/random_draw.h"

namespace orun {

// What a hit reads: the damage the command rolled, its element, and the target as it stands.
struct HitInput {
  int32_t BaseDamage = 0;
  int Element = 0;    // 0 and 10 none, 9 nuclear; the others meet their digit of ResistCode
  bool Blow = false;  // the actor's command is the blow: no element, against the defence
  int32_t TargetHP = 0;
  int32_t TargetDefence = 0;
  std::string_view ResistCode;  // one digit per element: 0 full, 1 half, 2 nothing, 3 double
  bool TargetGuards = false;
  bool TargetIsMonster = false;  // only monsters resist
};

struct HitResult {
  int32_t Damage = 0;           // 1 to 9999
  int Element = 0;              // the element the hit struck with: 10 after a blow
  int32_t DefenceCut = 0;       // what a blow took off for the defence, else 0
  bool BadResistDigit = false;  // the resistance code holds no known digit for the element
  int32_t HPAfter = 0;
  bool Fell = false;
};

// Nothing when the target is already down, and then nothing is drawn. Otherwise it draws the 0..9
// added to the damage, and a second time only when the cuts leave less than 1, for 1..5.
std::optional<HitResult> ResolveHit(const HitInput& in, const RandomDraw& draw);

struct PoisonTick {
  int32_t Damage = 0;
  int32_t HPAfter = 0;
};

// Poison of level 1 takes a quarter of the HP, stronger poison half; it never takes the last point.
PoisonTick ResolvePoison(int level, int32_t hp);

}  // namespace orun
