#pragma once
// What a lookup in the monster catalogue gives: one kind's values, before they go into a slot.
#include <cstdint>
#include <string>

namespace orun {

struct MonsterRecord {
  std::string Name;  // at most 20 characters
  int32_t MaxHp = 0;
  int16_t Picture = 0;  // picture "M" + three digits
  int16_t Speed = 0;    // extra grid steps of an attack
  int16_t Attack = 0;
  int16_t Defence = 0;
  std::string ResistCode;                 // six digits, one per element
  std::string Action1, Action2, Action3;  // five characters: command code and argument
  int32_t Exp = 0;
};

}  // namespace orun
