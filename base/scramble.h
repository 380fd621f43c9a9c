#pragma once
// The one key every scrambled file of the game (scenario, save index, save slots) is XORed with.
#include <cstdint>
#include <string>

namespace orun {

constexpr uint8_t kScrambleKey = 0xA7;

inline void Scramble(std::string& bytes) {
  for (char& c : bytes) c = static_cast<char>(static_cast<uint8_t>(c) ^ kScrambleKey);
}

}  // namespace orun
