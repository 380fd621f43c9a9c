#pragma once
// Keyboard utilities used around every panel and dialogue page.
#include <array>

#include "platform/keys.h"

namespace orun {

class Game;

// Escape, Space, separator, Enter, Backspace, keypad 0-9, the arrows, Z, X.
constexpr std::array<int, 21> kGameKeys = {vk::Escape,      vk::Space,       vk::Separator,
                                           vk::Return,      vk::Back,        vk::Numpad0,
                                           vk::Numpad0 + 1, vk::Numpad0 + 2, vk::Numpad0 + 3,
                                           vk::Numpad0 + 4, vk::Numpad0 + 5, vk::Numpad0 + 6,
                                           vk::Numpad0 + 7, vk::Numpad0 + 8, vk::Numpad0 + 9,
                                           vk::Down,        vk::Up,          vk::Right,
                                           vk::Left,        vk::Z,           vk::X};
constexpr std::array<int, 7> kConfirmCancelKeys = {vk::Numpad0, vk::Return, vk::Separator, vk::Escape,
                                                   vk::Back,    vk::Z,      vk::X};
constexpr std::array<int, 8> kDirectionKeys = {vk::Left,        vk::Right,       vk::Up,          vk::Down,
                                               vk::Numpad0 + 4, vk::Numpad0 + 6, vk::Numpad0 + 8, vk::Numpad0 + 2};

// Queries every game key once and forgets the answers.
void FlushKeys(Game& game);
// Waits until none of the confirm and cancel keys reads as pressed, then clears UiLock.
void WaitKeysReleased(Game& game);
// The same over the confirm, cancel and direction keys.
void WaitAllKeysReleased(Game& game);
// Sends a key press and release as if typed.
void InjectKey(Game& game, int vk);

}  // namespace orun
