#pragma once
// SDL keys to the game's virtual key codes (platform/keys.h).
#include <SDL_keycode.h>
#include <SDL_scancode.h>

namespace orun {

// 0 for keys the game has no code for. Keypad keys go by position, so they read as keypad digits
// whatever the NumLock state; letters go by the layout's symbol, with the position as fallback for
// layouts without Latin letters.
int VirtualKeyOf(SDL_Keycode sym, SDL_Scancode scancode);

}  // namespace orun
