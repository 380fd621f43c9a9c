// The skin of the menu panels: the parchment they are filled with and the face of their buttons.
#include <algorithm>
#include <cmath>

#include "data/pictures/generators.h"
#include "data/pictures/noise.h"

namespace orun::picgen {

namespace {

int Channel(double v) { return static_cast<int>(std::clamp(std::lround(v), 0L, 255L)); }

Pixel Shade(double r, double g, double b, double light) {
  return Rgb(Channel(r + light), Channel(g + light), Channel(b + light * 0.9));
}

}  // namespace

// Pale parchment: broad soft clouding, a faint horizontal fibre and a fine grain. Everything stays
// light so that black text of any size reads on it.
Surface MakeBack() {
  constexpr uint64_t kSeed = 0x6F72756E4261636BULL;
  Surface s(640, 480);
  for (int y = 0; y < s.Height(); ++y) {
    Pixel* row = s.Row(y);
    for (int x = 0; x < s.Width(); ++x) {
      const double cloud = Fractal(kSeed, x, y, 180, 4);
      const double fibre = ValueNoise(kSeed + 1, x, y, 48, 2.5);
      const double grain = Unit(kSeed + 2, x, y) - 0.5;
      const double light = cloud * 9 + fibre * 2.5 + grain * 4;
      row[x] = Shade(238, 230, 210, light);
    }
  }
  return s;
}

// Button face. A button (121 x 25, some wider) shows the middle of this picture, so the rows of a
// 25-pixel button (32..56) carry a bevel: a bright top edge, a shaded bottom edge and a soft
// gradient between them. The rest continues the gradient for taller option buttons.
Surface MakeBackcmd() {
  constexpr uint64_t kSeed = 0x6F72756E436D6442ULL;
  constexpr double kTop = 32, kBottom = 56;
  Surface s(260, 89);
  for (int y = 0; y < s.Height(); ++y) {
    const double t = std::clamp((y - kTop) / (kBottom - kTop), -0.5, 1.5);
    // Lighter at the top, a little darker towards the bottom, slightly brighter just above the middle.
    double light = 12 - 34 * t + 5 * std::exp(-std::pow((t - 0.25) / 0.2, 2));
    if (y == kTop) light += 14;
    if (y == kTop + 1) light += 7;
    if (y == kBottom - 1) light -= 10;
    if (y == kBottom) light -= 24;
    Pixel* row = s.Row(y);
    for (int x = 0; x < s.Width(); ++x) {
      const double grain = Unit(kSeed, x, y) - 0.5;
      row[x] = Shade(234, 230, 216, light + grain * 2);
    }
  }
  return s;
}

}  // namespace orun::picgen
