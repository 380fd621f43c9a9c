// The player's own keys from the settings, and gamepads. A gamepad plays as the keyboard does: the pad and the left stick are the arrows, the south button
// is Enter, the east button and start are Escape. Played with SDL's virtual gamepad.
#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/keys.h"
#include "platform/sdl/sdl_backend.h"

namespace orun {
namespace {

struct VirtualPad {
  SDL_Joystick* joystick = nullptr;
  int index = -1;
  VirtualPad() {
    SDL_VirtualJoystickDesc desc;
    SDL_zero(desc);
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    index = SDL_JoystickAttachVirtualEx(&desc);
    if (index >= 0) joystick = SDL_JoystickOpen(index);
  }
  ~VirtualPad() {
    if (joystick) SDL_JoystickClose(joystick);
    if (index >= 0) SDL_JoystickDetachVirtual(index);
  }
};

// The key events the backend delivers, as "+key" and "-key".
std::vector<std::string> Keys(SdlBackend& backend) {
  std::vector<std::string> keys;
  InputEvent e;
  for (int i = 0; i < 5; ++i) {
    while (backend.PollEvent(e)) {
      if (e.type == InputEvent::Type::KeyDown) keys.push_back("+" + std::to_string(e.key));
      if (e.type == InputEvent::Type::KeyUp) keys.push_back("-" + std::to_string(e.key));
    }
    SDL_Delay(2);
  }
  return keys;
}

TEST(SdlGamepad, AVirtualGamepadPressesTheGamesKeys) {
  SdlBackend backend;
  VirtualPad pad;
  ASSERT_NE(pad.joystick, nullptr) << SDL_GetError();
  Keys(backend);  // the pad arrives and is opened
  struct Case {
    int button;
    int key;
  } cases[] = {{SDL_CONTROLLER_BUTTON_A, vk::Return},         {SDL_CONTROLLER_BUTTON_B, vk::Escape},
               {SDL_CONTROLLER_BUTTON_START, vk::Escape},     {SDL_CONTROLLER_BUTTON_DPAD_LEFT, vk::Left},
               {SDL_CONTROLLER_BUTTON_DPAD_DOWN, vk::Down}};
  for (const Case& c : cases) {
    SDL_JoystickSetVirtualButton(pad.joystick, c.button, 1);
    EXPECT_EQ(Keys(backend), std::vector<std::string>{"+" + std::to_string(c.key)}) << c.button;
    EXPECT_TRUE(backend.KeyHeld(c.key)) << c.button;
    SDL_JoystickSetVirtualButton(pad.joystick, c.button, 0);
    EXPECT_EQ(Keys(backend), std::vector<std::string>{"-" + std::to_string(c.key)}) << c.button;
    EXPECT_FALSE(backend.KeyHeld(c.key)) << c.button;
  }
  // The left stick: past half way right is Right; back to the middle lets it go.
  SDL_JoystickSetVirtualAxis(pad.joystick, SDL_CONTROLLER_AXIS_LEFTX, 30000);
  EXPECT_EQ(Keys(backend), std::vector<std::string>{"+" + std::to_string(vk::Right)});
  SDL_JoystickSetVirtualAxis(pad.joystick, SDL_CONTROLLER_AXIS_LEFTX, 12000);  // still held
  EXPECT_TRUE(Keys(backend).empty());
  SDL_JoystickSetVirtualAxis(pad.joystick, SDL_CONTROLLER_AXIS_LEFTX, 0);
  EXPECT_EQ(Keys(backend), std::vector<std::string>{"-" + std::to_string(vk::Right)});
  // Unplugged while a button is held: the button is let go.
  SDL_JoystickSetVirtualButton(pad.joystick, SDL_CONTROLLER_BUTTON_A, 1);
  Keys(backend);
  SDL_JoystickClose(pad.joystick);
  pad.joystick = nullptr;
  SDL_JoystickDetachVirtual(pad.index);
  pad.index = -1;
  EXPECT_EQ(Keys(backend), std::vector<std::string>{"-" + std::to_string(vk::Return)});
  EXPECT_FALSE(backend.KeyHeld(vk::Return));
}

TEST(SdlKeys, ThePlayersOwnKeysStandForGameKeys) {
  SdlBackend backend;
  std::vector<std::string> unknown = backend.SetKeyMap({{"W", vk::Up}, {"Space", vk::Return}, {"NoSuchKey", vk::X}});
  EXPECT_EQ(unknown, std::vector<std::string>{"NoSuchKey"});
  auto press = [&](SDL_Keycode sym, SDL_Scancode code) {
    SDL_Event e;
    SDL_zero(e);
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = sym;
    e.key.keysym.scancode = code;
    SDL_PushEvent(&e);
    return Keys(backend);
  };
  EXPECT_EQ(press(SDLK_w, SDL_SCANCODE_W), std::vector<std::string>{"+" + std::to_string(vk::Up)});
  EXPECT_EQ(press(SDLK_SPACE, SDL_SCANCODE_SPACE), std::vector<std::string>{"+" + std::to_string(vk::Return)});
  // Keys the settings do not name keep their usual meaning.
  EXPECT_EQ(press(SDLK_x, SDL_SCANCODE_X), std::vector<std::string>{"+" + std::to_string(vk::X)});
  EXPECT_EQ(press(SDLK_UP, SDL_SCANCODE_UP), std::vector<std::string>{"+" + std::to_string(vk::Up)});
}

}  // namespace
}  // namespace orun
