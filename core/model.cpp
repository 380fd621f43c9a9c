#include "core/model.h"

namespace orun {

float Model::Random() {
  // xorshift64*: small, fast and the same on every machine for the same seed.
  rng_ ^= rng_ >> 12;
  rng_ ^= rng_ << 25;
  rng_ ^= rng_ >> 27;
  uint64_t r = rng_ * 2685821657736338717ULL;
  return static_cast<float>(r >> 40) / static_cast<float>(1 << 24);
}

}  // namespace orun
