#pragma once
// The loaded map and the party's step on it.
#include <array>
#include <cstdint>
#include <string>

#include "formats/map_file.h"

namespace orun {

struct MapState {
  std::array<int16_t, kMapCells> MapTiles{};
  std::array<int16_t, kMapCells> MapEvents{};
  int16_t LeaderDir = 0;      // direction of the step being made, 0 down 1 left 2 right 3 up
  bool StepOk = false;        // the step moves the party; else the leader only turns
  bool EventRunning = false;  // a step has handed a tile's line to the engine
};

}  // namespace orun
