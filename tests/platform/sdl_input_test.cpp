/*
 * Table-driven tests cover two parts of the SDL platform layer. The first is the mapping from a
 * key event's symbol and scancode to the game's virtual key number. The second is the window
 * layout for the 605 x 427 image: it scales the image by a whole factor and centres it, picks a
 * starting and a maximum scale for a desktop area, and maps window points back to image pixels.
 * Each test walks its case list and labels failures with the key name or the area size.
 */
#include <SDL_keyboard.h>
#include <gtest/gtest.h>

#include "platform/keys.h"
#include "platform/sdl/sdl_keymap.h"
#include "platform/sdl/window_layout.h"

namespace orun {
namespace {

TEST(SdlKeymap, MapsTheKeysTheGameReads) {
  struct Case {
    SDL_Keycode sym;
    SDL_Scancode scancode;
    int key;
  };
  // Columns are symbol, scancode and the key the game should read. The symbol decides for letters,
  // digits and named keys. The scancode decides where the symbol is unknown or not Latin. An
  // expected 0 means no virtual key results.
  const Case cases[] = {
      {SDLK_a, SDL_SCANCODE_A, 65},
      {SDLK_z, SDL_SCANCODE_Z, vk::Z},
      {SDLK_x, SDL_SCANCODE_X, vk::X},
      {SDLK_z, SDL_SCANCODE_Y, vk::Z},  // German layout: the symbol counts, not the position
      {SDLK_0, SDL_SCANCODE_0, 48},
      {SDLK_9, SDL_SCANCODE_9, 57},
      {SDLK_LEFT, SDL_SCANCODE_LEFT, vk::Left},
      {SDLK_UP, SDL_SCANCODE_UP, vk::Up},
      {SDLK_RIGHT, SDL_SCANCODE_RIGHT, vk::Right},
      {SDLK_DOWN, SDL_SCANCODE_DOWN, vk::Down},
      {SDLK_RETURN, SDL_SCANCODE_RETURN, vk::Return},
      {SDLK_KP_ENTER, SDL_SCANCODE_KP_ENTER, vk::Return},
      {SDLK_ESCAPE, SDL_SCANCODE_ESCAPE, vk::Escape},
      {SDLK_BACKSPACE, SDL_SCANCODE_BACKSPACE, vk::Back},
      {SDLK_TAB, SDL_SCANCODE_TAB, vk::Tab},
      {SDLK_SPACE, SDL_SCANCODE_SPACE, vk::Space},
      {SDLK_HOME, SDL_SCANCODE_HOME, vk::Home},
      {SDLK_END, SDL_SCANCODE_END, vk::End},
      {SDLK_LSHIFT, SDL_SCANCODE_LSHIFT, vk::Shift},
      {SDLK_RSHIFT, SDL_SCANCODE_RSHIFT, vk::Shift},
      {SDLK_KP_0, SDL_SCANCODE_KP_0, vk::Numpad0},
      {SDLK_KP_1, SDL_SCANCODE_KP_1, vk::Numpad0 + 1},
      {SDLK_KP_9, SDL_SCANCODE_KP_9, vk::Numpad0 + 9},
      {SDLK_KP_PERIOD, SDL_SCANCODE_KP_PERIOD, vk::Separator},
      // NumLock off: the keypad still reads as digits, by position.
      {SDLK_KP_8, SDL_SCANCODE_KP_8, vk::Numpad0 + 8},
      {SDLK_UNKNOWN, SDL_SCANCODE_KP_4, vk::Numpad0 + 4},
      // A layout without Latin letters falls back to the key's position.
      {0x0444, SDL_SCANCODE_A, 65},
      {SDLK_F1, SDL_SCANCODE_F1, 112},
      {SDLK_CAPSLOCK, SDL_SCANCODE_CAPSLOCK, 0},
      {SDLK_UNKNOWN, SDL_SCANCODE_UNKNOWN, 0},
  };
  for (const Case& c : cases) {
    // Names the row's physical key in any failure, since several rows share a symbol.
    SCOPED_TRACE(SDL_GetScancodeName(c.scancode));
    EXPECT_EQ(VirtualKeyOf(c.sym, c.scancode), c.key);
  }
}

TEST(WindowLayout, ScalesByTheLargestWholeFactorAndCentres) {
  struct Case {
    int areaWidth, areaHeight;
    ImagePlacement expected;
  };
  // The 605 x 427 window image.
  const Case cases[] = {
      {605, 427, {0, 0, 1}},
      {1209, 853, {302, 213, 1}},    // one pixel short of twice in both directions
      {1210, 854, {0, 0, 2}},
      {1920, 1080, {355, 113, 2}},   // full HD: the height limits the factor
      {1920, 1200, {355, 173, 2}},
      {2560, 1440, {372, 79, 3}},
      {400, 300, {0, 0, 1}},         // smaller than the image: top-left, never below 1
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.areaWidth) + "x" + std::to_string(c.areaHeight));
    // For 1920 x 1080: 1920/605 gives 3 and 1080/427 gives 2, and the smaller factor 2 wins. Then
    // x = (1920 - 1210) / 2 = 355 and y = (1080 - 854) / 2 = 113. At 2560 x 1440 the halves 372.5
    // and 79.5 round down to 372 and 79.
    const ImagePlacement place = PlaceImage(605, 427, c.areaWidth, c.areaHeight);
    EXPECT_EQ(place.scale, c.expected.scale);
    EXPECT_EQ(place.x, c.expected.x);
    EXPECT_EQ(place.y, c.expected.y);
  }
}

TEST(WindowLayout, TheStartingScaleSuitsTheDesktop) {
  struct Case {
    int areaWidth, areaHeight, autoScale, maxScale;
  } cases[] = {
      {1920, 1080, 2, 2}, {1920, 1040, 2, 2}, {1366, 768, 1, 1}, {2560, 1400, 2, 3},
      {3840, 2100, 4, 4}, {800, 600, 1, 1},   {0, 0, 1, 1},
  };
  for (const Case& c : cases) {
    // The starting scale can sit below the maximum: 2560 x 1400 allows 3 but starts at 2, while
    // 3840 x 2100 starts at its maximum of 4. A zero-sized area still yields 1.
    EXPECT_EQ(AutoScale(605, 427, c.areaWidth, c.areaHeight), c.autoScale) << c.areaWidth << "x" << c.areaHeight;
    EXPECT_EQ(MaxScaleFor(605, 427, c.areaWidth, c.areaHeight), c.maxScale) << c.areaWidth << "x" << c.areaHeight;
  }
}

TEST(WindowLayout, MapsWindowPointsBackToImagePixels) {
  const ImagePlacement place = PlaceImage(605, 427, 1920, 1080);  // scale 2 at (355, 113)
  struct Case {
    int wx, wy, ix, iy;
  };
  // The image coordinate is (window - offset) / 2, rounded down rather than toward zero. So 354
  // gives -1 and 112 gives -1. Points past the image give out-of-range values such as 605 and are
  // not clamped.
  for (const Case c : {Case{355, 113, 0, 0}, Case{356, 114, 0, 0}, Case{357, 115, 1, 1}, Case{1564, 966, 604, 426},
                       Case{455, 112, 50, -1},  // on the black border above the image
                       Case{354, 113, -1, 0}, Case{1565, 200, 605, 43}}) {
    int ix = 0, iy = 0;
    WindowToImage(place, c.wx, c.wy, ix, iy);
    EXPECT_EQ(ix, c.ix) << c.wx << "," << c.wy;
    EXPECT_EQ(iy, c.iy) << c.wx << "," << c.wy;
  }
}

}  // namespace
}  // namespace orun
