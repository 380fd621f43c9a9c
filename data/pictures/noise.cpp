/*
 * Turns a seed and integer grid coordinates into a well-mixed 64-bit hash, maps that to a uniform
 * double, and builds smooth noise by blending hashed values at the four grid corners around a
 * point. Fractal stacks several of those noise layers. Nothing is stored between calls, so the
 * same inputs always give the same output.
 */
#include "data/pictures/noise.h"

#include <cmath>

namespace orun::picgen {

uint64_t Hash(uint64_t seed, int64_t x, int64_t y) {
  // splitmix64 finaliser over the combined inputs.
  uint64_t z = seed * 0x9E3779B97F4A7C15ULL ^ static_cast<uint64_t>(x) * 0xC2B2AE3D27D4EB4FULL ^
               static_cast<uint64_t>(y) * 0x165667B19E3779F9ULL;
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
  return z ^ (z >> 31);
}

double Unit(uint64_t seed, int64_t x, int64_t y) {
  // Shifting right by 11 keeps the 53 high bits, which a double holds exactly, so the product
  // stays below 1.
  return static_cast<double>(Hash(seed, x, y) >> 11) * (1.0 / 9007199254740992.0);
}

double ValueNoise(uint64_t seed, double x, double y, double scaleX, double scaleY) {
  const double fx = x / scaleX, fy = y / scaleY;
  // Floor, not truncation, puts negative coordinates in the right cell: fx = -0.25 gives cell -1
  // with fraction 0.75.
  const double cx = std::floor(fx), cy = std::floor(fy);
  const int64_t ix = static_cast<int64_t>(cx), iy = static_cast<int64_t>(cy);
  // Smoothstep has zero slope at 0 and 1, so neighbouring cells meet without creases; t = 0.5
  // stays 0.5.
  auto smooth = [](double t) { return t * t * (3 - 2 * t); };
  const double tx = smooth(fx - cx), ty = smooth(fy - cy);
  auto corner = [&](int64_t dx, int64_t dy) { return Unit(seed, ix + dx, iy + dy) * 2 - 1; };
  const double top = corner(0, 0) + (corner(1, 0) - corner(0, 0)) * tx;
  const double bottom = corner(0, 1) + (corner(1, 1) - corner(0, 1)) * tx;
  return top + (bottom - top) * ty;
}

double Fractal(uint64_t seed, double x, double y, double scale, int octaves) {
  double sum = 0, weight = 1, total = 0;
  for (int o = 0; o < octaves; ++o) {
    // Offsetting the seed per octave gives each layer its own pattern instead of a rescaled copy
    // of the first.
    sum += weight * ValueNoise(seed + static_cast<uint64_t>(o) * 7919, x, y, scale, scale);
    total += weight;
    weight *= 0.5;
    scale *= 0.5;
  }
  // With three octaves the weights are 1, 0.5 and 0.25, so the total is 1.75; dividing by it keeps
  // the sum near [-1, 1]. Zero or negative octaves return 0.
  return total > 0 ? sum / total : 0;
}

}  // namespace orun::picgen
