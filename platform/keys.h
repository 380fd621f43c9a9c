#pragma once
// Virtual key codes as the game numbers them (the desktop's own numbering).
#include <string_view>

namespace orun::vk {
constexpr int Back = 8;
constexpr int Tab = 9;
constexpr int Return = 13;
constexpr int Shift = 16;
constexpr int Escape = 27;
constexpr int Space = 32;
constexpr int End = 35;
constexpr int Home = 36;
constexpr int Left = 37;
constexpr int Up = 38;
constexpr int Right = 39;
constexpr int Down = 40;
constexpr int Z = 90;
constexpr int X = 88;
constexpr int Numpad0 = 96;  // Numpad0 + n for digit n
constexpr int Separator = 108;  // the keypad's decimal/separator key
constexpr int F12 = 123;        // a picture of the window (F1 is 112)
constexpr int Count = 256;
}  // namespace orun::vk

namespace orun {

// A game key by the name the settings and the scripted input use ("Left", "Enter", "Z", "Num8",
// "NumDecimal", "F12", ...); -1 for a name that is not one.
inline int GameKeyByName(std::string_view n) {
  struct Named {
    std::string_view name;
    int key;
  };
  constexpr Named names[] = {
      {"Left", vk::Left},       {"Right", vk::Right}, {"Up", vk::Up},         {"Down", vk::Down},
      {"Enter", vk::Return},    {"Escape", vk::Escape}, {"Space", vk::Space}, {"Backspace", vk::Back},
      {"Z", vk::Z},             {"X", vk::X},         {"NumDecimal", vk::Separator}, {"Tab", vk::Tab},
      {"Home", vk::Home},       {"End", vk::End},     {"Shift", vk::Shift},   {"F12", vk::F12}};
  for (const Named& k : names) {
    if (k.name == n) return k.key;
  }
  if (n.size() == 4 && n.substr(0, 3) == "Num" && n[3] >= '0' && n[3] <= '9') return vk::Numpad0 + (n[3] - '0');
  return -1;
}

}  // namespace orun
