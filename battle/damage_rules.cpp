#include "battle/damage_rules.h"

#include <algorithm>

namespace orun {

namespace {

// The resistance code's cut for the element; false when its digit is none the rules know (the
// damage then stays as it is). An element past the end of the code is taken in full.
bool ApplyResistance(int64_t& damage, std::string_view code, int element) {
  char digit = element >= 1 && element <= static_cast<int>(code.size()) ? code[static_cast<size_t>(element - 1)] : '0';
  switch (digit) {
    case '0': return true;
    case '1': damage /= 2; return true;
    case '2': damage = 0; return true;
    case '3': damage *= 2; return true;
    default: return false;
  }
}

}  // namespace

std::optional<HitResult> ResolveHit(const HitInput& in, const RandomDraw& draw) {
  if (in.TargetHP == 0) return std::nullopt;
  HitResult r;
  int64_t damage = static_cast<int64_t>(in.BaseDamage) + static_cast<int>(draw() * 10.0f);
  r.Element = in.Blow ? 10 : in.Element;
  r.DefenceCut = in.Blow ? in.TargetDefence : 0;
  if (r.Element != 0 && r.Element != 10 && in.TargetIsMonster) {
    r.BadResistDigit = !ApplyResistance(damage, in.ResistCode, r.Element);
  }
  // Nuclear goes through guarding and the defence alike.
  if (in.TargetGuards && r.Element != 9) damage /= 6;
  if (r.Element != 9) damage -= r.DefenceCut;
  if (damage < 1) damage = static_cast<int>(draw() * 5.0f) + 1;
  if (damage >= 10000) damage = 9999;
  r.Damage = static_cast<int32_t>(damage);
  r.HPAfter = static_cast<int32_t>(std::max<int64_t>(0, in.TargetHP - damage));
  r.Fell = r.HPAfter == 0;
  return r;
}

PoisonTick ResolvePoison(int level, int32_t hp) {
  int32_t damage = level == 1 ? hp / 4 : hp / 2;
  if (hp - damage > 0) return {damage, hp - damage};
  return {hp - 1, 1};
}

}  // namespace orun
