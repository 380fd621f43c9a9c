#pragma once
// Virtual key codes as the game numbers them (the desktop's own numbering).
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
