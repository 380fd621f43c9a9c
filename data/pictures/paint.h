#pragma once
// Small drawing kit shared by the picture generators: colour mixing, tileable noise, and a sprite
// layer that knows which pixels are opaque so that it can outline itself and write image + mask.
#include <cstdint>
#include <vector>

#include "graphics/surface.h"

namespace orun::picgen {

// a + (b - a) * t per channel, t clamped to [0, 1].
Pixel Mix(Pixel a, Pixel b, double t);
// Positive amounts move towards white, negative towards black (-1 black, +1 white).
Pixel Shade(Pixel p, double amount);

// Value noise in [-1, 1] that repeats every `period` pixels in x and y; `cells` lattice cells per
// period. Tiles drawn with it join without seams.
double TileNoise(uint64_t seed, double x, double y, int period, int cells);

// Filled ellipse with centre (cx, cy) and radii (rx, ry) in pixel units (pixel centres are at +0.5).
void FillEllipse(Surface& s, double cx, double cy, double rx, double ry, Pixel colour);

// A picture being built for a sprite: colours plus an opacity bit per pixel.
class Layer {
 public:
  Layer(int width, int height);
  int Width() const { return width_; }
  int Height() const { return height_; }
  bool Opaque(int x, int y) const;
  Pixel Get(int x, int y) const;
  void Set(int x, int y, Pixel colour);
  void Clear(int x, int y);
  void Rect(int x, int y, int w, int h, Pixel colour);
  void Ellipse(double cx, double cy, double rx, double ry, Pixel colour);
  void Triangle(double x0, double y0, double x1, double y1, double x2, double y2, Pixel colour);
  // A lit ellipse: brighter towards the top left, darker towards the bottom right.
  void Ball(double cx, double cy, double rx, double ry, Pixel base);
  // Recolours opaque pixels only (shading inside a shape already drawn).
  void Tint(int x, int y, Pixel colour);
  // Mirror left-right inside the layer.
  void Mirror();
  // Adds a one-pixel outline of `colour` around the opaque area (4-neighbourhood).
  void Outline(Pixel colour);
  // Writes the layer as a sprite: image at (x, y), black where transparent; mask at (mx, my),
  // black where opaque, white elsewhere.
  void Stamp(Surface& sheet, int x, int y, int mx, int my) const;
  // Plain copy of the opaque pixels onto a picture.
  void Paint(Surface& target, int x, int y) const;

 private:
  int width_, height_;
  std::vector<Pixel> colour_;
  std::vector<uint8_t> opaque_;
};

}  // namespace orun::picgen
