/*
 * Provides colour blending and shape drawing for sprites. Layer keeps two parallel row-major
 * vectors, colour and opacity. Every drawing method writes through Set, which clips to the layer
 * and marks the pixel opaque. Later passes such as Tint, Outline and Mirror read and change that
 * opacity. Stamp and Paint then copy the result onto a Surface. Outline only surrounds pixels that
 * are already opaque, so shapes should be drawn before it is called.
 */
#include "data/pictures/paint.h"

#include <algorithm>
#include <cmath>

#include "data/pictures/noise.h"

namespace orun::picgen {

namespace {

int Clamp255(double v) {
  // lround rounds halves away from zero before the value is clamped into 0..255.
  return static_cast<int>(std::clamp(std::lround(v), 0L, 255L));
}

}  // namespace

Pixel Mix(Pixel a, Pixel b, double t) {
  // Clamping t stops the blend from extrapolating past either colour. For example, t = 0.25
  // between red 0 and red 200 gives 50.
  t = std::clamp(t, 0.0, 1.0);
  return Rgb(Clamp255(Red(a) + (Red(b) - Red(a)) * t), Clamp255(Green(a) + (Green(b) - Green(a)) * t),
             Clamp255(Blue(a) + (Blue(b) - Blue(a)) * t));
}

Pixel Shade(Pixel p, double amount) {
  // A positive amount moves toward white and a negative one toward black, so -0.3 darkens by 30%.
  return amount >= 0 ? Mix(p, kWhite, amount) : Mix(p, kBlack, -amount);
}

double TileNoise(uint64_t seed, double x, double y, int period, int cells) {
  const double step = static_cast<double>(period) / cells;
  const double fx = x / step, fy = y / step;
  const double cx = std::floor(fx), cy = std::floor(fy);
  const int64_t ix = static_cast<int64_t>(cx), iy = static_cast<int64_t>(cy);
  // The wrap keeps results in 0..cells-1 even for negative v: -1 with 4 cells gives 3. This makes
  // the noise at x and at x + period identical, so the tile repeats seamlessly.
  auto wrap = [cells](int64_t v) { return ((v % cells) + cells) % cells; };
  auto smooth = [](double t) { return t * t * (3 - 2 * t); };
  const double tx = smooth(fx - cx), ty = smooth(fy - cy);
  auto corner = [&](int64_t dx, int64_t dy) { return Unit(seed, wrap(ix + dx), wrap(iy + dy)) * 2 - 1; };
  const double top = corner(0, 0) + (corner(1, 0) - corner(0, 0)) * tx;
  const double bottom = corner(0, 1) + (corner(1, 1) - corner(0, 1)) * tx;
  return top + (bottom - top) * ty;
}

void FillEllipse(Surface& s, double cx, double cy, double rx, double ry, Pixel colour) {
  if (rx <= 0 || ry <= 0) return;
  const int y0 = static_cast<int>(std::floor(cy - ry)), y1 = static_cast<int>(std::ceil(cy + ry));
  const int x0 = static_cast<int>(std::floor(cx - rx)), x1 = static_cast<int>(std::ceil(cx + rx));
  for (int y = y0; y <= y1; ++y) {
    for (int x = x0; x <= x1; ++x) {
      // Testing the pixel centre (+0.5) keeps the ellipse symmetric about its centre.
      const double dx = (x + 0.5 - cx) / rx, dy = (y + 0.5 - cy) / ry;
      // The bounds are checked here before Surface::Set is called.
      if (dx * dx + dy * dy <= 1.0 && x >= 0 && y >= 0 && x < s.Width() && y < s.Height()) s.Set(x, y, colour);
    }
  }
}

// A new layer starts fully transparent, with every colour set to black.
Layer::Layer(int width, int height)
    : width_(width),
      height_(height),
      colour_(static_cast<size_t>(width) * height, kBlack),
      opaque_(static_cast<size_t>(width) * height, 0) {}

bool Layer::Opaque(int x, int y) const {
  // Out-of-range coordinates count as transparent, which lets Outline probe neighbours past the
  // edge.
  return x >= 0 && y >= 0 && x < width_ && y < height_ && opaque_[static_cast<size_t>(y) * width_ + x];
}

Pixel Layer::Get(int x, int y) const {
  return Opaque(x, y) ? colour_[static_cast<size_t>(y) * width_ + x] : kBlack;
}

void Layer::Set(int x, int y, Pixel colour) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  colour_[static_cast<size_t>(y) * width_ + x] = colour;
  opaque_[static_cast<size_t>(y) * width_ + x] = 1;
}

void Layer::Clear(int x, int y) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  // Colour is reset as well, so a cleared pixel matches one that was never drawn.
  opaque_[static_cast<size_t>(y) * width_ + x] = 0;
  colour_[static_cast<size_t>(y) * width_ + x] = kBlack;
}

void Layer::Rect(int x, int y, int w, int h, Pixel colour) {
  // A zero or negative w or h draws nothing; Set clips any part that falls outside the layer.
  for (int j = y; j < y + h; ++j) {
    for (int i = x; i < x + w; ++i) Set(i, j, colour);
  }
}

void Layer::Ellipse(double cx, double cy, double rx, double ry, Pixel colour) {
  if (rx <= 0 || ry <= 0) return;
  for (int y = static_cast<int>(std::floor(cy - ry)); y <= static_cast<int>(std::ceil(cy + ry)); ++y) {
    for (int x = static_cast<int>(std::floor(cx - rx)); x <= static_cast<int>(std::ceil(cx + rx)); ++x) {
      const double dx = (x + 0.5 - cx) / rx, dy = (y + 0.5 - cy) / ry;
      if (dx * dx + dy * dy <= 1.0) Set(x, y, colour);
    }
  }
}

void Layer::Triangle(double x0, double y0, double x1, double y1, double x2, double y2, Pixel colour) {
  const int minX = static_cast<int>(std::floor(std::min({x0, x1, x2})));
  const int maxX = static_cast<int>(std::ceil(std::max({x0, x1, x2})));
  const int minY = static_cast<int>(std::floor(std::min({y0, y1, y2})));
  const int maxY = static_cast<int>(std::ceil(std::max({y0, y1, y2})));
  for (int y = minY; y <= maxY; ++y)
    for (int x = minX; x <= maxX; ++x) {
      const double px = x + 0.5, py = y + 0.5;
      const double a = (x1 - x0) * (py - y0) - (y1 - y0) * (px - x0);
      const double b = (x2 - x1) * (py - y1) - (y2 - y1) * (px - x1);
      const double c = (x0 - x2) * (py - y2) - (y0 - y2) * (px - x2);
      // Accepting all-non-negative or all-non-positive edge values fills the triangle whichever
      // way its vertices wind.
      if ((a >= 0 && b >= 0 && c >= 0) || (a <= 0 && b <= 0 && c <= 0)) Set(x, y, colour);
    }
}

void Layer::Ball(double cx, double cy, double rx, double ry, Pixel base) {
  if (rx <= 0 || ry <= 0) return;
  for (int y = static_cast<int>(std::floor(cy - ry)); y <= static_cast<int>(std::ceil(cy + ry)); ++y)
    for (int x = static_cast<int>(std::floor(cx - rx)); x <= static_cast<int>(std::ceil(cx + rx)); ++x) {
      const double dx = (x + 0.5 - cx) / rx, dy = (y + 0.5 - cy) / ry;
      const double q = dx * dx + dy * dy;
      if (q > 1) continue;
      // Light rises toward the upper left and falls with distance from the centre. The centre gets
      // +0.08, while dx = dy = 0.7 gives about -0.38, which is darker.
      const double light = -(dx + dy) * 0.22 - q * 0.15 + 0.08;
      Set(x, y, Shade(base, light));
    }
}

void Layer::Tint(int x, int y, Pixel colour) {
  // Only opaque pixels are recoloured, so the shape's coverage stays the same.
  if (Opaque(x, y)) colour_[static_cast<size_t>(y) * width_ + x] = colour;
}

void Layer::Mirror() {
  for (int y = 0; y < height_; ++y) {
    // With an odd width the middle column is left in place.
    for (int x = 0; x < width_ / 2; ++x) {
      const size_t a = static_cast<size_t>(y) * width_ + x, b = static_cast<size_t>(y) * width_ + (width_ - 1 - x);
      std::swap(colour_[a], colour_[b]);
      std::swap(opaque_[a], opaque_[b]);
    }
  }
}

void Layer::Outline(Pixel colour) {
  // Edges are collected first so that newly outlined pixels do not count as opaque for their
  // neighbours; this keeps the outline one pixel wide. Only the four direct neighbours are
  // checked, so diagonal contacts are not outlined.
  std::vector<uint8_t> edge(opaque_.size(), 0);
  for (int y = 0; y < height_; ++y) {
    for (int x = 0; x < width_; ++x) {
      if (Opaque(x, y)) continue;
      if (Opaque(x - 1, y) || Opaque(x + 1, y) || Opaque(x, y - 1) || Opaque(x, y + 1)) {
        edge[static_cast<size_t>(y) * width_ + x] = 1;
      }
    }
  }
  for (int y = 0; y < height_; ++y) {
    for (int x = 0; x < width_; ++x) {
      if (edge[static_cast<size_t>(y) * width_ + x]) Set(x, y, colour);
    }
  }
}

void Layer::Stamp(Surface& sheet, int x, int y, int mx, int my) const {
  for (int j = 0; j < height_; ++j) {
    for (int i = 0; i < width_; ++i) {
      const bool on = Opaque(i, j);
      // The colour goes to (x, y) and a mask to (mx, my): opaque pixels become black in the mask
      // and transparent ones white. Transparent colour pixels are written as black.
      sheet.Set(x + i, y + j, on ? colour_[static_cast<size_t>(j) * width_ + i] : kBlack);
      sheet.Set(mx + i, my + j, on ? kBlack : kWhite);
    }
  }
}

void Layer::Paint(Surface& target, int x, int y) const {
  for (int j = 0; j < height_; ++j) {
    for (int i = 0; i < width_; ++i) {
      // Transparent pixels are skipped, leaving the target's existing pixels visible.
      if (Opaque(i, j)) target.Set(x + i, y + j, colour_[static_cast<size_t>(j) * width_ + i]);
    }
  }
}

}  // namespace orun::picgen
