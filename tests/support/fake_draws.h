#pragma once
// Random numbers of a test's choosing for the rules that take their draws from the caller.
#include <gtest/gtest.h>

#include <vector>

#include "base/random_draw.h"

namespace orun::test {

// Hands out the given numbers in order and counts the draws; a draw past the end fails the test.
struct FakeDraws {
  std::vector<float> values;
  size_t used = 0;
  RandomDraw Draw() {
    return [this] {
      EXPECT_LT(used, values.size()) << "a draw more than expected";
      return used < values.size() ? values[used++] : 0.0f;
    };
  }
};

}  // namespace orun::test
