// Scene lighting: the tint overlay WU that every redraw of the field merges onto the screen.
#include <algorithm>

#include "core/game.h"
#include "script/command_registry.h"
#include "script/script_args.h"

namespace orun {

namespace {

uint8_t Channel(int v) {
  return static_cast<uint8_t>(std::clamp(v, 0, 255));
}
Pixel Colour(int r, int g, int b) {
  return Rgb(Channel(r), Channel(g), Channel(b));
}

// Filled box with both corners included.
void Box(Surface& s, int x0, int y0, int x1, int y1, Pixel colour) {
  s.FillRect(x0, y0, x1 - x0 + 1, y1 - y0 + 1, colour);
}

// Rectangles from the edge inwards, two pixels apart, then white inside the last.
template <class ColourOf>
void Frames(Surface& wu, int count, ColourOf colourOf) {
  for (int i = 0; i < count; ++i) Box(wu, 2 * i, 2 * i, 600 - 2 * i, 400 - 2 * i, colourOf(i));
  Box(wu, 2 * count, 2 * count, 600 - 2 * count, 400 - 2 * count, kWhite);
}

// The three small discs in the upper right corner.
void Discs(Surface& wu, Pixel border, Pixel fill) {
  wu.FilledCircle(560, 20, 30, border, fill);
  wu.FilledCircle(510, 70, 15, border, fill);
  wu.FilledCircle(460, 120, 5, border, fill);
}

// A bar of one-pixel columns, light at its edges and pure blue in its middle.
void BlueBar(Surface& wu, int x, int step, int height) {
  auto column = [&](int k) {
    wu.Line(x, 0, x, height, Colour(static_cast<int>(4.84 * k), static_cast<int>(6.56 * k), 255));
    ++x;
  };
  for (int k = 32; k >= 0; k -= step) column(k);
  for (int k = 0; k <= 32; k += step) column(k);
}

void OverlayPreset(Game& g, int n) {
  Surface& wu = g.surf.WU;
  switch (n) {
    case 1:
      wu.Clear(kWhite);
      break;
    case 2:  // evening: warm light from the corner, a sun low in the lower left
      Frames(wu, 33, [](int i) { return Colour(255, 255, 8 * i); });
      Discs(wu, Colour(200, 128, 32), Colour(200, 128, 32));
      wu.FilledCircle(20, 380, 100, Colour(170, 110, 32), Colour(200, 128, 42));
      break;
    case 3:
      wu.Clear(Colour(155, 210, 255));
      break;
    case 4:  // light blue with shafts of deeper blue
      wu.Clear(Colour(155, 210, 255));
      BlueBar(wu, -20, 1, 320);
      BlueBar(wu, 120, 2, 150);
      BlueBar(wu, 390, 4, 300);
      BlueBar(wu, 480, 1, 220);
      BlueBar(wu, 550, 4, 370);
      break;
    case 5:
      Frames(wu, 17, [](int i) { return Colour(12 * i + 64, 14 * i + 32, 255); });
      Discs(wu, Colour(42, 70, 255), Colour(42, 70, 255));
      wu.FilledCircle(20, 380, 80, Colour(42, 70, 255), Colour(42, 70, 255));
      break;
    case 6:
      Frames(wu, 33, [](int i) { return Colour(static_cast<int>(4.5 * i), 4 * i + 128, 4 * i + 128); });
      Discs(wu, Colour(32, 126, 200), Colour(32, 128, 200));
      wu.FilledCircle(20, 380, 100, Colour(42, 128, 200), Colour(42, 128, 200));
      break;
    case 7:  // slanted beams of light
      wu.Clear(kWhite);
      for (int j = 32; j >= 1; --j) {
        Pixel c = Colour(255, 8 * j, 255);
        wu.Line(100 - j, -50, 60 - j, 500, c, 3 * j);
        wu.Line(200 - j, -50, 160 - j, 500, c, j / 4 + 1);
        wu.Line(480 - j, -50, 440 - j, 500, c, j / 8 + 1);
        wu.Line(660 - j, -50, 620 - j, 500, c, 6 * j);
      }
      break;
    default:
      break;
  }
}

}  // namespace

void RegisterSceneCommands(CommandMap& t) {
  t["BD"] = [](Game& g) {
    OverlayPreset(g, static_cast<int>(ArgNumber(g)));
    return HandlerFlow::Next;
  };
}

}  // namespace orun
