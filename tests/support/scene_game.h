#pragma once
// A copy of the built game folder in a temporary folder, played with `orun-tool sim`, and slot 1
// of it made by the game itself from a small fixture scene.
#include <string>
#include <vector>

#include "tests/support/test_game.h"

namespace orun::test {

struct SceneGame {
  // The shipped scenario, maps and music, with the GS music already chosen.
  SceneGame();
  TempDir work;
  std::string game = work.File("game");
  // Runs the tool on folder `dir` with an input script; the state JSON, the shots and stderr land
  // in `work`. Returns the tool's exit status.
  int Sim(const std::string& dir, const std::string& input, const std::string& extra = "");
  // `scene` is scenario source whose line 2 sets up the party and flags and ends at a save point
  // resuming at `resumeLine` (AL>n:B8). It is compiled into a folder of its own with an empty
  // `resumeLine`, a new game there saves into slot 1, and the slot is copied into `game`.
  void MakeSave(const std::string& scene, int resumeLine);
};

// The 1000 numbers of a state JSON's "flags"; empty when the state has none.
std::vector<int> StateFlags(const std::string& json);

}  // namespace orun::test
