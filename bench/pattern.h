#pragma once
// Surfaces of pseudo-random pixels, the same on every run.
#include <cstdint>

#include "graphics/surface.h"

namespace orun::bench {

inline Surface Pattern(int w, int h, uint32_t seed) {
  Surface s(w, h);
  uint32_t v = seed;
  for (Pixel& p : s.Pixels()) {
    v = v * 1664525u + 1013904223u;
    p = v >> 8;
  }
  return s;
}

}  // namespace orun::bench
