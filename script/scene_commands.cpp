// Scene lighting: the tint overlay Tint that every redraw of the field merges onto the screen.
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
void Frames(Surface& tint, int count, ColourOf colourOf) {
  for (int i = 0; i < count; ++i) Box(tint, 2 * i, 2 * i, 600 - 2 * i, 400 - 2 * i, colourOf(i));
  Box(tint, 2 * count, 2 * count, 600 - 2 * count, 400 - 2 * count, kWhite);
}

// The three small discs in the upper right corner.
void Discs(Surface& tint, Pixel border, Pixel fill) {
  tint.FilledCircle(560, 20, 30, border, fill);
  tint.FilledCircle(510, 70, 15, border, fill);
  tint.FilledCircle(460, 120, 5, border, fill);
}

// A bar of one-pixel columns, light at its edges and pure blue in its middle.
void BlueBar(Surface& tint, int x, int step, int height) {
  auto column = [&](int k) {
    tint.Line(x, 0, x, height, Colour(static_cast<int>(4.84 * k), static_cast<int>(6.56 * k), 255));
    ++x;
  };
  for (int k = 32; k >= 0; k -= step) column(k);
  for (int k = 0; k <= 32; k += step) column(k);
}

void OverlayPreset(Game& g, int n) {
  Surface& tint = g.surf.Tint;
  switch (n) {
    case 1:
      tint.Clear(kWhite);
      break;
    case 2:  // evening: warm light from the corner, a sun low in the lower left
      Frames(tint, 33, [](int i) { return Colour(255, 255, 8 * i); });
      Discs(tint, Colour(200, 128, 32), Colour(200, 128, 32));
      tint.FilledCircle(20, 380, 100, Colour(170, 110, 32), Colour(200, 128, 42));
      break;
    case 3:
      tint.Clear(Colour(155, 210, 255));
      break;
    case 4:  // light blue with shafts of deeper blue
      tint.Clear(Colour(155, 210, 255));
      BlueBar(tint, -20, 1, 320);
      BlueBar(tint, 120, 2, 150);
      BlueBar(tint, 390, 4, 300);
      BlueBar(tint, 480, 1, 220);
      BlueBar(tint, 550, 4, 370);
      break;
    case 5:
      Frames(tint, 17, [](int i) { return Colour(12 * i + 64, 14 * i + 32, 255); });
      Discs(tint, Colour(42, 70, 255), Colour(42, 70, 255));
      tint.FilledCircle(20, 380, 80, Colour(42, 70, 255), Colour(42, 70, 255));
      break;
    case 6:
      Frames(tint, 33, [](int i) { return Colour(static_cast<int>(4.5 * i), 4 * i + 128, 4 * i + 128); });
      Discs(tint, Colour(32, 126, 200), Colour(32, 128, 200));
      tint.FilledCircle(20, 380, 100, Colour(42, 128, 200), Colour(42, 128, 200));
      break;
    case 7:  // slanted beams of light
      tint.Clear(kWhite);
      for (int j = 32; j >= 1; --j) {
        Pixel c = Colour(255, 8 * j, 255);
        tint.Line(100 - j, -50, 60 - j, 500, c, 3 * j);
        tint.Line(200 - j, -50, 160 - j, 500, c, j / 4 + 1);
        tint.Line(480 - j, -50, 440 - j, 500, c, j / 8 + 1);
        tint.Line(660 - j, -50, 620 - j, 500, c, 6 * j);
      }
      break;
    default:
      break;
  }
}

HandlerFlow SetLighting(Game& g, const CommandArgs& a) {
  OverlayPreset(g, static_cast<int>(a.Number(0)));
  return HandlerFlow::Next;
}

}  // namespace

void RegisterSceneCommands(CommandMap& t) { Register(t, "BD", SetLighting); }

}  // namespace orun
