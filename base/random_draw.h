#pragma once
// A random number handed to a rule by its caller, so the rule draws in its own order and can be
// checked alone with numbers of the test's choosing.
#include <functional>

namespace orun {

// One number in [0, 1) from the game's generator; each call is one draw.
using RandomDraw = std::function<float()>;

}  // namespace orun
