#pragma once
// Deterministic noise for the picture generators: the same seed gives the same pixels on every
// machine (no std distributions, whose results differ between libraries).
#include <cstdint>

namespace orun::picgen {

// A well-mixed 64-bit hash of a seed and two coordinates.
uint64_t Hash(uint64_t seed, int64_t x, int64_t y);
// Uniform in [0, 1) from the hash.
double Unit(uint64_t seed, int64_t x, int64_t y);
// Smooth value noise in [-1, 1] with features about `scale` pixels apart (x and y scales apart).
double ValueNoise(uint64_t seed, double x, double y, double scaleX, double scaleY);
// Sum of `octaves` layers of value noise, each half the size and half the weight; about [-1, 1].
double Fractal(uint64_t seed, double x, double y, double scale, int octaves);

}  // namespace orun::picgen
