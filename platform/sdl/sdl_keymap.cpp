/*
 * Turns an SDL key event's keycode and scancode into the game's integer key code, or 0 when no
 * rule matches. Keypad keys are checked by scancode first. Named symbols come next, and letter and
 * digit positions are used last.
 */
#include "platform/sdl/sdl_keymap.h"

#include "platform/keys.h"

namespace orun {

int VirtualKeyOf(SDL_Keycode sym, SDL_Scancode scancode) {
  // The keypad 1 to 9 scancodes are contiguous, so KP_3 gives Numpad0 + 1 + 2. Testing the
  // scancode before the symbol keeps keypad keys reading as digits whatever symbol they report.
  if (scancode >= SDL_SCANCODE_KP_1 && scancode <= SDL_SCANCODE_KP_9) {
    return vk::Numpad0 + 1 + (scancode - SDL_SCANCODE_KP_1);
  }
  switch (scancode) {
    case SDL_SCANCODE_KP_0: return vk::Numpad0;
    case SDL_SCANCODE_KP_PERIOD:
    case SDL_SCANCODE_KP_COMMA: return vk::Separator;
    case SDL_SCANCODE_KP_ENTER: return vk::Return;
    case SDL_SCANCODE_KP_MULTIPLY: return 106;
    case SDL_SCANCODE_KP_PLUS: return 107;
    case SDL_SCANCODE_KP_MINUS: return 109;
    case SDL_SCANCODE_KP_DIVIDE: return 111;
    default: break;
  }
  // SDL's letter and digit keycodes are contiguous, so 'c' yields 'A' + 2 = 'C'. Lower-case
  // symbols therefore come out as upper-case codes.
  if (sym >= SDLK_a && sym <= SDLK_z) return 'A' + (sym - SDLK_a);
  if (sym >= SDLK_0 && sym <= SDLK_9) return '0' + (sym - SDLK_0);
  // F1 to F12 map to consecutive codes from 112, so F5 gives 116.
  if (sym >= SDLK_F1 && sym <= SDLK_F12) return 112 + (sym - SDLK_F1);
  switch (sym) {
    case SDLK_BACKSPACE: return vk::Back;
    case SDLK_TAB: return vk::Tab;
    case SDLK_RETURN:
    case SDLK_RETURN2: return vk::Return;
    case SDLK_LSHIFT:
    case SDLK_RSHIFT: return vk::Shift;
    case SDLK_LCTRL:
    case SDLK_RCTRL: return 17;
    case SDLK_LALT:
    case SDLK_RALT: return 18;
    case SDLK_ESCAPE: return vk::Escape;
    case SDLK_SPACE: return vk::Space;
    case SDLK_PAGEUP: return 33;
    case SDLK_PAGEDOWN: return 34;
    case SDLK_END: return vk::End;
    case SDLK_HOME: return vk::Home;
    case SDLK_LEFT: return vk::Left;
    case SDLK_UP: return vk::Up;
    case SDLK_RIGHT: return vk::Right;
    case SDLK_DOWN: return vk::Down;
    case SDLK_INSERT: return 45;
    case SDLK_DELETE: return 46;
    default: break;
  }
  // This is reached only when the symbol matched nothing above, as with letters of a non-Latin
  // layout. SDL orders the scancodes 1 to 9 before 0, so 0 needs its own check.
  if (scancode >= SDL_SCANCODE_A && scancode <= SDL_SCANCODE_Z) return 'A' + (scancode - SDL_SCANCODE_A);
  if (scancode >= SDL_SCANCODE_1 && scancode <= SDL_SCANCODE_9) return '1' + (scancode - SDL_SCANCODE_1);
  if (scancode == SDL_SCANCODE_0) return '0';
  return 0;
}

}  // namespace orun
